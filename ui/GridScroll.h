#pragma once
// The first row and column a grid shows, as the forms' scroll buttons and gestures move them. Rows and columns
// count from 0, the first data row (the heading row is the grid's header, not a row). Setting clamps to the
// grid: the last rows or columns stay where a full view of them ends, as a scrolled grid does.
//
//   lx::ui::SetTopRow(SGdata, std::min(lx::ui::TopRow(SGdata) + 10, 989));
class QTableView;

namespace lx::ui {

int TopRow(const QTableView* grid);
void SetTopRow(QTableView* grid, int row);
int LeftCol(const QTableView* grid);
void SetLeftCol(QTableView* grid, int column);

}  // namespace lx::ui
