#include "windows/counter/CalendarGrid.h"

#include <QColor>
#include <QFont>
#include <QTableWidgetItem>

namespace lx::counterwindow {

void PaintCalendarGrid(QTableWidget* table, const store::lending::CalendarGrid& cells) {
  const QColor header(237, 254, 253);
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(cells[r][c]);
      QFont f = item->font();
      if (r == 0) {
        item->setBackground(header);
        item->setForeground(c == 6 ? QColor(Qt::darkRed) : QColor(Qt::darkBlue));
        f.setBold(c >= 5);
      } else if (cells[r][c].contains(QLatin1Char(' '))) {
        item->setForeground(QColor(Qt::red));
        f.setBold(true);
      }
      item->setFont(f);
      table->setItem(r, c, item);
    }
  }
}

}  // namespace lx::counterwindow
