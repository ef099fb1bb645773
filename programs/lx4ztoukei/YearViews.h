#pragma once
// The views of the year tables on the class page (SGbtoukei) and the cost-item page (SGhtoukei): school
// year 0 the overall view (row 1 通算総計, row 2 年度不明, rows 3-52 the years 2000-2049, rows 53-102
// 1950-1999), any other school year its months April to March in rows 1-12 and 合計 in row 13.
#include "TallyGrid.h"
#include "ZtoukeiTallies.h"

namespace lx::ztoukei {

// Row label of the overall view's row 3 + i ("2001年").
QString YearRowLabel(int bucket);
// Heading row 0 of both grids: the class headings; "合計", "不明" and "<n>:<name>" in column n + 2 for each
// line of the cost-item table, its plain name in row 104.
void WriteBunruiHeadings(TallyGrid& grid);
void WriteHimokuHeadings(TallyGrid& grid, const QStringList& himokuLines);

void ShowBunruiTable(TallyGrid& grid, const YearTables& tables, int schoolYear);
void ShowHimokuTable(TallyGrid& grid, const YearTables& tables, int schoolYear);

// Month of a one-year view's row 1..12 (4..12, then 1..3); 0 for other rows.
inline int MonthOfRow(int row) { return row >= 1 && row <= 9 ? row + 3 : row >= 10 && row <= 12 ? row - 9 : 0; }

}  // namespace lx::ztoukei
