/*
 * Changes the settlement grid in memory; drawing it and adding up again is left to the caller. Row
 * 0 is the header, and a data row is known by its filled mark column.
 */
#include "SeisanEdits.h"

namespace lx::tien {
namespace {

bool DataRow(const QList<QStringList>& grid, int row) {
  return row >= 1 && row < grid.size() && !grid[row].value(kSeisanMarkColumn).isEmpty();
}

}  // namespace

bool ToggleSeisanMark(QList<QStringList>& grid, int row) {
  if (!DataRow(grid, row)) return false;
  QString& cell = grid[row][kSeisanMarkColumn];
  // Only the first character changes, so " 3" becomes "*3" and the number stays.
  cell[0] = cell[0] == QLatin1Char('*') ? QLatin1Char(' ') : QLatin1Char('*');
  return true;
}

void HideMarkedBorrowers(QList<QStringList>& grid) {
  QList<QStringList> kept{grid.value(0)};
  for (qsizetype r = 1; r < grid.size(); ++r) {
    if (grid[r].value(kSeisanMarkColumn).isEmpty()) break;
    if (grid[r][kSeisanMarkColumn].startsWith(QLatin1Char('*'))) continue;
    QStringList row = grid[r];
    // `kept` already holds the header, so its size is the next number: with row 2 of three marked,
    // row 3 becomes " 2".
    row[kSeisanMarkColumn] = QLatin1Char(' ') + QString::number(kept.size());
    kept.append(row);
  }
  grid = kept;
}

bool LeaveOutSeisanItem(QList<QStringList>& grid, int row, int column, QList<SeisanExclusion>& history) {
  if (!DataRow(grid, row) || column < kSeisanFirstEditable || column >= grid[row].size() || grid[row][column].isEmpty())
    return false;
  history.append(SeisanExclusion{row, column, grid[row][column]});
  // Emptied, not removed, so that the items after it keep their columns and the noted position
  // still fits.
  grid[row][column].clear();
  return true;
}

bool UndoSeisanLeaveOut(QList<QStringList>& grid, QList<SeisanExclusion>& history) {
  if (history.isEmpty()) return false;
  const SeisanExclusion e = history.takeLast();
  SetSeisanCell(grid, e.row, e.column, e.text);
  return true;
}

bool SetSeisanCell(QList<QStringList>& grid, int row, int column, const QString& text) {
  if (!DataRow(grid, row) || column < 0) return false;
  while (grid[row].size() <= column) grid[row].append(QString());
  grid[row][column] = text;
  return true;
}

}  // namespace lx::tien
