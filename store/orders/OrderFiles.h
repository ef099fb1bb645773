#pragma once
// The order files of the ordering program; this library is their one owner. Every program that reads or
// writes them (the order book, the registration's receipts, the order import) goes through these routines.
//
// \LXBASEDAT\Hat\hatdata.txt (OrderDataFile): CP932 (a byte-order mark selects UTF-8 or UTF-16 on reading),
// CR LF, no header, one order per line: the 17 columns below, each followed by a comma.
//   0 order number   1 status ("0:未発注", "1:発注済み", "2:受入済み", "9:削除"; empty reads as "0:未発注")
//   2 bookshop entry   3 ISBN or JAN   4 title   5 series   6 author   7 publisher   8 publication year
//   9 list price   10 expense item entry   11 material kind entry   12 class   13 national bibliography id
//   14 order date   15 acceptance date   16 the number before the last renumbering
// Fields are never quoted: a blank or a comma inside any value is written as "_".
//
// \LXBASEDAT\Hat\hatdate.txt (OrderDateFile), same encoding: comma lines
//   <number>,<order date>,<acceptance date>[,<status>,<bookshop>,<expense item>,<material kind>]
// The save writes the first three fields for every order; a receipt appends all seven. A later line wins
// over an earlier one for the same number, and every row of that number receives it.
//
// Both files are written under the lock "hatdata" whenever the lock mode asks for any lock. A save re-reads
// both files under the lock and changes only the lines of its own session: lines another terminal added or
// changed since this session loaded, imports and receipts appended meanwhile all stay. Order numbers are not
// unique and renumbering rewrites them, so a session's row is tied to its file line by the line's text as
// loaded, not by its number. Each file is replaced through a new file renamed over it.
#include <QString>
#include <QStringList>
#include <QVector>

#include "frame/Session.h"

namespace lx::store {

inline const QString kOrderDataPath = QStringLiteral("\\LXBASEDAT\\Hat\\hatdata.txt");
inline const QString kOrderDatePath = QStringLiteral("\\LXBASEDAT\\Hat\\hatdate.txt");
inline const QString kOrderLockName = QStringLiteral("hatdata");
inline constexpr int kOrderColumns = 17;

enum OrderColumn {
  kOrderNumber = 0, kOrderStatus = 1, kOrderBookshop = 2, kOrderIsbn = 3, kOrderTitle = 4, kOrderSeries = 5,
  kOrderAuthor = 6, kOrderPublisher = 7, kOrderYear = 8, kOrderPrice = 9, kOrderExpenseItem = 10,
  kOrderMaterialKind = 11, kOrderClass = 12, kOrderBibId = 13, kOrderDate = 14, kOrderAcceptDate = 15,
  kOrderOldNumber = 16,
};

inline const QString kOrderNotOrdered = QStringLiteral("0:未発注");
inline const QString kOrderOrdered = QStringLiteral("1:発注済み");
inline const QString kOrderAccepted = QStringLiteral("2:受入済み");
inline const QString kOrderDeleted = QStringLiteral("9:削除");

// One order of the session's table. `id` stays the row's identity for the whole session, whatever happens
// to its number; `base` is its line as loaded (empty for a row added in this session) and `loaded` its cells
// after the merge at load, so a save knows whether the session changed it.
struct OrderRow {
  quint64 id = 0;
  QString base;
  QStringList loaded;
  QStringList cells;  // kOrderColumns cells
  bool changed() const { return base.isEmpty() || cells != loaded; }
};

// The session's order table, in table order, with no limit on its size.
struct OrderBook {
  QVector<OrderRow> rows;
  QStringList removedBases;  // lines of rows the session took out of the table
  QStringList seenDateLines;  // hatdate.txt as merged at load
  quint64 nextId = 1;
};

// A new empty row (status "0:未発注") with an identity of its own; the caller fills and appends it.
OrderRow NewOrderRow(OrderBook& book);
// Takes row `index` out of the table; the next save removes its line from the file.
void RemoveOrderRow(OrderBook& book, int index);

// Clears the table and loads hatdata.txt (creating the folder \LXBASEDAT\Hat when missing). Returns the
// number of the last numbered line (0 when the file is missing or has none); the caller numbers on from it.
// Every non-blank line is kept, also a damaged one and those after a line without a number. -3 when the file
// exists but cannot be read (the table is then left as it was).
int LoadOrderData(OrderBook& book);
// Merges hatdate.txt over the loaded table. 0.
int ApplyOrderDates(OrderBook& book);
// LoadOrderData, then ApplyOrderDates.
int LoadOrderBook(OrderBook& book);
// The number of the last row whose number is not empty, 0 when none.
int LastOrderNumber(const OrderBook& book);

struct OrderSaveOptions {
  bool removeDeleted = false;   // "削除データを除去して保存"
  bool removeAccepted = false;  // "受入済データを除去して保存"
};

// Saves the session's table as told above, then reloads the book from what was written. 0 saved; -999 the
// lock was not obtained; -3 a file could not be read or hatdata.txt not written; -4 hatdate.txt not written.
// On any failure the book keeps its edits.
int SaveOrderData(frame::Session& session, OrderBook& book, const OrderSaveOptions& options);

// Appends one receipt line (number, order date, acceptance date, status, bookshop, expense item, material
// kind) to hatdate.txt under the lock. 0; -1 not written; -999 the lock was not obtained.
int AppendOrderReceipt(frame::Session& session, const QStringList& fields);

// A value as the files store it: blanks, control characters and commas become "_".
QString OrderFieldText(const QString& value);
// The hatdata.txt line of a row's cells; the hatdate.txt line of the save; a receipt line.
QString OrderDataLine(const QStringList& cells);
QString OrderDateLine(const QStringList& cells);
QString OrderReceiptLine(const QStringList& fields);
// The cells of a hatdata.txt line (kOrderColumns of them, an empty status read as "0:未発注").
QStringList OrderCells(const QString& line);
// Merges date lines over rows' cells (newest line per number wins). `touched`, when given, is set for every
// row a line was applied to.
void MergeOrderDates(QVector<QStringList*>& rows, const QStringList& dateLines, QVector<bool>* touched = nullptr);

}  // namespace lx::store
