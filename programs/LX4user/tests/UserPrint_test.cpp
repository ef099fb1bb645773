// The user list of a demonstration school's grade, printed and read back from its PDF pages.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "C_user.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Nw7Decode.h"

namespace lx::luser {
namespace {

// Takes one pupil folder of a generated school from the user grid to print data and then to PDF
// text, first as a plain list and then with barcodes. The grid is the reference for both
// printouts.
TEST(UserPrint, TheListOfAGradeOverSeveralPages) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(20, 60, 0)),
            QString());
  CUser p;
  QString message;
  LoadUserSettings(p, message);
  // Only names of S and two digits pass, such as S17; staff and general folders (T00, E00) have
  // other headings.
  const QStringList pupils = p.folders.filter(QRegularExpression("^S\\d\\d$"));
  ASSERT_FALSE(pupils.isEmpty()) << p.folders.join(",").toStdString();
  const QString folder = pupils.first();
  ASSERT_GT(OpenUserFolder(p, folder), 0);
  // Must come before the printing, which takes its rows from the data written here.
  ASSERT_EQ(OutputUserList(p, 1, kPrintDataPath), 0);
  const QStringList pages = ui::PrintWorkbookPages(QStringLiteral("LX4fpuser"), roots.base() + "/users.pdf");
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages)
    EXPECT_TRUE(ui::Squeezed(page).contains("番号ID氏名年組席アカウント")) << page.toStdString();
  const QString all = ui::Squeezed(pages.join("\n"));
  // The heading has the folder's digits without the S: S17 gives 17年度入学生.
  EXPECT_TRUE(all.contains(folder.mid(1) + "年度入学生の生徒の一覧"));
  int listed = 0;
  // The first row with an empty number cell ends the list, so listed becomes the row count.
  for (int r = 0; !p.grid.cell(r, 0).isEmpty(); ++r, ++listed)
    EXPECT_TRUE(all.contains(ui::Squeezed(p.grid.cell(r, 0) + p.grid.cell(r, 1) + p.grid.cell(r, 2) + p.grid.cell(r, 3) +
                                          p.grid.cell(r, 4) + p.grid.cell(r, 5))))
        << p.grid.cell(r, 1).toStdString();
  // Without this minimum, an empty grid would pass the loop above unnoticed.
  EXPECT_GE(listed, 50);
  EXPECT_TRUE(all.contains(QString("人数：%1").arg(listed)));
  EXPECT_TRUE(script.boxes().isEmpty());

  // With barcodes: each ID is also printed as NW-7 bars that a scanner reads back.
  ASSERT_EQ(OutputUserList(p, 3, kPrintDataPath), 0);
  const QString pdf = roots.base() + "/bars.pdf";
  const QStringList barPages = ui::PrintWorkbookPages(QStringLiteral("LX4fpuser"), pdf);
  ASSERT_GE(barPages.size(), 2);
  QStringList read;
  for (const QImage& page : ui::testing::RasterisePdf(pdf)) read += ui::testing::DecodeNw7Symbols(page);
  // NW-7 symbols carry start and stop characters, here a: 1005170001 is read as a1005170001a.
  for (int r = 0; r < listed; ++r) EXPECT_TRUE(read.contains("a" + p.grid.cell(r, 1) + "a")) << p.grid.cell(r, 1).toStdString();
  // Equal counts rule out stray or repeated symbols, since read keeps duplicates.
  EXPECT_EQ(read.size(), listed);
}

}  // namespace
}  // namespace lx::luser
