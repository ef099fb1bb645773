#pragma once
// The grids of the lending statistics, shared by the statistics program and its rebuild: the
// class/month grid (15 x 105), the two title grids (10 x 2005) and the user grid (10 x 1010), filled from the
// lending store's sums and rankings.
#include <QString>

#include <vector>

#include "store/lending/KtoukeiSums.h"
#include "store/lending/PlaceRankings.h"
#include "store/lending/UserRankings.h"

class QLabel;
class QTableWidget;
class QWidget;

namespace lx::lendingviews {

inline constexpr int kClassGridRows = 105, kClassGridCols = 15;
inline constexpr int kTitleGridRows = 2005, kTitleGridCols = 10;
inline constexpr int kUserGridRows = 1010, kUserGridCols = 10;

QTableWidget* NewStatisticsGrid(QWidget* parent, int rows, int cols);
QString CellText(const QTableWidget* grid, int row, int col);
void SetCell(QTableWidget* grid, int row, int col, const QString& text);
void ClearCells(QTableWidget* grid, int r0, int r1, int c0, int c1);

// Row 0 of each grid.
void WriteClassHeadings(QTableWidget* grid);
void WriteTitleHeadings(QTableWidget* grid);
void WriteUserHeadings(QTableWidget* grid);

// PrepareKtoukeiRows: rows 1..104 cleared, the row headings of the user group.
void PrepareClassRows(QTableWidget* grid, int userGroup, const store::lending::SchoolShape& shape);
// The values cleared (columns 1..14 of rows 1..104), as every summation starts.
void ClearClassValues(QTableWidget* grid);
// ShowKtoukeiTable: the table's rows from row 1 with their totals in column 12, the grand total in `total`.
void ShowClassTable(QTableWidget* grid, QLabel* total, const store::lending::ClassTableView& view);
// The rows of a title ranking from row 1 (columns 0..5), rows 1..2004 cleared first.
void ShowTitleRows(QTableWidget* grid, const std::vector<store::lending::TitleRow>& rows);
// The rows of a user ranking from row 1, each cell a blank and its value; rows 1..1009 cleared first.
void ShowUserRows(QTableWidget* grid, const std::vector<store::lending::UserRow>& rows);

// The end of a window's resize: each of the four grids (any may be null) and its columns take their design
// sizes (748 x 343, 276 x 346, 270 x 346, 364 x 308) times the factors, the rows 18 times the vertical one.
void RescaleStatisticsGrids(QTableWidget* classGrid, QTableWidget* tuusan, QTableWidget* tnendo, QTableWidget* users,
                            double horizontal, double vertical);

}  // namespace lx::lendingviews
