// The counter's lend and return on one PC of two on a share (one folder mounted twice through the share
// stand-in), stopped in the middle of its commit for longer than the locks' take-over age while the other PC
// takes its locks over and lends or returns for the same pupil. Once it goes on, the stopped commit writes
// nothing more, or finishes what it began under its locks taken again, and says so; the lending files agree
// afterwards. The kiosk's lend and the overdue program's batch return, stalled under a lock the other PC takes
// over, write nothing.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/tests/DeskFixture.h"
#include "frame/HaitaLock.h"
#include "frame/tests/StillOnceTaken.h"
#include "kiosk/KioskLoan.h"
#include "overdue/BatchReturn.h"
#include "overdue/LoanStatusScan.h"
#include "platform/TwoPcShare.h"
#include "store/lending/LendingDate.h"
#include "tools/stress/LendingConsistency.h"

namespace lx::circulation {
namespace {

const QString kPupilA = QStringLiteral("1012240001");
const QString kPupilB = QStringLiteral("1012240002");
constexpr int kItems = 2;  // materials 1 and 2 at place file 0, records 1 and 2

// Where the stopped commit stands still (the log line it stops at): at its line's start (its locks held,
// nothing written yet), once its lending record is written, before its history line, or, a lend, once its
// day's statistics are counted, before the item's and the borrower's counts.
enum class At { kBeforeFirstWrite, kAfterRecord, kAfterStatistics };

// What the other PC does meanwhile.
enum class Other { LendItem1ToA, LendItem2ToA, LendItem1ToB, ReturnItem1, ReturnItem2 };

struct Stop {
  bool lend;     // PC 1 lends item 1 to pupil A (else returns it)
  At at;         // where PC 1 is stopped
  Other other;   // PC 2's operation
  bool finishes; // PC 1's line is written (else it writes nothing)
};

// Items 1 and 2 and pupils A and B on the share, this process PC 1 of the two.
class TwoPcDesk : public testing::DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    // Both PCs' clocks run (a lock's time moves with its refreshes), from one moment of one day.
    platform::SetRunningTestClock(QDateTime(QDate(2024, 6, 10), QTime(10, 0)));
    session.lockWait = 30;
    PutKasiinfo(2024, 0, 0, 0, 0);
    PutPupil(kPupilA, "2", "3", "1", "山田　花子");
    PutPupil(kPupilB, "2", "3", "2", "佐藤　一郎");
    for (int m = 1; m <= kItems; ++m) Scan(m, 0, m, QStringLiteral("本%1").arg(m), "913");
  }
  void ScanItem(int m) {
    Scan(m, 0, m, QStringLiteral("本%1").arg(m), "913");
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
  }
  // Lends `items` to `pupil` at this desk: true when all were written.
  bool Lend(const QString& pupil, const QList<int>& items) {
    desk.CLBkasisiryou.clear();
    ShowUser(pupil);
    for (const int m : items) {
      ScanItem(m);
      if (!SetLendItem(desk, m).added) return false;
    }
    return CommitLendBatch(desk).written == items.size();
  }
  bool Return(int m) {
    desk.CLBhensiryou.clear();
    ScanItem(m);
    return SetReturnItem(desk, m).added && CommitReturnBatch(desk, {}).returned == 1;
  }
  // PC 1's commit, in a child process that stops itself where `at` says: how many lines it wrote, plus 2
  // when it said its locks were taken over.
  int CommitOnPc1(bool lend, At at) {
    bool stopped = false;
    const QString stopAt = at == At::kBeforeFirstWrite ? (lend ? "201075" : "201103")   // the line's start
                           : at == At::kAfterRecord    ? (lend ? "201076" : "201104")   // the record's result
                                                       : QStringLiteral("201077");      // a lend's day statistics
    lending.log.detail = [&](int, const QString& event, const QString&, const QString&) {
      const bool here = event == stopAt;
      if (here && !stopped) {
        stopped = true;
        ::raise(SIGSTOP);
      }
    };
    if (lend) {
      const LendCommitResult c = CommitLendBatch(desk);
      return c.written + (c.refusals.contains(frame::kLockLostText) ? 2 : 0);
    }
    const ReturnCommitResult r = CommitReturnBatch(desk, {});
    return r.returned + (r.messages.contains(frame::kLockLostText) ? 2 : 0);
  }
  // Pupil `id`'s lend lines in today's history.
  int LendLines(const QString& id) const {
    int n = 0;
    for (const QString& l : History(QLatin1Char('A'), 2024, 6).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (l.startsWith(QLatin1String("1,")) && l.endsWith(QLatin1Char(',') + id)) ++n;
    return n;
  }
  platform::TwoPcShare share{200, roots.data()};
};

class CommitTwoPc : public TwoPcDesk, public ::testing::WithParamInterface<Stop> {};

TEST_P(CommitTwoPc, AStoppedCommitWritesNothingMoreOrFinishesAndTheFilesAgree) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const Stop& s = GetParam();
  // Pupil A has items 1 and 2 on loan where PC 1 returns.
  if (!s.lend) {
    ASSERT_TRUE(Lend(kPupilA, {1, 2}));
  }
  // PC 1's line, made ready before it commits.
  if (s.lend) {
    ShowUser(kPupilA);
    ScanItem(1);
    ASSERT_TRUE(SetLendItem(desk, 1).added);
  } else {
    ScanItem(1);
    ASSERT_TRUE(SetReturnItem(desk, 1).added);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(CommitOnPc1(s.lend, s.at));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "PC 1's commit ended before its stop";

  // PC 2 takes the locks over (after the take-over age) and writes.
  share.BecomePc(2);
  session.terminalNumber = 2;
  switch (s.other) {
    case Other::LendItem1ToA: EXPECT_TRUE(Lend(kPupilA, {1})); break;
    case Other::LendItem2ToA: EXPECT_TRUE(Lend(kPupilA, {2})); break;
    case Other::LendItem1ToB: EXPECT_TRUE(Lend(kPupilB, {1})); break;
    case Other::ReturnItem1: EXPECT_TRUE(Return(1)); break;
    case Other::ReturnItem2: EXPECT_TRUE(Return(2)); break;
  }
  ::kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), (s.finishes ? 1 : 0) + 2) << "lines written + 2 when it said its locks were lost";

  EXPECT_EQ(LendingAnomalies(roots.data(), kItems, {kPupilA, kPupilB}, platform::Today()).join("; ").toStdString(), "");
  for (const QString& id : {kPupilA, kPupilB}) EXPECT_EQ(UserkasiWord(id, 0), LendLines(id)) << qPrintable(id);
  EXPECT_EQ(QDir(Path("LXBASEGYO/HAITA")).entryList({"*_H.txt"}, QDir::Files), QStringList());
}

