#pragma once
// The cells of one table of the collection statistics as text, row by row: what the window's grids show
// and what the report output reads.
#include <QString>

#include <vector>

namespace lx::ztoukei {

class TallyGrid {
 public:
  TallyGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols) {}
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  QString& at(int row, int col) { return cells_[static_cast<size_t>(row) * cols_ + col]; }
  const QString& at(int row, int col) const { return cells_[static_cast<size_t>(row) * cols_ + col]; }
  // A cell's number; an empty cell reads as 0.
  int Number(int row, int col) const { return at(row, col).toInt(); }
  void SetNumber(int row, int col, qint64 v) { at(row, col) = QString::number(v); }
  // Empties rows r0..r1 and columns c0..c1 (bounded by the grid).
  void Clear(int r0, int r1, int c0, int c1);

 private:
  int rows_, cols_;
  std::vector<QString> cells_;
};

inline constexpr int kYearGridRows = 110;
inline constexpr int kYearGridCols = 152;

}  // namespace lx::ztoukei
