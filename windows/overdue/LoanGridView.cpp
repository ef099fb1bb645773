/*
 * Creates, fills, rescales and scrolls the loan grid. The grid itself carries the state these
 * functions share, as two dynamic properties: the design widths of its columns and whether ticked
 * rows are bold. KeepLoanValuesWhole belongs after the window has set its column widths, because
 * its first call records them for every later RescaleLoanGrid.
 */
#include "windows/overdue/LoanGridView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "store/users/UserIndex.h"
#include "ui/CellWidth.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/HeaderFit.h"

namespace lx::overduewindow {
namespace {

constexpr char kLoanDesignWidths[] = "lxLoanDesignWidths";
constexpr char kLoanBoldTicks[] = "lxLoanBoldTicks";

void Scroll(QScrollBar* bar, int by, int low, int high) { bar->setValue(std::clamp(bar->value() + by, low, high)); }

void WidenForBoundedValues(QTableWidget* grid) {
  namespace col = overdue::col;
  // Bold text is wider, so the samples are measured in the font the ticked rows will use. A grid
  // without the property counts as not bold.
  const bool bold = grid->property(kLoanBoldTicks).toBool();
  // A borrowed item's material number is the lending school's ten-digit one.
  for (int c : {col::kMaterialNumber, col::kUserId}) ui::KeepColumnFor(grid, c, QStringLiteral("0000000000"), bold);
  ui::KeepColumnFor(grid, col::kUserName, store::users::kWidestIndexedName, bold);
  ui::KeepColumnFor(grid, col::kState, QStringLiteral("貸出中/遅延/予約"), bold);
  for (int c : {col::kLendDate, col::kDueDate}) ui::KeepColumnFor(grid, c, QStringLiteral("0000/00/00"), bold);
  ui::WidenColumnsToHeader(grid);
}

}  // namespace

QLabel* AddTotalLabel(QWidget* parent, QHBoxLayout* row, const QString& caption) {
  row->addWidget(new QLabel(caption, parent));
  auto* l = new QLabel(parent);
  row->addWidget(l);
  return l;
}

QStringList LoanSortChoices() {
  return {QStringLiteral("ソートしない"), QStringLiteral("資料番号順"),   QStringLiteral("利用者ID順"),
          QStringLiteral("利用者年組席順"), QStringLiteral("貸出年月日順"), QStringLiteral("返却期限順"),
          QStringLiteral("分類番号順"),   QStringLiteral("タイトル順")};
}

QTableWidget* MakeLoanGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setColumnCount(overdue::kGridColumns);
  grid->setHorizontalHeaderLabels(overdue::LoanGridHeader());
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  // One line a cell: a name longer than its column ends in "…" rather than wrapping into a row too low for it.
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideRight);
  return grid;
}

void KeepLoanValuesWhole(QTableWidget* grid, bool boldTicks) {
  // Stored before either path below, since WidenForBoundedValues reads the flag from the grid.
  grid->setProperty(kLoanBoldTicks, boldTicks);
  // A later call only takes the new flag and widens again. Recording the widths a second time
  // would make already widened columns the base of the rescales.
  if (grid->property(kLoanDesignWidths).isValid()) return WidenForBoundedValues(grid);
  ui::WidenAgainOnChange(grid, [grid] { WidenForBoundedValues(grid); });
  // The widths now are the design widths of the rescales (a width widened for a larger font before a rescale
  // is none).
  QList<int> design;
  for (int c = 0; c < grid->columnCount(); ++c) design << grid->columnWidth(c);
  grid->setProperty(kLoanDesignWidths, QVariant::fromValue(design));
}

void RescaleLoanGrid(QTableWidget* grid, double horizontal, double vertical) {
  // With a factor of 1.5 the row height becomes 27, and a column designed at 55 comes to 82.5 and
  // is set to 83.
  ui::RescaleGrid(grid, QSize(873, 421), grid->property(kLoanDesignWidths).value<QList<int>>(), 18, horizontal,
                  vertical, ui::ScaleRounding::Nearest);
  // Has to come after the rescale, which may have shrunk a column below its longest value.
  WidenForBoundedValues(grid);
}

void ShowLoanGrid(QTableWidget* grid, const overdue::LoanGrid& rows, bool boldTicks) {
  using namespace lx::overdue;
  grid->clearContents();
  // Row 0 of the loan grid is its header and gets no table row. An empty list would give -1, hence
  // the floor of 0.
  grid->setRowCount(static_cast<int>(qMax<qsizetype>(0, rows.size() - 1)));
  QFont bold = grid->font();
  bold.setBold(true);
  for (qsizetype r = 1; r < rows.size(); ++r) {
    const bool ticked = !rows[r].value(col::kTick).isEmpty();
    for (int c = 0; c < kGridColumns; ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      // A title longer than its column ends in "…"; the pointer resting on it shows it whole.
      if (c == col::kTitle) item->setToolTip(item->text());
      // r counts from 1, so the tint falls on the second, fourth and following rows on screen.
      if (r % 2 == 0) item->setBackground(QColor(237, 254, 253));
      // Late is judged on the state cell alone, by a part of its text, so a combined state counts
      // too. In a ticked row that cell turns red and the others stay blue; in an unticked row only
      // that cell is coloured.
      const bool late = c == col::kState && item->text().contains(QStringLiteral("遅延"));
      if (ticked || late) {
        item->setForeground(late ? Qt::red : Qt::blue);
        if (boldTicks) item->setFont(bold);
      }
      grid->setItem(static_cast<int>(r - 1), c, item);
    }
  }
}

// True means the gesture was a swipe handled here, even if the bar already stood at its limit and
// did not move.
bool ScrollGridBySwipe(QTableWidget* grid, int gesture, const GridSwipeSteps& s) {
  QScrollBar* across = grid->horizontalScrollBar();
  QScrollBar* down = grid->verticalScrollBar();
  switch (gesture) {
    case ui::sgiLeft: Scroll(across, -s.left, s.leftMin, across->maximum()); return true;
    case ui::sgiRight: Scroll(across, s.right, 0, std::min(s.rightMax, across->maximum())); return true;
    // The lower limit drops to the present position when that is already above upMin, so an upward
    // swipe cannot throw the grid downwards. With up 5 and upMin 10, position 12 goes to 10, while
    // position 4 stays at 4.
    case ui::sgiUp: Scroll(down, -s.up, std::min(s.upMin, down->value()), down->maximum()); return true;
    case ui::sgiDown: Scroll(down, s.down, 0, std::min(s.downMax, down->maximum())); return true;
    default: return false;
  }
}

}  // namespace lx::overduewindow