const Stop kStops[] = {
    {true, At::kBeforeFirstWrite, Other::LendItem1ToA, false},
    {true, At::kAfterRecord, Other::LendItem2ToA, true},
    {false, At::kBeforeFirstWrite, Other::ReturnItem1, false},
    {false, At::kAfterRecord, Other::ReturnItem2, true},
    {false, At::kAfterRecord, Other::LendItem1ToB, true},
    {true, At::kAfterStatistics, Other::LendItem2ToA, true},
};
const char* const kStopNames[] = {"LendStoppedBeforeItsFirstWrite", "LendStoppedBetweenRecordAndHistory",
                                  "ReturnStoppedBeforeItsFirstWrite", "ReturnStoppedBetweenRecordAndHistory",
                                  "ReturnStoppedWhileTheItemIsLentAgain", "LendStoppedBetweenItsCounts"};
std::string StopName(const ::testing::TestParamInfo<Stop>& info) { return kStopNames[info.index]; }

INSTANTIATE_TEST_SUITE_P(Stops, CommitTwoPc, ::testing::ValuesIn(kStops), StopName);

// PC 2 takes lock `name` over while PC 1's share stands still and holds it: true when taken.
bool TakeOverOnPc2(const platform::TwoPcShare& share, frame::Session& pc2, const QString& name) {
  share.BecomePc(2);
  pc2.terminalNumber = 2;
  pc2.lockMode = 3;
  pc2.lockWait = 30;
  frame::LockTake how = frame::LockTake::Shared;
  return frame::TakeHaitaLock(pc2, name, 2, &how) == 1;
}

