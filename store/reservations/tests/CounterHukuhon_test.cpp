// Duplicate copies at the counter: group files scanned, described and rewritten after lends and returns.
#include "platform/TestNeeds.h"
#include "store/reservations/CounterHukuhon.h"

#include "platform/TwoPcShare.h"
#include "store/reservations/tests/ReservationFixture.h"

namespace lx::store::reservations {
namespace {

using testing::CounterTest;

class CounterHukuhonTest : public CounterTest {
 protected:
  // Group 3: copy 1 (1234) lent, copy 2 (1250) on the shelf.
  void WriteGroup(const QString& d = QStringLiteral("d,0")) {
    WriteText("LXBASEDAT/hukuhon/HUKU3.txt", "a,3\r\nb,0\r\nc,k\r\n" + d + "\r\ne,0\r\n1,1234,0,5,1,k,0\r\n2,1250,0,6,1,0,0\r\n");
  }
  QString Group() const { return Text("LXBASEDAT/hukuhon/HUKU3.txt"); }
};

TEST_F(CounterHukuhonTest, OneCopyOnTheShelfAndOneOut) {
  WriteGroup();
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, kHukuQueryFree, 0), 1);
  EXPECT_EQ(ctx.Lhukuhon, "この資料には未貸出の複本があります。/1250");
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, kHukuQueryLent, 0), 1);
  EXPECT_TRUE(ctx.Lhukuhon.isEmpty());  // only query 3 shows the message
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, kHukuQueryReserved, 0), 0);
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, kHukuQueryHeld, 0), 0);
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, 0, 0), 2);
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, 0, 1), 0);
  EXPECT_EQ(ctx.LBhuku.size(), 7);
  EXPECT_EQ(CheckFreeHukuhon(ctx, 4, 1, kHukuQueryFree, 0), -1);
  WriteText("LXBASEDAT/hukuhon/HUKU5.txt", "a,5\r\nc,0\r\n");
  EXPECT_EQ(CheckFreeHukuhon(ctx, 5, 1, kHukuQueryFree, 0), -2);

  // Both copies out: no message.
  WriteText("LXBASEDAT/hukuhon/HUKU3.txt", "c,k\r\n1,1234,0,5,1,k,0\r\n2,1250,0,6,1,k,0\r\n");
  EXPECT_EQ(CheckFreeHukuhon(ctx, 3, 1, kHukuQueryFree, 0), 0);
  EXPECT_TRUE(ctx.Lhukuhon.isEmpty());
}

TEST_F(CounterHukuhonTest, LendsAndReturnsRewriteTheGroup) {
  WriteGroup();
  // Copy 2 lent: its loan state and the c line.
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 1, -1, 0, 3, 2), 0);
  EXPECT_EQ(Group(), "a,3\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,1234,0,5,1,k,0\r\n2,1250,0,6,1,k,0\r\n");
  // Both returned: nothing lent any more.
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 0, -1, 0, 3, 1), 0);
  EXPECT_TRUE(Group().contains("c,k"));
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 0, -1, -1, 3, 2), 0);
  EXPECT_EQ(Group(), "a,3\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1234,0,5,1,0,0\r\n2,1250,0,6,1,0,0\r\n");

  // A hold on copy 1; the group's reservation file decides the d line, whatever the argument asks.
  WriteText("LXBASEDAT/YOYAKU/H000003.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,3\r\n9,1001160025,2年3組15席・山田　太郎\r\n");
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 0, 0, 1, 3, 1), 1);
  EXPECT_EQ(Group(), "a,3\r\nb,0\r\nc,0\r\nd,y\r\ne,h\r\n1,1234,0,5,1,0,h\r\n2,1250,0,6,1,0,0\r\n");
  EXPECT_EQ(ctx.yoyaku.Lyoyakufnm2, "\\LXBASEDAT\\YOYAKU\\H000003.txt");  // the group's file is now the context

  // Copy number 0 clears every copy.
  WriteText("LXBASEDAT/hukuhon/HUKU3.txt", "c,k\r\nd,0\r\ne,h\r\n1,1234,0,5,1,k,h\r\n2,1250,0,6,1,k,0,extra\r\n");
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 0, -1, 0, 3, 0), 1);
  EXPECT_EQ(Group(), "c,0\r\nd,y\r\ne,0\r\n1,1234,0,5,1,0,0\r\n2,1250,0,6,1,0,0,extra\r\n");

  EXPECT_EQ(UpdateHukuhonGroup(ctx, 1, -1, 0, 9, 1), -1);
  Write("LXBASEDAT/hukuhon/HUKU8.txt", "");
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 1, -1, 0, 8, 1), -2);
  EXPECT_EQ(Bytes("LXBASEDAT/hukuhon/HUKU8.txt"), "");
}

