// The check of the lending counts against hand-built lending and reservation files.
#include "store/lending/LendingStart.h"
#include "store/lending/LoanCountCheck.h"
#include "store/lending/tests/LendingFixture.h"

namespace lx::store::lending {
namespace {

using testing::LendingTest;

class LoanCountCheckTest : public LendingTest {
 protected:
  // A record with the lent flag, the mark, the user ID and the due date set.
  static void Set(QByteArray& file, int i, int lent, int mark, qint64 user = 0, int due = 0) {
    file[i * 32] = static_cast<char>(lent);
    file[i * 32 + 1] = static_cast<char>(mark);
    Put64(file, i * 32 + 8, user);
    Put32(file, i * 32 + 20, due);
  }
  // The material numbers of record places: Sentory<file> with number `m` at slot `index`.
  void PutSentory(int file, const QList<QPair<int, int>>& places) {
    QByteArray b(4000, '\0');
    for (const auto& [index, m] : places) Put32(b, index * 4, m);
    Write(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(file), b);
  }
  void WriteSummary(int ckasi, int cyoyaku) {
    QByteArray b(2416, '\0');
    Put32(b, 0, 4000);
    Put16(b, 4, ckasi);
    Put16(b, 6, cyoyaku);
    Put16(b, 8, 321);
    Write("LXBASEGYO/KASIDASI/kasiinfo.2016", b);
  }
};

TEST_F(LoanCountCheckTest, RecountsAndCorrectsTheSummary) {
  // Today is 5 March 2017. KASI_0 of 1,001 records (the last one not counted), KASI_12 of 1,000 records.
  QByteArray f0(1001 * 32, '\0');
  Set(f0, 0, 1, 0);
  Set(f0, 1, 1, 1);
  Set(f0, 999, 1, 0);
  Set(f0, 1000, 1, 1);                         // beyond the 1,000 records: not counted
  Set(f0, 5, 0, 2, 1001160025, 20170305);      // a hold ending today
  QByteArray f12(1000 * 32, '\0');
  Set(f12, 7, 0, 2, 2001000003, 20170304);     // a hold that ended yesterday
  Set(f12, 8, 0, 2, 2001000004, 20170306);     // a hold still running
  Set(f12, 9, 0, 1);
  Write("LXBASEDAT/KASIDASI/KASI_0", f0);
  Write("LXBASEDAT/KASIDASI/kasi_12", f12);
  Write("LXBASEDAT/KASIDASI/KASI_3.new.99.1", QByteArray(32032, '\x01'));  // not a lending file
  Write("LXBASEDAT/KASIDASI/KASIENV.csv", "1,5\r\n");
  // The reserved items 1 and 2 and the held item 3 have their lists; the other two holds have no reserver left.
  PutSentory(0, {{1, 1}, {5, 3}});
  PutSentory(12, {{7, 7}, {8, 8}, {9, 2}});
  Write("LXBASEDAT/YOYAKU/Y000001.txt", "0,0\r\n");
  Write("LXBASEDAT/YOYAKU/y000002.TXT", "0,0\r\n");
  Write("LXBASEDAT/YOYAKU/Y000003.txt", "0,0\r\n");
  Write("LXBASEDAT/YOYAKU/Y000004.bak", "0,0\r\n");
  WriteSummary(10, 1);

  const LoanCountResult r = VerifyLoanCounts(ctx);
  EXPECT_EQ(r.filesRead, 2);
  EXPECT_EQ(r.itemsOut, 3);
  EXPECT_EQ(r.reserved, 2);
  EXPECT_EQ(r.held, 3);
  EXPECT_EQ(r.files, 3);
  EXPECT_EQ(r.groupFiles, 0);
  EXPECT_EQ(r.holdsEndingToday, QStringList{"0,5,1001160025,20170305"});
  EXPECT_EQ(r.expiredHolds, QStringList{"12,7,2001000003,20170304"});
  EXPECT_TRUE(r.itemsOutCorrected);
  EXPECT_TRUE(r.reservationsCorrected);
  EXPECT_EQ(r.writeResult, 0);
  EXPECT_FALSE(r.mismatch);

  // Only items out and reservations now change in the summary.
  QByteArray expected(2416, '\0');
  Put32(expected, 0, 4000);
  Put16(expected, 4, 3);
  Put16(expected, 6, 3);
  Put16(expected, 8, 321);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2016"), expected);
  EXPECT_EQ(ctx.itemsOutShown, 3);
  EXPECT_EQ(ctx.reservationsNowShown, 3);
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), f0);  // lending files are only read
  // The operation log keeps each figure as it was and as it is now.
  EXPECT_TRUE(logged.contains("1|201125|現在の貸出数を修正|10→3"));
  EXPECT_TRUE(logged.contains("1|201125|現在の予約数を修正|1→3"));

