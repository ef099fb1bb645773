/*
 * Checks loading and saving the order book and appending receipts against files in the test roots,
 * written in code page 932. A typical test writes the data and date files itself, loads a book,
 * edits its rows and saves, then compares both the rows in memory and the text on disk. The later
 * tests let others write between load and save, first through a second session in this process,
 * then from separate processes working at once.
 */
#include "platform/TestNeeds.h"
#include "store/orders/OrderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/CodePage.h"
#include "platform/TestRoots.h"

namespace {

using namespace lx::store;

class OrderFilesTest : public ::testing::Test {
 protected:
  // The HAITA folder is made up front because the lock files stand there. The data folder is left
  // to Write, so a test can begin with neither order file present.
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockWait = 1;
    session.lockMode = 3;
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  }
  QString DataFile() const { return roots.data() + QStringLiteral("/LXBASEDAT/Hat/hatdata.txt"); }
  QString DateFile() const { return roots.data() + QStringLiteral("/LXBASEDAT/Hat/hatdate.txt"); }
  // Replaces the whole file, since WriteOnly truncates. It returns void because ASSERT_TRUE needs
  // that; a failed open ends only this helper, not the calling test.
  static void Write(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lx::platform::ToCp932(text));
  }
  // A file that cannot be opened reads as an empty string, just like an empty file; where the
  // difference matters a test asks QFile::exists.
  static QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? lx::platform::FromCp932(f.readAll()) : QString();
  }
  static QString Line(const QString& number, const QString& status, const QString& title = QStringLiteral("題")) {
    QStringList cells(kOrderColumns);
    cells[kOrderNumber] = number;
    cells[kOrderStatus] = status;
    cells[kOrderTitle] = title;
    return OrderDataLine(cells);
  }
  static QStringList Numbers(const OrderBook& book) {
    QStringList out;
    for (const auto& r : book.rows) out.append(r.cells[kOrderNumber]);
    return out;
  }
  // Gives the first row whose number is exactly this text, or null. The pointer goes into
  // book.rows, so it must not be used after the rows change or the book is saved again.
  static const OrderRow* Find(const OrderBook& book, const QString& number) {
    for (const auto& r : book.rows)
      if (r.cells[kOrderNumber] == number) return &r;
    return nullptr;
  }
  lx::platform::TestRoots roots;
  lx::frame::Session session;
};

// The result is the number on the last line that has one, not the highest: 0005, 0001, 0002 gives
// 2. In the third case the blank line makes no row but the line without a number does, so four
// lines give three rows.
TEST_F(OrderFilesTest, LoadNumbersOnFromTheLastNumberedLineAndKeepsEveryLine) {
  struct Case {
    QString lines;
    int next;
    int rows;
  } cases[] = {
      {QStringLiteral("0001,,\r\n0002,,\r\n0005,,\r\n"), 5, 3},
      {QStringLiteral("0005,,\r\n0001,,\r\n0002,,\r\n"), 2, 3},
      {QStringLiteral("0007,,\r\n,1:発注済み,\r\n\r\n0003,,\r\n"), 3, 3},  // a line without number, a blank line
  };
  for (const Case& c : cases) {
    Write(DataFile(), c.lines);
    OrderBook book;
    EXPECT_EQ(LoadOrderBook(book), c.next) << c.lines.toStdString();
    EXPECT_EQ(book.rows.size(), c.rows);
    EXPECT_EQ(book.rows[0].cells[kOrderStatus], kOrderNotOrdered);  // an empty status reads as not ordered
  }
  QFile::remove(DataFile());
  OrderBook book;
  EXPECT_EQ(LoadOrderBook(book), 0);
  EXPECT_TRUE(book.rows.isEmpty());
}

