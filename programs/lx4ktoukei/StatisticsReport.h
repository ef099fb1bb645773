#pragma once
// The page on view as report lines (WriteStatisticsReport): a file the user chose, or the print data file
// C:\LX4FPTMP\lx4ktoukeidata.$$$ of the workbook LX4fpktoukei. CP932 text, CR LF, fields as they stand in
// the grid cells. The file is written through a new file renamed over the old one, so a failed write leaves
// the old file as it was.
#include <QString>
#include <QStringList>

#include <functional>

namespace lx::ktoukei {

inline const QString kKtoukeiPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4ktoukeidata.$$$");
inline const QString kKtoukeiWorkbook = QStringLiteral("LX4fpktoukei");

using CellSource = std::function<QString(int row, int col)>;

struct ReportInputs {
  int page = 0;             // 0 class page, 1 title page, 2 user page
  bool preview = false;     // "プレビューを表示"
  QString todayText;        // "2015/4/7"
  // Class page
  bool dayRangeShown = false;
  QString startText, endText;  // "0405"
  QString cmonthText, cuserText;
  CellSource classGrid;
  // Title page
  QString tmonthText;
  CellSource tuusanGrid, tnendoGrid;
  // User page
  QString kmonthText, kuserText;
  CellSource userGrid;
};

// The lines of the page (mode 1 print data with its first line, mode 0 file output); empty for a page
// outside 0..2.
QStringList StatisticsReportLines(const ReportInputs& in, int mode);
inline constexpr int kReportWritten = 0;
inline constexpr int kReportNotWritten = 254;  // the file could not be written (the old file stays)
inline constexpr int kReportBadPage = 255;
int WriteStatisticsReport(const ReportInputs& in, int mode, const QString& path);

}  // namespace lx::ktoukei
