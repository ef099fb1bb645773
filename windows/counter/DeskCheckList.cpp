/*
 * Makes the check lists and refills them from the desk. Checks are read before clear() deletes the
 * items, then restored by line text and not by row, so a mark follows its line when lines above it
 * go.
 */
#include "windows/counter/DeskCheckList.h"

namespace lx::counterwindow {

QListWidget* CheckList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

void ShowDeskLines(QListWidget* list, const QStringList& lines) {
  QStringList checked;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) checked << list->item(i)->text();
  list->clear();
  for (const QString& l : lines) {
    auto* item = new QListWidgetItem(l, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked.contains(l) ? Qt::Checked : Qt::Unchecked);
  }
}

}  // namespace lx::counterwindow
