/*
 * Reads and changes the register of items lent to other schools. The add, update and delete-mark
 * functions each pass a small edit to Change, which takes the lock, loads all lines, runs the
 * edit, sorts and saves. The edit's result steers the save: a negative one abandons the change
 * with the file untouched, any other is returned once the file is written. Edits rebuild a line
 * from its fields and parse it again, so the parsed record number agrees with the text that is
 * saved.
 */
#include "store/lending/SougoKasidasiFile.h"

#include <algorithm>
#include <functional>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

// Zero and negative numbers match nothing; if a number occurs twice, the first line in file order
// is taken.
qsizetype IndexOf(const QList<KariukeLine>& lines, int number) {
  if (number <= 0) return -1;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].number == number) return i;
  return -1;
}

int Change(frame::Session& session, bool moved, const std::function<int(QList<KariukeLine>&)>& change) {
  EnsureFolder(KariukeFolder(moved));
  frame::ScopedHaitaLock lock(session, QStringLiteral("sougokasidasi"), frame::kLockSettings);
  if (!lock.held()) return -999;
  QList<KariukeLine> lines;
  ReadSougoKasidasi(moved, lines);
  const int rc = change(lines);
  if (rc < 0) return rc;
  // The sort is stable, so lines with equal keys keep their order from one rewrite to the next.
  std::stable_sort(lines.begin(), lines.end(), [](const KariukeLine& a, const KariukeLine& b) {
    return KariukeSortKey(a.number) < KariukeSortKey(b.number);
  });
  QStringList text;
  for (const KariukeLine& l : lines) text << l.fields.join(QLatin1Char(','));
  return platform::SaveTextLines(SougoKasidasiPath(moved), text) == 0 ? rc : -2;
}

// Gives 0 for a register without lines, which makes the first loan number 1.
int HighestLoanNumber(const QList<KariukeLine>& lines) {
  int high = 0;
  for (const KariukeLine& l : lines) high = std::max(high, platform::FieldInt(l.Field(1)));
  return high;
}

// Fills fields 2 to 9 and leaves the two numbers and the spare field 10 as they are. The order of
// the values array is the field order: index 0 goes to field 2, index 7 to field 9.
void PutEntry(QStringList& f, const SougoKasidasiEntry& e) {
  while (f.size() < 11) f << QString();
  const QString values[] = {e.barcode, e.title, e.classNumber, e.school, e.lendDate, e.dueDate, e.status, e.remarks};
  for (int k = 0; k < 8; ++k) f[2 + k] = KariukeFieldText(values[k]);
}

}  // namespace

QString SougoKasidasiPath(bool moved) { return KariukeFolder(moved) + QStringLiteral("\\KASIDASI.txt"); }

QStringList SougoKasidasiHeadings() {
  return {QStringLiteral("番号"),     QStringLiteral("貸出番号"), QStringLiteral("資料番号"), QStringLiteral("タイトル"),
          QStringLiteral("分類番号"), QStringLiteral("貸出校"),   QStringLiteral("貸出日"),   QStringLiteral("返却期限"),
          QStringLiteral("状態"),     QStringLiteral("備考")};
}

int ReadSougoKasidasi(bool moved, QList<KariukeLine>& out) {
  out.clear();
  QStringList text;
  if (platform::LoadTextLines(SougoKasidasiPath(moved), text) != 0) return -1;
  // Blank lines are dropped here, so they also disappear from the file at the next change.
  for (const QString& t : text)
    if (!t.trimmed().isEmpty()) out.append(ParseKariukeLine(t));
  return 0;
}

// Read without the lock, so the number is only a preview: AddSougoKasidasi works it out again
// under the lock and may give a higher one.
int NextSougoKasiNumber(bool moved) {
  QList<KariukeLine> lines;
  ReadSougoKasidasi(moved, lines);
  return HighestLoanNumber(lines) + 1;
}

int AddSougoKasidasi(frame::Session& session, bool moved, const SougoKasidasiEntry& e, int* loanNumber) {
  int loan = 0;
  const int rc = Change(session, moved, [&](QList<KariukeLine>& lines) {
    // Both numbers are taken inside the lock and run separately: with highest record 12 and
    // highest loan 40, the new line gets 13 and 41.
    int high = 0;
    for (const KariukeLine& l : lines) high = std::max(high, l.number);
    const int n = high + 1;
    loan = HighestLoanNumber(lines) + 1;
    QStringList f{QString::number(n), QString::number(loan)};
    PutEntry(f, e);
    lines.append(ParseKariukeLine(f.join(QLatin1Char(','))));
    return n;
  });
  // The loan number is handed out only after the save succeeded.
  if (rc > 0 && loanNumber) *loanNumber = loan;
  return rc;
}

int UpdateSougoKasidasi(frame::Session& session, bool moved, int number, const SougoKasidasiEntry& e) {
  return Change(session, moved, [&](QList<KariukeLine>& lines) {
    const qsizetype i = IndexOf(lines, number);
    if (i < 0) return -1;
    QStringList f = lines[i].fields;
    PutEntry(f, e);
    lines[i] = ParseKariukeLine(f.join(QLatin1Char(',')));
    return 0;
  });
}

int SetSougoKasidasiDeleted(frame::Session& session, bool moved, int number, bool deleted) {
  return Change(session, moved, [&](QList<KariukeLine>& lines) {
    const qsizetype i = IndexOf(lines, number);
    if (i < 0) return -1;
    QStringList f = lines[i].fields;
    // The first field is rebuilt from the number, giving "*12" or "12", so setting the mark twice
    // does not double it. The line itself stays in the register, and its numbers stay taken.
    f[0] = (deleted ? QStringLiteral("*") : QString()) + QString::number(number);
    lines[i] = ParseKariukeLine(f.join(QLatin1Char(',')));
    return 0;
  });
}

}  // namespace lx::store::lending
