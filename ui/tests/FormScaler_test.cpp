// Form scaling: placed controls and fonts follow the window; the end of a resize reports the factors.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/TestRoots.h"
#include "ui/ColumnHeadings.h"
#include "ui/FormScaler.h"
#include "ui/tests/HeadingsPlaced.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;

TEST(FormScalerTest, ControlsAndFontsFollowTheWindowAndTheEndOfResizeReportsTheFactors) {
  App();
  lx::platform::TestRoots roots;
  QWidget form;
  QFont formFont = form.font();
  formFont.setPointSizeF(9);
  form.setFont(formFont);
  form.resize(400, 300);
  auto* Ltitle = new QLabel(QStringLiteral("貸出処理"), &form);
  Ltitle->setGeometry(10, 20, 100, 30);
  QFont big = Ltitle->font();
  big.setPointSizeF(12);
  Ltitle->setFont(big);
  auto* Lnote = new QLabel(QStringLiteral("※"), &form);
  Lnote->setGeometry(200, 150, 40, 20);

  FormScaler scaler(&form);
  QList<std::pair<double, double>> reported;
  QObject::connect(&scaler, &FormScaler::ExitResize, [&](double h, double v) { reported.append({h, v}); });
  form.show();
  ASSERT_TRUE(RunUntil([&] { return !reported.isEmpty(); }));
  reported.clear();

  form.resize(800, 450);
  form.resize(600, 450);  // still resizing: one report at the end
  form.resize(800, 450);
  ASSERT_TRUE(RunUntil([&] { return !reported.isEmpty(); }));
  RunUntil([] { return false; }, 2 * FormScaler::kEndOfResizeMs);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_DOUBLE_EQ(reported[0].first, 2.0);
  EXPECT_DOUBLE_EQ(reported[0].second, 1.5);
  EXPECT_EQ(Ltitle->geometry(), QRect(20, 30, 200, 45));
  EXPECT_EQ(Lnote->geometry(), QRect(400, 225, 80, 30));
  EXPECT_DOUBLE_EQ(Ltitle->font().pointSizeF(), 18.0);  // the smaller factor, 1.5
  EXPECT_DOUBLE_EQ(Lnote->font().pointSizeF(), 13.5);   // inherits the form's 9 points
  EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 13.5);

  form.resize(400, 300);  // back to the design: exactly the design values
  scaler.FinishResize();
  EXPECT_EQ(Ltitle->geometry(), QRect(10, 20, 100, 30));
  EXPECT_DOUBLE_EQ(Ltitle->font().pointSizeF(), 12.0);
  EXPECT_DOUBLE_EQ(reported.last().first, 1.0);
  EXPECT_DOUBLE_EQ(reported.last().second, 1.0);
}

// A page control's pages are placed by the page control, not by the form: when the window grows (a wider
// page shown), the page fills the page control instead of taking its size from before the form was laid out.
TEST(FormScalerTest, APageControlsPagesFollowThePageControl) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* pages = new QTabWidget;
  auto* page = new QWidget;
  auto* caption = new QLabel(QStringLiteral("開始："), page);
  caption->move(10, 10);
  pages->addTab(page, QStringLiteral("その他の項目で集計"));
  layout->addWidget(pages);
  form.resize(400, 300);
  FormScaler scaler(&form, form.size());
  form.show();
  lx::ui::testing::Settle();
  form.resize(500, 300);
  lx::ui::testing::Settle();
  const QWidget* stack = page->parentWidget();
  EXPECT_GT(stack->width(), 400);
  EXPECT_EQ(page->size(), stack->size());
  EXPECT_EQ(caption->pos(), QPoint(13, 10));  // a control placed by hand on the page still scales
}

// A heading strip places its headings over their columns: the form does not put them back where they stood when
// it was built (before the grid was laid out), also when the window changes only its height.
TEST(FormScalerTest, AHeadingStripsHeadingsStayOverTheirColumns) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* grid = new QTableView;
  QStandardItemModel model(3, 4);
  grid->setModel(&model);
  for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, 60 + 10 * c);
  auto* headings = new ColumnHeadings(grid, &form);
  headings->Add(new QLabel(QStringLiteral("学年：")), 1);
  headings->Add(new QLabel(QStringLiteral("組：")), 2);
  layout->addWidget(new QLabel(QStringLiteral("利用者フォルダー：")));
  layout->addWidget(headings);
  layout->addWidget(grid);
  form.resize(400, 300);
  FormScaler scaler(&form, form.size());
  form.show();
  lx::ui::testing::Settle();
  form.resize(400, 360);
  lx::ui::testing::Settle();
  EXPECT_EQ(lx::ui::testing::HeadingsPlaced(&form), QStringList({QStringLiteral("学年：@1"), QStringLiteral("組：@2")}));
}

}  // namespace
}  // namespace lx::ui
