#include "ui/ColumnHeadings.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace lx::ui {
namespace {

// The room a heading's text takes: its width, and the frame of a flat button around it.
int TextRoom(const QWidget* w, const QString& text) {
  return w->fontMetrics().horizontalAdvance(text) + (qobject_cast<const QAbstractButton*>(w) ? 8 : 2);
}

QString TextOf(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

}  // namespace

ColumnHeadings::ColumnHeadings(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->installEventFilter(this);
  grid->viewport()->installEventFilter(this);
  connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Relayout(); });
  connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { Relayout(); });
  connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Relayout(); });
}

void ColumnHeadings::Add(QWidget* heading, int column) {
  heading->setParent(this);
  if (auto* l = qobject_cast<QLabel*>(heading)) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  headings_.append({heading, column});
  // A column is never narrower than its heading.
  const int room = TextRoom(heading, TextOf(heading));
  if (grid_ && grid_->columnWidth(column) < room) grid_->setColumnWidth(column, room);
  heading->show();
  Relayout();
}

QSize ColumnHeadings::sizeHint() const {
  int h = 0;
  for (const Heading& x : headings_)
    if (x.widget) h = std::max(h, x.widget->sizeHint().height());
  return {0, h};
}

void ColumnHeadings::Relayout() {
  // Until the grid and the strip stand in one window there is nothing to line up with.
  if (!grid_ || grid_->window() != window()) return;
  const QWidget* viewport = grid_->viewport();
  const int h = height();
  for (const Heading& x : headings_) {
    if (!x.widget) continue;
    const int pos = grid_->columnViewportPosition(x.column);
    const int width = grid_->columnWidth(x.column);
    if (pos < 0 || width <= 0 || grid_->isColumnHidden(x.column)) {
      x.widget->hide();
      continue;
    }
    const QPoint at = viewport->mapTo(window(), QPoint(pos, 0)) - mapTo(window(), QPoint(0, 0));
    x.widget->setGeometry(at.x(), 0, width, h);
    x.widget->show();
  }
}

void ColumnHeadings::FitColumnsToHeadings() {
  if (!grid_) return;
  for (const Heading& x : headings_) {
    if (!x.widget) continue;
    const int needed = std::max(x.widget->sizeHint().width(), TextRoom(x.widget, TextOf(x.widget)));
    if (grid_->columnWidth(x.column) < needed) grid_->setColumnWidth(x.column, needed);
  }
  Relayout();
}

bool ColumnHeadings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
    Relayout();
  return QWidget::eventFilter(watched, event);
}

void ColumnHeadings::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void ColumnHeadings::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Relayout();
}

QList<HeadingPlacement> ColumnHeadings::Placements() const {
  QList<HeadingPlacement> out;
  if (!grid_ || grid_->window() != window()) return out;
  const QWidget* viewport = grid_->viewport();
  for (const Heading& x : headings_) {
    if (!x.widget || !x.widget->isVisible()) continue;
    HeadingPlacement p;
    p.text = TextOf(x.widget);
    p.column = x.column;
    p.columnLeft = grid_->columnViewportPosition(x.column);
    p.columnRight = p.columnLeft + grid_->columnWidth(x.column);
    const QPoint at = x.widget->mapTo(window(), QPoint(0, 0)) - viewport->mapTo(window(), QPoint(0, 0));
    p.left = at.x();
    p.right = at.x() + TextRoom(x.widget, p.text);
    out.append(p);
  }
  return out;
}

QList<HeadingPlacement> HeadingPlacements(const QWidget* root) {
  QList<HeadingPlacement> out;
  for (const ColumnHeadings* strip : root->findChildren<ColumnHeadings*>())
    if (strip->isVisible()) out += strip->Placements();
  return out;
}

}  // namespace lx::ui
