#pragma once
// The result lists' grid painting and rescaling.
//
// Painting: every other row is filled with the list colour (red 237, green 254, blue 253) before its text
// is drawn, and the text stands 2 pixels right of and below the cell's top-left corner, in black when the
// row's first column holds text (otherwise in the grid's text colour). Selected rows keep the selection
// colour.
//
//   lx::ui::PaintRowsShaded(SGitiran, lx::ui::ShadedRows::Odd);
//
// Rescaling: when the form's scaler reports the end of a resize (FormScaler::ExitResize) with the
// horizontal and vertical factors, RescaleGrid sets the grid's size (a grid placed by hand; one in a
// layout is sized by its layout), its column widths and its default row height to their design values
// times the factors, truncated (or taken to the nearest integer, where the form asks). Columns past the given widths keep their design width times the
// horizontal factor, taken from the first call.
#include <QColor>
#include <QList>
#include <QSize>
#include <QStyledItemDelegate>

class QTableView;

namespace lx::ui {

inline const QColor kListShade(237, 254, 253);

enum class ShadedRows { Odd, Even };

// The text offset of a cell painted as above: the room a cell's text needs there is its width and height and
// this offset (what a blank at its end takes is not seen).
inline constexpr int kPlainCellOffset = 2;
QSize PlainCellSize(const QStyleOptionViewItem& option, const QString& text);

class ShadedRowPainter : public QStyledItemDelegate {
  Q_OBJECT

 public:
  ShadedRowPainter(ShadedRows rows, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool Shaded(int row) const { return (row % 2 == 1) == (rows_ == ShadedRows::Odd); }

 private:
  ShadedRows rows_;
};

// Installs the painter on the grid.
void PaintRowsShaded(QTableView* grid, ShadedRows rows);

enum class ScaleRounding { Truncate, Nearest };
// A design value times the factor: truncated, or the nearest integer (halves away from zero).
int Scaled(int design, double factor, ScaleRounding rounding = ScaleRounding::Truncate);
// The widths times the factor, each truncated.
QList<int> ScaledWidths(const QList<int>& designWidths, double factor);

// Sizes the grid for the factors (see above).
void RescaleGrid(QTableView* grid, const QSize& designSize, const QList<int>& designWidths, int designRowHeight,
                 double horizontal, double vertical, ScaleRounding rounding = ScaleRounding::Truncate);

}  // namespace lx::ui
