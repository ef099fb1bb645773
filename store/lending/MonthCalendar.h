#pragma once
// The month layout the counter's calendar grids are filled from: 7 x 7 cells, weeks from Monday.
//   row 0      the weekday names 月 火 水 木 金 土 日
//   rows 1..6  the weeks of the month; column c holds the days of weekday c (0 Monday ... 6 Sunday) as
//              decimal text, cells outside the month are empty
// A marked day in an extension-calendar grid holds its number followed by one blank (EntyouCalendar.h).
#include <QString>

#include <array>

namespace lx::store::lending {

using CalendarGrid = std::array<std::array<QString, 7>, 7>;  // [row][column]

CalendarGrid MonthLayout(int year, int month);

// The leading decimal number of a cell text, 0 when it does not start with a digit.
int CellDayNumber(const QString& cell);

}  // namespace lx::store::lending
