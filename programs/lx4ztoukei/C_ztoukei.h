#pragma once
// The collection statistics program lx4ztoukei (program code 105): its state for the whole run (the year
// tables of the last load, the grids, today and the school year, the code tables, the control record read
// at start) and the steps of its start. The window calls these and shows what they leave.
#include <QString>
#include <QStringList>

#include "EntryCheck.h"
#include "FreeTally.h"
#include "KoumokuRules.h"
#include "TallyGrid.h"
#include "ZtoukeiTallies.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::ztoukei {

inline const QString kZtoukeiCaption = QStringLiteral("LXBASEV4・蔵書統計");
inline const QString kAllYearsText = QStringLiteral("通算年度");

const frame::ProgramInfo& ZtoukeiProgramInfo();

// The current school year of a date and the eleven years the year boxes offer after 通算年度.
struct ZtoukeiDates {
  int year = 0, month = 0, day = 0;
  QString todayText;  // "2017/3/15"
  int currentNendo = 0;
  QStringList yearChoices;  // 通算年度, currentNendo - 10 .. currentNendo
};
ZtoukeiDates MakeZtoukeiDates();

// A code table of \LXBASEGYO\LXI: 0 loaded, -1 missing, -2 empty.
int LoadCodeList(const QString& fileName, QStringList& lines);
// "全資料" and "<code>,<name>" per SIRYOU line with two fields.
QStringList SiryouChoices(const QStringList& siryouLines);

class CZtoukei {
 public:
  CZtoukei();
  frame::Session session;
  ZtoukeiDates dates;
  YearTables tables;
  TallyGrid bunrui{kYearGridRows, kYearGridCols};
  TallyGrid himoku{kYearGridRows, kYearGridCols};
  TallyGrid other{kFreeGridSize, kFreeGridSize};
  QStringList himokuLines, siryouLines, syubetuLines, betuLines, miseLines, kyoukaLines;
  bool useOdsWorkbook() const { return session.spreadsheet == 1; }

  store::EbaseRecord ebase;  // the control record as last read or written
  int collectionTotal = 0;
  EntryCheckResult checked;

  // Start steps after the frame's: today, school settings and headings, code tables, control record,
  // statistics records. Returns the messages to show, in order.
  QStringList Start();
  TableLineCounts LineCounts() const;
  AxisSources Axes(const QStringList& kindItems) const;
};

}  // namespace lx::ztoukei
