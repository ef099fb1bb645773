// Headings over the columns of a grid whose own header is hidden.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/ColumnHeadings.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::Settle;

TEST(ColumnHeadings, FollowTheirColumnsThroughResizeAndScroll) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* grid = new QTableWidget(30, 6);
  grid->horizontalHeader()->hide();
  auto* strip = new ColumnHeadings(grid, &form);
  layout->addWidget(strip);
  layout->addWidget(grid);
  for (int c = 0; c < 6; ++c) grid->setColumnWidth(c, 90);
  strip->Add(new QLabel(QStringLiteral("学年：")), 3);
  strip->Add(new QLabel(QStringLiteral("組：")), 4);
  form.resize(400, 300);
  form.show();
  Settle();
  auto check = [&] {
    for (const HeadingPlacement& p : HeadingPlacements(&form)) {
      EXPECT_TRUE(p.overColumn()) << p.text.toStdString() << " " << p.left << ".." << p.right << " over "
                                  << p.columnLeft << ".." << p.columnRight;
    }
  };
  ASSERT_EQ(HeadingPlacements(&form).size(), 2);
  check();
  grid->setColumnWidth(0, 30);  // the columns move left
  Settle();
  EXPECT_EQ(HeadingPlacements(&form).at(0).columnLeft, 30 + 2 * 90);
  check();
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  Settle();
  check();
  // A heading whose column is scrolled out of sight is not shown over another column.
  grid->setColumnHidden(4, true);
  Settle();
  EXPECT_EQ(HeadingPlacements(&form).size(), 1);
}

}  // namespace
}  // namespace lx::ui
