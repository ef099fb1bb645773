#pragma once
// Editing the settlement grid (the rows of FillSeisanGrid, header row first): marking borrowers and hiding
// the marked ones, leaving single items out with an undo history, and changing an item cell.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::tien {

// Column 0 of a grid row: the mark character and the row number (" 3" or "*3").
inline constexpr int kSeisanMarkColumn = 0;
inline constexpr int kSeisanFirstEditable = 6;  // the cells that a click takes into the edit line

// Switches the mark of grid row `row` (1 and on) between a blank and "*". False when the row is empty.
bool ToggleSeisanMark(QList<QStringList>& grid, int row);
// Drops the marked rows and numbers the others again from 1 in column 0; column 1 keeps the running number.
void HideMarkedBorrowers(QList<QStringList>& grid);

struct SeisanExclusion {
  int row = 0;
  int column = 0;
  QString text;
};
// Leaves the item at (row, column) out: the cell is emptied in place and noted in the history. False when
// the cell is not an item cell of a data row or is empty.
bool LeaveOutSeisanItem(QList<QStringList>& grid, int row, int column, QList<SeisanExclusion>& history);
// Puts the newest left-out item back. False when the history is empty.
bool UndoSeisanLeaveOut(QList<QStringList>& grid, QList<SeisanExclusion>& history);
// Writes `text` into the cell (the row grows when needed). False outside the data rows.
bool SetSeisanCell(QList<QStringList>& grid, int row, int column, const QString& text);

}  // namespace lx::tien
