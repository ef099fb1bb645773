/*
 * Fills and sizes a 7 x 7 month table: PaintCalendarGrid sets texts and colours, FitCalendarGrid
 * fixes the size. Both leave the row and column counts alone, so the caller sets these first.
 */
#include "windows/counter/CalendarGrid.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QTableWidgetItem>

namespace lx::counterwindow {

void PaintCalendarGrid(QTableWidget* table, const store::lending::CalendarGrid& cells) {
  // The grid's first row names the weekdays: no numbered headings stand over it or beside the weeks.
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  const QColor header(237, 254, 253);
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(cells[r][c]);
      QFont f = item->font();
      if (r == 0) {
        item->setBackground(header);
        // Columns run Monday to Sunday: 5 and 6 are bold, and 6 alone is dark red.
        item->setForeground(c == 6 ? QColor(Qt::darkRed) : QColor(Qt::darkBlue));
        f.setBold(c >= 5);
      } else if (cells[r][c].contains(QLatin1Char(' '))) {
        // A space in the cell text is the sole mark of an extension day here.
        item->setForeground(QColor(Qt::red));
        f.setBold(true);
      }
      item->setFont(f);
      table->setItem(r, c, item);
    }
  }
}

void FitCalendarGrid(QTableWidget* table, int columnWidth, int rowHeight) {
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without this the style's minimum section size would widen narrow cells.
  table->horizontalHeader()->setMinimumSectionSize(1);
  table->verticalHeader()->setMinimumSectionSize(1);
  for (int c = 0; c < table->columnCount(); ++c) table->setColumnWidth(c, columnWidth);
  for (int r = 0; r < table->rowCount(); ++r) table->setRowHeight(r, rowHeight);
  // The frame takes room on both sides: 7 columns of 30 with a frame of 1 give 212.
  const int frame = 2 * table->frameWidth();
  table->setFixedSize(table->columnCount() * columnWidth + frame, table->rowCount() * rowHeight + frame);
}

}  // namespace lx::counterwindow
