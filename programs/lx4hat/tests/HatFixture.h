/*
 * Each file helper sends its path through platform::MapPath, and the text helpers convert to and
 * from CP932 around the byte ones. Order builds a full row of cells for AddRow to append, and
 * Column reads one cell per row back in book order.
 */
#pragma once
// Fresh roots and small file helpers for the order book's tests.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/orders/OrderFiles.h"

namespace lx::hat::test {

inline void WriteFile(const QString& suitePath, const QByteArray& bytes) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // WriteOnly truncates, so a second write to a path replaces the first.
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}
inline void WriteText(const QString& suitePath, const QString& text) { WriteFile(suitePath, platform::ToCp932(text)); }
inline QByteArray ReadFile(const QString& suitePath) {
  QFile f(platform::MapPath(suitePath));
  // A file that cannot be opened reads like an empty one; Exists tells a missing file apart.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline QString ReadText(const QString& suitePath) { return platform::FromCp932(ReadFile(suitePath)); }
inline bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// The cells of an order: number, status, bookshop, then the given columns from 3 on.
inline QStringList Order(const QString& number, const QString& status, const QString& bookshop = {},
                         const QStringList& rest = {}) {
  QStringList c(store::kOrderColumns);
  c[0] = number;
  c[1] = status;
  c[2] = bookshop;
  // rest {"4-00", "本"} fills columns 3 and 4; extra values are dropped.
  for (int i = 0; i < rest.size() && 3 + i < store::kOrderColumns; ++i) c[3 + i] = rest[i];
  return c;
}
inline void AddRow(store::OrderBook& book, const QStringList& cells) {
  store::OrderRow r = store::NewOrderRow(book);
  // Replaces the whole list, so cells needs full width: Column indexes it unchecked.
  r.cells = cells;
  book.rows.append(r);
}
inline QStringList Column(const store::OrderBook& book, int column) {
  QStringList out;
  for (const auto& r : book.rows) out << r.cells[column];
  return out;
}

}  // namespace lx::hat::test
