/*
 * Turns holding-record texts, user files, borrowed-item titles and copy-group files into the
 * fields the loan scan shows. ParseItemRecord works on text already in memory, while ReadLoanUser
 * and ReadHukuhonStatus load a whole file through LoadLines and walk its comma-separated lines.
 * ReadLoanUser gets its folder from LoanUserFolder and its class number from the table of
 * LoadClassTable, so that table is loaded first. Missing data comes back as a return code or a
 * placeholder text.
 */
#include "overdue/LoanReaders.h"

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"
#include "store/lending/RecordFiles.h"

namespace lx::overdue {
namespace {

// Takes the digits at the front: "12-3" gives 12, an empty text 0. Stopping once the value passes
// 100000000 keeps it at 1000000009 or less, which an int holds.
int LeadingNumber(const QString& t) {
  int v = 0;
  for (const QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    v = v * 10 + (c.unicode() - '0');
    if (v > 100000000) break;
  }
  return v;
}

// A user file or a copy group's file is rewritten whole on any PC: it is read to the end the server knows, as
// a size this PC kept from before the rewrite would cut the new file (Files.h ReadOpenAsSeen).
bool LoadLines(const QString& suitePath, QStringList& lines) {
  return platform::LoadTextLines(platform::MapPath(suitePath), lines) == 0;
}

}  // namespace

ItemFields ParseItemRecord(const QString& units) {
  ItemFields f;
  const QStringList items = units.split(QStringLiteral(",$"));
  enum { kTitle, kQ, kB, kC, kc, kd, kR, kr, kAll };
  bool met[kAll] = {};
  bool titleMet = false;
  // Part 0 is what stands before the first ",$" and carries no tag, so the walk starts at 1.
  for (qsizetype k = 1; k < items.size(); ++k) {
    const QString& it = items[k];
    if (it.isEmpty()) continue;
    const QChar tag = it.at(0);
    const QString value = it.mid(1);
    if (tag == QLatin1Char('T')) {
      // A 1 or 2 after the T belongs to the marker and is cut off with it; other titles keep their
      // whole value, with spaces turned to underscores.
      if (it.startsWith(QStringLiteral("T1")) || it.startsWith(QStringLiteral("T2"))) {
        f.title = it.mid(2);
      } else {
        f.title = value;
        f.title.replace(QLatin1Char(' '), QLatin1Char('_'));
      }
      met[kTitle] = titleMet = true;
    } else if (tag == QLatin1Char('q')) {
      f.kindText = value;
      f.kindDigit = value.isEmpty() ? 0 : value.at(0).unicode() - '0';
      met[kQ] = true;
    } else if (tag == QLatin1Char('b')) {
      f.classification = value;
      met[kB] = true;
    } else if (tag == QLatin1Char('C')) {
      f.listPrice = value;
      met[kC] = true;
    } else if (tag == QLatin1Char('c')) {
      f.priceExTax = value;
      met[kc] = true;
    } else if (tag == QLatin1Char('d')) {
      f.priceInTax = value;
      met[kd] = true;
    } else if (tag == QLatin1Char('R')) {
      f.copyGroupText = value;
      f.copyGroup = LeadingNumber(value);
      met[kR] = true;
    } else if (tag == QLatin1Char('r')) {
      f.copyNumberText = value;
      f.copyNumber = LeadingNumber(value);
      met[kr] = true;
    }
    bool all = true;
    for (bool m : met) all = all && m;
    // Until all eight tags are met, a repeated tag overwrites the earlier value; after that the
    // rest is not looked at. An item with an empty value counts as met.
    if (all) break;
  }
  f.classificationMissing = f.classification.isEmpty();
  if (f.classificationMissing) f.classification = QStringLiteral("　");
  // Tests the flag and not the text, so a title item that is present but empty stays empty.
  if (!titleMet) f.title = QStringLiteral("書誌情報なし");
  return f;
}

ClassTable LoadClassTable() { return store::users::LoadClassNameList(); }

int LookupKumiNumber(const ClassTable& classes, const QString& name) { return store::users::ClassNumberOfField(classes, name); }

QString LoanUserFolder(int userKind, const QString& userId) {
  const char* letter = userKind == 1 ? "S" : userKind == 2 ? "T" : userKind == 3 ? "E" : nullptr;
  if (!letter || userId.size() < 6 || !platform::IsSafeName(userId)) return {};
  const QString folder = QString::fromLatin1(letter) + userId.mid(userId.size() - 6, 2);
  return platform::IsSafeName(folder) ? folder : QString();
}

int ReadLoanUser(int userKind, const QString& userId, const ClassTable& classes, LoanUser& out) {
  out.grade.clear();
  out.klass.clear();
  out.seat.clear();
  out.name.clear();
  const QString folder = LoanUserFolder(userKind, userId);
  if (folder.isEmpty()) return -1;
  QStringList lines;
  if (!LoadLines(store::lending::kGyoKasidasi + QLatin1Char('\\') + folder + QLatin1Char('\\') + userId, lines) ||
      lines.size() <= 5)
    return 9;
  int grade = 0, klass = 0, seat = 0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    bool ok = false;
    const int code = f[0].toInt(&ok);
    if (!ok || code < 0 || code > 14) continue;
    const QString v = platform::FieldAt(f, 1);
    if (code == 4) {
      out.grade = v;
      // Read from the file's own text, so gradeClassSeat still counts this number when a word
      // replaces the shown grade of staff and general users.
      grade = platform::FieldInt(v);
      if (userKind == 2) out.grade = QStringLiteral("職員");
      if (userKind == 3) out.grade = QStringLiteral("一般");
    } else if (code == 5) {
      out.klass = v;
      klass = LookupKumiNumber(classes, v);
    } else if (code == 6) {
      out.seat = v;
      seat = platform::FieldInt(v);
    } else if (code == 7) {
      out.name = v;
    }
  }
  // Grade 1, class number 2 and seat 3 give 10203; a code the file lacks leaves its part 0.
  out.gradeClassSeat = QString::number(grade * 10000 + klass * 100 + seat);
  return 0;
}

QString FormatYmdText(const QString& text) {
  if (text.size() != 8) return text;
  return text.left(4) + QLatin1Char('/') + text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2);
}

QString ReadSougoLoanTitle(bool rootMoved, const QString& materialNumber) {
  const QString title = store::lending::ReadSougoItemTitle(rootMoved, materialNumber);
  return title.isEmpty() ? QStringLiteral("タイトル未入力") : title;
}

int ReadHukuhonStatus(bool rootMoved, int group, QStringList* copies) {
  if (copies) copies->clear();
  QStringList lines;
  if (!LoadLines(store::lending::HukuhonFolder(rootMoved) + QStringLiteral("\\HUKU") + QString::number(group) +
                     QStringLiteral(".txt"),
                 lines))
    return -1;
  int reserved = 0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& first = f[0];
    // A single letter a to e marks a line about the group itself; other lines name a copy in their
    // second field. Case matters: "D,y" would be taken as a copy line.
    if (first.size() == 1 && first.at(0) >= QLatin1Char('a') && first.at(0) <= QLatin1Char('e')) {
      if (first == QLatin1String("d") && f[1] == QLatin1String("y")) reserved = 1;
      continue;
    }
    if (copies) copies->append(f[1]);
  }
  return reserved;
}

}  // namespace lx::overdue
