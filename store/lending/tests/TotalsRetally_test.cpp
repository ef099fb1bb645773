// The corrections of the lending statistics program: the recount of the summary, the typed totals, one
// item's counters; none of them loses a loan counted at a counter at the same time.
#include <sys/wait.h>
#include <unistd.h>

#include "StatisticsFixture.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/LoanCountCheck.h"
#include "store/lending/TotalsRetally.h"

namespace lx::store::lending {
namespace {

using testing::StatisticsTest;

class Retally : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    session.lockMode = 3;
  }
};

TEST_F(Retally, ImageFromTheHistoryAndTheLendingRecords) {
  SetDay(2015, 6, 1);
  PutHistory(2014, 5, {"1,1,20140505,1123140001", "1,2,20140506,1123140001"});
  PutHistory(2015, 4, {"1,1,20150405,1123140001", "0,1,20150407,1123140001", "10,3,20150408,1",
                       "2,4,20150409,1123140001", "1,5,20150410", "1,6,20151310,1123140001", "x,7,20150411,1",
                       "1"});
  PutHistory(2016, 4, {"1,1,20160405,1123140001"});  // a later folder: counted in all years only
  QByteArray kasi(1001 * 32, '\0');
  kasi[0] = 1;
  kasi[32] = 1, kasi[33] = 1;
  kasi[64] = 0, kasi[65] = 1;  // not lent, reserved: not on loan
  Write("LXBASEDAT/KASIDASI/KASI_0", kasi);
  // Reservations now are the reservation lists, as the counters count them (not the marks of lent records).
  Write("LXBASEDAT/YOYAKU/Y000002.txt", "0,0\r\n");
  Write("LXBASEDAT/YOYAKU/Y000003.txt", "0,0\r\n");
  Write("LXBASEDAT/YOYAKU/H12.txt", "0,0\r\n");
  Write("LXBASEDAT/KASIDASI/SOUGO/a.txt", "x");
  Write("LXBASEDAT/KASIDASI/SOUGO/b.txt", "x");
  QByteArray before(kKasiinfoSize, '\0');
  Put16(before, 2414, 77);
  Write("LXBASEGYO/KASIDASI/kasiinfo.2015", before);
  QStringList logged;
  const RetallyResult r = RetallyLendingTotals(false, 2015, [&](const QString& l) { logged << l; });
  QByteArray expect(kKasiinfoSize, '\0');
  Put32(expect, 0, 6);   // 2 + 3 + 1 loans ("10" is no loan)
  Put16(expect, 4, 4);   // two records lent, two inter-library-loan items
  Put16(expect, 6, 3);   // three reservation lists
  Put16(expect, 8, 3);   // 2015 only
  Put16(expect, 10, 1);
  Put16(expect, 14 + 2 * 98, 1);   // 5 April
  Put16(expect, 14 + 2 * 101, 1);  // "10" on 8 April, as a loan
  Put16(expect, 814 + 2 * 100, 1); // return on 7 April
  Put16(expect, 1614 + 2 * 102, 1);
  Put16(expect, 2414, 77);
  EXPECT_EQ(EncodeKasiinfo(r.image), expect);
  EXPECT_EQ(r.skippedDates, 1);
  EXPECT_EQ(logged, QStringList{"1,6,20151310,1123140001"});
  EXPECT_FALSE(r.tooLarge);
  EXPECT_EQ(CommitRetally(session, 2015, r), 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015"), expect);
  // A loan counted after the recount began: the commit is refused and the loan stays.
  const RetallyResult again = RetallyLendingTotals(false, 2015);
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.loans = 1}), 0);
  const QByteArray withLoan = Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015");
  EXPECT_EQ(CommitRetally(session, 2015, again), kCorrectionChanged);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015"), withLoan);
}