TEST_F(CounterHukuhonTest, TheFileKeepsItsEncodingAndWaitsForTheGroupLock) {
  const QByteArray bom("\xEF\xBB\xBF");
  Write("LXBASEDAT/hukuhon/HUKU3.txt", bom + QStringLiteral("a,3,複本\r\nc,0\r\n1,1234,0,5,1,0,0\r\n").toUtf8());
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 1, -1, 0, 3, 1), 0);
  EXPECT_EQ(Bytes("LXBASEDAT/hukuhon/HUKU3.txt"), bom + QStringLiteral("a,3,複本\r\nc,k\r\n1,1234,0,5,1,k,0\r\n").toUtf8());

  // Another terminal holds the group files' lock: nothing is written (a departure, listed in
  // docs/ARCHITECTURE.md: ruling "Lost updates").
  Write("LXBASEGYO/HAITA/huku_H.txt", "7\r\n");
  const QByteArray before = Bytes("LXBASEDAT/hukuhon/HUKU3.txt");
  EXPECT_EQ(UpdateHukuhonGroup(ctx, 0, -1, 0, 3, 1), -999);
  EXPECT_EQ(Bytes("LXBASEDAT/hukuhon/HUKU3.txt"), before);
}

TEST_F(CounterHukuhonTest, StatusTextOfAGroup) {
  WriteGroup(QStringLiteral("d,y"));
  ctx.yoyaku.CLByoyakudataTag = 1;
  int copy = -1;
  EXPECT_EQ(DescribeHukuhonStatus(ctx, 3, 1250, &copy), "2冊の複本// 1234(貸)/1250/ //予約有(1件)");
  EXPECT_EQ(copy, 2);
  ctx.yoyaku.holdShown = true;
  EXPECT_EQ(DescribeHukuhonStatus(ctx, 3, 9999, &copy), "2冊の複本// 1234(貸)/1250/ //予約有(1件) //引当有");
  EXPECT_EQ(copy, 0);
  EXPECT_EQ(DescribeHukuhonStatus(ctx, 4, 1250, &copy), "");
}

// A lock is a lease: PC 1 lends copy 2 of a group and its share stalls after it wrote its new copy of the group
// file, for longer than the take-over age; PC 2 takes the group files' lock over and returns copy 1. PC 1,
// going on, renames nothing over PC 2's return: it takes the lock again and marks copy 2 lent in the group
// file as it is then.
TEST(CounterHukuhonOnTwoPcs, AnUpdateStalledPastTheTakeOverAgeKeepsTheOtherPcsChange) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString folder = share.back() + QStringLiteral("/LXBASEDAT/hukuhon");
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  QDir().mkpath(folder);
  const QString group = folder + QStringLiteral("/HUKU3.txt");
  QFile f(group);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("a,3\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,1234,0,5,1,k,0\r\n2,1250,0,6,1,0,0\r\n");
  f.close();
  frame::Session s;
  s.lockMode = 1;
  s.lockWait = 30;
  lending::LendingContext lending(s);
  CounterContext ctx(lending);
  s.terminalNumber = 1;
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      folder, [&] { return UpdateHukuhonGroup(ctx, 1, -1, 0, 3, 2) == 0 ? 0 : 1; },
      [&] {
        s.terminalNumber = 2;
        EXPECT_EQ(UpdateHukuhonGroup(ctx, 0, -1, 0, 3, 1), 0);
      });
  EXPECT_EQ(pc1, 0);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("a,3\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,1234,0,5,1,0,0\r\n2,1250,0,6,1,k,0\r\n"));
}

}  // namespace
}  // namespace lx::store::reservations
