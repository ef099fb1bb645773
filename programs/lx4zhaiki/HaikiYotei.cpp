/*
 * Turns planned-discard lists into lines of text and back, and holds the small parsers for numbers
 * and dates that the dialogs share. A typed name becomes a file name in YoteiFileName, and
 * HaikiYoteiPath checks it again before a load or a save touches the disk. A save puts the header
 * line first and one number per line after it, under the lock named after the file, so a load
 * counts the lines and takes one off for the header.
 */
#include "HaikiYotei.h"

#include <QDir>

#include "HaikiFiles.h"
#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::zhaiki {

QString BuildYoteiHeader(const YoteiHeader& h) {
  return QStringLiteral("%1,%2,%3,%4,%5")
      .arg(h.reasonIndex)
      .arg(h.reasonText)
      .arg(h.processIndex)
      .arg(h.processText)
      .arg(h.date);
}

YoteiHeader ParseYoteiHeader(const QString& line) {
  YoteiHeader h;
  const QStringList p = platform::SplitCommaText(line);
  h.pieces = static_cast<int>(p.size());
  h.reasonIndex = platform::FieldInt(platform::FieldAt(p, 0));
  h.reasonText = platform::FieldAt(p, 1);
  h.processIndex = platform::FieldInt(platform::FieldAt(p, 2));
  h.processText = platform::FieldAt(p, 3);
  h.date = platform::FieldAt(p, 4);
  return h;
}

QString YoteiFileName(const QString& typed) {
  // The cut at the first dot comes before ".hik" is added, so a typed "list.hik" gives "list.hik"
  // and not a doubled ending, and "a.b" gives "a.hik".
  QString name = typed.left(99);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  name = name.trimmed();
  if (name.isEmpty() || !platform::IsSafeName(name)) return {};
  return name + QStringLiteral(".hik");
}

QString HaikiYoteiPath(const QString& fileName) {
  if (fileName.isEmpty() || !platform::IsSafeName(fileName) || fileName.contains(QLatin1String(".."))) return {};
  return platform::JoinPath(kHaikiFolder, fileName);
}

QString YoteiLockName(const QString& fileName) {
  const qsizetype at = fileName.indexOf(QLatin1String(".hik"), 0, Qt::CaseInsensitive);
  return at >= 0 ? fileName.left(at) : fileName;
}

QStringList ListHaikiYoteiFiles() {
  QDir dir(platform::MapPath(kHaikiFolder));
  return dir.entryList({QStringLiteral("*.hik")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
}

int LoadHaikiYoteiFile(const QString& fileName, QStringList& lines) {
  const QString path = HaikiYoteiPath(fileName);
  if (path.isEmpty()) return -1;
  // Lines go to a local list first, so the caller's list keeps its content when the load fails or
  // the file is empty.
  QStringList read;
  if (platform::LoadTextLines(path, read) != 0) return -1;
  if (read.isEmpty()) return -2;
  lines = read;
  return static_cast<int>(read.size()) - 1;
}

int SaveHaikiYoteiFile(frame::Session& session, const QString& fileName, const QString& header,
                       const QStringList& numbers, bool dropEmpty) {
  const QString path = HaikiYoteiPath(fileName);
  if (path.isEmpty()) return -1;
  const QString lock = YoteiLockName(fileName);
  frame::ScopedHaitaLock held(session, lock, lock.isEmpty() ? 99 : frame::kLockFull);
  if (!held.held()) return -999;
  QStringList lines{header};
  for (const QString& n : numbers) {
    if (!dropEmpty || !n.isEmpty()) lines << n;
  }
  platform::MakeFolders(platform::MapPath(kHaikiFolder));
  return platform::SaveTextLines(platform::MapPath(path), lines) == 0 ? 0 : -1;
}

void RemoveAdjacentDuplicates(QStringList& list) {
  // Runs from the end so that a removal does not shift entries still to be compared. Only
  // neighbours count: 5, 5, 7, 5 becomes 5, 7, 5.
  for (qsizetype i = list.size() - 1; i >= 1; --i) {
    if (list[i] == list[i - 1]) list.removeAt(i);
  }
}

int ScannedMaterialNumber(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  // "1234567890" gives 567890. The remainder stays below 1,000,000, so the cast to int cannot
  // overflow; a negative number is refused like text.
  return ok && v >= 0 ? static_cast<int>(v % 1000000) : -1;
}

QString MaterialText(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

TodayTexts MakeTodayTexts(const QDate& today) {
  TodayTexts t;
  t.schoolYear = SchoolYearOf(today.year(), today.month());
  t.dateText = QStringLiteral("%1.%2.%3").arg(today.year()).arg(today.month()).arg(today.day());
  t.defaultName = QStringLiteral("HK") + today.toString(QStringLiteral("yyyyMMdd"));
  return t;
}

int SchoolYearIndexOfDate(const QString& text, bool* ok) {
  if (ok) *ok = true;
  QString yearText, monthText;
  qsizetype sep = text.indexOf(QLatin1Char('.'));
  if (sep < 0) sep = text.indexOf(QLatin1Char('/'));
  if (sep < 0) {
    if (text.size() != 8) return 0;
    yearText = text.mid(0, 4);
    monthText = text.mid(4, 2);
  } else {
    yearText = text.left(sep);
    const QString rest = text.mid(sep + 1);
    qsizetype sep2 = rest.indexOf(QLatin1Char('.'));
    if (sep2 < 0) sep2 = rest.indexOf(QLatin1Char('/'));
    if (sep2 < 0) return 0;
    monthText = rest.left(sep2);
  }
  bool y = false, m = false;
  int year = yearText.trimmed().toInt(&y);
  const int month = monthText.trimmed().toInt(&m);
  if (!y || !m) {
    if (ok) *ok = false;
    return 0;
  }
  // January to March belong to the school year begun the April before: "2016.3.31" counts as 2015
  // and gives index 65, "2016/4/1" gives 66. The range is tested after this step, so "1950.3.1"
  // becomes 1949 and falls back to index 0.
  if (month < 4) --year;
  if (year < 1950 || year > 2050) year = 1950;
  return year - 1950;
}

}  // namespace lx::zhaiki