// The recount's items out are the count check's: records with lent flag 1 and the borrowed items on loan
// now; the history files that returned loans of borrowed items leave in the loan folder are no loans, nor is
// a flag the records never hold. After the recount is stored, the counters' start-up check finds nothing to
// correct.
TEST_F(Retally, ItemsOutAreTheStartUpChecksFigureWithHistoryFilesOfBorrowedItemsInTheLoanFolder) {
  SetDay(2015, 6, 1);
  QByteArray kasi(1001 * 32, '\0');
  kasi[0] = 1;
  kasi[32] = 1;
  kasi[64] = 2;                // no lent flag of the records' owner
  kasi[96] = 0, kasi[97] = 1;  // reserved, not lent
  Write("LXBASEDAT/KASIDASI/KASI_0", kasi);
  Write("LXBASEDAT/KASIDASI/SOUGO/6000000001.txt",
        platform::ToCp932("6000000001\r\n1\r\n1\r\n0\r\n1123140001\r\n3年2組5席 山田　花子\r\n1\r\n20150710\r\n"
                          "2015/06/01\r\n20150615\r\n"));
  Write("LXBASEDAT/KASIDASI/SOUGO/6000000001-20150520101500.txt", "x");
  Write("LXBASEDAT/KASIDASI/SOUGO/6000000002-20150521090000.txt", "x");
  Write("LXBASEDAT/KASIDASI/SOUGO/6000000003-20150522090000.txt", "x");
  // The unused word at byte 12 holds what an older program left there.
  QByteArray stored(kKasiinfoSize, '\0');
  stored[12] = 7;
  Write("LXBASEGYO/KASIDASI/kasiinfo.2015", stored);

  const RetallyResult r = RetallyLendingTotals(false, 2015);
  EXPECT_EQ(r.itemsOut, 3);
  EXPECT_EQ(r.image.ckasi, 3);
  ASSERT_EQ(CommitRetally(session, 2015, r), 0);
  // Borrowed items on loan are counted in the items out only; the unused word stays as it was.
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015"), 12), 7);

  const LoanCountResult check = VerifyLoanCounts(ctx);
  EXPECT_EQ(check.writeResult, 0);
  EXPECT_EQ(check.itemsOut, 3);
  EXPECT_FALSE(check.itemsOutCorrected);
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015"), 4), 3);
}

TEST_F(Retally, TypedTotalsChangeOnlyTheirFields) {
  SetDay(2015, 6, 1);
  KasiinfoTotals shown;
  EXPECT_EQ(ReadKasiinfoTotals(2015, shown), -1);
  KasiinfoTotals typed = shown;
  typed.cyoyaku = 3;
  EXPECT_EQ(CorrectKasiinfoTotals(session, 2015, shown, typed), 0);  // a missing file becomes a zero record
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015"), 6), 3);
  ASSERT_EQ(ReadKasiinfoTotals(2015, shown), 0);
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.loans = 2}), 0);  // a counter lends meanwhile
  typed = shown;
  typed.cyoyaku = 4;
  EXPECT_EQ(CorrectKasiinfoTotals(session, 2015, shown, typed), 0);
  KasiinfoTotals now;
  ASSERT_EQ(ReadKasiinfoTotals(2015, now), 0);
  EXPECT_EQ(now.kasirui, 2);
  EXPECT_EQ(now.nkasi, 2);
  EXPECT_EQ(now.cyoyaku, 4);
  typed.nkasi = 10;  // the shown 0 is no longer stored
  EXPECT_EQ(CorrectKasiinfoTotals(session, 2015, shown, typed), kCorrectionChanged);
  typed = now;
  typed.nkasi = 40000;
  EXPECT_EQ(CorrectKasiinfoTotals(session, 2015, now, typed), kCorrectionOutOfRange);
  // Short file: the values read are given.
  Write("LXBASEGYO/KASIDASI/kasiinfo.2015", Bytes("LXBASEGYO/KASIDASI/kasiinfo.2015").left(10));
  EXPECT_EQ(ReadKasiinfoTotals(2015, now), -2);
  EXPECT_EQ(now.kasirui, 2);
}

