// The expenditure list and the yearly report of a demonstration school's acquisitions, printed and read
// back from their PDF pages.
#include <gtest/gtest.h>

#include "budget/AcquisitionTally.h"
#include "budget/BudgetFiles.h"
#include "budget/BudgetTables.h"
#include "budget/ExpenditureList.h"
#include "platform/Clock.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::budget {
namespace {

// The lines reach the workbook through this file, so it must be saved before PrintWorkbookPages,
// which is given only the workbook's name and the PDF path.
const QString kData = QStringLiteral("C:\\LX4FPTMP\\lx4fpkaikeidata.$$$");

class BudgetPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty string means success. A fatal failure in SetUp keeps the test body from running on
    // a half-made school.
    ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(90, 2, 0)),
              QString());
  }
  platform::TestRoots roots;
  ui::TestScript script;
};

TEST_F(BudgetPrint, TheExpenditureListWithItsTotals) {
  ExtractRequest request;
  request.start = 1;
  request.end = 90;
  ExpenditureList list;
  // More than 40 rows are wanted so that the list runs over to a second page, where the repeated
  // column headings can be checked.
  ASSERT_GT(ExtractExpenditureList(request, list), 40);
  int count = 0;
  qint64 price = 0;
  SelectionTotals(list, count, price);
  ASSERT_EQ(platform::SaveTextLines(kData, ExpenditureOutputLines(list, "0,全費目", "0,全書店", "2026/12/28", true, false)), 0);
  const QStringList pages = ui::PrintWorkbookPages("lx4fpkaikei", roots.base() + "/kaikei.pdf");
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages) EXPECT_TRUE(ui::Squeezed(page).contains("番号登録番号書名価格受入年月日"));
  const QString all = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(all.contains("支出図書一覧"));
  // Only the first twelve characters of number and title are compared, so a long title may be cut
  // or wrapped in its cell.
  for (const ListRow& r : list.rows)
    EXPECT_TRUE(all.contains(ui::Squeezed(r.cells.value(1) + r.cells.value(2)).left(12))) << r.source.toStdString();
  EXPECT_TRUE(all.contains(QString("合計冊数：%1冊").arg(count)));
  EXPECT_TRUE(all.contains(QString("合計金額：%1円").arg(price)));
}

TEST_F(BudgetPrint, TheYearlyReportWithEverySection) {
  BudgetTables t;
  InitTables(t);
  // Items and bookshops are loaded first because the tally resolves the records' codes against
  // these two tables.
  LoadItemTable(t.items);
  LoadShopTable(t.shops);
  PlaceCodeTables(t);
  // The tally, the tables and the report must all get this same year, since the heading is checked
  // against it.
  const int year = FiscalYearOf(platform::Today());
  TallyResult r;
  ASSERT_EQ(TallyAcquisitions(year, t.items, t.shops, TallyOptions(), r), 0);
  ApplyTally(t, year, r);
  const QStringList lines = BudgetReportLines(t, QString::number(year), true, false);
  ASSERT_EQ(platform::SaveTextLines(kData, lines), 0);
  const QString all = ui::Squeezed(ui::PrintWorkbookPages("LX4fpyosan", roots.base() + "/yosan.pdf").join("\n"));
  EXPECT_TRUE(all.contains(QString("%1年度の受入").arg(year))) << all.toStdString();
  for (const char* heading : {"予算費目予算金額執行金額予算残受入冊数", "分類冊数金額", "購入書店冊数支出金額", "費目別受入",
                              "分類別受入", "書店別受入", "蔵書配分表"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(heading))) << heading;
  // Every filled row of the class table.
  for (int c = 0; c < 12; ++c) {
    const QStringList& row = t.bunrui[c];
    // Rows without a name are unused places in the table and have nothing to look for on the page.
    if (row.value(0).isEmpty()) continue;
    EXPECT_TRUE(all.contains(ui::Squeezed(row.mid(0, 3).join("")))) << row.join(",").toStdString();
  }
}

}  // namespace
}  // namespace lx::budget