// A number can have several date lines, and the last one counts. Here 0003 goes from a bare order
// line to a seven-field receipt, which must reach rows 0 and 2.
TEST_F(OrderFilesTest, TheNewestDateLineOfANumberWins) {
  Write(DataFile(), Line(QStringLiteral("0003"), kOrderOrdered) + QStringLiteral("\r\n") +
                        Line(QStringLiteral("0004"), kOrderOrdered) + QStringLiteral("\r\n") +
                        Line(QStringLiteral("0003"), kOrderOrdered) + QStringLiteral("\r\n"));
  Write(DateFile(), QStringLiteral("0003,2016/08/01,\r\n0004,2016/08/02,,x\r\n0004,1\r\n"
                                   "0003,2016/08/01,2016/09/10,2:受入済み,12:B書店,3:図書費,1:一般書\r\n"));
  OrderBook book;
  LoadOrderBook(book);
  for (int r : {0, 2}) {  // every row of the number receives the line
    const QStringList& c = book.rows[r].cells;
    EXPECT_EQ(c[kOrderStatus], kOrderAccepted);
    EXPECT_EQ(c[kOrderDate], QStringLiteral("2016/08/01"));
    EXPECT_EQ(c[kOrderAcceptDate], QStringLiteral("2016/09/10"));
    EXPECT_EQ(c[kOrderBookshop], QStringLiteral("12:B書店"));
    EXPECT_EQ(c[kOrderExpenseItem], QStringLiteral("3:図書費"));
    EXPECT_EQ(c[kOrderMaterialKind], QStringLiteral("1:一般書"));
  }
  // The newest line of 0004 has only two fields: ignored, and it hides the earlier one.
  EXPECT_EQ(book.rows[1].cells[kOrderDate], QString());
  EXPECT_EQ(book.rows[1].cells[kOrderStatus], kOrderOrdered);
}

