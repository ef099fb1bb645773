/*
 * Brings names, roster lines and user IDs into the forms that the roster runs compare and store.
 * Name handling relies on one order: blanks of both widths are first made alike, then one becomes
 * the full-width separator, or all become commas for splitting. The functions keep no state
 * between calls. CleanImportLines changes its list in place, and MakeImportUserId looks at the
 * files present at that moment and reserves nothing.
 */
#include "store/users/NameRoutines.h"

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/users/FolderListing.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

constexpr QChar kFullBlank(u'\u3000');

}  // namespace

int GradeOfAdmissionYear(const UserProgramState& state, int year) {
  // Grade g sits in entry g - 1. A negative maximum leaves nothing to search and gives 0; when two
  // grades hold the same year, the lower one wins.
  const int grades = qBound(0, state.maxGrade, kMaxGrades);
  for (int g = 1; g <= grades; ++g)
    if (state.gradeTable[static_cast<size_t>(g - 1)] == year) return g;
  return 0;
}

QString NormalizeNameBlanks(const QString& name) {
  QString s = name;
  s.replace(kFullBlank, QLatin1Char(' '));
  // Everything up to U+0020 goes, so a trailing tab is cut too; leading blanks stay, unlike in
  // TrimFullWidthBlanks.
  qsizetype end = s.size();
  while (end > 0 && s[end - 1].unicode() <= 0x20) --end;
  s.truncate(end);
  const qsizetype blank = s.indexOf(QLatin1Char(' '));
  if (blank >= 0) s[blank] = kFullBlank;
  return s;
}

QString TrimFullWidthBlanks(const QString& name) {
  QString s = name;
  s.replace(kFullBlank, QLatin1Char(' '));
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  s = s.mid(b, e - b);
  const qsizetype blank = s.indexOf(QLatin1Char(' '));
  if (blank >= 0) s[blank] = kFullBlank;
  return s;
}

QString CutAtTripleBlank(const QString& text) {
  // The added blanks make indexOf succeed for every text: "ab" is cut at 2, and so is "ab" with
  // two blanks of its own, since these join the run.
  const QString padded = text + QStringLiteral("   ");
  return padded.left(padded.indexOf(QLatin1String("   ")));
}

void CleanImportLines(QStringList& lines) {
  for (QString& line : lines) {
    if (line.isEmpty()) {
      line = QStringLiteral("*");
    } else if (line.contains(QLatin1String(",,,,")) || line.contains(QLatin1String(",0,0,0,"))) {
      line.prepend(QLatin1Char('*'));
    } else {
      // The double blank must be replaced before single blanks are removed, or the separator would
      // be lost. The index counts from the start of the line, not of a field.
      const qsizetype two = line.indexOf(QLatin1String("  "));
      if (two >= 0 && two <= 2) line.replace(two, 2, QString(kFullBlank));
      line.remove(QLatin1Char(' '));
    }
  }
  // Runs backwards so that removing a line does not shift those still to be looked at.
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines[i].startsWith(QLatin1Char('*'))) lines.removeAt(i);
}

QString NameMatchKey(const IzitaiTable& table, const QString& name) {
  QString s = ReplaceVariantCharacters(table, name);
  s.replace(QLatin1Char(' '), QLatin1Char(','));
  s.replace(kFullBlank, QLatin1Char(','));
  const QStringList f = platform::SplitCommaText(s);
  QString p1 = platform::FieldAt(f, 0), p2 = platform::FieldAt(f, 1), p3 = platform::FieldAt(f, 2);
  // Empty parts are skipped: a leading blank gives "", 山田, 太郎 and a double one 山田, "", 太郎; both
  // end as 山田太郎.
  if (p1.isEmpty()) {
    p1 = p2;
    p2.clear();
  }
  if (p2.isEmpty()) p2 = p3;
  return p1 + p2;
}

int SplitUserFileName(const QStringList& lines, QString& family, QString& given) {
  family.clear();
  given.clear();
  QString spare;
  QString name;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0] != QLatin1String("7")) continue;
    name = f[1];
    for (int i = 2; i <= 3; ++i)
      if (!platform::FieldAt(f, i).isEmpty()) name += kFullBlank + f[i];
    break;
  }
  name.replace(kFullBlank, QLatin1Char(','));
  name.replace(QLatin1Char(' '), QLatin1Char(','));
  const QStringList parts = platform::SplitCommaText(name);
  if (parts.isEmpty()) return -2;
  family = parts.value(0);
  given = parts.value(1);
  spare = parts.value(2);
  if (given.isEmpty()) given = spare;
  if (family.isEmpty()) {
    family = given;
    given = spare;
  }
  return (family.isEmpty() && given.isEmpty()) ? -2 : 0;
}

QStringList ListMatchingUserFiles(const QString& pattern) {
  QString p = pattern;
  p.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const qsizetype cut = p.lastIndexOf(QLatin1Char('\\'));
  const QString folder = cut < 0 ? QString() : p.left(cut);
  const QString namePattern = cut < 0 ? p : p.mid(cut + 1);
  if (folder.contains(QLatin1Char('*')) || folder.contains(QLatin1Char('?'))) return {};
  QStringList out;
  for (const QString& n : ListPlainFiles(folder.isEmpty() ? QStringLiteral("\\") : folder))
    if (MatchesFindPattern(namePattern, n)) out << n;
  return out;
}

QString MakeImportUserId(int kindItem, const QString& yearText, const QString& school3, int* startNumber) {
  const int k = (kindItem == 1 || kindItem == 2) ? kindItem : 0;
  const QChar letter = QLatin1Char("STE"[k]);
  const QString digit = QString::number(k + 1);
  const QString stem = digit + school3 + yearText;
  int last = 0;
  const QString folder = QString(letter) + yearText;
  if (IsUserFolderName(folder)) {
    const QSet<QString> taken = UpperNameSet(ListPlainFiles(UserFolderPath(folder)));
    int gaps = 0;
    for (int n = 1; n <= 1998; ++n) {
      // Adding 10000 and keeping four digits pads the number: 12 becomes 10012, then "0012". The
      // 501st missing number in a row ends the search.
      if (taken.contains((stem + QString::number(10000 + n).right(4)).toUpper())) {
        last = n;
        gaps = 0;
      } else if (++gaps > 500) {
        break;
      }
    }
  }
  if (startNumber) *startNumber = last + 1;
  return stem + QString::number(10000 + last).right(4);
}

}  // namespace lx::store::users
