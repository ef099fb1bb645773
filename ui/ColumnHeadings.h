#pragma once
// Captions over the columns of a grid whose own header is hidden (the suite's forms put labels or flat
// buttons above a grid as their headings), or labels beside its rows. The strip places each heading over its
// column, as wide as the column (or beside its row, as high as the row), and follows the grid when columns or
// rows are resized, the grid scrolls or the window is resized. A column is never narrower than its heading's
// text, nor a row lower than its label: one made so (design widths rescaled, a larger font) is widened again.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTableView;

namespace lx::ui {

// Where a heading stands against its column (or a row label against its row), in the grid's viewport
// coordinates. A column heading has row -1 and a row label column -1.
struct HeadingPlacement {
  QString text;
  int column = -1;
  int row = -1;
  int left = 0, right = 0;              // the heading's text, across
  int columnLeft = 0, columnRight = 0;  // the column
  int top = 0, bottom = 0;              // a row label's text, down
  int rowTop = 0, rowBottom = 0;        // the row
  bool overColumn() const { return left >= columnLeft - 1 && right <= columnRight + 1; }
  bool overRow() const { return top >= rowTop - 1 && bottom <= rowBottom + 1; }
  // The heading stands over its column, or beside its row.
  bool placed() const { return overColumn() && overRow(); }
};

class ColumnHeadings : public QWidget {
  Q_OBJECT

 public:
  // Headings over the columns (Qt::Horizontal: a strip above or below the grid) or labels beside the rows
  // (Qt::Vertical: a strip left or right of it).
  ColumnHeadings(QTableView* grid, QWidget* parent, Qt::Orientation along = Qt::Horizontal);
  // Adds a heading (made a child of the strip) over `line`, a column or a row.
  void Add(QWidget* heading, int line);
  // Moves an added heading over another column (beside another row): a row label that names the grid's top
  // row follows it as the grid scrolls.
  void SetLine(QWidget* heading, int line);
  // Places the headings again (done by itself on every change of the grid's geometry).
  void Relayout();
  // Widens each column that is narrower than its heading's text to that text (after a rescale to design
  // widths meant for a smaller font), so that no heading is cut; a row label's row is made as high as it.
  void FitColumnsToHeadings();
  // Where each shown heading stands against its column or row.
  QList<HeadingPlacement> Placements() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Heading {
    QPointer<QWidget> widget;
    int line = 0;
  };
  bool rows() const { return along_ == Qt::Vertical; }
  // The room the heading needs along its line: the text's width for a column, its height for a row.
  int Needed(const QWidget* heading) const;
  void Widen(int line, int needed);
  QPointer<QTableView> grid_;
  Qt::Orientation along_;
  QList<Heading> headings_;
};

// Labels beside a grid's rows ("1行", "2行" left of an entry grid), placed from the rows' heights.
class RowHeadings : public ColumnHeadings {
 public:
  RowHeadings(QTableView* grid, QWidget* parent) : ColumnHeadings(grid, parent, Qt::Vertical) {}
};

// Every visible heading and row label of every strip under `root`.
QList<HeadingPlacement> HeadingPlacements(const QWidget* root);

}  // namespace lx::ui
