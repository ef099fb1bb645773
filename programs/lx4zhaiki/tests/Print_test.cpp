// The discard documents of a demonstration school, printed and read back from their PDF pages.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "DiscardDocuments.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::zhaiki {
namespace {

TEST(HaikiPrint, TheSummaryThenTheListOfEveryItem) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(100, 2, 0)),
            QString());
  DocumentInput in;
  // Seventy plain numbers and one starred entry go in, 71 in all, yet both counts checked below
  // are 70: the starred one is not counted.
  for (int n = 1; n <= 70; ++n) in.entries << QString::number(n);
  in.entries << "*71";  // discarded by an earlier run
  in.dateText = "2026/12/20";
  in.reasonText = "汚損・破損";
  in.processText = "廃棄";
  in.himokuChoices = {"0:不明", "1:図書費", "2:消耗品費"};
  in.todayText = "2026.12.28";
  QString bad;
  ASSERT_EQ(WriteDiscardDocuments(in, 1, QString(), &bad), 0) << bad.toStdString();
  // This needs the print data that the call above leaves behind. At least three pages means the
  // summary plus a list running over two or more, so the heading check at the end also covers a
  // continuation page.
  const QStringList pages = ui::PrintWorkbookPages(kDocWorkbook, roots.base() + "/haiki.pdf");
  ASSERT_GE(pages.size(), 3);
  const QString first = ui::Squeezed(pages[0]);
  EXPECT_TRUE(first.contains("廃棄資料統計")) << first.toStdString();
  EXPECT_TRUE(first.contains("廃棄理由：汚損・破損"));
  EXPECT_TRUE(first.contains("廃棄数：70"));
  EXPECT_TRUE(first.contains("分類冊数"));
  const QString list = ui::Squeezed(pages.mid(1).join("\n"));
  EXPECT_TRUE(list.contains("廃棄資料一覧"));
  Documents docs;
  // The expected rows are built from the same input, so no titles are spelled out here. The first
  // line is skipped, and field 0 counts from zero: a row starting with 0 is looked for as 1,
  // followed directly by its next three fields.
  ASSERT_EQ(BuildDiscardDocuments(in, true, docs), 0);
  for (const QString& line : docs.list.mid(1)) {
    const QStringList f = line.split(',');
    EXPECT_TRUE(list.contains(ui::Squeezed(QString::number(f[0].toInt() + 1) + f[1] + f[2] + f[3]))) << line.toStdString();
  }
  EXPECT_TRUE(list.contains("件数：70"));
  for (const QString& page : pages.mid(1))
    EXPECT_TRUE(ui::Squeezed(page).contains("番号登録番号原簿番号書名分類費目受入年月日")) << page.toStdString();
  EXPECT_TRUE(script.boxes().isEmpty());
}


// A file output leaves no print data of an earlier print behind, and an empty list still takes the old list's.
TEST(HaikiPrint, OutputTakesAwayThePrintDataOfAnEarlierPrint) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(10, 1, 0)), QString());
  DocumentInput in;
  in.entries << "1" << "2";
  in.himokuChoices = {"0:費目不明", "1:図書費"};
  in.todayText = "2026.12.28";
  // True while either file exists, so a false result proves that both are gone.
  const auto printData = [] {
    return QFileInfo::exists(platform::MapPath(kDocListPath)) || QFileInfo::exists(platform::MapPath(kDocSummaryPath));
  };
  ASSERT_EQ(WriteDiscardDocuments(in, 1, QString()), 0);
  ASSERT_TRUE(printData());
  const QString out = roots.base() + "/haiki.csv";
  ASSERT_EQ(WriteDiscardDocuments(in, 0, out), 0);
  EXPECT_TRUE(QFileInfo::exists(out));
  EXPECT_FALSE(printData());
  // Prints again because the file output has just removed the list; without this, the last check
  // would pass whatever the empty input did.
  ASSERT_EQ(WriteDiscardDocuments(in, 1, QString()), 0);
  // The call fails with -1 but must still have removed the old list.
  EXPECT_EQ(WriteDiscardDocuments(DocumentInput{}, 1, QString()), -1);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(kDocListPath)));
}

}  // namespace
}  // namespace lx::zhaiki
