// The diary of a month, printed and read back from its PDF pages.
#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>

#include "C_dialy.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::dialy {
namespace {

// Saves a diary file for each of the 45 days from 1 June to 15 July 2016, writes their print data,
// then prints the workbook to PDF and checks the text of its pages. The print data must be saved
// before printing, since the print call is handed no lines.
TEST(DialyPrint, EveryDayWithItsPlansAndNotes) {
  platform::TestRoots roots;
  ui::TestScript script;
  QStringList keys;
  for (QDate d(2016, 6, 1); d <= QDate(2016, 7, 15); d = d.addDays(1)) {
    const QString key = d.toString("yyyyMMdd");
    keys << key;
    const QString path = DiaryDayPath(2016, key);
    platform::MakeFolders(QFileInfo(platform::MapPath(path)).path());
    // The visitor count is the day plus 20, so a plan paired with another day's note shows up: 15
    // July gives 15 and 35.
    ASSERT_EQ(platform::SaveTextLines(path, {QString("Y,委員会%1,読み聞かせ,").arg(d.day()),
                                             QString("N,来館者%1名,新着図書の展示,").arg(d.day() + 20)}),
              0);
  }
  // The end index is inclusive, here 44.
  const QStringList lines = DiaryOutputLines(1, false, "みどり小学校", "2016 年度", 2016, keys, 0, int(keys.size()) - 1);
  ASSERT_EQ(WriteDiaryOutput(1, kPrintDataPath, lines), 0);
  const QStringList pages = ui::PrintWorkbookPages("lx4dialy", roots.base() + "/dialy.pdf");
  ASSERT_GE(pages.size(), 2);
  // Column headings must repeat on every page.
  for (const QString& page : pages) EXPECT_TRUE(ui::Squeezed(page).contains("日付予定日誌")) << page.toStdString();
  const QString all = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(all.contains("図書館日誌"));
  EXPECT_TRUE(all.contains("みどり小学校"));
  EXPECT_TRUE(all.contains("2016年06月01日水曜日委員会1来館者21名"));
  EXPECT_TRUE(all.contains("2016年07月15日金曜日委員会15来館者35名"));
  // Second plan and second note share a row, as the first ones do.
  EXPECT_TRUE(all.contains("読み聞かせ新着図書の展示"));
  EXPECT_TRUE(all.contains(QString("日数：%1").arg(keys.size())));
}

}  // namespace
}  // namespace lx::dialy
