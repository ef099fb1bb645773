// Headings over the columns of a grid whose own header is hidden.
#include <gtest/gtest.h>

#include <QHBoxLayout>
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
  // A column rescaled narrower than its heading is widened to it again.
  grid->setColumnWidth(3, 20);
  Settle();
  EXPECT_GT(grid->columnWidth(3), 20);
  check();
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  Settle();
  check();
  // A heading whose column is scrolled out of sight is not shown over another column.
  grid->setColumnHidden(4, true);
  Settle();
  EXPECT_EQ(HeadingPlacements(&form).size(), 1);
}

// Row labels beside an entry grid follow their rows when the rows are made higher (a rescale) and when the
// grid scrolls; a label placed by hand a row too low is reported.
TEST(ColumnHeadings, RowLabelsStayBesideTheirRows) {
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* grid = new QTableWidget(20, 3);
  grid->verticalHeader()->hide();
  auto* strip = new RowHeadings(grid, &form);
  layout->addWidget(strip);
  layout->addWidget(grid);
  for (int r = 0; r < 5; ++r) strip->Add(new QLabel(QString::number(r + 1) + QStringLiteral("行")), r);
  form.resize(300, 200);
  form.show();
  Settle();
  auto check = [&] {
    const QList<HeadingPlacement> placements = HeadingPlacements(&form);
    EXPECT_FALSE(placements.isEmpty());
    for (const HeadingPlacement& p : placements) {
      EXPECT_EQ(p.column, -1);
      EXPECT_TRUE(p.placed()) << p.text.toStdString() << " " << p.top << ".." << p.bottom << " beside "
                              << p.rowTop << ".." << p.rowBottom;
    }
  };
  ASSERT_EQ(HeadingPlacements(&form).size(), 5);
  check();
  EXPECT_EQ(HeadingPlacements(&form).at(2).row, 2);
  for (int r = 0; r < 20; ++r) grid->setRowHeight(r, 34);
  Settle();
  EXPECT_EQ(HeadingPlacements(&form).at(1).rowTop, 34);
  check();
  grid->verticalScrollBar()->setValue(2);  // rows 1 and 2 scroll out of sight
  Settle();
  EXPECT_EQ(HeadingPlacements(&form).size(), 3);
  check();
  // A label set beside another row follows it.
  QWidget* third = strip->findChildren<QLabel*>().at(2);
  strip->SetLine(third, 4);
  Settle();
  for (const HeadingPlacement& p : HeadingPlacements(&form))
    if (p.text == QStringLiteral("3行")) EXPECT_EQ(p.row, 4);
  check();
  strip->SetLine(third, 2);
  // A label moved by hand beside the next row.
  grid->verticalScrollBar()->setValue(0);
  Settle();
  QWidget* first = strip->findChildren<QLabel*>().at(0);
  first->move(first->x(), first->y() + 34);
  const HeadingPlacement moved = HeadingPlacements(&form).at(0);
  EXPECT_FALSE(moved.placed());
  EXPECT_TRUE(moved.overColumn());
}

}  // namespace
}  // namespace lx::ui