  // A second check finds nothing to correct, and logs no correction.
  logged.clear();
  const LoanCountResult again = VerifyLoanCounts(ctx);
  EXPECT_FALSE(again.itemsOutCorrected);
  EXPECT_FALSE(again.reservationsCorrected);
  EXPECT_TRUE(logged.filter("修正").isEmpty());
}

TEST_F(LoanCountCheckTest, WarnsWhenMarksAndReservationFilesDisagree) {
  // Three reservation files, one reserved and one held mark: 1, 1 and 2 all differ from 3.
  QByteArray f(1001 * 32, '\0');
  Set(f, 0, 0, 1);
  Set(f, 1, 0, 2, 1001160025, 20170310);
  Write("LXBASEDAT/KASIDASI/KASI_1", f);
  for (const char* name : {"Y000001.txt", "Y000002.txt", "Y000003.txt"}) Write(QStringLiteral("LXBASEDAT/YOYAKU/") + name, "0,0\r\n");
  const LoanCountResult r = VerifyLoanCounts(ctx);
  EXPECT_TRUE(r.mismatch);
  EXPECT_EQ(r.MismatchText(),
            "予約ファイル数と貸出記録データの予約数が一致しません！\n    予約ファイル数=3\n    予約データ数=1\n"
            "複本に予約がある場合、予約ファイル数と予約データ数が一致しない場合があります。");
  // The summary did not exist: the check writes the year's file.
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2016"), 6), 3);

  // With a group's reservation file the counts may differ: no warning.
  Write("LXBASEDAT/YOYAKU/H000001.txt", "0,0\r\n");
  const LoanCountResult g = VerifyLoanCounts(ctx);
  EXPECT_EQ(g.files, 4);
  EXPECT_EQ(g.groupFiles, 1);
  EXPECT_FALSE(g.mismatch);
}

