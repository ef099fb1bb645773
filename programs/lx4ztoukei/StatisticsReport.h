#pragma once
// The class page's and the cost-item page's table as a comma report: a file the user chose, or the print
// data file C:\LX4FPTMP\lx4fpztoukeidata.$$$ of the workbook LX4fpztoukei.
#include <QString>
#include <QStringList>

#include "TallyGrid.h"

namespace lx::ztoukei {

inline const QString kZtoukeiPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpztoukeidata.$$$");
inline const QString kZtoukeiWorkbook = QStringLiteral("LX4fpztoukei");

struct ReportInputs {
  int page = 0;            // 0 class page, 1 cost-item page
  const TallyGrid* grid = nullptr;
  QString yearText;        // the page's year box: a year or 通算年度
  QString kindText;        // the page's material box
  bool includeWithdrawn = false;
  bool preview = false;
  QString todayText;       // "2017/3/15"
};

// The report lines; empty for another page or when fewer than three lines come together.
QStringList StatisticsReportLines(const ReportInputs& in, int mode);
// Writes the report (CP932, CR LF). 0 written; -1 fewer than three lines (nothing written); -2 the file
// cannot be written.
int BuildStatisticsReport(const ReportInputs& in, const QString& path, int mode);

}  // namespace lx::ztoukei
