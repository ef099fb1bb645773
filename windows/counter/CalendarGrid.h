#pragma once
// The month grids of the extension calendar (the lending-conditions dialog and the due-date panel): weekday
// names on a pale row, Saturday and Sunday in bold, extension days in bold red.
#include <QTableWidget>

#include "store/lending/MonthCalendar.h"

namespace lx::counterwindow {

void PaintCalendarGrid(QTableWidget* table, const store::lending::CalendarGrid& cells);

// The 7 x 7 grid shown whole at `columnWidth` x `rowHeight` a cell: no numbered headings (its first row names
// the weekdays) and no scroll bars.
void FitCalendarGrid(QTableWidget* table, int columnWidth, int rowHeight);

}  // namespace lx::counterwindow
