// The order files' writers on a PC that stood still past the take-over age while another PC took the lock
// "hatdata" over: a receipt appended right after the lock was taken, the order book's save and the order
// import stalled between their new copy and the rename. None writes under the lost lock; each reports it.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

#include "frame/tests/LockLostOnceTaken.h"
#include "frame/tests/RewriteOnTwoPcs.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/orders/OrderAppend.h"
#include "store/orders/OrderFiles.h"

namespace lx::store {
namespace {

QString OrderLine(const QString& number, const QString& title) {
  QStringList cells(kOrderColumns);
  cells[kOrderNumber] = number;
  cells[kOrderStatus] = kOrderOrdered;
  cells[kOrderTitle] = title;
  cells[kOrderDate] = QStringLiteral("2017/03/01");
  return OrderDataLine(cells);
}

class OrderReceiptLockLost : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTestClock(QDateTime(QDate(2017, 3, 5), QTime(10, 0))); }
  void TearDown() override { platform::ClearTestClock(); }
  platform::TestRoots roots;
};

TEST_F(OrderReceiptLockLost, AReceiptThatStoodStillPastTheTakeOverAgeAppendsNothing) {
  frame::Session s;
  s.terminalNumber = 1;
  s.lockWait = 5;
  s.lockMode = 3;
  const QString dates = platform::MapPath(kOrderDatePath);
  const QByteArray before = platform::ToCp932(QStringLiteral("1,2017/03/01,\r\n"));
  frame::test::WriteRaw(dates, before);
  const frame::test::LockLostOnceTaken lost(s, kOrderLockName);
  const int rc = AppendOrderReceipt(s, {QStringLiteral("1"), QStringLiteral("2017/03/01"), QStringLiteral("2017/03/05"),
                                       kOrderAccepted, QStringLiteral("1:本屋"), QString(), QString()});
  EXPECT_LT(rc, 0) << "the failed append is reported";
  ASSERT_TRUE(lost.happened());
  EXPECT_EQ(frame::test::ReadRaw(dates), before) << "nothing appended";
  EXPECT_EQ(lost.lockFile(), lost.otherLines()) << "the other PC's lock kept";
}

struct Rewrite {
  const char* name;
  std::function<int(frame::Session&, int pc)> write;
};

// Each PC adds an order of its own to the one in the file.
const QList<Rewrite>& Rewrites() {
  static const QList<Rewrite> list{
      {"OrderBookSave",
       [](frame::Session& s, int pc) {
         OrderBook book;
         if (LoadOrderBook(book) < 0) return -100;
         OrderRow row = NewOrderRow(book);
         row.cells = OrderCells(OrderLine(QString::number(1 + pc), pc == 1 ? QStringLiteral("ことり") : QStringLiteral("はな")));
         book.rows.append(row);
         return SaveOrderData(s, book, {});
       }},
      {"OrderImport",
       [](frame::Session& s, int pc) {
         const QString number = QString::number(1 + pc);
         return AppendOrderLines(s, {OrderLine(number, pc == 1 ? QStringLiteral("ことり") : QStringLiteral("はな"))},
                                 {number + QStringLiteral(",2017/03/01,")});
       }},
  };
  return list;
}

class OrdersOnTwoPcs : public ::testing::TestWithParam<int> {};

TEST_P(OrdersOnTwoPcs, AWriterStalledPastTheTakeOverAgeKeepsTheOtherPcsOrder) {
  const QByteArray initial = platform::ToCp932(OrderLine(QStringLiteral("1"), QStringLiteral("そら")) + QStringLiteral("\r\n"));
  frame::test::ExpectStalledRewriteKeepsTheOtherPcsChange(kOrderDataPath, initial, Rewrites()[GetParam()].write);
}

INSTANTIATE_TEST_SUITE_P(Writers, OrdersOnTwoPcs, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return Rewrites()[p.param].name; });

// An order import stalled between its order lines and their dates, past the take-over age, while the other PC
// imports an order of its own: the dates are never written under the lost lock, and the order lines it wrote
// are taken out again under the lock taken again, the other PC's order and dates kept.
TEST(OrderImportOnTwoPcs, AnImportStalledBeforeItsDatesTakesItsOrderLinesBack) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString back = share.back() + platform::MapPath(kOrderDataPath).mid(platform::DataRoot().size());
  const QString folder = QFileInfo(back).path();
  QDir().mkpath(folder);
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  const QString first = OrderLine(QStringLiteral("1"), QStringLiteral("そら"));
  frame::test::WriteRaw(back, platform::ToCp932(first + QStringLiteral("\r\n")));
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 1;
  const auto import = [&](int pc) {
    const QString number = QString::number(1 + pc);
    return AppendOrderLines(s, {OrderLine(number, pc == 1 ? QStringLiteral("ことり") : QStringLiteral("はな"))},
                            {number + QStringLiteral(",2017/03/01,")});
  };
  int pc2 = 0;
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      folder, [&] { return import(1); },
      [&] {
        s.terminalNumber = 2;
        pc2 = import(2);
      },
      QStringLiteral("hatdate.txt"));
  ASSERT_NE(pc1, platform::TwoPcShare::kNotStalled) << "PC 1 never wrote its dates";
  EXPECT_EQ(pc2, 0);
  EXPECT_LT(pc1, 0) << "PC 1 reports its failed import";
  EXPECT_EQ(frame::test::ReadRaw(back),
            platform::ToCp932(first + QStringLiteral("\r\n") + OrderLine(QStringLiteral("3"), QStringLiteral("はな")) +
                              QStringLiteral("\r\n")));
  EXPECT_EQ(frame::test::ReadRaw(folder + QStringLiteral("/hatdate.txt")), QByteArray("3,2017/03/01,\r\n"));
}

}  // namespace
}  // namespace lx::store
