/*
 * Keeps a fixed table of 3 rows and 30 columns in which clicks link items to data fields. Click
 * holds the state between clicks: a selected item column waits for a field, and a picked number
 * waits for RemovePicked.
 */
#include "ui/MappingGrid.h"

#include <QBrush>
#include <QHeaderView>
#include <QScrollBar>

#include "platform/CommaText.h"
#include "ui/CellWidth.h"

namespace lx::ui {

MappingGrid::MappingGrid(const QStringList& items, QWidget* parent) : QTableWidget(3, 30, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  // Every cell gets an item here because the other methods use item() without a null check.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 30; ++c) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (r == 1) item->setForeground(QBrush(Qt::red));
      setItem(r, c, item);
    }
  item(0, 0)->setText(QStringLiteral("登録項目"));
  item(1, 0)->setText(QStringLiteral("対応番号"));
  item(2, 0)->setText(QStringLiteral("読込んだデータ"));
  // Each item column as wide as its item's name at least (the longest, "マイページアカウント").
  for (int c = 0; c < items.size() && c + 1 < 30; ++c) {
    item(0, c + 1)->setText(items[c]);
    KeepColumnFor(this, c + 1, items[c]);
  }
  // Three whole rows and the horizontal scroll bar below them, whatever the style's sizes.
  const int row = qMax(18, verticalHeader()->minimumSectionSize());
  verticalHeader()->setDefaultSectionSize(row);
  setFixedHeight(3 * row + 2 * frameWidth() + horizontalScrollBar()->sizeHint().height());
  connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { Click(r, c); });
}

QString MappingGrid::Cell(int row, int column) const { return item(row, column)->text(); }

int MappingGrid::Mapping(int column) const { return platform::FieldInt(Cell(1, column)); }

void MappingGrid::SetMapping(int column, int number) {
  // Zero or a negative number empties the cell, which Mapping reads back as 0.
  item(1, column)->setText(number > 0 ? QString::number(number) : QString());
}

void MappingGrid::ShowFields(const QStringList& fields) {
  // The first field goes to column 1, so a clicked column number counts fields from 1; fields past
  // the 29th are left out.
  for (int k = 1; k <= fields.size() && k < 30; ++k) item(2, k)->setText(fields[k - 1]);
}

bool MappingGrid::Click(int row, int column) {
  // Any click drops the earlier pick, so only a number clicked last can be removed.
  picked_ = 0;
  if (column <= 0 || column >= 30) return false;
  if (row == 0) selected_ = column;
  else if (row == 1) picked_ = column;
  else if (row == 2 && selected_ > 0) {
    // Selecting item column 3 and then clicking field column 5 writes 5 into row 1 of column 3.
    // The item stays selected, so a further field click replaces the number.
    SetMapping(selected_, column);
    return true;
  }
  return false;
}

void MappingGrid::RemovePicked() {
  if (picked_ > 0) item(1, picked_)->setText(QString());
  picked_ = 0;
}

void MappingGrid::ClearMappings(int last) {
  for (int c = 1; c <= last && c < 30; ++c) item(1, c)->setText(QString());
}

}  // namespace lx::ui
