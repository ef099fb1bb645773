// The order book and an order sheet, printed and read back from their PDF pages.
#include <gtest/gtest.h>

#include "OrderBookOutput.h"
#include "OrderSheets.h"
#include "platform/SettingsText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::hat {
namespace {

// Builds the number cells from n with fixed widths: n = 7 gives order number 0007 and the 13-digit
// 9784000000007. The price is passed apart from n so that the caller can add up the expected
// total.
store::OrderRow Row(int n, const QString& status, const QString& shop, const QString& title, int price) {
  store::OrderRow r;
  r.cells = QStringList(store::kOrderColumns, QString());
  r.cells[0] = QString("%1").arg(n, 4, 10, QLatin1Char('0'));
  r.cells[1] = status;
  r.cells[2] = shop;
  r.cells[3] = QString("97840%1").arg(n, 8, 10, QLatin1Char('0'));
  r.cells[4] = title;
  r.cells[6] = "なかがわ_りえこ";
  r.cells[7] = "福音館書店";
  r.cells[8] = "2016";
  r.cells[9] = QString::number(price);
  r.cells[10] = "001:図書費";
  r.cells[12] = "913";
  return r;
}

TEST(HatPrint, TheOrderBookOverPagesAndASheetPerBookshop) {
  platform::TestRoots roots;
  ui::TestScript script;
  platform::MakeFolders(platform::MapPath("C:\\LX4FPTMP"));
  store::OrderBook book;
  qint64 sum = 0;
  // Odd orders go to shop 001 and even ones to 002, 30 each. Prices run from 1001 to 1060, so the
  // printed total must be 61830.
  for (int n = 1; n <= 60; ++n) {
    book.rows << Row(n, "0:未発注", n % 2 ? "001:みどり書店" : "002:駅前_書房", QString("ぐりとぐらのえんそく%1").arg(n), 1000 + n);
    sum += 1000 + n;
  }
  ASSERT_EQ(platform::SaveTextLines(kHatPrintDataPath, OrderBookLines(book, 1, 0, "101：みどり小学校", "2016/09/01")), 0);
  const QStringList pages = ui::PrintWorkbookPages(kHatWorkbook, roots.base() + "/book.pdf");
  ASSERT_GE(pages.size(), 2);
  // The column heading has to be repeated on each page, not just the first.
  for (const QString& page : pages) EXPECT_TRUE(ui::Squeezed(page).contains("書名")) << page.toStdString();
  const QString all = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(all.contains(OrderBookTitle(1)));
  EXPECT_TRUE(all.contains("101：みどり小学校"));
  // Number and status are searched as one string, which ties the status to its own order; the
  // status alone would match any row.
  for (const store::OrderRow& r : book.rows) EXPECT_TRUE(all.contains(r.cells[0] + "0:未発注")) << r.cells[0].toStdString();
  EXPECT_TRUE(all.contains(QString("件数：60価格合計：%1円").arg(sum)));

  // The sheet of one bookshop.
  QStringList sheet;
  ASSERT_EQ(CollectUnorderedSheetLines(book, sheet), 60);
  QVector<QStringList> grid = FillSheetGrid(sheet);
  QVector<BookshopCheck> checks;
  // Three shops are offered but 000 has no order lines, so only two entries come back.
  CountSheetLinesPerBookshop({"000:書店未設定", "001:みどり書店", "002:駅前_書房"}, grid, checks);
  ASSERT_EQ(checks.size(), 2);
  // Unticking shop 002 leaves one sheet to produce, with the 30 lines of shop 001.
  checks[1].checked = false;
  const QVector<SheetOutput> out = TakeSheetOutputs(sheet, checks, true, false, "101：みどり小学校", {"20160901", "2016/09/01"});
  ASSERT_EQ(out.size(), 1);
  ASSERT_TRUE(WriteSheetOutput(out[0]));
  const QString slip = ui::Squeezed(ui::PrintWorkbookPages(kHatWorkbook, roots.base() + "/sheet.pdf").join("\n"));
  EXPECT_TRUE(slip.contains("発注伝票"));
  EXPECT_TRUE(slip.contains("書店：001:みどり書店"));
  EXPECT_TRUE(slip.contains("2016/09/01"));
  for (const QString& n : out[0].numbers) EXPECT_TRUE(slip.contains(n)) << n.toStdString();
  EXPECT_TRUE(slip.contains("件数：30"));
  // Part of the unticked shop's name; finding it would mean that its lines leaked into this sheet.
  EXPECT_FALSE(slip.contains("駅前"));
}

}  // namespace
}  // namespace lx::hat
