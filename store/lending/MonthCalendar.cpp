/*
 * Lays a month out as text cells and reads a leading day number back from a cell.
 */
#include "store/lending/MonthCalendar.h"

#include <QDate>

#include "store/lending/LendingDate.h"

namespace lx::store::lending {

CalendarGrid MonthLayout(int year, int month) {
  CalendarGrid g;
  for (int c = 0; c < 7; ++c) g[0][c] = WeekdayName(c);
  const QDate first(year, month, 1);
  if (!first.isValid()) return g;
  int row = 1;
  // Qt numbers Monday 1, so a month starting on Wednesday (3) begins in column 2.
  int col = first.dayOfWeek() - 1;
  for (int d = 1; d <= first.daysInMonth(); ++d) {
    g[row][col] = QString::number(d);
    if (++col == 7) {
      col = 0;
      ++row;
    }
  }
  return g;
}

int CellDayNumber(const QString& cell) {
  int n = 0;
  for (const QChar ch : cell) {
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) break;
    n = n * 10 + (ch.unicode() - '0');
    // Ends a long digit run before n can overflow.
    if (n > 100000) break;
  }
  return n;
}

}  // namespace lx::store::lending
