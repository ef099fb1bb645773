#pragma once
// The width a grid column needs to show a known longest value whole on one line (a code, a count, a file
// name), measured as the grid's own cell painter measures its cells, margins included; `bold` for a grid that
// draws some rows in bold.
#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <utility>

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

// The widest text of the column's cells in the view's font (empty when all are empty): a column sized to the
// values it holds.
inline QString WidestCellText(const QTableView& view, int column) {
  const QAbstractItemModel* model = view.model();
  const QFontMetrics metrics(view.font());
  QString widest;
  int width = 0;
  for (int r = 0; model && r < model->rowCount(); ++r) {
    const QString text = model->index(r, column).data().toString();
    if (const int w = metrics.horizontalAdvance(text); w > width) {
      width = w;
      widest = text;
    }
  }
  return widest;
}

// Runs `widen` (columns kept wide enough for their values: KeepColumnFor) now and again whenever the grid's
// font or size changes, or its header's font: a form that scales its fonts with its size gives the grid a
// larger font at once, its columns only once the resize has ended (and a rescale from design widths is
// followed by `widen` too, by its caller).
inline void WidenAgainOnChange(QTableView* view, std::function<void()> widen) {
  class Again : public QObject {
   public:
    Again(QTableView* v, std::function<void()> w) : QObject(v), widen_(std::move(w)) {
      v->installEventFilter(this);
      v->horizontalHeader()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::FontChange || event->type() == QEvent::Resize) widen_();
      return false;
    }

   private:
    std::function<void()> widen_;
  };
  widen();
  new Again(view, std::move(widen));
}

}  // namespace lx::ui