TEST_F(Retally, ItemCountersAreCheckedAndBounded) {
  SetDay(2015, 6, 1);
  QByteArray kasi(1001 * 32, '\0');
  Put16(kasi, 5 * 32 + 4, 12);
  Put32(kasi, 5 * 32 + 24, 20150401);
  kasi[5 * 32 + 8] = 9;
  Write("LXBASEDAT/KASIDASI/KASI_2", kasi);
  KasiCounters shown;
  ASSERT_EQ(ReadKasiCounters(false, 2, 5, shown), 0);
  EXPECT_EQ(shown.timesLent, 12);
  EXPECT_EQ(shown.lastLendDate, 20150401);
  KasiCounters typed{20, 1, 20150501};
  EXPECT_EQ(CorrectKasiRecord(session, false, 2, 5, shown, typed), 0);
  const QByteArray after = Bytes("LXBASEDAT/KASIDASI/KASI_2");
  EXPECT_EQ(Get16(after, 5 * 32 + 4), 20);
  EXPECT_EQ(Get16(after, 5 * 32 + 6), 1);
  EXPECT_EQ(Get32(after, 5 * 32 + 24), 20150501);
  EXPECT_EQ(after[5 * 32 + 8], 9);
  EXPECT_EQ(CorrectKasiRecord(session, false, 2, 5, shown, typed), kCorrectionChanged);
  EXPECT_EQ(CorrectKasiRecord(session, false, 2, 5, typed, {40000, 1, 0}), kCorrectionOutOfRange);
  EXPECT_EQ(CorrectKasiRecord(session, false, 3, 5, typed, typed), -1);
  Write("LXBASEDAT/KASIDASI/KASI_4", QByteArray(10, '\0'));
  EXPECT_EQ(ReadKasiCounters(false, 4, 5, shown), -3);

  EXPECT_EQ(AddTtkLoan(ctx, 2, 5), 0);  // June
  TtkCounts counts{};
  ASSERT_EQ(ReadTtkCounters(2015, 2, 5, counts), 0);
  EXPECT_EQ(counts[5], 1);
  TtkCounts t = counts;
  t[3] = 255;
  EXPECT_EQ(CorrectTtkRecord(session, 2015, 2, 5, counts, t), 0);
  t[3] = 256;
  EXPECT_EQ(CorrectTtkRecord(session, 2015, 2, 5, counts, t), kCorrectionOutOfRange);
  EXPECT_EQ(AddTtkLoan(ctx, 2, 5), 0);
  t[3] = 1;
  counts[3] = 255;
  EXPECT_EQ(CorrectTtkRecord(session, 2015, 2, 5, counts, t), kCorrectionChanged);
}

// A terminal lends while another corrects: every loan stays counted. Both run on the real clock: a test
// clock moves on by each wait for a lock, so a waiter would soon take the other's lock for an old one.
TEST_F(Retally, CorrectionsBesideLendsElsewhereLoseNoLoan) {
  platform::ClearTestClock();
  const int year = SchoolYearOf(platform::Today());
  const int month = platform::Today().month();
  const int other = month == 1 ? 1 : 0;  // the counter of a month in which no loan is counted now
  ASSERT_EQ(WriteKasiinfo(ctx, KasiinfoChange{}), 0);
  constexpr int kLoans = 20;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] != 0) continue;
    frame::Session s;
    s.lockMode = 3;
    s.lockWait = 30;
    s.terminalNumber = c + 1;
    int ok = 0;
    if (c == 0) {
      LendingContext lc(s);
      for (int i = 0; i < kLoans; ++i) {
        ok += WriteKasiinfo(lc, KasiinfoChange{.loans = 1}) == 0;
        ok += AddTtkLoan(lc, 0, 1) == 0;
      }
      _exit(ok == 2 * kLoans ? 0 : 1);
    }
    for (int i = 0; i < kLoans; ++i) {
      KasiinfoTotals shown;
      ReadKasiinfoTotals(year, shown);
      KasiinfoTotals typed = shown;
      typed.cyoyaku = i;
      const int rc = CorrectKasiinfoTotals(s, year, shown, typed);
      TtkCounts counts{};
      ReadTtkCounters(year, 0, 1, counts);
      TtkCounts t = counts;
      t[other] = i;
      const int rt = CorrectTtkRecord(s, year, 0, 1, counts, t);
      ok += (rc == 0 || rc == kCorrectionChanged) && (rt == 0 || rt == kCorrectionChanged || rt == -1);
    }
    _exit(ok == kLoans ? 0 : 1);
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  KasiinfoTotals now;
  ASSERT_EQ(ReadKasiinfoTotals(year, now), 0);
  EXPECT_EQ(now.kasirui, kLoans);
  EXPECT_EQ(now.nkasi, kLoans);
  TtkCounts counts{};
  ASSERT_EQ(ReadTtkCounters(year, 0, 1, counts), 0);
  EXPECT_EQ(counts[month - 1], kLoans);
}

}  // namespace
}  // namespace lx::store::lending
