/*
 * Holds the leading rows and columns of a table still by covering them with three smaller views.
 * The grid itself scrolls from its very first row, which lies hidden under the overlays, so its
 * scroll bar value is the top row less the number of fixed rows. Scrolling is passed on by
 * signals, while a change of size or of the fixed counts goes through Relayout, which copies
 * section sizes before it places the overlays. The grid is the parent of this object and of the
 * views.
 */
#include "ui/FixedCells.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace lx::ui {

FixedCells::FixedCells(QTableView* grid) : QObject(grid), grid_(grid) {
  // The bar then counts rows instead of pixels, which the top row and left column arithmetic
  // depends on.
  grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  top_ = NewView();
  left_ = NewView();
  corner_ = NewView();
  // The top view follows sideways and the left view up and down; the corner follows neither and
  // stays at the first cell.
  connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
  connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &FixedCells::Relayout);
  connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, &FixedCells::Relayout);
  grid->installEventFilter(this);
  // The viewport is watched as well, because it can change size while the grid does not, as when a
  // scroll bar appears.
  grid->viewport()->installEventFilter(this);
  Relayout();
}

QTableView* FixedCells::NewView() {
  auto* v = new QTableView(grid_);
  // Model and delegate are read once, so the grid needs its model before this object is created.
  v->setModel(grid_->model());
  v->setItemDelegate(grid_->itemDelegate());
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->setFrameShape(QFrame::NoFrame);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The grid's bar values are passed on unchanged, so they must mean items here too.
  v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  v->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  v->setSelectionMode(QAbstractItemView::NoSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setFocusPolicy(Qt::NoFocus);
  v->setShowGrid(grid_->showGrid());
  QPalette p = v->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  v->setPalette(p);
  // The views share the grid's model, so the index is valid for the grid as it stands.
  connect(v, &QAbstractItemView::clicked, grid_, [this](const QModelIndex& index) {
    if (grid_) emit grid_->clicked(index);
  });
  v->hide();
  return v;
}

// A grid showing its first scrolling row (column) keeps showing its first one; a scrolled grid keeps the row
// (column) it shows, when it still may.
void FixedCells::setFixedRows(int rows) {
  const bool first = !grid_ || grid_->verticalScrollBar()->value() == 0;
  // Read before rows_ changes, since topRow() adds it. With 1 fixed row and bar value 5 the top
  // row is 6; with 3 fixed rows the bar goes to 3 and row 6 stays on top. With 8 fixed rows the
  // bar goes to 0 and row 8 is shown.
  const int top = topRow();
  rows_ = std::max(rows, 0);
  Relayout();
  setTopRow(first ? rows_ : top);
}

void FixedCells::setFixedCols(int cols) {
  const bool first = !grid_ || grid_->horizontalScrollBar()->value() == 0;
  const int left = leftCol();
  cols_ = std::max(cols, 0);
  Relayout();
  setLeftCol(first ? cols_ : left);
}

int FixedCells::topRow() const { return grid_ ? grid_->verticalScrollBar()->value() + rows_ : rows_; }

void FixedCells::setTopRow(int row) {
  // A row among the fixed ones gives 0. The bar also stops at its maximum, so near the end
  // topRow() can stay below the row asked for.
  if (grid_) grid_->verticalScrollBar()->setValue(std::max(row, rows_) - rows_);
}

int FixedCells::leftCol() const { return grid_ ? grid_->horizontalScrollBar()->value() + cols_ : cols_; }

void FixedCells::setLeftCol(int col) {
  if (grid_) grid_->horizontalScrollBar()->setValue(std::max(col, cols_) - cols_);
}

// Uses grid_ unchecked; Relayout has tested it before calling.
void FixedCells::Follow() {
  const QHeaderView* columns = grid_->horizontalHeader();
  const QHeaderView* rows = grid_->verticalHeader();
  for (QTableView* v : {top_, left_, corner_}) {
    // The minimum goes first because a header keeps its default size within its minimum; low grid
    // rows would otherwise come out taller in the overlays.
    v->verticalHeader()->setMinimumSectionSize(rows->minimumSectionSize());
    v->verticalHeader()->setDefaultSectionSize(rows->defaultSectionSize());
    v->horizontalHeader()->setMinimumSectionSize(columns->minimumSectionSize());
    v->horizontalHeader()->setDefaultSectionSize(columns->defaultSectionSize());
    for (int c = 0; c < columns->count(); ++c)
      if (v->columnWidth(c) != grid_->columnWidth(c)) v->setColumnWidth(c, grid_->columnWidth(c));
  }
  // Rows with a height of their own (the scrolling rows of the left view follow the grid's rows).
  for (int r = 0; r < rows->count(); ++r)
    if (left_->rowHeight(r) != grid_->rowHeight(r)) {
      left_->setRowHeight(r, grid_->rowHeight(r));
      if (r < rows_) {
        top_->setRowHeight(r, grid_->rowHeight(r));
        corner_->setRowHeight(r, grid_->rowHeight(r));
      }
    }
}

void FixedCells::Relayout() {
  if (!grid_) return;
  Follow();
  // In the grid's coordinates, which suit the overlays because they are children of the grid and
  // not of its viewport.
  const QRect port = grid_->viewport()->geometry();
  int height = 0;
  for (int r = 0; r < rows_; ++r) height += grid_->rowHeight(r);
  int width = 0;
  for (int c = 0; c < cols_; ++c) width += grid_->columnWidth(c);
  // Three fixed rows of 30 in a viewport 60 high give 60, not 90, so the overlays do not spill
  // over the scroll bars.
  height = std::min(height, port.height());
  width = std::min(width, port.width());
  top_->setGeometry(port.x(), port.y(), port.width(), height);
  left_->setGeometry(port.x(), port.y(), width, port.height());
  corner_->setGeometry(port.x(), port.y(), width, height);
  top_->setVisible(rows_ > 0);
  left_->setVisible(cols_ > 0);
  corner_->setVisible(rows_ > 0 && cols_ > 0);
  // Set again after the resizing, since a view's bar may have had too short a range to take the
  // value earlier.
  top_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
  left_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
  top_->raise();
  left_->raise();
  // Raised last: the top and left views both cover this area with cells that scroll.
  corner_->raise();
}

bool FixedCells::eventFilter(QObject* watched, QEvent* event) {
  // The filter runs before the grid handles its own resize; the viewport's Resize then brings the
  // final geometry. The overlays are not watched, so placing them does not lead back here.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
    Relayout();
  return QObject::eventFilter(watched, event);
}

}  // namespace lx::ui
