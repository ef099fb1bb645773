#pragma once
// The loan list's filter and sort (FilterLoanList) and the per-user rows' user choice.
#include <QList>

#include "overdue/LoanTable.h"

namespace lx::overdue {

struct LoanFilter {
  int source = 0;        // 0 all, 1 own items, 2 borrowed (already received), 3 borrowed (not received)
  int user = 0;          // 0 all, 1 pupils, 2 staff, 3 general users, or the admission year of a grade
  int materialKind = 0;  // 0 all, k the k-th material kind
  int schoolYear2 = 0;   // the school year modulo 100: grade g stands for schoolYear2 - g + 1
  bool ignoreCase = false;  // the sort compares its texts without letter case
};

// The user choice of an entry of CBukubun: a grade entry ("    3年生") gives its admission year, "職員" 2,
// "一般" 3, else the index (0 all, 1 pupils).
int UserFilterOfChoice(const QString& text, int index, int schoolYear2);

// The rows of the table that the filter keeps, ordered by the key's field compared as text (ties by the
// row's fields in order, which begin with the row number); descending is the exact reverse. Keys: 0 row
// number, 1 material number, 2 user ID, 3 grade-class-seat, 4 lend date, 5 due date, 6 classification,
// 7 title. A grade choice keeps only pupils of that grade (the whole grade number is compared).
QList<LoanStatusRow> FilterLoanList(const QList<LoanStatusRow>& table, const LoanFilter& filter, int sortKey,
                                    bool ascending);

// Refills `grid` (the loan grid as shown) with the rows the filter keeps, in the key's order, ticks dropped; the
// grid keeps the number of rows it had, the rows past the kept ones empty.
void RefillLoanGrid(LoanGrid& grid, const QList<LoanStatusRow>& table, const LoanFilter& filter, int sortKey,
                    bool ascending);

// Switches the tick of grid row r; false (nothing changed) for a row outside the grid or without a row number.
bool ToggleLoanTick(LoanGrid& grid, int r);

// Whether the per-user list shows a user ID under the user choice (first digit for 1-3, the admission
// year in characters 5-6 for a grade).
bool UserShownInOverdueList(const QString& userId, int userFilter);

}  // namespace lx::overdue
