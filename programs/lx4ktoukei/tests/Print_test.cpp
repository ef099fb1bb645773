// The lending statistics of a demonstration school, printed and read back from the PDF pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include "U_ktoukei.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::ktoukei {
namespace {

TEST(KtoukeiPrint, TheClassAndTheTitlePagesWithTheirRows) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(80, 6, 60)),
            QString());
  CKtoukei program;
  TMainForm form(program);
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    ui::testing::ChoosePage(form.PCtoukei, page);
    const QStringList lines = StatisticsReportLines(form.Report(), 1);
    ASSERT_GE(lines.size(), 4);
    const QString pdf = roots.base() + QString("/k%1.pdf").arg(page);
    // Set just around the menu action: the print reads the target file from the environment, and a
    // value left behind would reach the second page's run or another test.
    qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
    ui::testing::ChooseMenu(ui::testing::Child<QAction>(&form, "N11"));
    qunsetenv("LX_PRINT_PDF");
    const QString text = ui::Squeezed(ui::PdfPageTexts(pdf).join("\n"));
    EXPECT_TRUE(text.contains(lines[1].section(',', 0, 0))) << text.toStdString();
    int rows = 0;
    // Page 0 has its first data row at index 3, page 1 at index 5. Commas and spacing are taken
    // out of both sides, since the PDF text has neither the separators nor the same gaps.
    for (qsizetype i = page == 0 ? 3 : 5; i < lines.size(); ++i, ++rows)
      EXPECT_TRUE(text.contains(ui::Squeezed(QString(lines[i]).remove(',')))) << lines[i].toStdString();
    // Without the count, a report with no data rows would pass the loop unchecked.
    EXPECT_GT(rows, 1);
  }
  EXPECT_FALSE(script.boxTexts().join("\n").contains("ワークブック"));
}

}  // namespace
}  // namespace lx::ktoukei
