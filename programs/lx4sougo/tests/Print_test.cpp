// The slips and registers of loans between schools, printed and read back from their PDF pages.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "C_sougo.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::sougo {
namespace {

// A failed ASSERT here leaves only this helper, so the calling test goes on to its next statement.
void PutLines(const QString& path, const QStringList& lines) {
  platform::MakeFolders(QFileInfo(platform::MapPath(path)).path());
  ASSERT_EQ(platform::SaveTextLines(path, lines), 0);
}

// Prints whatever the last WriteSougoPrintData left, so each call must follow its own write. The
// name keeps the PDFs apart. Squeezing drops the blanks, so expected texts are written without
// them: "はらぺこ あおむし" is looked for as "はらぺこあおむし".
QString PrintedText(const platform::TestRoots& roots, const QString& name) {
  return ui::Squeezed(ui::PrintWorkbookPages("LX4fpsougo", roots.base() + "/" + name + ".pdf").join("\n"));
}

TEST(SougoPrint, SlipsAndRegisters) {
  platform::TestRoots roots;
  ui::TestScript script;
  platform::SetTestClock(QDateTime(QDate(2017, 6, 10), QTime(10, 0)));
  SlipData slip{{"5", "20170610", "6000000005", "9784000000000", "はらぺこ あおむし", "913.6", "7:西小学校", "20170710",
                 "20170624"},
                "1001160025",
                "2年3組15席・山田　太郎"};
  ASSERT_EQ(WriteSougoPrintData(0, false, kPrintDataPath, "3:東小学校", false, &slip), 0);
  const QString borrowedSlip = PrintedText(roots, "slip0");
  EXPECT_TRUE(borrowedSlip.contains("借受資料票"));
  // Label and value stand side by side once squeezed, which ties each value to its field. The
  // dates went in as eight digits and print with slashes: 20170710 becomes 2017/07/10.
  for (const char* field : {"受付番号5", "資料番号6000000005", "書名はらぺこあおむし", "貸出元の学校7:西小学校",
                            "借受の学校3:東小学校", "2017/07/10", "2017/06/24", "利用者2年3組15席・山田太郎"})
    EXPECT_TRUE(borrowedSlip.contains(QString::fromUtf8(field))) << field << borrowedSlip.toStdString();

  LentSlipData lent{"8", {"0000045", "ぐりとぐら", "913", "7:西小", "2017/06/10", "20170624", "貸出中", "表紙破れ"}};
  ASSERT_EQ(WriteSougoPrintData(2, true, kPrintDataPath, "3:東小学校", false, nullptr, &lent), 0);
  const QString lentSlip = PrintedText(roots, "slip2");
  EXPECT_TRUE(lentSlip.contains("貸出資料票"));
  EXPECT_TRUE(lentSlip.contains("貸出先の学校7:西小"));
  EXPECT_TRUE(lentSlip.contains("備考表紙破れ"));

  // The registers: every line but the deleted ones, over several pages.
  QStringList kariuke, kasidasi;
  for (int i = 1; i <= 70; ++i) {
    kariuke << QString("%1,20170601,60000000%2,,借りた本%1,913,5:東小,20170701,20170615").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    kasidasi << QString("%1,%1,00000%2,貸した本%1,913,7:西小,2017/06/01,20170620,貸出中,,").arg(i).arg(i, 2, 10, QLatin1Char('0'));
  }
  // The leading asterisk marks the line as deleted. It is the 71st line, so a count of 70 below
  // shows that it was left out.
  kariuke << "*71,20170601,6000000071,,消した本,,5:東小,,";
  PutLines("\\LXBASEDAT\\SOUGO\\KARIUKE.txt", kariuke);
  PutLines("\\LXBASEDAT\\SOUGO\\KASIDASI.txt", kasidasi);
  ASSERT_EQ(WriteSougoPrintData(1, false, kPrintDataPath, "3:東小学校", false), 0);
  const QStringList pages = ui::PrintWorkbookPages("LX4fpsougo", roots.base() + "/list1.pdf");
  ASSERT_GE(pages.size(), 2);
  // The column headings have to be repeated on every page, not just the first.
  for (const QString& page : pages) EXPECT_TRUE(ui::Squeezed(page).contains("受付番号受付日資料番号"));
  const QString borrowed = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(borrowed.contains("借受資料一覧"));
  // The class 913 printed right after the title ends the number: "本1913" cannot be found in title
  // 10's "本10913", while "本1" alone would be.
  for (int i = 1; i <= 70; ++i) EXPECT_TRUE(borrowed.contains(QString("借りた本%1").arg(i) + "913")) << i;
  EXPECT_FALSE(borrowed.contains("消した本"));
  EXPECT_TRUE(borrowed.contains("件数：70"));
  ASSERT_EQ(WriteSougoPrintData(3, false, kPrintDataPath, "3:東小学校", false), 0);
  const QString lentList = PrintedText(roots, "list3");
  EXPECT_TRUE(lentList.contains("貸出資料一覧"));
  for (int i = 1; i <= 70; ++i) EXPECT_TRUE(lentList.contains(QString("貸した本%1").arg(i) + "913")) << i;
  EXPECT_TRUE(lentList.contains("件数：70"));
  platform::ClearTestClock();
}

}  // namespace
}  // namespace lx::sougo
