// The inventory check reports of a demonstration school, printed and read back from their PDF pages.
#include <gtest/gtest.h>

#include "CheckReports.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::ztenken {
namespace {

// Both reports pass through the same data file and workbook, so each is printed and read back
// before the next one is saved over it.
TEST(TenkenPrint, TheMissingListAndTheSummary) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(120, 2, 0)),
            QString());
  // Ninety items found missing, looked up in the live records as the result grid does.
  QStringList entries;
  for (int n = 1; n <= 90; ++n) {
    store::ZentorySlot slot;
    ASSERT_EQ(store::ReadZentorySlot(n, slot), 1);
    // An entry is the number, its place file and its place record, the form of the result dialog's
    // working list, such as "1,0,0".
    entries << QString("%1,%2,%3").arg(n).arg(slot.placeFile).arg(slot.placeRecord);
  }
  ReportInput in;
  in.processing = 1;
  in.startDate = "2026/12/01";
  in.current.computed = true;
  in.current.total = 120;
  in.current.makeDate = "2026/11/30";
  in.current.lastCheck = "2026/12/01-15:00";
  // Agrees with the ninety missing rows: 120 items in all less 90 missing leaves 30 checked.
  in.current.t.checked = 30;
  in.rows = ResultRows(entries, {"0:不明", "1,図書費,予算"});
  ASSERT_EQ(in.rows.size(), 90);

  // Kind 3 is the list and kind 2, further down, the summary.
  ASSERT_EQ(SaveReport(kTenkenPrintDataPath, ReportLines(in, 3, 0)), 0);
  const QStringList pages = ui::PrintWorkbookPages(kTenkenWorkbook, roots.base() + "/list.pdf");
  ASSERT_GE(pages.size(), 2);
  // Ninety rows need at least two pages, and the column headings must be repeated on each.
  for (const QString& page : pages)
    EXPECT_TRUE(ui::Squeezed(page).contains("番号登録番号書名出版年受入年月日費目分類状態")) << page.toStdString();
  const QString list = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(list.contains("蔵書点検結果の不明資料一覧"));
  EXPECT_TRUE(list.contains("最終点検日時：2026/12/01-15:00"));
  // A row may land on any page, so number and title, which are neighbouring columns, are sought in
  // the joined text.
  for (const QStringList& r : in.rows) EXPECT_TRUE(list.contains(ui::Squeezed(r[1] + r[2]))) << r.join(",").toStdString();
  EXPECT_TRUE(list.contains("件数：90"));

  ASSERT_EQ(SaveReport(kTenkenPrintDataPath, ReportLines(in, 2, 0)), 0);
  const QString summary = ui::Squeezed(ui::PrintWorkbookPages(kTenkenWorkbook, roots.base() + "/sum.pdf").join("\n"));
  EXPECT_TRUE(summary.contains("蔵書点検結果の集計")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("点検対象数：120"));
  EXPECT_TRUE(summary.contains("総数点検数不明数"));
  EXPECT_TRUE(summary.contains("開架："));
  // Neither print may have raised a message box.
  EXPECT_TRUE(script.boxes().isEmpty());
}

}  // namespace
}  // namespace lx::ztenken