// Runs `pc1` in a child, PC 1, that stands still once it has taken the item's lock past the take-over age while
// PC 2 takes the lock over and holds it; then lets it go on. PC 2's lock is still standing when PC 1 has ended,
// and is let go after. The child's exit code, -1 when it did not exit.
int StoppedWhilePc2HoldsTheItemsLock(frame::Session& session, const platform::TwoPcShare& share,
                                     const std::function<int()>& pc1) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    frame::test::StandStillAroundFirstWait(session);
    _exit(pc1());
  }
  if (!frame::test::StallPc1OnceTaken(share, child, "counter0")) {
    ADD_FAILURE() << "PC 1 did not take the lock";
    ::kill(child, SIGKILL);
    share.Stall(1, false);
    platform::TwoPcShare::ExitOf(child);
    return -1;
  }
  frame::Session pc2;
  EXPECT_TRUE(TakeOverOnPc2(share, pc2, "counter0"));
  share.Stall(1, false);
  const int code = platform::TwoPcShare::ExitOf(child);
  QFile lock(share.back() + QStringLiteral("/LXBASEGYO/HAITA/counter0_H.txt"));
  EXPECT_TRUE(lock.open(QIODevice::ReadOnly) && lock.readAll().startsWith("2\r\n")) << "PC 2's lock is gone";
  frame::AcquireHaitaLock(pc2, "counter0", 2, 9);
  return code;
}

// The kiosk's lend on PC 1 stands still once it has taken the item's lock, past the take-over age; PC 2 takes
// the lock over and holds it. PC 1, going on, lends nothing and leaves PC 2's lock.
TEST_F(TwoPcDesk, AKioskLendUnderALockTakenOverMeanwhileWritesNothing) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  kiosk::KioskLending k(session);
  k.lending.conditions = lending.conditions;
  kiosk::KioskUser user;
  ASSERT_GE(kiosk::CheckStudentId(kPupilA, 12, user), 0);
  ASSERT_GE(kiosk::ReadKioskUserFile(1, kPupilA, k.classes, user), 0);
  kiosk::KioskItem item;
  ASSERT_EQ(kiosk::LookUpKioskItem(1, QStringLiteral("000001"), item), 1);
  const QByteArray records = Bytes("LXBASEDAT/KASIDASI/KASI_0"), totals = Bytes("LXBASEGYO/KASIDASI/kasiinfo.2024");
  EXPECT_EQ(StoppedWhilePc2HoldsTheItemsLock(session, share, [&] {
              return kiosk::CommitKioskLoan(k, user, &item) == kiosk::kKioskLockRefused ? 0 : 1;
            }),
            0)
      << "the kiosk did not answer as a lock refused";
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), records);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2024"), totals);
  EXPECT_EQ(History(QLatin1Char('A'), 2024, 6), QString());
}

// The overdue program's batch return on PC 1 stands still once it has taken the loan's lock, past the take-over
// age; PC 2 takes the lock over and holds it. PC 1, going on, returns nothing and leaves PC 2's lock.
TEST_F(TwoPcDesk, ABatchReturnUnderALockTakenOverMeanwhileWritesNothing) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(Lend(kPupilA, {1}));
  overdue::ScanInput in;
  in.today = store::lending::DateNumber(platform::Today());
  overdue::LoanGrid grid = overdue::GridOfTable(overdue::CollectLoanStatus(in).table);
  ASSERT_GE(grid.size(), 2);
  ASSERT_FALSE(grid[1].value(overdue::col::kMaterialNumber).isEmpty());  // the one loan
  grid[1][overdue::col::kTick] = overdue::kTick;
  const QByteArray records = Bytes("LXBASEDAT/KASIDASI/KASI_0"), totals = Bytes("LXBASEGYO/KASIDASI/kasiinfo.2024");
  const QString history = History(QLatin1Char('A'), 2024, 6);
  EXPECT_EQ(StoppedWhilePc2HoldsTheItemsLock(
                session, share, [&] { return overdue::ReturnSelectedItems(session, false, grid, {}).returned; }),
            0)
      << "the batch return returned a loan";
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), records);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2024"), totals);
  EXPECT_EQ(History(QLatin1Char('A'), 2024, 6), history);
}

}  // namespace
}  // namespace lx::circulation
