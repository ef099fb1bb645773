/*
 * Holds the editing rules of the in-memory order table: writing an entry into a row, sorting,
 * renumbering, and preparing lines for the registration hand-off. An entry travels as an
 * OrderEntry whose Cells order matches table columns 0 to 15; column 16, the old number, is filled
 * by renumbering alone. The list helpers at the end depend on each other: InsertSorted keeps a
 * list in text order, and DropRepeatedLines compares neighbours only.
 */
#include "OrderEditing.h"

#include <QFileInfo>

#include <algorithm>

#include "C_hat.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::hat {

const QStringList& OrderColumnHeadings() {
  static const QStringList h{
      QStringLiteral("発注番号"), QStringLiteral("状　態"), QStringLiteral("注文書店"), QStringLiteral("ISBN・JAN"),
      QStringLiteral("タイトル"), QStringLiteral("シリーズ"), QStringLiteral("著　者"), QStringLiteral("出版者"),
      QStringLiteral("出版年"), QStringLiteral("定　価"), QStringLiteral("受入費目"), QStringLiteral("資料種別"),
      QStringLiteral("分類"), QStringLiteral("全国書誌"), QStringLiteral("発注年月日"), QStringLiteral("受入年月日"),
      QStringLiteral("旧番号")};
  return h;
}

QStringList OrderEntry::Cells() const {
  return {number, status, bookshop, isbn, title, series, author, publisher, year, price, himoku, siryou, bunrui,
          syosiId, orderDate, acceptDate};
}

// Missing trailing cells become empty texts, so a short row can be read without an index check by
// the caller.
OrderEntry OrderEntry::FromCells(const QStringList& c) {
  auto at = [&c](int i) { return i < c.size() ? c[i] : QString(); };
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12), at(13),
          at(14), at(15)};
}

bool CleanEntryText(QString& text) {
  bool changed = false;
  for (QChar& c : text)
    if (c == u' ' || c == u',') {
      c = u'_';
      changed = true;
    }
  return changed;
}

QString AddedOrderNumber(const QString& typed) {
  return QString::number(LeadingNumber(typed)).rightJustified(4, u'0');
}

namespace {

// The row is first filled up to the full column count, so that the indexed writes are valid. The
// old number in the last column stays as it was, since an entry has 16 values only.
void WriteEntry(QStringList& cells, const OrderEntry& e, const QString& number) {
  const QStringList values = e.Cells();
  while (cells.size() < store::kOrderColumns) cells << QString();
  cells[0] = number;
  for (int c = 1; c < values.size(); ++c) cells[c] = values[c];
}

}  // namespace

int AddOrder(store::OrderBook& book, const OrderEntry& entry) {
  if (book.rows.size() >= kOrderGridRows) return -1;
  store::OrderRow row = store::NewOrderRow(book);
  WriteEntry(row.cells, entry, AddedOrderNumber(entry.number));
  book.rows.append(row);
  return int(book.rows.size()) - 1;
}

void ChangeOrder(store::OrderBook& book, int index, const OrderEntry& entry) {
  if (index < 0 || index >= book.rows.size()) return;
  WriteEntry(book.rows[index].cells, entry, entry.number);
}

QString ToggledDeleteStatus(const QString& status) {
  if (!status.isEmpty() && status.startsWith(u'9')) return {};
  return store::kOrderDeleted;
}

namespace {

// An empty date gets a key below every real date, so undated orders come first in ascending order
// and last in descending order.
QString DateKey(const QString& date) { return date.isEmpty() ? QStringLiteral("0000/00/00") : date; }

QString SortText(const QStringList& c, int mode) {
  switch (mode) {
    case 0:
    // Adding 10000 gives numbers the same length, so comparing text matches comparing values: 7
    // and 12 become "10007" and "10012", where plain "7" would sort after "12". This holds up to
    // 89999.
    case 1: return QString::number(qint64(LeadingNumber(c[store::kOrderNumber])) + 10000);
    case 2: return QString::number(qint64(LeadingNumber(c[store::kOrderBookshop])) + 10000);
    case 3:
    case 4: return DateKey(c[store::kOrderDate]);
    case 5:
    case 6: return DateKey(c[store::kOrderAcceptDate]);
    default: return c[store::kOrderOldNumber].isEmpty() ? QStringLiteral("10000") : c[store::kOrderOldNumber];
  }
}

}  // namespace