// The first option drops deleted orders, the second accepted ones: of ordered 0001, deleted 0002
// and accepted 0003, {true, false} keeps 0001 and 0003.
TEST_F(OrderFilesTest, SaveWritesBothFilesInTheirFormsAndHonoursTheRemovalOptions) {
  struct Case {
    OrderSaveOptions options;
    QStringList kept;
  } cases[] = {
      {{false, false}, {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}},
      {{true, false}, {QStringLiteral("0001"), QStringLiteral("0003")}},
      {{false, true}, {QStringLiteral("0001"), QStringLiteral("0002")}},
  };
  for (const Case& c : cases) {
    // Both files go before each case, otherwise the load would bring in the rows saved by the case
    // before.
    QFile::remove(DataFile());
    QFile::remove(DateFile());
    OrderBook book;
    LoadOrderBook(book);
    const QString statuses[] = {kOrderOrdered, kOrderDeleted, kOrderAccepted};
    for (int i = 0; i < 3; ++i) {
      OrderRow row = NewOrderRow(book);
      row.cells[kOrderNumber] = QStringLiteral("000%1").arg(i + 1);
      row.cells[kOrderStatus] = statuses[i];
      // Saving turns the space and the comma into underscores; a comma left in would split the
      // cell and shift every field after it.
      row.cells[kOrderBookshop] = QStringLiteral("001:A 書店,本町");
      row.cells[kOrderIsbn] = QStringLiteral("978 4");
      row.cells[kOrderDate] = QStringLiteral("2026/12/01");
      book.rows.append(row);
    }
    ASSERT_EQ(SaveOrderData(session, book, c.options), 0);
    EXPECT_EQ(Numbers(book), c.kept);  // the book shows what the files now hold
    const QStringList data = Read(DataFile()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(data.size(), c.kept.size());
    EXPECT_EQ(data[0], QStringLiteral("0001,1:発注済み,001:A_書店_本町,978_4,,,,,,,,,,,2026/12/01,,,"));
    EXPECT_EQ(Read(DateFile()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)[0],
              QStringLiteral("0001,2026/12/01,"));
    EXPECT_EQ(book.rows[0].cells[kOrderBookshop], QStringLiteral("001:A_書店_本町"));
  }
}

// A save must merge this session's changes into the file as it stands now. Writing the loaded copy
// back would lose the lines and receipts that arrived after the load.
TEST_F(OrderFilesTest, SaveChangesOnlyItsOwnLines) {
  // A save that rebuilt this line from its cells would turn the spaces in the ISBN into
  // underscores, so finding it unchanged shows that it was copied as it stood.
  const QString damaged = QStringLiteral("0004,0:未発注,,978 4 X,題,,,,,,,,,,,,,extra,");
  Write(DataFile(), Line(QStringLiteral("0001"), kOrderOrdered) + QStringLiteral("\r\n") +
                        Line(QStringLiteral("0002"), kOrderOrdered) + QStringLiteral("\r\n") +
                        Line(QStringLiteral("0003"), kOrderOrdered) + QStringLiteral("\r\n") + damaged +
                        QStringLiteral("\r\n"));
  OrderBook book;
  LoadOrderBook(book);
  ASSERT_EQ(book.rows.size(), 4);
  // This session: retitles 0001, renumbers 0002 to 7, takes 0003 out, adds 0008.
  book.rows[0].cells[kOrderTitle] = QStringLiteral("新題");
  book.rows[1].cells[kOrderNumber] = QStringLiteral("7");
  RemoveOrderRow(book, 2);
  OrderRow added = NewOrderRow(book);
  added.cells[kOrderNumber] = QStringLiteral("0008");
  book.rows.append(added);
  // Meanwhile: another terminal adds 0009 and an import appends 0010; the registration receives 0001.
  {
    QFile f(DataFile());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(lx::platform::ToCp932(Line(QStringLiteral("0009"), kOrderNotOrdered) + QStringLiteral("\r\n") +
                                  Line(QStringLiteral("0010"), kOrderNotOrdered) + QStringLiteral("\r\n")));
  }
  lx::frame::Session other = session;
  other.terminalNumber = 2;
  ASSERT_EQ(AppendOrderReceipt(other, {QStringLiteral("0001"), QStringLiteral("2026/12/01"),
                                       QStringLiteral("2026/12/20"), kOrderAccepted, QStringLiteral("1:A書店"),
                                       QStringLiteral("1:図書費"), QStringLiteral("1:一般書")}),
            0);
  // The receipt still says 0002, while the book in memory already calls that order 7. The save
  // must carry it over to the renumbered row, or the acceptance would be lost.
  ASSERT_EQ(AppendOrderReceipt(other, {QStringLiteral("0002"), QString(), QStringLiteral("2026/12/21"),
                                       kOrderAccepted, QStringLiteral("1:A書店"), QString(), QString()}),
            0);
  ASSERT_EQ(SaveOrderData(session, book, {}), 0);
  EXPECT_EQ(Find(book, QStringLiteral("7"))->cells[kOrderAcceptDate], QStringLiteral("2026/12/21"));  // renumbered
  // Rows of the loaded book come first in their old order, then the one added here, then the lines
  // that arrived meanwhile.
  EXPECT_EQ(Numbers(book), (QStringList{QStringLiteral("0001"), QStringLiteral("7"), QStringLiteral("0004"),
                                        QStringLiteral("0008"), QStringLiteral("0009"), QStringLiteral("0010")}));
  const OrderRow* first = Find(book, QStringLiteral("0001"));
  EXPECT_EQ(first->cells[kOrderTitle], QStringLiteral("新題"));    // this session's edit
  EXPECT_EQ(first->cells[kOrderStatus], kOrderAccepted);         // and the receipt that came meanwhile
  EXPECT_EQ(first->cells[kOrderAcceptDate], QStringLiteral("2026/12/20"));
  // The damaged line this session never touched goes back as it stood.
  EXPECT_TRUE(Read(DataFile()).contains(damaged + QStringLiteral("\r\n")));
  EXPECT_FALSE(Read(DateFile()).contains(kOrderAccepted));  // folded into the data file
}

// Both writers give -999 when the lock is held elsewhere. The row stays marked as changed, so the
// edit is still there for a later save.
TEST_F(OrderFilesTest, ARefusedLockWritesNothingAndKeepsTheEdits) {
  Write(DataFile(), Line(QStringLiteral("0001"), kOrderOrdered) + QStringLiteral("\r\n"));
  const QString before = Read(DataFile());
  OrderBook book;
  LoadOrderBook(book);
  book.rows[0].cells[kOrderTitle] = QStringLiteral("新題");
  session.lockWait = 0;
  // The lock file holds 7 while this session is terminal 1, so the lock counts as someone else's.
  Write(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/hatdata_H.txt"), QStringLiteral("7\r\n"));
  EXPECT_EQ(SaveOrderData(session, book, {}), -999);
  EXPECT_EQ(AppendOrderReceipt(session, {QStringLiteral("0001"), QString(), QString()}), -999);
  EXPECT_EQ(book.rows[0].cells[kOrderTitle], QStringLiteral("新題"));
  EXPECT_TRUE(book.rows[0].changed());
  EXPECT_EQ(Read(DataFile()), before);
  EXPECT_FALSE(QFile::exists(DateFile()));
}

// Terminal 1 adds 101 to 115 and terminal 2 adds 201 to 215, one order per load and save, while
// receipts are appended. A save based on a stale copy would wipe out another process's work.
TEST_F(OrderFilesTest, TwoSavingProcessesAndAReceiptAppenderLoseNothing) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_orders_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_orders_helper not built beside the tests");
  QString seed = Line(QStringLiteral("0001"), kOrderNotOrdered) + QStringLiteral("\r\n") +
                 Line(QStringLiteral("0002"), kOrderNotOrdered) + QStringLiteral("\r\n");
  // These are the orders the receipts accept. Numbers compare as text, so 0101 here and the 101
  // that terminal 1 adds stay two orders.
  for (int n = 101; n <= 115; ++n) seed += Line(QStringLiteral("0%1").arg(n), kOrderOrdered) + QStringLiteral("\r\n");
  Write(DataFile(), seed);
  // Each helper waits for this file before it works. It is written only after all three have
  // started, so that their work overlaps.
  const QString go = roots.local() + QStringLiteral("/go");
  const QStringList args[] = {{QStringLiteral("save"), QStringLiteral("1"), QStringLiteral("15"), go},
                              {QStringLiteral("save"), QStringLiteral("2"), QStringLiteral("15"), go},
                              {QStringLiteral("receipt"), QStringLiteral("101"), QStringLiteral("15"), go}};
  std::vector<std::unique_ptr<QProcess>> procs;
  for (const QStringList& a : args) {
    procs.push_back(std::make_unique<QProcess>());
    procs.back()->start(helper, a);
    ASSERT_TRUE(procs.back()->waitForStarted(5000));
  }
  Write(go, QStringLiteral("go"));
  for (auto& p : procs) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->readAllStandardOutput().trimmed(), QByteArray("0"));
  }
  OrderBook book;
  LoadOrderBook(book);
  // Two seeded orders, fifteen for the receipts and fifteen new ones from each saver make 47; more
  // would mean doubled rows, fewer lost ones.
  EXPECT_EQ(book.rows.size(), 2 + 15 + 30);
  for (int t = 1; t <= 2; ++t) {
    const OrderRow* own = Find(book, QStringLiteral("000%1").arg(t));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->cells[kOrderTitle], QStringLiteral("t15"));
    for (int i = 1; i <= 15; ++i)
      EXPECT_NE(Find(book, QStringLiteral("%1%2").arg(t).arg(i, 2, 10, QLatin1Char('0'))), nullptr) << t << " " << i;
  }
  // A receipt may by now be folded into the data file by a save or still stand in the date file;
  // the load must give the same row either way.
  for (int n = 101; n <= 115; ++n) {
    const OrderRow* r = Find(book, QStringLiteral("0%1").arg(n));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cells[kOrderStatus], kOrderAccepted) << n;
    EXPECT_EQ(r->cells[kOrderAcceptDate], QStringLiteral("2026/12/20")) << n;
  }
}

}  // namespace
