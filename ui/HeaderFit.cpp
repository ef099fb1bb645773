/*
 * Raises each shown column to its header's size hint; wider columns keep their width, and a grid
 * without a model is left alone.
 */
#include "ui/HeaderFit.h"

#include <QHeaderView>
#include <QTableView>

namespace lx::ui {

void WidenColumnsToHeader(QTableView* grid) {
  QHeaderView* header = grid->horizontalHeader();
  if (!grid->model()) return;
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;
    const int needed = header->sectionSizeHint(c);
    if (grid->columnWidth(c) < needed) grid->setColumnWidth(c, needed);
  }
}

}  // namespace lx::ui
