// Hold notices printed: one notice page per person, with every held item and its deadline.
#include <gtest/gtest.h>

#include "store/reservations/HikiateNotices.h"
#include "store/reservations/tests/ReservationFixture.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::store::reservations {
namespace {

using testing::CounterTest;

class HikiatePrint : public CounterTest {};

TEST_F(HikiatePrint, ANoticePerPersonWithTheirItems) {
  ui::TestScript script;
  ASSERT_EQ(AppendHikiateNotice(ctx, MakeHikiateNoticeLine(57, "はらぺこあおむし", "1001160025", "2年3組15席・山田　太郎", 20240412)), 0);
  ASSERT_EQ(AppendHikiateNotice(ctx, MakeHikiateNoticeLine(157, "星・月", "2001000003", "3:国語・佐藤　花子", 20240415)), 0);
  // The same person as in the first notice, but with another's in between: two pages come out only
  // if notices are grouped by person, not by neighbouring lines.
  ASSERT_EQ(AppendHikiateNotice(ctx, MakeHikiateNoticeLine(58, "ぐりとぐら", "1001160025", "2年3組15席・山田　太郎", 20240413)), 0);
  ShowHikiateNotices(ctx);
  // Has to come before the page printing below, which is passed only the template and the output
  // path, not the notices.
  ASSERT_EQ(WriteHikiatePrintData(ctx, 0), 0);
  QStringList pages = ui::PrintWorkbookPages(kHikiatePrintTemplate, roots.base() + "/notices.pdf");
  ASSERT_EQ(pages.size(), 2);
  for (QString& p : pages) p = ui::Squeezed(p);
  EXPECT_TRUE(pages[0].contains("2年3組15席山田太郎さん")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains("000057はらぺこあおむし2024/04/12"));
  EXPECT_TRUE(pages[0].contains("000058ぐりとぐら2024/04/13"));
  EXPECT_TRUE(pages[1].contains("3:国語佐藤花子さん"));
  // The list keeps this title as two fields, 星 and 月; the page must show them joined by ・ again.
  EXPECT_TRUE(pages[1].contains("000157星・月2024/04/15"));
  EXPECT_FALSE(pages[1].contains("山田"));
}

}  // namespace
}  // namespace lx::store::reservations
