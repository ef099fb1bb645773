// The search result list and a detail, printed and read back from their PDF pages.
#include <gtest/gtest.h>

#include "C_skensaku.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::skensaku {
namespace {

// Runs both outputs through the print workbook: each writes its data to kPrintDataPath, the
// workbook turns that into a PDF, and the squeezed page text is compared with the input.
TEST(SkensakuPrint, TheHitListOverPagesAndADetail) {
  platform::TestRoots roots;
  ui::TestScript script;
  // The output does not create its folder; if it is missing, the call returns -1.
  platform::MakeFolders(platform::MapPath("C:\\LX4FPTMP"));
  frame::Session session;
  ListOutput out;
  out.searchText = "図鑑";
  out.date = "2026/12/28";
  for (int i = 1; i <= 70; ++i)
    out.rows << QStringList{QString("%1").arg(i, 4, 10, QLatin1Char('0')), QString("%1").arg(i, 6, 10, QLatin1Char('0')),
                            QString("こん虫図鑑%1").arg(i), "ふしぎ発見シリーズ", "山田　花子", "486", "2015", "2016/04/01"};
  ASSERT_EQ(OutputSearchList(session, 1, kPrintDataPath, out), 0);
  const QStringList pages = ui::PrintWorkbookPages(kPrintWorkbook, roots.base() + "/list.pdf");
  // With a single page, the repeated-heading check below would prove nothing.
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages)
    EXPECT_TRUE(ui::Squeezed(page).contains("番号登録番号タイトルシリーズ著者分類番号出版年受入年月日")) << page.toStdString();
  const QString all = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(all.contains("書誌検索結果一覧"));
  EXPECT_TRUE(all.contains("検索語：図鑑"));
  // Cells are joined without separators, as they run together in the squeezed page text.
  for (const QStringList& r : out.rows) EXPECT_TRUE(all.contains(ui::Squeezed(r.join("")))) << r.join(",").toStdString();
  EXPECT_TRUE(all.contains("件数：70"));

  DetailOutput d;
  d.searchText = "図鑑";
  d.materialNumber = "000012";
  d.place = "0-11";
  d.date = "2026/12/28";
  d.basicText = ",$T1こん虫図鑑,$A1山田　花子,$P1小学館,$$";
  // Uses the same data path and workbook as the list, so the list's pages must be read first.
  ASSERT_EQ(OutputSearchDetail(session, 1, kPrintDataPath, d), 0);
  const QString detail = ui::Squeezed(ui::PrintWorkbookPages(kPrintWorkbook, roots.base() + "/detail.pdf").join("\n"));
  EXPECT_TRUE(detail.contains("書誌検索結果詳細"));
  // Number "000012" and place "0-11" run together here.
  EXPECT_TRUE(detail.contains("登録番号：0000120-11"));
  EXPECT_TRUE(detail.contains("$T1こん虫図鑑")) << detail.toStdString();
  // Print data drops fields under 6 units; this one has exactly 6.
  EXPECT_TRUE(detail.contains("$P1小学館"));
}

}  // namespace
}  // namespace lx::skensaku
