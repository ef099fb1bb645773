/*
 * Keeps the register of borrowed items as a text file that is read whole, changed in memory and
 * rewritten whole. The functions that change it pass a lambda to Change, which takes the lock,
 * reads the lines, runs the lambda and saves unless the result is negative. A lambda hands values
 * out through captured variables, and item files are written or renamed only after Change reports
 * success, so a failed save leaves them alone. Plain reads and NextKariukeNumber take no lock.
 */
#include "store/lending/KariukeFile.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"

namespace lx::store::lending {
namespace {

// The number a new line takes: one above the highest number of the register (numbers beyond the
// register's range, written by hand, aside); once that passes the range, the first number no line uses.
// 0 when every number is taken.
int NextNumber(const QList<KariukeLine>& lines) {
  // One slot more than the highest number, so a number is its own index and slot 0 stays unused.
  std::vector<bool> used(kKariukeMaxNumber + 1, false);
  int high = 0;
  for (const KariukeLine& l : lines)
    if (l.number >= 1 && l.number <= kKariukeMaxNumber) {
      used[static_cast<size_t>(l.number)] = true;
      high = std::max(high, l.number);
    }
  if (high < kKariukeMaxNumber) return high + 1;
  for (int n = 1; n <= kKariukeMaxNumber; ++n)
    if (!used[static_cast<size_t>(n)]) return n;
  return 0;
}

qsizetype IndexOf(const QList<KariukeLine>& lines, int number) {
  // Lines without a number parse as 0, so a search for 0 would hit an unrelated line.
  if (number <= 0) return -1;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].number == number) return i;
  return -1;
}

int Save(bool moved, QList<KariukeLine> lines) {
  // Stable, because keys can tie: 12 and 10012 both give 0012 and keep their order from the file.
  std::stable_sort(lines.begin(), lines.end(), [](const KariukeLine& a, const KariukeLine& b) {
    return KariukeSortKey(a.number) < KariukeSortKey(b.number);
  });
  QStringList text;
  text.reserve(lines.size());
  for (const KariukeLine& l : lines) text << l.fields.join(QLatin1Char(','));
  return platform::SaveTextLines(KariukePath(moved), text) == 0 ? 0 : -2;
}

// Runs `change` on the register as it is on disk, under its lock; `change` gives its result and says
// whether the register is to be written (a negative result writes nothing).
int Change(frame::Session& session, bool moved, const std::function<int(QList<KariukeLine>&)>& change) {
  EnsureFolder(KariukeFolder(moved));
  frame::ScopedHaitaLock lock(session, QStringLiteral("kariuke"), frame::kLockSettings);
  if (!lock.held()) return -999;
  QList<KariukeLine> lines;
  ReadKariukeRegister(moved, lines);  // a missing register starts empty
  const int rc = change(lines);
  if (rc < 0) return rc;
  // A result of 0 or more is saved even when the lambda altered nothing; if the save fails, its -2
  // replaces the number or count.
  const int saved = Save(moved, lines);
  return saved == 0 ? rc : saved;
}

// Builds fields 0 to 8 in file order; callers use the result by position, such as index 2 for the
// material number.
QStringList ItemFields(const QString& number, const QString& material, const KariukeItem& it) {
  return {number,
          KariukeFieldText(it.date),
          material,
          KariukeFieldText(it.jan),
          KariukeFieldText(it.title),
          KariukeFieldText(it.classNumber),
          KariukeFieldText(it.school),
          KariukeFieldText(it.dueBack),
          KariukeFieldText(it.due)};
}

}  // namespace

QString KariukeFolder(bool moved) { return LendingRoot(moved) + QStringLiteral("\\SOUGO"); }
QString KariukePath(bool moved) { return KariukeFolder(moved) + QStringLiteral("\\KARIUKE.txt"); }

QStringList KariukeHeadings(const QString& schoolHeading) {
  return {QStringLiteral("受入番号"), QStringLiteral("受入年月日"), QStringLiteral("資料番号"), QStringLiteral("JAN・ISBN"),
          QStringLiteral("タイトル"), QStringLiteral("分類番号"),   schoolHeading,             QStringLiteral("借受期限"),
          QStringLiteral("返却期限"), QStringLiteral("貸出")};
}

// Replaces one character by one, so the length stays the same: a CR LF pair becomes two blanks.
QString KariukeFieldText(QString v) {
  v.replace(QLatin1Char(','), QChar(0xFF0C));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v;
}

// A first field of *12 loses its mark before the number is read and gives 12; a negative value
// becomes 0, the same as no number.
int KariukeNumberOf(const QString& line) {
  QString f0 = line.section(QLatin1Char(','), 0, 0).trimmed();
  if (f0.startsWith(QLatin1Char('*'))) f0 = f0.mid(1);
  return std::max(0, static_cast<int>(platform::FieldInt(f0)));
}

KariukeLine ParseKariukeLine(const QString& line) {
  KariukeLine l;
  // The split keeps empty fields, so joining them with commas in Save gives the same line back.
  l.fields = line.split(QLatin1Char(','));
  l.deleted = line.startsWith(QLatin1Char('*'));
  l.number = KariukeNumberOf(line);
  return l;
}

// The fixed width makes text order match number order: 7 becomes 10007 and then 0007, ahead of
// 0012. Lines with number 0 get 0000 and go first.
QString KariukeSortKey(int number) { return QString::number(number + 10000).mid(1, 4); }

