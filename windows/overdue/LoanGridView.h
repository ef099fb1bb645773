#pragma once
// The loan grid SGdata as the overdue programs show it, the total labels above it and its gesture scrolling.
#include <QString>
#include <QStringList>

#include "overdue/LoanTable.h"

class QHBoxLayout;
class QLabel;
class QTableWidget;
class QWidget;

namespace lx::overduewindow {

// A caption and an empty label after it in `row`; the label.
QLabel* AddTotalLabel(QWidget* parent, QHBoxLayout* row, const QString& caption);

// The entries of the sort choice CBssort (index = FilterLoanList's key).
QStringList LoanSortChoices();

// The loan grid SGdata under `parent`: the header of LoanGridHeader, not editable, no row numbers, one line
// a cell (a text longer than its column elided).
QTableWidget* MakeLoanGrid(QWidget* parent);

// Widens the columns of values of bounded length to show the widest such value whole: the material number
// and the user ID (ten digits), the name (the longest the user index keeps), the state ("貸出/遅延/予約",
// "貸出中/遅延/予約"), the lend and due dates, in bold for a grid that draws ticked rows bold (ShowLoanGrid's
// `boldTicks`); and every column to its heading. A wider column stays. Done again whenever the grid's font
// changes (a form scaling its fonts with its size), so the columns hold the values also before the grid is
// rescaled.
void KeepLoanValuesWhole(QTableWidget* grid, bool boldTicks);

// The loan grid after the window was scaled by the factors: its size from 873 × 421, each column from its
// width when KeepLoanValuesWhole was first done (else at the first rescale), the row height from 18, each to the nearest whole number, halves up; then the
// bounded values kept whole in the scaled font (KeepLoanValuesWhole).
void RescaleLoanGrid(QTableWidget* grid, double horizontal, double vertical);

// Fills the grid from the loan grid's data rows: even rows tinted, ticked rows blue (and bold with
// `boldTicks`), the state "遅延" red (bold with `boldTicks`).
void ShowLoanGrid(QTableWidget* grid, const overdue::LoanGrid& rows, bool boldTicks);

// How far a swipe scrolls a grid: columns left (not below leftMin) and right (not past rightMax), rows up (not
// above upMin unless already there) and down (not past downMax).
struct GridSwipeSteps {
  int left, leftMin, right, rightMax, up, upMin, down, downMax;
};
// Scrolls the grid for a left, right, up or down swipe; false for any other gesture.
bool ScrollGridBySwipe(QTableWidget* grid, int gesture, const GridSwipeSteps& steps);

}  // namespace lx::overduewindow
