/*
 * Turns the page on view into comma-separated lines and writes them to a file. The caller supplies
 * the grid contents as functions of row and column, so nothing here depends on widgets. Mode 1
 * adds a leading control line and sets the two title rankings side by side; otherwise they follow
 * one another.
 */
#include "StatisticsReport.h"

#include <QFileInfo>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::ktoukei {

namespace {

QString Join(const CellSource& cell, int row, int lastCol) {
  QStringList f;
  for (int c = 0; c <= lastCol; ++c) f << cell(row, c);
  return f.join(u',');
}

// The rows from row 0, ending before the first row at index 2 or above whose column 0 is empty.
void AddRows(QStringList& lines, const CellSource& cell, int lastCol, int maxRows) {
  // Calling an empty std::function throws, so a grid that was not supplied simply adds no rows.
  if (!cell) return;
  for (int r = 0; r < maxRows; ++r) {
    // Rows 0 and 1 are written even when their first cell is empty.
    if (r >= 2 && cell(r, 0).isEmpty()) break;
    lines << Join(cell, r, lastCol);
  }
}

QString MonthDay(const QString& text) {
  // Adding 10000 keeps the leading zeros: "0405" becomes 10405, from which "04" and "05" are cut.
  const QString d = QString::number(platform::FieldInt(text) + 10000);
  return d.mid(1, 2) + u'月' + d.mid(3, 2) + u'日';
}

}  // namespace

QStringList StatisticsReportLines(const ReportInputs& in, int mode) {
  if (in.page < 0 || in.page > 2) return {};
  QStringList lines;
  // For the class page with preview on, this gives "0,1,2015/4/7".
  if (mode == 1) lines << QString::number(in.page) + (in.preview ? QStringLiteral(",1,") : QStringLiteral(",0,")) + in.todayText;
  switch (in.page) {
    case 0:
      lines << QStringLiteral("月別分類別貸出統計,") + in.todayText;
      if (in.dayRangeShown)
        lines << MonthDay(in.startText) + u'～' + MonthDay(in.endText) + u',' + in.cuserText;
      else
        lines << in.cmonthText + u',' + in.cuserText;
      AddRows(lines, in.classGrid, 12, 105);
      break;
    case 1:
      lines << QStringLiteral("月別図書貸出統計,") + in.todayText << in.tmonthText;
      if (mode == 1) {
        lines << QStringLiteral(" ") << QStringLiteral("通算貸出累計,,,,,年度内貸出累計");
        for (int r = 0; r < 2001; ++r) {
          // The list ends where both rankings have run out; the shorter one contributes empty
          // fields until then.
          if (r >= 2 && in.tuusanGrid(r, 0).isEmpty() && in.tnendoGrid(r, 0).isEmpty()) break;
          lines << Join(in.tuusanGrid, r, 3) + QStringLiteral(",,") + Join(in.tnendoGrid, r, 3);
        }
      } else {
        lines << QStringLiteral(" ") << QStringLiteral("通算貸出累計");
        AddRows(lines, in.tuusanGrid, 3, 2001);
        lines << QStringLiteral(" ") << QStringLiteral("年度内貸出累計");
        AddRows(lines, in.tnendoGrid, 3, 2001);
      }
      break;
    default:
      lines << QStringLiteral("月別利用者貸出統計,") + in.todayText << in.kmonthText + u',' + in.kuserText;
      AddRows(lines, in.userGrid, 4, 1010);
  }
  return lines;
}

int WriteStatisticsReport(const ReportInputs& in, int mode, const QString& path) {
  // Checked before the folder is made, so a bad page number leaves nothing on disk.
  if (in.page < 0 || in.page > 2) return kReportBadPage;
  const QString native = platform::MapPath(path);
  platform::MakeFolders(QFileInfo(native).path());
  return platform::WriteFileAtomic(native, platform::EncodeLines(StatisticsReportLines(in, mode)))
             ? kReportWritten
             : kReportNotWritten;
}

}  // namespace lx::ktoukei