TEST_F(LoanCountCheckTest, AHoldWithoutReserversLeftRaisesNoWarning) {
  // Two reserved items and two held ones: the hold of item 3 has a reserver waiting behind it and keeps its
  // list, the hold of item 4 took the last reserver, so its list was deleted. Three lists, as they should be.
  QByteArray f(1000 * 32, '\0');
  Set(f, 0, 1, 1, 1001160001, 20170310);
  Set(f, 1, 1, 1, 1001160002, 20170310);
  Set(f, 2, 0, 2, 1001160003, 20170310);
  Set(f, 3, 0, 2, 1001160004, 20170310);
  Write("LXBASEDAT/KASIDASI/KASI_0", f);
  PutSentory(0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
  for (const char* name : {"Y000001.txt", "Y000002.txt", "Y000003.txt"}) Write(QStringLiteral("LXBASEDAT/YOYAKU/") + name, "0,0\r\n");
  const LoanCountResult r = VerifyLoanCounts(ctx);
  EXPECT_EQ(r.reserved, 2);
  EXPECT_EQ(r.held, 2);
  EXPECT_EQ(r.files, 3);
  EXPECT_FALSE(r.mismatch);
  // A list that no reserved or held item has is a disagreement.
  Write("LXBASEDAT/YOYAKU/Y000009.txt", "0,0\r\n");
  EXPECT_TRUE(VerifyLoanCounts(ctx).mismatch);
  // So is a reserved item without its list.
  QFile::remove(Path("LXBASEDAT/YOYAKU/Y000009.txt"));
  QFile::remove(Path("LXBASEDAT/YOYAKU/Y000002.txt"));
  EXPECT_TRUE(VerifyLoanCounts(ctx).mismatch);
}

// Beyond the summary: a wrong items-out figure means a commit may have been cut off between a lending record
// and the counts, so the borrowers' own counts of items out, which the loan limit reads, are recounted too
// (a departure, listed in docs/ARCHITECTURE.md: a borrower left with a count too high is refused loans).
TEST_F(LoanCountCheckTest, ACorrectedItemsOutAlsoRepairsTheBorrowersCounts) {
  QByteArray f(1000 * 32, '\0');
  Set(f, 0, 1, 0, 1001160025);
  Write("LXBASEDAT/KASIDASI/KASI_0", f);
  QByteArray users(2001 * 512, '\0');
  Put16(users, 25 * 512 + 2, 3);  // three out by its own count, one by the records
  Put16(users, 26 * 512 + 2, 2);  // none out by the records
  Put16(users, 26 * 512, 7);      // its loans in all stay
  Write("LXBASEGYO/KASIDASI/S16/userkasi.lxi", users);
  WriteSummary(4, 0);
  const LoanCountResult r = VerifyLoanCounts(ctx);
  EXPECT_TRUE(r.itemsOutCorrected);
  EXPECT_EQ(r.summariesCorrected, 2);
  const QByteArray after = Bytes("LXBASEGYO/KASIDASI/S16/userkasi.lxi");
  EXPECT_EQ(Get16(after, 25 * 512 + 2), 1);
  EXPECT_EQ(Get16(after, 26 * 512 + 2), 0);
  EXPECT_EQ(Get16(after, 26 * 512), 7);
}

TEST_F(LoanCountCheckTest, AMovedRootIsCheckedAndAFailedSummaryWriteIsReported) {
  ctx.rootMoved = true;
  QByteArray f(1000 * 32, '\0');
  Set(f, 3, 1, 0);
  Write("LXBASEGYO/KASIDASI/KASI_2", f);
  Write("LXBASEDAT/KASIDASI/KASI_2", QByteArray(1001 * 32, '\x01'));  // the old place is not read
  session.lockMode = 3;
  Write("LXBASEGYO/HAITA/kasiinfo2016_H.txt", "4\r\n");
  const LoanCountResult r = VerifyLoanCounts(ctx);
  EXPECT_EQ(r.itemsOut, 1);
  EXPECT_EQ(r.writeResult, -999);
  EXPECT_EQ(ctx.itemsOutShown, 1);  // shown as counted, though not written
  EXPECT_FALSE(Exists("LXBASEGYO/KASIDASI/kasiinfo.2016"));
  EXPECT_TRUE(logged.contains("9|201125|貸INFO更新:検査|-999"));
}

// A lending lock another terminal took over while the count ran (this program stood still past the take-over
// age) leaves the totals and the borrowers' counts unwritten: a loan made there since is not in the count.
TEST_F(LoanCountCheckTest, ALendingLockTakenOverDuringTheCountWritesNothing) {
  QByteArray f(1000 * 32, '\0');
  Set(f, 0, 1, 0, 1001160025);
  Write("LXBASEDAT/KASIDASI/KASI_0", f);
  QByteArray users(2001 * 512, '\0');
  Put16(users, 25 * 512 + 2, 3);
  Write("LXBASEGYO/KASIDASI/S16/userkasi.lxi", users);
  WriteSummary(4, 0);
  session.lockMode = 3;
  // The borrowed items' lock, taken last, is held a moment; while it is waited for, terminal 2 takes over
  // the lending file's lock taken before it.
  const QByteArray other = "2\r\npc02\r\n4711\r\n2017/03/05 10:00:00\r\n";
  Write("LXBASEGYO/HAITA/sougokasi_H.txt", "2\r\npc02\r\n4711\r\n2017/03/05 10:00:00\r\n");
  session.lockWaitIndicator = [&](bool on) {
    if (!on || !Exists("LXBASEGYO/HAITA/sougokasi_H.txt")) return;
    Write("LXBASEGYO/HAITA/counter0_H.txt", other);
    QFile::remove(Path("LXBASEGYO/HAITA/sougokasi_H.txt"));
  };
  const LoanCountResult r = VerifyLoanCounts(ctx);
  EXPECT_EQ(r.writeResult, -999);
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2016"), 4), 4);
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/S16/userkasi.lxi"), 25 * 512 + 2), 3);
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/counter0_H.txt"), other);  // its lock stays terminal 2's
}

// The simple counter logs each corrected figure and the write; figures already right give only the write's line.
TEST_F(LoanCountCheckTest, TheSimpleCounterLogsEachCorrection) {
  QByteArray f(1000 * 32, '\0');
  Set(f, 3, 1, 0);
  Write("LXBASEDAT/KASIDASI/KASI_0", f);
  Write("LXBASEDAT/YOYAKU/Y000001.txt", "0,0\r\n");
  const struct {
    int itemsOut, reservations;
    QStringList expected;
  } cases[] = {
      {5, 0, {"1|602039|貸出数修正|--", "1|602040|予約数修正|--", "8|602041|Kasiinfo記録結果|0"}},
      {1, 0, {"1|602040|予約数修正|--", "8|602041|Kasiinfo記録結果|0"}},
      {1, 1, {"8|602041|Kasiinfo記録結果|0"}},
  };
  for (const auto& c : cases) {
    WriteSummary(c.itemsOut, c.reservations);
    logged.clear();
    VerifyLoanCounts(ctx, LoanCountLog::SimpleCounter);
    QStringList own;  // the check's own lines, not the summary writer's
    for (const QString& l : logged)
      if (l.contains(QStringLiteral("|6020"))) own << l;
    EXPECT_EQ(own, c.expected) << c.itemsOut << "," << c.reservations;
  }
}

}  // namespace
}  // namespace lx::store::lending

