/*
 * Paints list rows with alternate shading and resizes a grid for a form's scale factors.
 * ShadedRowPainter is the delegate PaintRowsShaded installs; its size hint uses the same text
 * offset as its painting. RescaleGrid works from design values, never from the last scaled ones,
 * and keeps the widths it was not given in a property on the grid.
 */
#include "ui/GridPainter.h"

#include <QHeaderView>
#include <QLayout>
#include <QPainter>
#include <QTableView>

#include <cmath>

namespace lx::ui {

namespace {
const char kDesignWidthsProperty[] = "lxDesignColumnWidths";

// Searches nested layouts as well; a null layout holds nothing.
bool InLayout(const QLayout* layout, const QWidget* widget) {
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) return true;
    if (item->layout() && InLayout(item->layout(), widget)) return true;
  }
  return false;
}
}  // namespace

// Blanks at the end are not measured: "ab  " is as wide as "ab", and a text of blanks alone needs
// just the offset.
QSize PlainCellSize(const QStyleOptionViewItem& option, const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].isSpace()) --end;
  return QSize(option.fontMetrics.horizontalAdvance(text.left(end)) + kPlainCellOffset, option.fontMetrics.height() + kPlainCellOffset);
}

ShadedRowPainter::ShadedRowPainter(ShadedRows rows, QObject* parent) : QStyledItemDelegate(parent), rows_(rows) {}

void ShadedRowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  const bool selected = option.state & QStyle::State_Selected;
  // Selection comes before shading, and below its text colour is set last, so it overrides the
  // other two.
  if (selected) painter->fillRect(option.rect, option.palette.highlight());
  else if (Shaded(index.row())) painter->fillRect(option.rect, kListShade);
  const QString text = index.data(Qt::DisplayRole).toString();
  const bool filled = !index.sibling(index.row(), 0).data(Qt::DisplayRole).toString().isEmpty();
  QColor colour = filled ? QColor(Qt::black) : option.palette.color(QPalette::Text);
  if (selected) colour = option.palette.color(QPalette::HighlightedText);
  painter->setPen(colour);
  painter->setFont(option.font);
  const QRect textRect = option.rect.adjusted(kPlainCellOffset, kPlainCellOffset, 0, 0);
  painter->setClipRect(option.rect);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter->restore();
}

QSize ShadedRowPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return PlainCellSize(option, index.data(Qt::DisplayRole).toString());
}

// setItemDelegate does not take ownership, so the grid is made the painter's parent.
void PaintRowsShaded(QTableView* grid, ShadedRows rows) { grid->setItemDelegate(new ShadedRowPainter(rows, grid)); }

// 10 at factor 1.25 is 12.5: truncated to 12, or 13 as the nearest.
int Scaled(int design, double factor, ScaleRounding rounding) {
  const double v = design * factor;
  return rounding == ScaleRounding::Nearest ? static_cast<int>(std::floor(v + 0.5)) : static_cast<int>(v);
}

QList<int> ScaledWidths(const QList<int>& designWidths, double factor) {
  QList<int> out;
  out.reserve(designWidths.size());
  for (const int w : designWidths) out.append(static_cast<int>(w * factor));
  return out;
}

void RescaleGrid(QTableView* grid, const QSize& designSize, const QList<int>& designWidths, int designRowHeight,
                 double horizontal, double vertical, ScaleRounding rounding) {
  const int columns = grid->model() ? grid->model()->columnCount() : 0;
  // The design widths of columns the caller names no width for: taken once, at the first rescale.
  QList<int> all = grid->property(kDesignWidthsProperty).value<QList<int>>();
  // An unset property reads as an empty list, so the first call stores the widths shown. Without
  // the store, scaling would compound: 100 at 1.5 and then at 2 must give 200, not 300. A changed
  // column count takes the widths anew.
  if (all.size() != columns) {
    all.clear();
    for (int c = 0; c < columns; ++c) all.append(grid->columnWidth(c));
    grid->setProperty(kDesignWidthsProperty, QVariant::fromValue(all));
  }
  for (int c = 0; c < columns; ++c) {
    const int design = c < designWidths.size() ? designWidths[c] : all[c];
    grid->setColumnWidth(c, Scaled(design, horizontal, rounding));
  }
  const int rowHeight = Scaled(designRowHeight, vertical, rounding);
  // The header keeps rows at least its minimum size high, so the minimum is lowered first to let
  // small factors take effect.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setDefaultSectionSize(std::max(rowHeight, 1));
  QWidget* parent = grid->parentWidget();
  const bool inLayout = parent && InLayout(parent->layout(), grid);
  if (!inLayout && designSize.isValid())
    grid->resize(Scaled(designSize.width(), horizontal, rounding), Scaled(designSize.height(), vertical, rounding));
}

}  // namespace lx::ui
