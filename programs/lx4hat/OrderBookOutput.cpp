/*
 * Turns the order table into text for output: the lines of a status-filtered order list, and
 * right-aligned statistics by bookshop, expense item and class. OrderBookLines builds a header
 * that depends on the destination, then passes each row through OrderBookTakes. ComputeOrderStats
 * works apart from the lists: it reads the numbers out of the rows once, then sums them again for
 * each grouping. Nothing here changes the order book or writes a file.
 */
#include "OrderBookOutput.h"

#include "C_hat.h"

namespace lx::hat {

QString OrderBookTitle(int kind) {
  static const char16_t* const kTitles[] = {u"発注帳簿", u"発注帳簿（未発注一覧）", u"発注帳簿（発注済一覧）",
                                            u"発注帳簿（未受入一覧）", u"発注帳簿（受入済一覧）"};
  return kind >= 0 && kind <= 4 ? QString::fromUtf16(kTitles[kind]) : QString();
}

// The status is judged by its leading number, so "1:発注済み" counts as 1. A deleted order (9) appears
// in kind 0 alone, and kind 3, not yet accepted, joins codes 0 and 1.
bool OrderBookTakes(int kind, const QString& status) {
  const int code = LeadingNumber(status);
  switch (kind) {
    case 0: return true;
    case 1: return code == 0;
    case 2: return code == 1;
    case 3: return code == 0 || code == 1;
    case 4: return code == 2;
    default: return false;
  }
}

QStringList OrderBookLines(const store::OrderBook& book, int kind, int destination, const QString& schoolLabel,
                           const QString& todaySlashed, int* orders) {
  QStringList lines;
  const QString title = OrderBookTitle(kind);
  // A file gets three header lines; both print destinations get one comma line whose second field
  // is the preview flag.
  if (destination == 2)
    lines << title << schoolLabel << QStringLiteral("発注日：") + todaySlashed;
  else
    lines << QString::number(kind) + QLatin1Char(',') + (destination == 1 ? QLatin1Char('1') : QLatin1Char('0')) +
                 QLatin1Char(',') + schoolLabel + QLatin1Char(',') + title + QLatin1Char(',') + todaySlashed;
  int taken = 0;
  for (const store::OrderRow& r : book.rows) {
    if (!OrderBookTakes(kind, r.cells[store::kOrderStatus])) continue;
    QString line;
    // The loop stops at the acceptance date, so the old number column is left out, and the last
    // field also ends with a comma.
    for (int c = 0; c <= store::kOrderAcceptDate; ++c) line += store::OrderFieldText(r.cells[c]) + QLatin1Char(',');
    lines << line;
    ++taken;
  }
  if (orders) *orders = taken;
  return lines;
}

QString PadLeft(const QString& text, int width) { return text.rightJustified(width, u' '); }

namespace {

// The hundreds digit picks the class row: "913" gives 9, an empty class gives 10. A number from
// 1100 up gives an index past 10 and is counted in no row.
int ClassIndex(const QString& bunrui) { return bunrui.isEmpty() ? 10 : LeadingNumber(bunrui) / 100; }

}  // namespace

OrderStats ComputeOrderStats(const store::OrderBook& book, const QStringList& miseList, const QStringList& himokuList) {
  OrderStats s;
  struct Counted {
    int mise, himoku, status, classIndex;
    qint64 price;
  };
  QVector<Counted> rows;
  rows.reserve(book.rows.size());
  for (const store::OrderRow& r : book.rows) {
    const QStringList& c = r.cells;
    rows.append({LeadingNumber(c[store::kOrderBookshop]), LeadingNumber(c[store::kOrderExpenseItem]),
                 LeadingNumber(c[store::kOrderStatus]), ClassIndex(c[store::kOrderClass]),
                 LeadingNumber(c[store::kOrderPrice])});
  }
  for (const QString& entry : miseList) {
    const int code = LeadingNumber(entry);
    qint64 count = 0, byStatus[3] = {0, 0, 0}, sum = 0;
    for (const Counted& r : rows) {
      if (r.mise != code) continue;
      ++count;
      // A deleted order (status 9) adds to the count and the price sum but to none of the three
      // status columns, so those need not add up to the count.
      if (r.status >= 0 && r.status <= 2) ++byStatus[r.status];
      sum += r.price;
    }
    if (count == 0) continue;
    s.mise.append({entry, PadLeft(QString::number(count), 6), PadLeft(QString::number(byStatus[0]), 6),
                   PadLeft(QString::number(byStatus[1]), 6), PadLeft(QString::number(byStatus[2]), 6),
                   PadLeft(QString::number(sum), 9)});
    // The totals grow only through listed bookshops; an order whose bookshop code is not in
    // miseList is missing from them.
    s.totalCount += count;
    s.totalPrice += sum;
  }
  for (const QString& entry : himokuList) {
    const int code = LeadingNumber(entry);
    qint64 count = 0, sum = 0;
    for (const Counted& r : rows)
      if (r.himoku == code) {
        ++count;
        sum += r.price;
      }
    if (count > 0) s.himoku.append({entry, PadLeft(QString::number(count), 5), PadLeft(QString::number(sum), 8)});
  }
  // All 11 class rows are appended even when empty, because a row's position is the only thing
  // that tells its class.
  for (int i = 0; i <= 10; ++i) {
    qint64 count = 0, sum = 0;
    for (const Counted& r : rows)
      if (r.classIndex == i) {
        ++count;
        sum += r.price;
      }
    s.bunrui.append({PadLeft(QString::number(count), 5), PadLeft(QString::number(sum), 8)});
  }
  return s;
}

}  // namespace lx::hat
