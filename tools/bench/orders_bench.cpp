// What the order files cost: loading an order book of N orders with a receipt file of N / 10 lines, and
// saving it with one changed and one added order (re-read under the lock, merged, both files rewritten).
//   build/bin/orders_bench [N ...]   (default 3000 and 100000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/orders/OrderFiles.h"

using namespace lx;

// Writes the two order files directly as CP932 text, then loads them through the order store,
// edits the book in memory and saves it. Each size runs on roots of its own, so no orders carry
// over from the size before. The return code of the save is printed with the times and does not
// stop the run.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.append(QString::fromLatin1(argv[i]).toInt());
  if (sizes.isEmpty()) sizes = {3000, 100000};
  for (int n : sizes) {
    platform::TestRoots roots;
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    QDir().mkpath(roots.data() + "/LXBASEDAT/Hat");
    QByteArray data, dates;
    for (int i = 1; i <= n; ++i) {
      // The list starts with kOrderColumns empty strings, so columns not set below still take
      // their place in the line.
      QStringList cells(store::kOrderColumns);
      cells[store::kOrderNumber] = QString::number(i);
      cells[store::kOrderStatus] = store::kOrderOrdered;
      cells[store::kOrderBookshop] = QStringLiteral("001:青空書店");
      // The order number is padded to five digits: order 42 gets 9784000000042.
      cells[store::kOrderIsbn] = QStringLiteral("97840000%1").arg(i, 5, 10, QLatin1Char('0'));
      cells[store::kOrderTitle] = QStringLiteral("はらぺこあおむしの本・第%1巻").arg(i);
      cells[store::kOrderAuthor] = QStringLiteral("山田太郎");
      cells[store::kOrderPublisher] = QStringLiteral("青空社");
      cells[store::kOrderDate] = QStringLiteral("2026/12/01");
      data += platform::ToCp932(store::OrderDataLine(cells)) + "\r\n";
      // Orders 10, 20, 30 and so on get a receipt line, 300 of them for 3000 orders.
      if (i % 10 == 0)
        dates += platform::ToCp932(store::OrderReceiptLine({QString::number(i), QStringLiteral("2026/12/01"),
                                                            QStringLiteral("2026/12/20"), store::kOrderAccepted,
                                                            QStringLiteral("1:青空書店"), QStringLiteral("1:図書費"),
                                                            QStringLiteral("1:一般書")})) + "\r\n";
    }
    QFile f(roots.data() + "/LXBASEDAT/Hat/hatdata.txt");
    f.open(QIODevice::WriteOnly);
    f.write(data);
    f.close();
    QFile d(roots.data() + "/LXBASEDAT/Hat/hatdate.txt");
    d.open(QIODevice::WriteOnly);
    d.write(dates);
    d.close();
    frame::Session s;
    s.lockMode = 3;
    s.lockWait = 5;
    s.terminalNumber = 1;
    QElapsedTimer t;
    t.start();
    store::OrderBook book;
    store::LoadOrderBook(book);
    // restart returns the load time and begins the save's measurement, which therefore includes
    // the small edits below.
    const qint64 load = t.restart();
    // Changes a row in the middle of the book, index 1500 for 3000 orders. At least one order must
    // have been loaded.
    book.rows[n / 2].cells[store::kOrderTitle] = QStringLiteral("新しい題");
    store::OrderRow row = store::NewOrderRow(book);
    // Numbers 1 to n are taken by the generated orders, so n + 1 is free.
    row.cells[store::kOrderNumber] = QString::number(n + 1);
    book.rows.append(row);
    const int rc = store::SaveOrderData(s, book, {});
    const qint64 save = t.elapsed();
    std::printf("%7d orders (%lld KB): load %lld ms, save and reload %lld ms (rc %d, %lld rows)\n", n,
                static_cast<long long>(data.size() / 1024), static_cast<long long>(load),
                static_cast<long long>(save), rc, static_cast<long long>(book.rows.size()));
  }
  return 0;
}
