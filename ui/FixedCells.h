#pragma once
// Fixed rows and columns of a grid: the first rows and the first columns of a table stay in place while
// the rest scrolls under them, as the suite's string grids keep their heading rows and label columns.
//
//   auto* fixed = new lx::ui::FixedCells(SGbtoukei);   // a child of the grid
//   fixed->setFixedRows(3);
//   fixed->setFixedCols(1);
//   fixed->setTopRow(fixed->topRow() + 13);
//
// The fixed cells are drawn by views over the grid's own model, laid over the grid's viewport; they follow
// the grid's column widths, row heights and scrolling. A click on a fixed cell reaches the grid as a click
// on that cell (the grid's clicked and, for a QTableWidget, cellClicked signals).
//
// Top row and left column count as a string grid counts them: the first scrolling row (column) shown, never
// less than the number of fixed rows (columns). A grid showing its first scrolling row (column) still shows its
// first one after the number of fixed rows (columns) changes.
#include <QObject>
#include <QPointer>

class QTableView;

namespace lx::ui {

class FixedCells : public QObject {
  Q_OBJECT

 public:
  explicit FixedCells(QTableView* grid);

  void setFixedRows(int rows);
  void setFixedCols(int cols);
  int fixedRows() const { return rows_; }
  int fixedCols() const { return cols_; }

  int topRow() const;
  void setTopRow(int row);
  int leftCol() const;
  void setLeftCol(int col);

  // Lays the fixed views over the grid again (done by itself when the grid changes).
  void Relayout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableView* NewView();
  void Follow();

  QPointer<QTableView> grid_;
  QTableView* top_;     // the fixed rows
  QTableView* left_;    // the fixed columns
  QTableView* corner_;  // where both meet
  int rows_ = 0;
  int cols_ = 0;
};

}  // namespace lx::ui
