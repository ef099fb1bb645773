#pragma once
// Captions over the columns of a grid whose own header is hidden (the suite's forms put labels or flat
// buttons above a grid as their headings). The strip places each heading over its column, as wide as the
// column, and follows the grid when columns are resized, the grid scrolls sideways or the window is resized.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTableView;

namespace lx::ui {

// Where a heading stands against its column, in the grid's viewport coordinates.
struct HeadingPlacement {
  QString text;
  int column = 0;
  int left = 0, right = 0;              // the heading's text
  int columnLeft = 0, columnRight = 0;  // the column
  bool overColumn() const { return left >= columnLeft - 1 && right <= columnRight + 1; }
};
class ColumnHeadings : public QWidget {
  Q_OBJECT

 public:
  ColumnHeadings(QTableView* grid, QWidget* parent);
  // Adds a heading (made a child of the strip) over `column`.
  void Add(QWidget* heading, int column);
  // Places the headings again (done by itself on every change of the grid's geometry).
  void Relayout();
  // Widens each column that is narrower than its heading's text to that text (after a rescale to design
  // widths meant for a smaller font), so that no heading is cut.
  void FitColumnsToHeadings();
  // Where each shown heading stands against its column.
  QList<HeadingPlacement> Placements() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Heading {
    QPointer<QWidget> widget;
    int column = 0;
  };
  QPointer<QTableView> grid_;
  QList<Heading> headings_;
};

// Every visible heading of every strip under `root`.
QList<HeadingPlacement> HeadingPlacements(const QWidget* root);

}  // namespace lx::ui
