#pragma once
// The month grids of the extension calendar (the lending-conditions dialog and the due-date panel): weekday
// names on a pale row, Saturday and Sunday in bold, extension days in bold red.
#include <QTableWidget>

#include "store/lending/MonthCalendar.h"

namespace lx::counterwindow {

void PaintCalendarGrid(QTableWidget* table, const store::lending::CalendarGrid& cells);

}  // namespace lx::counterwindow
