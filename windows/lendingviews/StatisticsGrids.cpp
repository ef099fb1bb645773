/*
 * Builds the statistics grids and fills them from sums and rankings. Row 0 is an ordinary row
 * holding the headings, since the grid's own headers are hidden, and data starts at row 1. Items
 * are created by SetCell when a text first needs one and are emptied in place by ClearCells, so a
 * refill reuses them. The two ranking functions clear their rows themselves; ShowClassTable does
 * not, so PrepareClassRows or ClearClassValues has to run before it.
 */
#include "windows/lendingviews/StatisticsGrids.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>

#include "ui/CellWidth.h"
#include "ui/CutText.h"
#include "ui/GridPainter.h"

namespace lx::lendingviews {

using namespace store::lending;

QTableWidget* NewStatisticsGrid(QWidget* parent, int rows, int cols) {
  auto* g = new QTableWidget(rows, cols, parent);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The hidden headers still govern the section sizes. 18 and 56 are also the base sizes
  // RescaleStatisticsGrids passes for the class grid.
  g->verticalHeader()->setDefaultSectionSize(18);
  g->horizontalHeader()->setDefaultSectionSize(56);
  return g;
}

QString CellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* i = grid->item(row, col);
  return i ? i->text() : QString();
}

// Positions past the last row or column are dropped. An empty text for a cell without an item
// creates none, so blank values cost no memory in a grid of 2005 rows; CellText reads such a cell
// as empty.
void SetCell(QTableWidget* grid, int row, int col, const QString& text) {
  if (row >= grid->rowCount() || col >= grid->columnCount()) return;
  QTableWidgetItem* i = grid->item(row, col);
  if (!i) {
    if (text.isEmpty()) return;
    grid->setItem(row, col, new QTableWidgetItem(text));
  } else {
    // An existing item takes an empty text too, otherwise the former value would stay visible.
    i->setText(text);
  }
}

// Both ends are inclusive and are clipped to the grid. The items stay in place with their
// formatting and lose only their text.
void ClearCells(QTableWidget* grid, int r0, int r1, int c0, int c1) {
  for (int r = r0; r <= r1 && r < grid->rowCount(); ++r)
    for (int c = c0; c <= c1 && c < grid->columnCount(); ++c)
      if (QTableWidgetItem* i = grid->item(r, c)) i->setText(QString());
}

// Starts at column 1, leaving column 0 to the row headings of PrepareClassRows.
void WriteClassHeadings(QTableWidget* grid) {
  const QStringList& h = ClassGroupHeadings();
  for (int c = 0; c < h.size(); ++c) SetCell(grid, 0, c + 1, h[c]);
}

namespace {

// The design widths of a grid's columns; a width of 0 hides the column (the place columns of the title grids).
void SetWidths(QTableWidget* grid, const QList<int>& widths) {
  for (int c = 0; c < widths.size() && c < grid->columnCount(); ++c) {
    grid->setColumnHidden(c, widths[c] == 0);
    if (widths[c] > 0) grid->setColumnWidth(c, widths[c]);
  }
}

// Columns 4 and 5 are hidden here but still filled: ShowTitleRows puts the place file and place
// record there, where CellText can read them back.
const QList<int> kTitleWidths{40, 60, 130, 40, 0, 0, 0, 0, 0, 0};
const QList<int> kUserWidths{40, 90, 90, 100, 40, 0, 0, 0, 0, 0};

// The user ranking's name column takes the longest name the user index keeps (ten full-width characters each
// side of the blank, after the row's leading blank).
void KeepNameColumn(QTableWidget* grid) {
  // The sample is 1 + 10 + 1 + 10 = 22 characters long.
  ui::KeepColumnFor(grid, 3, u' ' + QString(10, QChar(0x9577)) + QChar(0x3000) + QString(10, QChar(0x9577)));
}

}  // namespace

void WriteTitleHeadings(QTableWidget* grid) {
  SetWidths(grid, kTitleWidths);
  // Never narrower than its four columns beside its scroll bar, the title taking what the others leave: the
  // two rankings stand side by side, and a layout squeezed one of them (its titles and counts cut).
  int columns = 0;
  for (int w : kTitleWidths) columns += w;
  // The visible widths give 40 + 60 + 130 + 40 = 270. Added are the scroll bar, the frame on both
  // sides and 2 spare pixels: with a bar of 17 and a frame of 1 the minimum is 291.
  grid->setMinimumWidth(columns + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * grid->frameWidth() + 2);
  // In Stretch mode the header sizes column 2 itself, so the 130 given by SetWidths no longer
  // decides its width.
  grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  ui::MarkFreeLength(grid, 2);  // a title of any length shows what fits
  const QStringList h{QStringLiteral("順位"), QStringLiteral("登録番号"), QStringLiteral("    書名"), QStringLiteral("回数")};
  for (int c = 0; c < h.size(); ++c) SetCell(grid, 0, c, h[c]);
}

