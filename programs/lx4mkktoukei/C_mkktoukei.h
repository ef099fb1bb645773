#pragma once
// The lending statistics rebuild lx4mkktoukei (program code 211): its state for the whole run (today, the
// school year and the years whose lending history exists, the school settings and class names, the
// lending-root flag) and the record list the librarian narrows before the recounts. The recounts, the
// comparisons and the commits are the lending store's (store/lending/StatisticsRebuild.h).
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/lending/HistoryExtraction.h"
#include "store/lending/KtoukeiSums.h"
#include "store/lending/StatisticsRebuild.h"

namespace lx::mkktoukei {

inline const QString kMkktoukeiCaption = QStringLiteral("LXBASEV4・貸出統計の再構成");
const frame::ProgramInfo& MkktoukeiProgramInfo();

// The years offered (ListHistoryYears): "全年度" first, then the school years S .. S - 9 that have a history
// folder, newest first, each with its folder (KIROKU-B, else KIROKU-A).
struct HistoryYears {
  int schoolYear = 0;
  QString dateDigits;          // 201714
  QStringList entries;         // "全年度", "2016", ...
  QStringList folders;         // \LXBASEGYO\KASIDASI\KIROKU-B\, ...\KIROKU-B\2016, ...
};
HistoryYears ListHistoryYears(const QDate& today);

// The class-name table of KUMI.csv (LoadClassNames).
struct ClassNames {
  QStringList numbers, names, lines;  // lines: "<number>組－<name>組"
  // The number of the first class of that name, as a whole number; empty when none (ClassNameToNumber).
  QString NumberOf(const QString& name) const;
};
ClassNames LoadClassNames();

class CMkktoukei {
 public:
  CMkktoukei();
  frame::Session session;
  HistoryYears years;
  store::lending::SchoolShape shape{6, 10};  // the defaults without school settings
  QString schoolNumber;
  ClassNames classNames;
  bool rootMoved = false;
  QString startFolder;

  // LoadSchoolGrades: 0 read, -1 no school settings file (6 grades, 10 classes).
  int LoadSchoolGrades();

  // The history read for the chosen entry (LoadYearRecords): index 0 every listed year from the oldest, from
  // its KIROKU-B folder; index k one year. The raw lines, April to March; the snapshot of the stored files is
  // taken before the first line is read. 0 read; 1 no line was found.
  int LoadYearRecords(int index, const store::lending::HistoryFilters& filters);
  QStringList rawLines;
  int loadedYear = 0;  // the year of the last single-year load
  store::lending::RebuildSnapshot snapshot;

  // The record list: what the three recounts count.
  std::vector<store::lending::ExtractedRow> rows;
  void Extract(const QString& selection);
  // Removes the record of a list row (from 0); false when there is none.
  bool RemoveRow(int row);
  // Replaces class cells that hold no class number by the number of their class name.
  void ClassNamesToNumbers();
  // The saved list: the headings and each record, 15 cells each followed by a comma.
  QStringList ListLines() const;
  // The 15 cells of list row `row` (from 0).
  QStringList RowCells(int row) const;
};

inline const QStringList kRecordHeadings{QStringLiteral("番号"),   QStringLiteral("モード"),  QStringLiteral("登録番号"),
                                         QStringLiteral("貸出年月日"), QStringLiteral("利用者ID"), QStringLiteral("分類番号"),
                                         QStringLiteral("学年"),   QStringLiteral("組"),      QStringLiteral("年"),
                                         QStringLiteral("月"),     QStringLiteral("日")};

}  // namespace lx::mkktoukei