namespace lx::store::lending {
namespace {

TEST_F(LoanCountCheckTest, TheCountersStartReadsTheConditionsBeforeTheFirstCalendar) {
  Write("LXBASEGYO/KASIDASI/KASIENV.csv", "5,21\r\n16,1\r\n");
  Write("LXBASEGYO/kasi_dir_idou.txt", "");
  QByteArray f(1001 * 32, '\0');
  Set(f, 4, 1, 0);
  Write("LXBASEGYO/KASIDASI/KASI_0", f);
  const LendingStartResult r = StartCounterLending(ctx);
  EXPECT_TRUE(ctx.rootMoved);
  EXPECT_EQ(r.kasienvRead, 0);
  EXPECT_EQ(r.calendarRead, 1);
  EXPECT_EQ(ctx.calendars[0].dayType(3, 4), 5);  // Saturday 4 March 2017 open, as the conditions say
  EXPECT_EQ(ctx.calendars[0].saturdayOpenFlag(), 1);
  EXPECT_EQ(r.ktoukeiOpened, 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2016/Ktoukei").size(), 373 * 13112);
  EXPECT_EQ(r.check.itemsOut, 1);
  EXPECT_EQ(ctx.itemsOutShown, 1);
  PrepareDueDates(ctx);
  EXPECT_EQ(CurrentDueDate(ctx), 20170327);  // 5 March + 21 is Sunday 26 March: Monday 27 March
  EXPECT_FALSE(Exists("LXBASEDAT"));
}

}  // namespace
}  // namespace lx::store::lending
