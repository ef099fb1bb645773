#pragma once
// The width a grid column needs to show a known longest value whole on one line (a code, a count, a file
// name), measured as the grid's own cell painter measures its cells, margins included; `bold` for a grid that
// draws some rows in bold.
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace lx::ui {

inline int CellWidthFor(const QAbstractItemView& view, int column, const QString& sample, bool bold = false) {
  QStandardItemModel model(1, column + 1);
  auto* item = new QStandardItem(sample);
  QFont font = view.font();
  font.setBold(bold);
  item->setFont(font);
  model.setItem(0, column, item);
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  option.fontMetrics = QFontMetrics(view.font());
  QAbstractItemDelegate* delegate = view.itemDelegateForColumn(column);
  if (!delegate) delegate = view.itemDelegate();
  return delegate->sizeHint(option, model.index(0, column)).width();
}

// Widens the column to show `sample` whole beside its grid line (a wider column stays): at the design size
// and after a rescale.
inline void KeepColumnFor(QTableView* view, int column, const QString& sample, bool bold = false) {
  const int needed = CellWidthFor(*view, column, sample, bold) + (view->showGrid() ? 1 : 0);
  view->setColumnWidth(column, std::max(view->columnWidth(column), needed));
}

}  // namespace lx::ui
