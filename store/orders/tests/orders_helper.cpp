// Test helper: another terminal's order-book work, run as a separate process.
//   store_orders_helper save <terminal> <count> <go file>
//       waits until <go file> exists, then <count> times: loads the order book, sets the title of order
//       000<terminal> to "t<i>", adds order <terminal>0<i> (two digits) and saves. Prints the number of saves
//       that failed.
//   store_orders_helper receipt <first> <count> <go file>
//       waits until <go file> exists, then appends receipts for orders <first> .. <first> + <count> - 1
//       (four digits). Prints the number that failed.
// The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT; lock mode 3.
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"
#include "store/orders/OrderFiles.h"

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const QString command = QString::fromLatin1(argv[1]);
  const int a = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < 4000 && !QFile::exists(QString::fromLocal8Bit(argv[4])); ++i) lx::platform::Sleep(2);
  lx::frame::Session session;
  session.lockMode = 3;
  session.lockWait = 30;
  int failed = 0;
  if (command == QLatin1String("save")) {
    session.terminalNumber = a;
    for (int i = 1; i <= count; ++i) {
      lx::store::OrderBook book;
      lx::store::LoadOrderBook(book);
      for (auto& row : book.rows)
        if (row.cells[lx::store::kOrderNumber] == QStringLiteral("000%1").arg(a))
          row.cells[lx::store::kOrderTitle] = QStringLiteral("t%1").arg(i);
      auto row = lx::store::NewOrderRow(book);
      row.cells[lx::store::kOrderNumber] = QStringLiteral("%1%2").arg(a).arg(i, 2, 10, QLatin1Char('0'));
      row.cells[lx::store::kOrderTitle] = QStringLiteral("新しい本");
      book.rows.append(row);
      if (lx::store::SaveOrderData(session, book, {}) != 0) ++failed;
    }
  } else if (command == QLatin1String("receipt")) {
    session.terminalNumber = 9;
    for (int n = a; n < a + count; ++n) {
      const QStringList fields{QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("2026/12/01"),
                               QStringLiteral("2026/12/20"), lx::store::kOrderAccepted, QStringLiteral("1:A書店"),
                               QStringLiteral("1:図書費"), QStringLiteral("1:一般書")};
      if (lx::store::AppendOrderReceipt(session, fields) != 0) ++failed;
    }
  } else {
    return 2;
  }
  std::printf("%d\n", failed);
  return 0;
}
