#pragma once
// The order import (ImportHatData): lines of the import grid become orders appended to the order book's two
// files through their owner (store/orders/OrderAppend.h, under the lock "hatdata"), one order line and one
// order-date line (number, order date, acceptance date) each.
//
// A line gives 25 fields; fields 0 to 16 are the columns of the order data file in their order (tags a to q:
// number, status, bookshop, ISBN, title, series, author, publisher, year, list price, expense item, material
// kind, class, national bibliography number, order date, acceptance date, old number); 17 to 24 have no item.
// Tagged lines: the cell of column k whose first character is a letter a to q gives field k from its third
// character. Mapped lines: field k is the cell of the column its item is mapped to. Blanks of the file reach the
// order as full-width blanks; commas, control characters and half-width blanks left in a value are written as
// "_" (the owner's cleaning), so no value adds a field. A line whose 17 fields are all empty is passed over.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "frame/Session.h"
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportRows.h"

namespace lx::importing {

inline constexpr int kOrderImportFields = 25;

// The names of the mapping grid's 25 order columns ("a：発注番号" …; 17 to 24 empty).
const QStringList& OrderImportItemNames();

// The 25 fields of one line's cells.
QStringList OrderImportFields(const QStringList& cells, bool tagged, const std::array<int, kImportItemCount>& map);

struct OrderImportResult {
  int added = 0;   // orders appended
  int errors = 0;  // lines not appended (all of them when the files could not be written)
  QStringList log;  // CBlogs: "<number>:登録成功"
};

// Rows first..last of the import grid (rows past the records are empty). Log lines
// 503014 (start), 503015 (result) and 503016. 0 appended; otherwise the code of AppendOrderLines (-999 lock
// refused, -3 a file unreadable, -4 not written), with nothing appended.
int ImportHatData(frame::Session& session, const ImportRows& records, int first, int last, bool tagged,
                  const std::array<int, kImportItemCount>& map, OrderImportResult& result,
                  const std::function<void(int row, int handled, const QString& number)>& progress = {});

}  // namespace lx::importing
