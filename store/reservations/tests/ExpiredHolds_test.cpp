// Expired holds released in each mode, and the report of both hold lists, on hand-built lending records.
#include "store/reservations/ExpiredHolds.h"
#include "frame/HaitaLock.h"
#include "store/reservations/ReservationFiles.h"
#include "store/reservations/tests/ReservationFixture.h"

namespace lx::store::reservations {
namespace {

using testing::CounterTest;

class ExpiredHoldsTest : public CounterTest {
 protected:
  void SetUp() override {
    CounterTest::SetUp();
    QByteArray kasi(1001 * 32, '\0');
    PutRecord(kasi, 5, 0, 2, 1001160025, 20240401, 20240405);  // item 100, two more reservations waiting
    PutRecord(kasi, 6, 0, 2, 2001000003, 20240328, 20240401);  // copy 2 of group 3, no reservation left
    PutRecord(kasi, 7, 0, 2, 3001000001, 20240328, 20240402);  // item 102 (number from the place slot)
    PutRecord(kasi, 8, 1, 0, 1001160030, 20240406, 20240420);  // collected by its holder since the scan
    Write("LXBASEDAT/KASIDASI/KASI_0", kasi);
    QByteArray holding(1000 * 1024, '\0');
    Write("LXBASEDAT/ZLDATA/LSYOSI0", holding);
    WriteHolding(0, 5, QStringLiteral(",$v100,$T本Ａ,$$"));
    holding = Bytes("LXBASEDAT/ZLDATA/LSYOSI0");
    const auto put = [&holding](int index, const QString& text) {
      const QByteArray u = platform::ToUtf16Le(QStringLiteral("0000/%1").arg(index, 4, 10, QLatin1Char('0')) + text +
                                               QStringLiteral("\r\n"));
      holding.replace(index * 1024, u.size(), u);
    };
    put(6, QStringLiteral(",$v101,$T本Ｂ,$R3,$r2,$$"));
    put(7, QStringLiteral(",$T本Ｃ,$$"));
    put(8, QStringLiteral(",$v103,$T本Ｄ,$$"));
    Write("LXBASEDAT/ZLDATA/LSYOSI0", holding);
    QByteArray sentory(4000, '\0');
    sentory[7 * 4] = 102;
    Write("LXBASEDAT/SENTORY/Sentory0", sentory);
    WriteText("LXBASEDAT/YOYAKU/Y000100.txt", "0,0\r\n1,2\r\n2,0\r\n3,0\r\n4,100\r\n9,2001000009,x・y\r\n9,2001000010,x・z\r\n");
    WriteText("LXBASEDAT/hukuhon/HUKU3.txt", "a,3\r\nc,0\r\nd,y\r\ne,h\r\n1,99,0,0,1,0,0\r\n2,101,0,0,6,0,h\r\n");
  }
  QByteArray Record(int index) const { return Bytes("LXBASEDAT/KASIDASI/KASI_0").mid(index * 32, 32); }
  static QList<HoldEntry> Entries(const QStringList& texts) {
    QList<HoldEntry> list;
    for (const QString& t : texts) list << HoldEntry{t, true};
    return list;
  }
};

TEST_F(ExpiredHoldsTest, CheckedExpiredHoldsAreReleased) {
  QList<HoldEntry> expired = Entries({"0,5,1001160025,20240405", "0,6,2001000003,20240401", "0,7,3001000001,20240402",
                                      "0,8,1001160099,20240404", "0,9,1001160025", "0,1000,1001160025,20240401"});
  expired[2].checked = false;
  QString message;
  EXPECT_EQ(ReleaseExpiredHikiate(ctx, expired, &message), 2);
  EXPECT_EQ(message, "2 件の｢期限切れ予約引当｣を解除しました。");

  // Reservations still waiting: reserved; none: free. The holder and the dates are cleared.
  QByteArray expected(32, '\0');
  expected[1] = 1;
  expected[3] = 1;  // the user kind is not a field the release clears
  EXPECT_EQ(Record(5), expected);
  expected[1] = 0;
  expected[3] = 2;
  EXPECT_EQ(Record(6), expected);
  EXPECT_EQ(Text("LXBASEDAT/hukuhon/HUKU3.txt"), "a,3\r\nc,0\r\nd,0\r\ne,0\r\n1,99,0,0,1,0,0\r\n2,101,0,0,6,0,0\r\n");
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000100.txt").count("\r\n9,"), 2);  // the reservation file is not changed

  // The unchecked entry and the malformed ones stay; the collected item leaves the list untouched.
  EXPECT_EQ(Record(7).at(1), 2);
  QByteArray untouched(1001 * 32, '\0');
  PutRecord(untouched, 8, 1, 0, 1001160030, 20240406, 20240420);
  EXPECT_EQ(Record(8), untouched.mid(8 * 32, 32));
  ASSERT_EQ(expired.size(), 3);
  EXPECT_EQ(expired[0].text, "0,7,3001000001,20240402");
  EXPECT_EQ(expired[1].text, "0,9,1001160025");
  EXPECT_EQ(expired[2].text, "0,1000,1001160025,20240401");
  EXPECT_EQ(opLogged, (QStringList{"0|201130|予約引当解除|101/2001000003", "0|201130|予約引当解除|100/1001160025"}));

  // Nothing checked: the count 0 is still reported.
  for (HoldEntry& e : expired) e.checked = false;
  EXPECT_EQ(ReleaseExpiredHikiate(ctx, expired, &message), 0);
  EXPECT_EQ(message, "0 件の｢期限切れ予約引当｣を解除しました。");
}

TEST_F(ExpiredHoldsTest, AHoldWhoseLockIsTakenStaysListed) {
  session.lockMode = 3;
  // The lending file of the hold (place file 0) is locked by terminal 5.
  Write("LXBASEGYO/HAITA/counter0_H.txt", "5\r\n");
  QList<HoldEntry> expired = Entries({"0,5,1001160025,20240405"});
  EXPECT_EQ(ReleaseExpiredHikiate(ctx, expired), 0);
  EXPECT_EQ(expired.size(), 1);
  EXPECT_EQ(Record(5).at(1), 2);
}

// The release waits for the list's lock and stands still past the take-over age meanwhile, while terminal 7
// takes the lending file's lock over; then it gets the list's lock at once. The hold is not released: the
// lending file's lock is confirmed before the record is written.
TEST_F(ExpiredHoldsTest, AReleaseThatStoodStillWritesNoRecordUnderALockTakenOver) {
  session.lockMode = 3;
  session.lockWait = 3;
  const QByteArray other = "7\r\npc07\r\n4711\r\n2024/04/08 10:00:00\r\n";
  const QString list = Path("LXBASEGYO/HAITA/" + YoyakuLockName(kYoyakuItemKind, 100) + "_H.txt");
  Write("LXBASEGYO/HAITA/" + YoyakuLockName(kYoyakuItemKind, 100) + "_H.txt", "7\r\n");
  session.lockWaitIndicator = [&](bool on) {
    if (!on || !QFile::exists(list)) return;
    platform::Sleep((frame::kShortLockSeconds + 2) * 1000);  // stood still: no refresh ran
    Write("LXBASEGYO/HAITA/counter0_H.txt", other);
    QFile::remove(list);
  };
  platform::SetTestClock(platform::Now());
  const QByteArray before = Record(5);
  QList<HoldEntry> expired = Entries({"0,5,1001160025,20240405"});
  EXPECT_EQ(ReleaseExpiredHikiate(ctx, expired), 0);
  EXPECT_EQ(expired.size(), 1);
  EXPECT_EQ(Record(5), before);
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/counter0_H.txt"), other);
}

TEST_F(ExpiredHoldsTest, ReleasedInEachMode) {
  const QStringList today{"0,9,1001160025,20240408"};
  // Mode 0: nothing at start or on closing; the button releases.
  QList<HoldEntry> expired = Entries({"0,5,1001160025,20240405"});
  ExpiredHoldPanel panel;
  EXPECT_EQ(StartExpiredHolds(ctx, 0, today, expired, &panel), 0);
  EXPECT_TRUE(panel.showReleaseButton);
  EXPECT_EQ(CloseExpiredHoldPanel(ctx, 0, expired), -1);
  EXPECT_EQ(Record(5).at(1), 2);
  EXPECT_EQ(ReleaseExpiredHikiate(ctx, expired), 1);
  EXPECT_EQ(Record(5).at(1), 1);

  // Mode 1: closing the panel releases the entries left ticked.
  expired = Entries({"0,6,2001000003,20240401", "0,7,3001000001,20240402"});
  expired[1].checked = false;
  EXPECT_EQ(StartExpiredHolds(ctx, 1, today, expired, &panel), 0);
  EXPECT_TRUE(panel.showPanel && panel.showNotice);
  EXPECT_EQ(CloseExpiredHoldPanel(ctx, 1, expired), 1);
  EXPECT_EQ(Record(6).at(1), 0);
  EXPECT_EQ(Record(7).at(1), 2);

  // Mode 2: released at start, no panel.
  expired[0].checked = true;
  QString message;
  EXPECT_EQ(StartExpiredHolds(ctx, 2, today, expired, &panel, &message), 1);
  EXPECT_FALSE(panel.showPanel);
  EXPECT_EQ(message, "1 件の｢期限切れ予約引当｣を解除しました。");
  EXPECT_EQ(Record(7).at(1), 0);
  EXPECT_TRUE(expired.isEmpty());
  EXPECT_EQ(CloseExpiredHoldPanel(ctx, 2, expired), -1);
}

TEST_F(ExpiredHoldsTest, WhatEachModeDoes) {
  const ExpiredHoldPanel keep = ExpiredHoldPanelFor(0, 1, 0);
  EXPECT_TRUE(keep.showPanel && keep.showReleaseButton && !keep.showNotice && !keep.releaseNow && !keep.releaseOnClose);
  const ExpiredHoldPanel confirm = ExpiredHoldPanelFor(1, 0, 2);
  EXPECT_TRUE(confirm.showPanel && confirm.showNotice && confirm.releaseOnClose && !confirm.releaseNow);
  EXPECT_FALSE(ExpiredHoldPanelFor(1, 0, 0).showPanel);
  const ExpiredHoldPanel silent = ExpiredHoldPanelFor(2, 3, 1);
  EXPECT_TRUE(!silent.showPanel && silent.releaseNow);
  EXPECT_FALSE(ExpiredHoldPanelFor(2, 3, 0).releaseNow);
}

TEST_F(ExpiredHoldsTest, TheReportOfBothLists) {
  WriteText("LXBASEGYO/KASIDASI/S16/1001160025",
            "0,1\r\n1,1001160025\r\n2,0\r\n3,1\r\n4,2\r\n5,3\r\n6,15\r\n7,山田　太郎\r\n");
  WriteText("LXBASEGYO/KASIDASI/T00/2001000003", "0,1\r\n1,2001000003\r\n2,0\r\n3,2\r\n4,3\r\n7,佐藤　花子\r\n");
  const QString report = Local("report.csv");
  WritePath(report, "old");
  QList<HoldEntry> expired = Entries({"0,6,2001000003,20240305", "0,7,4001000001,20240402", "0,7,,20240402", "bad"});
  expired[0].checked = false;  // reported all the same
  ASSERT_EQ(ReportExpiringHikiate(ctx, report, {"0,5,1001160025,20240408"}, expired), 0);
  EXPECT_EQ(ReadPath(report), platform::ToCp932(QStringLiteral(
                                  "2024/4/8\r\n＜本日が期限の引当＞\r\n100,本Ａ,1001160025,2年3組15席･山田　太郎,2024年04月08日\r\n"
                                  "＜期限切れの引当＞\r\n101,本Ｂ,2001000003,職員：佐藤　花子,2024年03月05日\r\n"
                                  "102,本Ｃ,利用者不明,2024年04月02日\r\n102,本Ｃ,利用者不明,2024年04月02日\r\n")));

  EXPECT_EQ(ReportExpiringHikiate(ctx, report, {}, {}), -1);
  EXPECT_FALSE(QFileInfo::exists(report));
}

}  // namespace
}  // namespace lx::store::reservations
