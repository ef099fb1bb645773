/*
 * Lays one statistics grid out as comma lines under a title line and a material line, then saves
 * them. BuildStatisticsReport gets its lines from StatisticsReportLines and stops before touching
 * the disk when there are none. Mode 1 puts the page number and preview flag ahead of the title
 * and, on the cost-item page, the column count after the date.
 */
#include "StatisticsReport.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::ztoukei {

namespace {

// Each cell, the last included, is followed by a comma; the tests on commas in
// StatisticsReportLines rely on that.
QString JoinRow(const TallyGrid& g, int row, int lastCol) {
  QString line;
  for (int c = 0; c <= lastCol && c < g.cols(); ++c) line += g.at(row, c) + u',';
  return line;
}

}  // namespace

QStringList StatisticsReportLines(const ReportInputs& in, int mode) {
  if ((in.page != 0 && in.page != 1) || !in.grid) return {};
  const TallyGrid& g = *in.grid;
  const bool allYears = in.yearText == QStringLiteral("通算年度");
  const QString title = in.yearText + (allYears ? (in.page == 0 ? QStringLiteral("･年度別分類別蔵書統計,")
                                                                : QStringLiteral("･年度別費目別蔵書統計,"))
                                                : (in.page == 0 ? QStringLiteral("年の月別分類別蔵書統計,")
                                                                : QStringLiteral("年の月別費目別蔵書統計,")));
  int n = 0;  // cost-item columns: the last filled heading column less 2
  if (in.page == 1) {
    int last = 0;
    // The first empty heading ends the count: headings filled through column 12 give n = 10, and
    // the rows are then joined up to column 12 again.
    for (int c = 1; c <= 54 && !g.at(0, c).isEmpty(); ++c) last = c;
    n = last - 2;
  }
  QString line1 = title + in.todayText;
  if (mode == 1) {
    line1 = QString::number(in.page) + u',' + (in.preview ? u'1' : u'0') + u',' + line1;
    if (in.page == 1) line1 += u',' + QString::number(n);
  }
  QStringList lines{line1, in.kindText + (in.includeWithdrawn ? QStringLiteral("(除籍･不明も抽出)") : QString())};
  for (int row = 0; row <= 104 && row < g.rows(); ++row) {
    QString line;
    if (in.page == 0) {
      line = JoinRow(g, row, 12);
      // Twelve leading commas mean that columns 0 to 11 are blank.
      if (line.startsWith(QString(12, u','))) continue;
      // A year row ("2016年") whose twelve counts are all 0.
      if (allYears && line.mid(5).startsWith(QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0"))) continue;
      lines.append(line);
      if (!allYears && row > 15) break;
    } else {
      if (allYears && row >= 2 && (g.at(row, 1).isEmpty() || g.at(row, 1) == QStringLiteral("0"))) continue;
      // Every filled column: the cost items run to column n + 2.
      lines.append(JoinRow(g, row, n + 2));
      // Tested after the append, so row 13 is the last one written for a single year.
      if (!allYears && row > 12) break;
    }
  }
  return lines.size() >= 3 ? lines : QStringList{};
}

int BuildStatisticsReport(const ReportInputs& in, const QString& path, int mode) {
  const QStringList lines = StatisticsReportLines(in, mode);
  if (lines.isEmpty()) return -1;
  const QString native = platform::MapPath(path);
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(native, lines) == 0 ? 0 : -2;
}

}  // namespace lx::ztoukei
