// The collection statistics of a demonstration school, printed and read back from the PDF page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>

#include "U_ztoukei.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::ztoukei {
namespace {

TEST(ZtoukeiPrint, TheClassTableOfAllYearsWithItsTotals) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(150, 2, 0)),
            QString());
  CZtoukei program;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ui::testing::Choose(form.CBbnendo, 0);
  const QStringList lines = StatisticsReportLines(form.Report(0), 1);
  ASSERT_GE(lines.size(), 4);
  qputenv("LX_PRINT_PDF", (roots.base() + "/z.pdf").toLocal8Bit());
  ui::testing::Click(form.Bprint);
  qunsetenv("LX_PRINT_PDF");
  const QString page = ui::Squeezed(ui::PdfPageTexts(roots.base() + "/z.pdf").join("\n"));
  EXPECT_TRUE(page.contains("通算年度･年度別分類別蔵書統計")) << page.toStdString();
  // The headings and every row of the table as the window shows them; the total row among them.
  for (qsizetype i = 2; i < lines.size(); ++i)
    EXPECT_TRUE(page.contains(ui::Squeezed(QString(lines[i]).remove(',')))) << lines[i].toStdString();
  EXPECT_TRUE(page.contains("通算総計"));
  EXPECT_FALSE(script.boxTexts().join("\n").contains("ワークブック"));
}

}  // namespace
}  // namespace lx::ztoukei
