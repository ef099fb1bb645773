#pragma once
// The order table's rules as the order book window uses them: the entry panel's columns, adding, changing,
// the delete mode, the eight sorts, the three renumberings and the receive lines of the hand-off to holdings
// registration. All work on the session's order book (store/orders); nothing here writes the order files.
#include <QString>
#include <QStringList>

#include "store/orders/OrderFiles.h"

namespace lx::hat {

// The rows the order list shows; an order past them is refused when it is added (a longer file is loaded and
// shown whole).
inline constexpr int kOrderGridRows = 2999;
inline const QString kOrderHandoffFilePath = QStringLiteral("C:\\LX4TMP\\zthatkari.txt");

// The 17 column headings of the order list.
const QStringList& OrderColumnHeadings();

// What the entry panel holds: columns 0 to 15 of one order, as the fields show them.
struct OrderEntry {
  QString number, status, bookshop, isbn, title, series, author, publisher, year, price, himoku, siryou, bunrui,
      syosiId, orderDate, acceptDate;
  QStringList Cells() const;  // the 16 texts, column 0 first
  static OrderEntry FromCells(const QStringList& cells);
};

// The entry cleaning of title, series, author and publisher: blanks and commas become "_". True when
// something was replaced.
bool CleanEntryText(QString& text);
// The number column of an added order: the value of the typed number's leading digits, at least four digits
// with leading zeros ("7" gives "0007", "abc" "0000"); a longer number is kept whole ("12345").
QString AddedOrderNumber(const QString& typed);

// Adds the entry as a new order at the end of the table (number as AddedOrderNumber). The new row's index,
// or -1 when the table already holds kOrderGridRows orders (nothing added).
int AddOrder(store::OrderBook& book, const OrderEntry& entry);
// Writes the entry over row `index`: the number as typed, columns 1 to 15.
void ChangeOrder(store::OrderBook& book, int index, const OrderEntry& entry);
// The delete mode's click: an empty status and any status but a deleted one become "9:削除", a deleted one
// becomes empty (read as "0:未発注" after the next save and load).
QString ToggledDeleteStatus(const QString& status);

// The eight sorts (0 number ascending, 1 descending, 2 bookshop, 3/4 order date, 5/6 acceptance date, 7 old
// number as text). A mode above 7 changes nothing. Rows keep their identity.
void SortOrderTable(store::OrderBook& book, int mode);
// The sort label of a mode ("発注番号・昇順" ..., empty for mode 7).
QString SortModeLabel(int mode);
// "発注番号の付け直しのみ実行": the old number column takes the number, the number becomes the row's place.
void RenumberOrders(store::OrderBook& book);
// "削除データを消去して発注番号を付け直す" (removeAccepted false) and "削除データと受入済みデータを消去して付け直す"
// (true): rows of status exactly "9:削除" (and "2:受入済み") leave the table, an empty status becomes
// "0:未発注", the rest are renumbered. The next number to offer.
int RenumberRemoving(store::OrderBook& book, bool removeAccepted);

// The receive line of an order: number, ISBN, bookshop, title, series, author, publisher, year, price,
// expense item, material kind, class, identifier, order date, acceptance date; every value as the order
// files store it (no blank or comma inside), so each stays one field for the registration program.
QString OrderReceiveLine(const QStringList& cells);
// Inserts a line into a list kept in the suite's text order.
void InsertSorted(QStringList& list, const QString& line);
// Walking from the last line down to the second, removes a line equal to the one before it.
void DropRepeatedLines(QStringList& list);
// Writes the receive lines to C:\LX4TMP\zthatkari.txt (the folder made when missing). 0, or -1 when the
// file could not be written.
int WriteReceiveHandoff(const QStringList& lines);

}  // namespace lx::hat
