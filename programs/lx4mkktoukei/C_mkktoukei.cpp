/*
 * Gathers lending history for a chosen school year, or for the whole span, and turns it into table
 * rows and comma-separated lines. ListHistoryYears offers the choices, and an index into that list
 * tells LoadYearRecords which month files to read into rawLines. Extract then derives rows from
 * rawLines, and the row edits, RowCells and ListLines work on rows alone. Loading therefore comes
 * before extracting, and a new load empties both.
 */
#include "C_mkktoukei.h"

#include <QDir>
#include <QFileInfo>

#include "frame/SchoolSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"

extern const char kLxBuildText[];

namespace lx::mkktoukei {

using namespace store::lending;

const frame::ProgramInfo& MkktoukeiProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 211;
    i.fileName = QStringLiteral("lx4mkktoukei");
    i.caption = kMkktoukeiCaption;
    i.mutexName = QStringLiteral("lx4mkktoukei211");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::NumberIfPresent;
    i.readsSchoolSettings = false;
    i.checksBuildAtStart = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    return i;
  }();
  return info;
}

// Entries and folders stay parallel, with index 0 for the whole span. Up to ten school years
// follow, newest first: from 2016 the loop tries 2016 down to 2007. A year without a folder in
// either tree gets no entry, and B wins over A. dateDigits is unpadded, so 2016/8/18 gives
// "2016818".
HistoryYears ListHistoryYears(const QDate& today) {
  HistoryYears y;
  y.schoolYear = SchoolYearOf(today);
  y.dateDigits = QString::number(today.year()) + QString::number(today.month()) + QString::number(today.day());
  y.entries << QStringLiteral("全年度");
  y.folders << kGyoKasidasi + QStringLiteral("\\KIROKU-B\\");
  for (int year = y.schoolYear; year >= y.schoolYear - 9; --year) {
    for (QChar tree : {u'B', u'A'}) {
      if (!QFileInfo(Native(KirokuFolder(tree, year))).isDir()) continue;
      y.entries << QString::number(year);
      y.folders << KirokuFolder(tree, year);
      break;
    }
  }
  return y;
}

// An unknown name gives an empty string; of duplicate names the first one counts.
QString ClassNames::NumberOf(const QString& name) const {
  const qsizetype i = names.indexOf(name);
  return i < 0 ? QString() : QString::number(platform::FieldInt(numbers[i]));
}

ClassNames LoadClassNames() {
  ClassNames c;
  QStringList lines;
  if (platform::LoadTextLines(platform::MapPath(frame::CodeTablePath(QStringLiteral("KUMI.csv"))), lines) < 0) return c;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    c.numbers << f[0];
    c.names << f[1];
    c.lines << f[0] + QStringLiteral("組－") + f[1] + u'組';
  }
  return c;
}

CMkktoukei::CMkktoukei() {
  session.programCode = 211;
  startFolder = QDir::currentPath();
}

int CMkktoukei::LoadSchoolGrades() {
  shape = {6, 10};
  QStringList lines;
  if (platform::LoadTextLines(platform::MapPath(frame::kSchoolSettingsPath), lines) < 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    switch (platform::FieldInt(f[0])) {
      case 0: schoolNumber = f[1]; break;
      case 2: shape.grades = platform::FieldInt(f[1]); break;
      case 3: shape.classes = platform::FieldInt(f[1]); break;
      default: break;
    }
  }
  return 0;
}

int CMkktoukei::LoadYearRecords(int index, const HistoryFilters& filters) {
  rawLines.clear();
  rows.clear();
  const int year = index >= 1 && index < years.entries.size() ? years.entries[index].toInt() : 0;
  // The whole span leaves loadedYear at the year loaded before.
  if (index >= 1) loadedYear = year;
  snapshot = TakeRebuildSnapshot(year);
  auto readYear = [&](const QString& folder) {
    // School-year order, April to March; a month that can't be read is skipped.
    for (int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
      QStringList kept;
      if (ReadHistoryMonthFile(folder + u'\\' + QString::number(m) + QStringLiteral(".txt"), filters, kept) < 0) continue;
      for (const QString& l : kept)
        if (!l.isEmpty()) rawLines << l;
    }
  };
  if (index >= 1) {
    readYear(years.folders[index]);
  } else {
    // Entries run newest first, so counting down reads the oldest year first.
    for (qsizetype k = years.entries.size() - 1; k >= 1; --k) readYear(KirokuFolder(u'B', years.entries[k].toInt()));
  }
  return rawLines.isEmpty() ? 1 : 0;
}

// Rebuilds rows from rawLines, which undoes earlier row removals and class conversions.
void CMkktoukei::Extract(const QString& selection) { rows = ExtractRows(rawLines, selection); }

bool CMkktoukei::RemoveRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  rows.erase(rows.begin() + row);
  return true;
}

void CMkktoukei::ClassNamesToNumbers() {
  for (ExtractedRow& r : rows)
    if (platform::FieldInt(r.klass) < 1) r.klass = classNames.NumberOf(r.klass);
}

// The row must exist, as there is no range check. The number shown comes from the position, so
// rows renumber after a removal. Eleven cells are filled and four left blank.
QStringList CMkktoukei::RowCells(int row) const {
  const ExtractedRow& r = rows[static_cast<size_t>(row)];
  QStringList c{QString::number(row + 1), r.kind, r.number, r.date, r.userId, QString::number(r.mainClass),
                r.grade, r.klass, r.year, r.month, r.day};
  while (c.size() < 15) c << QString();
  return c;
}

QStringList CMkktoukei::ListLines() const {
  QStringList out;
  QStringList head = kRecordHeadings;
  while (head.size() < 15) head << QString();
  auto line = [](const QStringList& cells) {
    QString s;
    // The last cell gets a comma too, so a line of 15 cells ends with one.
    for (const QString& c : cells) s += c + u',';
    return s;
  };
  out << line(head);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) out << line(RowCells(r));
  return out;
}

}  // namespace lx::mkktoukei