void WriteUserHeadings(QTableWidget* grid) {
  SetWidths(grid, kUserWidths);
  KeepNameColumn(grid);
  const QStringList h{QStringLiteral("順位"), QStringLiteral("　ＩＤ"), QStringLiteral("　所属"),
                      QStringLiteral(" 　  氏名"), QStringLiteral("冊数")};
  for (int c = 0; c < h.size(); ++c) SetCell(grid, 0, c, h[c]);
}

void PrepareClassRows(QTableWidget* grid, int userGroup, const SchoolShape& shape) {
  // Column 0 is cleared as well: a user group with fewer headings than the one before would
  // otherwise leave old headings below its own.
  ClearCells(grid, 1, 104, 0, 14);
  const QStringList h = ClassTableHeadings(userGroup, shape);
  for (int r = 0; r < h.size(); ++r) SetCell(grid, r + 1, 0, h[r]);
}

void ClearClassValues(QTableWidget* grid) { ClearCells(grid, 1, 104, 1, 14); }

// Writes only the rows the view has, so a shorter view leaves earlier values standing below it
// unless they were cleared first. The limit of 104 is the grid's 105 rows less the heading row.
void ShowClassTable(QTableWidget* grid, QLabel* total, const ClassTableView& view) {
  for (size_t r = 0; r < view.rows.size() && r < 104; ++r) {
    for (int g = 0; g < kClassGroups; ++g) SetCell(grid, static_cast<int>(r) + 1, g + 1, QString::number(view.rows[r].counts[g]));
    SetCell(grid, static_cast<int>(r) + 1, 12, QString::number(view.rows[r].total));
  }
  if (total) total->setText(QString::number(view.grandTotal));
}

void ShowTitleRows(QTableWidget* grid, const std::vector<TitleRow>& rows) {
  // Painting is held back while up to 2004 rows are rewritten cell by cell, and is switched on
  // again at the end.
  grid->setUpdatesEnabled(false);
  ClearCells(grid, 1, kTitleGridRows - 1, 0, 9);
  // The last index that passes is 2003, which lands in grid row 2004, the last one; further
  // rankings are dropped.
  for (size_t i = 0; i < rows.size() && i + 1 < static_cast<size_t>(kTitleGridRows); ++i) {
    const TitleRow& t = rows[i];
    const int r = static_cast<int>(i) + 1;
    SetCell(grid, r, 0, t.rank);
    // A material number of zero or less shows as a blank cell.
    SetCell(grid, r, 1, t.materialNumber > 0 ? QString::number(t.materialNumber) : QString());
    SetCell(grid, r, 2, t.title);
    SetCell(grid, r, 3, QString::number(t.count));
    SetCell(grid, r, 4, QString::number(t.placeFile));
    SetCell(grid, r, 5, QString::number(t.placeRecord));
  }
  grid->setUpdatesEnabled(true);
}

void ShowUserRows(QTableWidget* grid, const std::vector<UserRow>& rows) {
  grid->setUpdatesEnabled(false);
  ClearCells(grid, 1, kUserGridRows - 1, 0, 4);
  for (size_t i = 0; i < rows.size() && i + 1 < static_cast<size_t>(kUserGridRows); ++i) {
    const UserRow& u = rows[i];
    const int r = static_cast<int>(i) + 1;
    // The leading blank is part of the cell's text, so CellText returns it too and a reader of the
    // user ID has to trim it.
    SetCell(grid, r, 0, u' ' + u.position);
    SetCell(grid, r, 1, u' ' + u.userId);
    SetCell(grid, r, 2, u' ' + u.affiliation);
    SetCell(grid, r, 3, u' ' + u.name);
    SetCell(grid, r, 4, u' ' + QString::number(u.count));
  }
  grid->setUpdatesEnabled(true);
}

void RescaleStatisticsGrids(QTableWidget* classGrid, QTableWidget* tuusan, QTableWidget* tnendo, QTableWidget* users,
                            double horizontal, double vertical) {
  // The round brackets matter: QList<int>(15, 56) is fifteen columns of 56, while braces would
  // make a list of the two numbers 15 and 56.
  if (classGrid) ui::RescaleGrid(classGrid, QSize(748, 343), QList<int>(15, 56), 18, horizontal, vertical);
  if (tuusan) ui::RescaleGrid(tuusan, QSize(276, 346), kTitleWidths, 18, horizontal, vertical);
  if (tnendo) ui::RescaleGrid(tnendo, QSize(270, 346), kTitleWidths, 18, horizontal, vertical);
  if (users) {
    ui::RescaleGrid(users, QSize(364, 308), kUserWidths, 18, horizontal, vertical);
    // Has to follow the rescale, which sets the name column from its design width of 100 and could
    // leave it too narrow for the longest name.
    KeepNameColumn(users);
  }
}

}  // namespace lx::lendingviews