// Each row is sorted by a text key built once beforehand, and whole row copies are then written
// back in the new order.
void SortOrderTable(store::OrderBook& book, int mode) {
  if (mode < 0 || mode > 7 || book.rows.isEmpty()) return;
  struct Keyed {
    QString key;
    store::OrderRow row;
  };
  QVector<Keyed> keyed;
  keyed.reserve(book.rows.size());
  for (const store::OrderRow& r : book.rows) {
    // The sort text, then the row's columns, which decide between equal sort texts.
    QString key = SortText(r.cells, mode);
    for (const QString& cell : r.cells) key += QLatin1Char(',') + cell;
    keyed.append({key, r});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return platform::CompareListText(a.key, b.key) < 0; });
  const bool descending = mode == 1 || mode == 4 || mode == 6;
  // Reversing the ascending result also reverses the order among rows with equal sort texts.
  if (descending) std::reverse(keyed.begin(), keyed.end());
  for (qsizetype i = 0; i < keyed.size(); ++i) book.rows[i] = keyed[i].row;
}

QString SortModeLabel(int mode) {
  static const char16_t* const kLabels[] = {u"発注番号・昇順", u"発注番号・降順", u"書店順", u"発注年月日・昇順",
                                            u"発注年月日・降順", u"受入年月日・昇順", u"受入年月日・降順"};
  return mode >= 0 && mode < 7 ? QString::fromUtf16(kLabels[mode]) : QString();
}

// The number is saved before it is overwritten: the third row with "0007" ends with old number
// "0007" and number "3", without leading zeros. A second run replaces the saved old numbers.
void RenumberOrders(store::OrderBook& book) {
  for (qsizetype i = 0; i < book.rows.size(); ++i) {
    QStringList& c = book.rows[i].cells;
    c[store::kOrderOldNumber] = c[store::kOrderNumber];
    c[store::kOrderNumber] = QString::number(i + 1);
  }
}

int RenumberRemoving(store::OrderBook& book, bool removeAccepted) {
  // Going from the last row up keeps the indexes still to be visited valid after a removal.
  for (int i = int(book.rows.size()) - 1; i >= 0; --i) {
    const QString& s = book.rows[i].cells[store::kOrderStatus];
    if (s == store::kOrderDeleted || (removeAccepted && s == store::kOrderAccepted)) store::RemoveOrderRow(book, i);
  }
  for (store::OrderRow& r : book.rows)
    if (r.cells[store::kOrderStatus].isEmpty()) r.cells[store::kOrderStatus] = store::kOrderNotOrdered;
  RenumberOrders(book);
  return int(book.rows.size()) + 1;
}

QString OrderReceiveLine(const QStringList& c) {
  // ISBN (3) comes before the bookshop (2), and the status (1) is not sent.
  static const int kColumns[] = {0, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  QStringList f;
  for (int col : kColumns) f << store::OrderFieldText(col < c.size() ? c[col] : QString());
  return f.join(QLatin1Char(','));
}

// The list must already be in ListTextLess order, because the place is found by binary search. A
// line that compares equal goes after those already there.
void InsertSorted(QStringList& list, const QString& line) {
  const auto at = std::upper_bound(list.begin(), list.end(), line, platform::ListTextLess);
  list.insert(at, line);
}

void DropRepeatedLines(QStringList& list) {
  for (qsizetype i = list.size() - 1; i >= 1; --i)
    if (list[i] == list[i - 1]) list.removeAt(i);
}

int WriteReceiveHandoff(const QStringList& lines) {
  const QString path = platform::MapPath(kOrderHandoffFilePath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  // The earlier file is removed first, so that the existence check below cannot be met by an old
  // hand-off.
  platform::RemoveFile(path);
  if (platform::SaveTextLines(kOrderHandoffFilePath, lines) != 0) return -1;
  return QFileInfo::exists(path) ? 0 : -1;
}

}  // namespace lx::hat