int ReadKariukeRegister(bool moved, QList<KariukeLine>& out) {
  // Cleared before the load, because Change and NextKariukeNumber ignore the -1 and go on with an
  // empty list.
  out.clear();
  QStringList text;
  if (platform::LoadTextLines(KariukePath(moved), text) != 0) return -1;
  out.reserve(text.size());
  for (const QString& t : text)
    if (!t.trimmed().isEmpty()) out.append(ParseKariukeLine(t));
  return 0;
}

// Without the lock the number is only a forecast; AddKariukeEntry and RegisterKariukeItem work out
// their own inside Change.
int NextKariukeNumber(bool moved) {
  QList<KariukeLine> lines;
  ReadKariukeRegister(moved, lines);
  return NextNumber(lines);
}

int AddKariukeEntry(frame::Session& session, bool moved, const KariukeRequest& r) {
  // Filled by position in the member order of KariukeItem; the two due dates stay empty for a
  // request.
  KariukeItem item{r.date, r.materialNumber, r.jan, r.title, r.classNumber,
                   r.schoolNumber + QLatin1Char(':') + r.schoolName, QString(), QString()};
  return Change(session, moved, [&](QList<KariukeLine>& lines) {
    const int n = NextNumber(lines);
    if (n == 0) return -1;
    // Number 12 gives 6000000012, which is too large for a 32-bit int, hence the LL suffix.
    const QString material = r.materialNumber.isEmpty() ? QString::number(6000000000LL + n)
                                                        : KariukeFieldText(r.materialNumber);
    // Nine fields plus three, so the national number lands at index 11.
    const QStringList fields = ItemFields(QString::number(n), material, item) +
                               QStringList{QString(), QString(), KariukeFieldText(r.nationalNumber)};
    lines.append(ParseKariukeLine(fields.join(QLatin1Char(','))));
    return n;
  });
}

int RegisterKariukeItem(frame::Session& session, bool moved, const KariukeItem& item, QString* materialOut) {
  QStringList written;
  const int rc = Change(session, moved, [&](QList<KariukeLine>& lines) {
    const int n = NextNumber(lines);
    if (n == 0) return -1;
    const QString material = item.materialNumber.trimmed().isEmpty() ? QString::number(6000000000LL + n)
                                                                     : item.materialNumber.trimmed();
    // Tested before the line is appended; the negative result also makes Change skip the save.
    if (SougoItemPath(moved, material).isEmpty()) return -3;
    written = ItemFields(QString::number(n), material, item);
    lines.append(ParseKariukeLine(written.join(QLatin1Char(','))));
    return n;
  });
  // A positive result means the lambda ran to its end and the save succeeded, so written holds its
  // nine fields.
  if (rc > 0) {
    if (materialOut) *materialOut = written[2];
    WriteSougoItemFile(moved, written);
  }
  return rc;
}

int UpdateKariukeItem(frame::Session& session, bool moved, int number, const KariukeItem& item) {
  QStringList written;
  const int rc = Change(session, moved, [&](QList<KariukeLine>& lines) {
    const qsizetype i = IndexOf(lines, number);
    if (i < 0) return -1;
    // An empty entry keeps the material number the line already has; none is derived here.
    const QString material = item.materialNumber.trimmed().isEmpty() ? lines[i].Field(2) : item.materialNumber.trimmed();
    if (SougoItemPath(moved, material).isEmpty()) return -3;
    QStringList f = lines[i].fields;
    const QStringList fresh = ItemFields(f[0], material, item);
    while (f.size() < 9) f << QString();
    // Starts at 1 so field 0 keeps its mark; fields from 9 on are not touched. The padding above
    // makes index 8 valid on a short line.
    for (int k = 1; k < 9; ++k) f[k] = fresh[k];
    // Parsed again so that number and deleted agree with the changed fields; Save sorts by number.
    lines[i] = ParseKariukeLine(f.join(QLatin1Char(',')));
    written = f.mid(0, 9);
    return 0;
  });
  if (rc == 0) WriteSougoItemFile(moved, written);
  return rc;
}

int SetKariukeDeleted(frame::Session& session, bool moved, int number, bool deleted) {
  QString material;
  const int rc = Change(session, moved, [&](QList<KariukeLine>& lines) {
    const qsizetype i = IndexOf(lines, number);
    if (i < 0) return -1;
    material = lines[i].Field(2);
    // Asked before the mark is set, and only for a deletion; taking the mark away does not look at
    // the loan.
    if (deleted && ReadSougoLoan(moved, material) == 1) return -4;
    QStringList f = lines[i].fields;
    // Built from the number, not from the old field, so marking a line twice does not give two
    // asterisks.
    f[0] = (deleted ? QStringLiteral("*") : QString()) + QString::number(number);
    lines[i] = ParseKariukeLine(f.join(QLatin1Char(',')));
    return 0;
  });
  if (rc == 0) RenameSougoItemFile(moved, material, deleted);
  return rc;
}

int RemoveKariukeLines(frame::Session& session, bool moved, const QList<int>& numbers) {
  return Change(session, moved, [&](QList<KariukeLine>& lines) {
    const qsizetype before = lines.size();
    // Lines without a number stay even if the list holds 0; several lines sharing a listed number
    // all go.
    lines.removeIf([&](const KariukeLine& l) { return l.number > 0 && numbers.contains(l.number); });
    return static_cast<int>(before - lines.size());
  });
}

}  // namespace lx::store::lending
