// The fixed rows and columns of a grid stay in place while the rest scrolls, and take clicks for the grid.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

#include "ui/FixedCells.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

// The view of the corner where the fixed rows and columns meet: the smallest one at the viewport's corner.
QTableView* Corner(QTableWidget& grid) {
  QTableView* corner = nullptr;
  for (QTableView* v : grid.findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
    if (v->isVisible() && v->geometry().topLeft() == grid.viewport()->geometry().topLeft() &&
        (!corner || v->width() * v->height() < corner->width() * corner->height()))
      corner = v;
  return corner;
}

TEST(FixedCells, RowsAndColumnsStayAndTakeClicks) {
  QTableWidget grid(110, 40);
  for (int r = 0; r < 110; ++r)
    for (int c = 0; c < 40; ++c) grid.setItem(r, c, new QTableWidgetItem(QString::number(r * 100 + c)));
  grid.verticalHeader()->setDefaultSectionSize(19);
  grid.resize(400, 300);
  grid.show();
  FixedCells fixed(&grid);
  fixed.setFixedRows(3);
  fixed.setFixedCols(1);
  testing::Settle();

  // Top row and left column count from the first scrolling one, never inside the fixed ones.
  EXPECT_EQ(fixed.topRow(), 3);
  fixed.setTopRow(1);
  EXPECT_EQ(fixed.topRow(), 3);
  fixed.setTopRow(20);
  EXPECT_EQ(fixed.topRow(), 20);
  EXPECT_EQ(grid.verticalScrollBar()->value(), 17);
  fixed.setLeftCol(5);
  EXPECT_EQ(fixed.leftCol(), 5);

  // The fixed rows are three rows high over the whole viewport, the fixed column one column wide.
  QTableView* corner = Corner(grid);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->height(), 3 * grid.rowHeight(0));
  EXPECT_EQ(corner->width(), grid.columnWidth(0));

  // A click on a fixed cell (row 1, column 0) reaches the grid as that cell's click.
  int row = -1, col = -1;
  QObject::connect(&grid, &QTableWidget::cellClicked, [&](int r, int c) { row = r, col = c; });
  const QPoint at(5, grid.rowHeight(0) + 5);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, at, corner->viewport()->mapToGlobal(at), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(corner->viewport(), &e);
  }
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);

  // Fewer fixed rows: the views shrink, the top row stays where it was when it still may.
  fixed.setFixedRows(1);
  EXPECT_EQ(fixed.topRow(), 20);
  EXPECT_EQ(corner->height(), grid.rowHeight(0));
  // Wider columns are followed.
  grid.setColumnWidth(0, 90);
  EXPECT_EQ(corner->width(), 90);
}

// An unscrolled grid that drops fixed rows or columns shows its new first scrolling row and column (the row
// and column that were fixed come into view), as a year's table drops its two heading rows.
TEST(FixedCells, AnUnscrolledGridKeepsItsFirstRowAndColumnInViewWhenFixedCellsDrop) {
  QTableWidget grid(110, 40);
  grid.verticalHeader()->setDefaultSectionSize(19);
  grid.resize(400, 300);
  grid.show();
  FixedCells fixed(&grid);
  fixed.setFixedRows(3);
  fixed.setFixedCols(2);
  testing::Settle();
  ASSERT_EQ(fixed.topRow(), 3);
  ASSERT_EQ(fixed.leftCol(), 2);

  fixed.setFixedRows(1);
  fixed.setFixedCols(1);
  testing::Settle();
  EXPECT_EQ(fixed.topRow(), 1);
  EXPECT_EQ(fixed.leftCol(), 1);
  EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
  EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);

  // Back to more fixed ones from the top: still the first scrolling row and column.
  fixed.setFixedRows(3);
  fixed.setFixedCols(2);
  EXPECT_EQ(fixed.topRow(), 3);
  EXPECT_EQ(fixed.leftCol(), 2);
}

}  // namespace
}  // namespace lx::ui
