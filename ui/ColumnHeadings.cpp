/*
 * Keeps a strip of heading widgets lined up with a grid's columns or rows. Header signals, the
 * scroll bar and filtered events of the grid and its viewport all end in Relayout, which first
 * enlarges lines too small for their headings and then maps the grid's positions into the strip.
 * The same code serves both directions, with rows() choosing the axis. Grid and headings are held
 * by QPointer, so each is checked before use and may be deleted first. Placements measures the
 * result back in viewport coordinates.
 */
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
  // A text 60 pixels wide takes 62 on a label and 68 on a button.
  return w->fontMetrics().horizontalAdvance(text) + (qobject_cast<const QAbstractButton*>(w) ? 8 : 2);
}

QString TextOf(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

}  // namespace

ColumnHeadings::ColumnHeadings(QTableView* grid, QWidget* parent, Qt::Orientation along)
    : QWidget(parent), grid_(grid), along_(along) {
  if (rows())
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  else
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->installEventFilter(this);
  // The viewport can move or resize inside the grid when the grid itself does not, so it is
  // watched as well.
  grid->viewport()->installEventFilter(this);
  QHeaderView* header = rows() ? grid->verticalHeader() : grid->horizontalHeader();
  QScrollBar* bar = rows() ? grid->verticalScrollBar() : grid->horizontalScrollBar();
  connect(header, &QHeaderView::sectionResized, this, [this] { Relayout(); });
  connect(header, &QHeaderView::sectionMoved, this, [this] { Relayout(); });
  connect(bar, &QScrollBar::valueChanged, this, [this] { Relayout(); });
}

int ColumnHeadings::Needed(const QWidget* heading) const {
  return rows() ? heading->fontMetrics().height() : TextRoom(heading, TextOf(heading));
}

// Only ever enlarges. The new size makes the header emit sectionResized, which runs Relayout again
// before this returns; a line that is already large enough is left alone, which ends the nesting.
void ColumnHeadings::Widen(int line, int needed) {
  if (!grid_) return;
  if (rows()) {
    if (grid_->rowHeight(line) < needed) grid_->setRowHeight(line, needed);
  } else if (grid_->columnWidth(line) < needed) {
    grid_->setColumnWidth(line, needed);
  }
}

void ColumnHeadings::Add(QWidget* heading, int line) {
  heading->setParent(this);
  // Placements takes the text to start at the heading's left edge, which holds for a label only
  // with this alignment.
  if (auto* l = qobject_cast<QLabel*>(heading)) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  headings_.append({heading, line});
  // A column is never narrower than its heading, nor a row lower than its label.
  Widen(line, Needed(heading));
  // setParent hides a widget, so it has to be shown again; Relayout may still hide it if its line
  // is out of view.
  heading->show();
  Relayout();
}

void ColumnHeadings::SetLine(QWidget* heading, int line) {
  for (Heading& x : headings_)
    if (x.widget == heading) x.line = line;
  Relayout();
}

QSize ColumnHeadings::sizeHint() const {
  int extent = 0;
  for (const Heading& x : headings_)
    if (x.widget) {
      const QSize hint = x.widget->sizeHint();
      extent = std::max(extent, rows() ? std::max(hint.width(), TextRoom(x.widget, TextOf(x.widget))) : hint.height());
    }
  // The length along the grid is left at 0, since the layout and the grid decide it; only the
  // strip's thickness comes from the headings.
  return rows() ? QSize(extent, 0) : QSize(0, extent);
}

QSize ColumnHeadings::minimumSizeHint() const {
  const QSize hint = sizeHint();
  return rows() ? QSize(hint.width(), 0) : QSize(0, hint.height());
}

void ColumnHeadings::Relayout() {
  // Until the grid and the strip stand in one window there is nothing to line up with.
  if (!grid_ || grid_->window() != window()) return;
  // A column made narrower than its heading (design widths rescaled, a larger font) is widened to it again.
  for (const Heading& x : headings_)
    if (x.widget) Widen(x.line, Needed(x.widget));
  const QWidget* viewport = grid_->viewport();
  for (const Heading& x : headings_) {
    if (!x.widget) continue;
    const int pos = rows() ? grid_->rowViewportPosition(x.line) : grid_->columnViewportPosition(x.line);
    const int size = rows() ? grid_->rowHeight(x.line) : grid_->columnWidth(x.line);
    const bool hidden = rows() ? grid_->isRowHidden(x.line) : grid_->isColumnHidden(x.line);
    // A line that starts before the viewport's edge has a negative position, so its heading goes
    // even while part of the line is in view: a column 80 wide at -10 has none.
    if (pos < 0 || size <= 0 || hidden) {
      x.widget->hide();
      continue;
    }
    // Both corners are taken in window coordinates, so the strip and the grid may have different
    // parents. With the viewport at x 30 and the strip at x 10 the origin is 20, and a column at
    // 100 gets its heading at 120.
    const QPoint origin = viewport->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    if (rows())
      x.widget->setGeometry(0, origin.y() + pos, width(), size);
    else
      x.widget->setGeometry(origin.x() + pos, 0, size, height());
    x.widget->show();
  }
}

void ColumnHeadings::FitColumnsToHeadings() {
  for (const Heading& x : headings_) {
    if (!x.widget) continue;
    // The size hint can exceed the bare text room that Relayout asks for: a hint of 70 against a
    // room of 62 widens the column to 70, and Relayout does not shrink it again.
    const int hint = rows() ? x.widget->sizeHint().height() : x.widget->sizeHint().width();
    Widen(x.line, std::max(hint, Needed(x.widget)));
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
    const QPoint at = x.widget->mapTo(window(), QPoint(0, 0)) - viewport->mapTo(window(), QPoint(0, 0));
    if (rows()) {
      p.row = x.line;
      p.rowTop = grid_->rowViewportPosition(x.line);
      p.rowBottom = p.rowTop + grid_->rowHeight(x.line);
      // The label's text stands in the middle of its height.
      const int textHeight = x.widget->fontMetrics().height();
      // In a label 30 high with text 16 high, the text runs from 7 to 23 below the label's top.
      p.top = at.y() + (x.widget->height() - textHeight) / 2;
      p.bottom = p.top + textHeight;
    } else {
      // The row's fields stay 0 here, which overRow() accepts, so placed() depends on the column
      // alone; for a row label it is the other way round.
      p.column = x.line;
      p.columnLeft = grid_->columnViewportPosition(x.line);
      p.columnRight = p.columnLeft + grid_->columnWidth(x.line);
      p.left = at.x();
      p.right = at.x() + TextRoom(x.widget, p.text);
    }
    out.append(p);
  }
  return out;
}

QList<HeadingPlacement> HeadingPlacements(const QWidget* root) {
  QList<HeadingPlacement> out;
  // The search goes through all levels below root but does not include root itself.
  for (const ColumnHeadings* strip : root->findChildren<ColumnHeadings*>())
    if (strip->isVisible()) out += strip->Placements();
  return out;
}

}  // namespace lx::ui
