// The user list of a demonstration school's grade, printed and read back from its PDF pages.
#include <gtest/gtest.h>

#include <QDate>

#include "C_kuser.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Nw7Decode.h"

namespace lx::kuser {
namespace {

// Builds a demo school in temporary roots, selects one admission year, fills the list grids and
// prints them to PDF twice. The first pass checks the pages' text; the second turns bars on and
// decodes the page images. Both compare against program.rows, so the grids must be filled before
// either print.
TEST(KuserPrint, AGradesListWithEveryPupil) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(20, 60, 0)),
            QString());
  CKuser program;
  QString message;
  LoadKuserSettings(program, message);
  const QDate today = platform::Today();
  // The school year turns over in April: in February 2025 firstYear is 2024, so the second-year
  // choice below starts with 2023.
  const int firstYear = today.month() >= 4 ? today.year() : today.year() - 1;
  const QString choice = QString("%1,2年生").arg(firstYear - 1);
  ASSERT_TRUE(SelectAdmissionYear(program, choice)) << choice.toStdString();
  ASSERT_GE(CopyListToDialog(program), 50);
  const int rows = FillListGrids(program, 1, 1);
  ASSERT_GE(rows, 50);
  const QString title = ListDialogTitle(1, choice, true);
  ASSERT_EQ(WriteUserPrintData(program, 1, kPrintDataPath, title, false, false), 0);
  const QStringList pages = ui::PrintWorkbookPages(kPrintWorkbook, roots.base() + "/kuser.pdf");
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages) EXPECT_TRUE(ui::Squeezed(page).contains("番号年組席氏名ID状態")) << page.toStdString();
  const QString all = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(all.contains(ui::Squeezed("利用者一覧：" + title)));
  for (int r = 0; r < rows; ++r) {
    const auto& c = program.rows[r];
    // Column order matters here: year, class, seat, name and ID must run together in the page
    // text, with the ID taken from c[1].
    EXPECT_TRUE(all.contains(ui::Squeezed(c[2] + "年" + c[3] + "組" + c[4] + "席" + c[5] + c[1]))) << c[1].toStdString();
  }
  EXPECT_TRUE(all.contains(QString("人数：%1").arg(rows)));

  // "バーコード" on: the IDs' bars read back from the printed pages.
  ASSERT_EQ(WriteUserPrintData(program, 1, kPrintDataPath, title, true, false), 0);
  const QString pdf = roots.base() + "/bars.pdf";
  ASSERT_GE(ui::PrintWorkbookPages(kPrintWorkbook, pdf).size(), 2);
  QStringList read;
  for (const QImage& page : ui::testing::RasterisePdf(pdf)) read += ui::testing::DecodeNw7Symbols(page);
  QStringList ids;
  // NW-7 symbols carry start and stop characters, so each expected ID is wrapped in "a" to match
  // the decoded text.
  for (int r = 0; r < rows; ++r) ids << "a" + program.rows[r][1] + "a";
  for (const QString& id : ids) EXPECT_TRUE(read.contains(id)) << id.toStdString();
}

}  // namespace
}  // namespace lx::kuser
