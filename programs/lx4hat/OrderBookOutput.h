#pragma once
// The order book output (five lists by status, printed through the workbook lx4fphat or filed) and the
// order statistics (by bookshop, expense item and class, summing the list price at ordering).
//
// Print data C:\LX4FPTMP\lx4fphatdata.$$$: "<kind>,<preview 1|0>,<school label>,<title>,<yyyy/mm/dd>", then one
// line per order: columns 0 to 15, each followed by ",". File output: the title, the school label,
// "発注日：<yyyy/mm/dd>", then the same lines. CP932, CR LF.
#include <QString>
#include <QStringList>
#include <QVector>

#include "store/orders/OrderFiles.h"

namespace lx::hat {

// The title of list kind 0..4 ("発注帳簿", "発注帳簿（未発注一覧）", ...).
QString OrderBookTitle(int kind);
// Whether an order of this status belongs to list kind 0..4.
bool OrderBookTakes(int kind, const QString& status);
// The lines of the list; destination 0 print, 1 print with preview, 2 file. The number of orders taken in
// *orders.
QStringList OrderBookLines(const store::OrderBook& book, int kind, int destination, const QString& schoolLabel,
                           const QString& todaySlashed, int* orders = nullptr);

// The text padded on the left with blanks to `width` (a longer text unchanged).
QString PadLeft(const QString& text, int width);

struct OrderStats {
  QVector<QStringList> mise;    // entry, count, not ordered, ordered, accepted, price sum (padded 6,6,6,6,9)
  QVector<QStringList> himoku;  // entry, count, price sum (padded 5, 8)
  QVector<QStringList> bunrui;  // 11 rows (classes 0..9, none): count, price sum (padded 5, 8)
  qint64 totalCount = 0;
  qint64 totalPrice = 0;
};
// FillBookshopStats, FillExpenseStats and FillClassStats over the whole table.
OrderStats ComputeOrderStats(const store::OrderBook& book, const QStringList& miseList, const QStringList& himokuList);

}  // namespace lx::hat
