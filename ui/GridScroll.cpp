/*
 * Reads and sets the first visible row or column of a table view. Reading asks the view what lies
 * at its top or left edge; setting clamps the index and turns it into a scroll bar value that
 * suits the scroll mode.
 */
#include "ui/GridScroll.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace lx::ui {
namespace {

// The scroll bar value that puts `section` first: its index when the view scrolls by items, else its position.
int ValueFor(const QHeaderView* header, QAbstractItemView::ScrollMode mode, int section) {
  return mode == QAbstractItemView::ScrollPerItem ? section : header->sectionPosition(section);
}

int Clamped(int section, int count) { return std::clamp(section, 0, std::max(count - 1, 0)); }

}  // namespace

// rowAt gives -1 where there is no row, which becomes 0 for an empty grid.
int TopRow(const QTableView* grid) { return std::max(grid->rowAt(0), 0); }

void SetTopRow(QTableView* grid, int row) {
  const QHeaderView* header = grid->verticalHeader();
  if (header->count() == 0) return;
  grid->verticalScrollBar()->setValue(ValueFor(header, grid->verticalScrollMode(), Clamped(row, header->count())));
}

int LeftCol(const QTableView* grid) { return std::max(grid->columnAt(0), 0); }

void SetLeftCol(QTableView* grid, int column) {
  const QHeaderView* header = grid->horizontalHeader();
  if (header->count() == 0) return;
  grid->horizontalScrollBar()->setValue(
      ValueFor(header, grid->horizontalScrollMode(), Clamped(column, header->count())));
}

}  // namespace lx::ui
