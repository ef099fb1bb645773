// A counter's lend on one PC of two on a share (one folder mounted twice through the share stand-in), stopped
// where its locks are taken one by one: right after a take, in a lock wait once its lending record is written,
// or killed between the borrower's summary and the school's totals. A lock is a lease at every moment: the
// stopped lend writes nothing under a lock the other PC took over meanwhile, finishes its line under its locks
// taken again however long that waits, and a kill leaves totals the next count check repairs.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/SingleReturn.h"
#include "circulation/tests/DeskFixture.h"
#include "frame/HaitaLock.h"
#include "platform/CallLanes.h"
#include "platform/TestNeeds.h"
#include "platform/TwoPcShare.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LoanCountCheck.h"
#include "tools/stress/LendingConsistency.h"

namespace lx::circulation {
namespace {

const QString kPupilA = QStringLiteral("1012240001");
const QString kPupilB = QStringLiteral("1012240002");
constexpr int kItems = 2;  // materials 1 and 2 at place file 0, records 1 and 2

class LeaseTwoPc : public testing::DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    platform::SetRunningTestClock(QDateTime(QDate(2024, 6, 10), QTime(10, 0)));
    session.lockWait = 30;
    // Made in this process, the lanes of a forked PC 1 run its calls one after another: each write lands
    // where the commit makes it, none is held back to go side by side.
    session.lanes = std::make_shared<platform::CallLanes>();
    PutKasiinfo(2024, 0, 0, 0, 0);
    PutPupil(kPupilA, "2", "3", "1", "山田　花子");
    PutPupil(kPupilB, "2", "3", "2", "佐藤　一郎");
    for (int m = 1; m <= kItems; ++m) ScanItem(m);
  }
  void ScanItem(int m) {
    Scan(m, 0, m, QStringLiteral("本%1").arg(m), "913");
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
  }
  // Item `m` set to be lent to `pupil` at this desk.
  bool SetLend(const QString& pupil, int m) {
    desk.CLBkasisiryou.clear();
    ShowUser(pupil);
    ScanItem(m);
    return SetLendItem(desk, m).added;
  }
  // Item `m`, lent, set to be returned at this desk.
  bool SetReturn(int m) {
    desk.CLBhensiryou.clear();
    ScanItem(m);
    return SetReturnItem(desk, m).added;
  }
  // PC 1's lend of what is set, in a child that runs `hooks` first; its exit code the lines written.
  pid_t LendOnPc1(const std::function<void()>& hooks) {
    const pid_t child = fork();
    if (child == 0) {
      hooks();
      _exit(CommitLendBatch(desk).written);
    }
    return child;
  }
  // Lock `name` held by terminal `terminal` of this process (PC 2 once BecomePc(2)), until let go.
  std::unique_ptr<frame::Session> Hold(const QString& name, int terminal) {
    auto s = std::make_unique<frame::Session>();
    s->terminalNumber = terminal;
    s->lockMode = 3;
    s->lockWait = 30;
    frame::LockTake how = frame::LockTake::Shared;
    EXPECT_EQ(frame::TakeHaitaLock(*s, name, terminal, &how), 1) << qPrintable(name);
    return s;
  }
  // In a forked PC 1: its lend stands still once its lending record is written (its result logged).
  void StandStillAfterTheRecord() {
    lending.log.detail = [logged = lending.log.detail](int kind, const QString& event, const QString& message,
                                                       const QString& detail) {
      logged(kind, event, message, detail);
      if (message == QStringLiteral("貸出記録結果")) platform::TwoPcShare::StandStill();
    };
  }
  // PC 1 runs `commit` in a child (its exit code 0 when `commit` is true) that stands still right after its
  // lending record, past the take-over age, while PC 2 takes the A tree's lock over (held by the session
  // given); PC 1 then goes on, and the person stops its wait for that lock as soon as its message is up.
  std::unique_ptr<frame::Session> StopInTheWaitAfterTheRecord(const std::function<bool()>& commit, pid_t& child) {
    child = fork();
    if (child == 0) {
      StandStillAfterTheRecord();
      session.lockWait = 1;
      session.lockWaitMessage = [](bool on) { return on; };
      _exit(commit() ? 0 : 1);
    }
    EXPECT_GT(child, 0);
    EXPECT_TRUE(StoppedAgain(child)) << "PC 1 never wrote its lending record";
    share.BecomePc(2);
    auto pc2 = Hold(store::lending::KirokuLockName(QLatin1Char('A')), 2);  // taken over past the take-over age
    ::kill(child, SIGCONT);
    return pc2;
  }
  // In a forked PC 1: it stands still once it first waits for a lock.
  void StandStillInItsFirstWait() {
    auto stops = std::make_shared<int>(0);
    session.lockWaitIndicator = [stops](bool waiting) {
      if (waiting && ++*stops == 1) platform::TwoPcShare::StandStill();
    };
  }
  // PC 1 (`child`) stands still in a wait for the A tree's lock, which PC 2 holds (`pc2`): PC 2 lets it go
  // and lends item 1 to pupil B, PC 1's lending file's lock taken over past the take-over age; then PC 1
  // goes on.
  void LendItemOneToPupilBOnPc2(pid_t child, frame::Session& pc2) {
    share.BecomePc(2);
    session.terminalNumber = 2;
    LetGo(pc2, store::lending::KirokuLockName(QLatin1Char('A')));
    ASSERT_TRUE(SetLend(kPupilB, 1));
    EXPECT_EQ(CommitLendBatch(desk).written, 1);
    ::kill(child, SIGCONT);
  }
  // PC 1 (`child`) stands still: PC 2 takes its lending file's lock over past the take-over age, writes
  // item 1's record as lent to pupil B (copy `copy` of group `group`; `written` what that write answers), lets
  // the lock go, and PC 1 goes on.
  void LendItemOneToPupilBUnderTheLockTakenOver(pid_t child, int group, int copy, int written) {
    share.BecomePc(2);
    session.terminalNumber = 2;
    auto pc2 = Hold(QStringLiteral("counter0"), 2);
    store::lending::KasiFile kasi;
    int kind = -1;
    EXPECT_EQ(store::lending::WriteKasiRecordOnly(lending, kasi, 1, kPupilB.toLongLong(), 0, 1,
                                                  store::lending::kKasiLendOrReturn, group, copy, &kind),
              written);
    LetGo(*pc2, QStringLiteral("counter0"));
    ::kill(child, SIGCONT);
  }
  // Item 1 is PC 2's loan to pupil B in every file, none of PC 1's line written.
  void ExpectItemOneLentToPupilBOnly() {
    EXPECT_EQ(HistoryLines(QLatin1Char('A')), HistoryLines(QLatin1Char('B')));
    EXPECT_EQ(Anomalies().toStdString(), "");
    EXPECT_EQ(UserkasiWord(kPupilA, 1), 0) << "pupil A's items out";
    EXPECT_EQ(UserkasiWord(kPupilB, 1), 1) << "pupil B's items out";
    EXPECT_EQ(KasiinfoI16(2024, 4), 1) << "the school's items out";
    EXPECT_EQ(LocksLeft(), QStringList());
  }
  // Item 1 lent to pupil A, PC 1 returns it in a child (`returnedNothing` true: its exit code 0) that waits
  // for the A tree's lock, which PC 2 holds, and stands still in that wait; PC 2 then lends item 1 to pupil B
  // (LendItemOneToPupilBOnPc2), the item, still on loan to pupil A, returned first.
  void ReturnStandingStillInItsWaitForTheHistory(const std::function<bool()>& returnedNothing) {
    LX_REQUIRE_OR_SKIP(share.ready(), share.why());
    ASSERT_TRUE(SetLend(kPupilA, 1));
    ASSERT_EQ(CommitLendBatch(desk).written, 1);
    share.BecomePc(2);
    auto pc2 = Hold(store::lending::KirokuLockName(QLatin1Char('A')), 2);
    share.BecomePc(1);
    const pid_t child = fork();
    if (child == 0) {
      StandStillInItsFirstWait();
      _exit(returnedNothing() ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never waited for the A tree's lock";

    LendItemOneToPupilBOnPc2(child, *pc2);
    EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0) << "PC 1 returned nothing";
    ExpectItemOneLentToPupilBOnly();
  }
  // Item 1 lent to pupil A and set to be returned, PC 1 returns it with `stopped` (true: its exit code 0) and
  // stands still right after its record, while PC 2 takes the A tree's lock over; past the lock wait the
  // person stops PC 1's wait for it (StopInTheWaitAfterTheRecord). Then PC 2 returns the item.
  void ReturnStoppedInItsWaitAfterItsRecord(const std::function<bool()>& stopped) {
    LX_REQUIRE_OR_SKIP(share.ready(), share.why());
    ASSERT_TRUE(SetLend(kPupilA, 1));
    ASSERT_EQ(CommitLendBatch(desk).written, 1);
    const QByteArray loan = KasiAt(0, 1);
    ASSERT_TRUE(SetReturn(1));
    const QString a = store::lending::KirokuLockName(QLatin1Char('A'));
    pid_t child = 0;
    auto pc2 = StopInTheWaitAfterTheRecord(
        [&] {
          return stopped() &&
                 Logged("201149") == QStringList{QStringLiteral("1|201149|返却処理：待ちを中止|000001//0")};
        },
        child);
    const int exit = ExitWithin(child, 30000);
    if (exit == -2) {
      LetGo(*pc2, a);  // a wait that cannot be stopped ends with the lock let go
      (void)platform::TwoPcShare::ExitOf(child);
    }
    ASSERT_EQ(exit, 0) << "the return stopped, nothing of it written";
    EXPECT_EQ(KasiAt(0, 1), loan) << "the record written back";
    EXPECT_EQ(HistoryLines(QLatin1Char('A')).size(), 1);
    EXPECT_EQ(HistoryLines(QLatin1Char('B')).size(), 1);
    EXPECT_EQ(UserkasiWord(kPupilA, 1), 1) << "pupil A's items out";
    EXPECT_EQ(KasiinfoI16(2024, 4), 1) << "the school's items out";
    EXPECT_EQ(Anomalies().toStdString(), "");
    EXPECT_EQ(LocksLeft(), QStringList{a + QStringLiteral("_H.txt")});

    session.terminalNumber = 2;
    LetGo(*pc2, a);
    EXPECT_EQ(CommitReturnBatch(desk, {}).returned, 1);
    EXPECT_EQ(Anomalies().toStdString(), "");
  }
  static void LetGo(frame::Session& s, const QString& name) { frame::AcquireHaitaLock(s, name, s.terminalNumber, 9); }
  // The exit code of child `child` once it ends within `ms`; -2 while it still runs then.
  static int ExitWithin(pid_t child, int ms) {
    QElapsedTimer t;
    t.start();
    int status = 0;
    for (; t.elapsed() < ms; QThread::msleep(50)) {
      const pid_t done = waitpid(child, &status, WNOHANG);
      if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (done < 0) return -1;
    }
    return -2;
  }
  static bool StoppedAgain(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
  }
  QStringList HistoryLines(QChar tree) const {
    return History(tree, 2024, 6).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  QString Anomalies() const {
    return LendingAnomalies(roots.data(), kItems, {kPupilA, kPupilB}, platform::Today()).join("; ");
  }
  QStringList LocksLeft() const { return QDir(Path("LXBASEGYO/HAITA")).entryList({"*_H.txt"}, QDir::Files); }
  platform::TwoPcShare share{200, roots.data()};
};

// PC 1's lend takes its locks one by one (another terminal holds the history's B tree) and stands still
// right after it took that lock, past the take-over age; PC 2 takes it over and holds it. PC 1, going on,
// appends nothing to the B history under PC 2's lock and writes nothing of its line, which stays.
TEST_F(LeaseTwoPc, ALendStandingStillRightAfterATakeWritesNothingUnderTheLockTakenOverMeanwhile) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  const QString b = store::lending::KirokuLockName(QLatin1Char('B'));
  auto third = Hold(b, 3);
  const pid_t child = LendOnPc1([this] {
    // Stands still once it waits for the B tree's lock, and again once it has it.
    auto stops = std::make_shared<int>(0);
    session.lockWaitIndicator = [stops](bool) {
      if (++*stops <= 2) platform::TwoPcShare::StandStill();
    };
  });
  ASSERT_GT(child, 0);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never waited for the B tree's lock";
  LetGo(*third, b);
  ::kill(child, SIGCONT);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never took the B tree's lock";

  share.BecomePc(2);
  auto pc2 = Hold(b, 2);  // taken over once PC 1's lock stood past the take-over age
  ::kill(child, SIGCONT);
  QThread::msleep(3000);
  EXPECT_EQ(HistoryLines(QLatin1Char('B')), QStringList()) << "PC 1 appended under PC 2's lock";
  LetGo(*pc2, b);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0);

  EXPECT_EQ(KasiAt(0, 1).left(1), QByteArray()) << "no lending record written";
  EXPECT_EQ(HistoryLines(QLatin1Char('A')), QStringList());
  EXPECT_EQ(Anomalies().toStdString(), "");
  EXPECT_EQ(LocksLeft(), QStringList());
}

// PC 1's lend stands still right after its lending record, past the take-over age, while PC 2 takes over the
// item's lending file's lock and the A tree's, then lets them go and lends the other item. PC 1, going on,
// finds those locks lost and still finishes its line under them taken again, however long it waits: the loan
// is in both histories, the pupil's summary and the totals.
TEST_F(LeaseTwoPc, ALendStoppedAfterItsRecordFinishesItsLineUnderItsLocksTakenAgain) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  const QString a = store::lending::KirokuLockName(QLatin1Char('A'));
  const pid_t child = LendOnPc1([this] { StandStillAfterTheRecord(); });
  ASSERT_GT(child, 0);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never wrote its lending record";
  ASSERT_TRUE(KasiAt(0, 1).startsWith(char(1))) << "PC 1 stands still before its lending record";

  share.BecomePc(2);
  session.terminalNumber = 2;
  frame::LookAtHaitaLocks(session, {QStringLiteral("counter0"), a}, 2);
  auto counter = Hold(QStringLiteral("counter0"), 2);  // taken over past the take-over age
  auto history = Hold(a, 2);
  ::kill(child, SIGCONT);
  QThread::msleep(2500);  // PC 1 has found its locks lost, and waits on
  LetGo(*counter, QStringLiteral("counter0"));
  LetGo(*history, a);
  ASSERT_TRUE(SetLend(kPupilB, 2));
  EXPECT_EQ(CommitLendBatch(desk).written, 1);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 1);

  EXPECT_EQ(HistoryLines(QLatin1Char('A')).size(), 2);
  EXPECT_EQ(HistoryLines(QLatin1Char('B')).size(), 2);
  EXPECT_EQ(Anomalies().toStdString(), "");
  EXPECT_EQ(UserkasiWord(kPupilA, 0), 1);
  EXPECT_EQ(KasiinfoI32(2024, 0), 2) << "the school's loans in all";
  EXPECT_EQ(LocksLeft(), QStringList());
}

// PC 1's lend waits for the A tree's lock, which PC 2 holds, and stands still in that wait past the take-over
// age; PC 2 lets that lock go and lends the same item to another pupil, its lending file's lock taken over.
// PC 1, going on, finds that lock lost and writes nothing of its line: the item is PC 2's loan in every file.
TEST_F(LeaseTwoPc, ALendStandingStillInItsWaitForTheHistoryWritesNothingOnceTheItemIsLentMeanwhile) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  const QString a = store::lending::KirokuLockName(QLatin1Char('A'));
  share.BecomePc(2);
  auto pc2 = Hold(a, 2);
  share.BecomePc(1);
  const pid_t child = LendOnPc1([this] { StandStillInItsFirstWait(); });
  ASSERT_GT(child, 0);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never waited for the A tree's lock";

  LendItemOneToPupilBOnPc2(child, *pc2);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0) << "PC 1 lent nothing";
  EXPECT_EQ(HistoryLines(QLatin1Char('A')).size(), 1);
  ExpectItemOneLentToPupilBOnly();
}

// PC 1 lends pupil B an item still on loan to pupil A: the lend returns it first, and that return stands
// still right after its record and its history line, past the take-over age, while PC 2 takes the item's
// lending file's lock over and lets go of it again. PC 1, going on, still counts the return in pupil A's
// summary and in the school's totals (their writes made again under the locks taken again), then lends.
TEST_F(LeaseTwoPc, AReturnBeforeALendStoppedAfterItsRecordStillCountsTheReturn) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  ASSERT_EQ(CommitLendBatch(desk).written, 1);
  ASSERT_EQ(UserkasiWord(kPupilA, 1), 1);
  const pid_t child = fork();
  if (child == 0) {
    lending.log.history = [](int, int kind) {
      if (kind == 0) platform::TwoPcShare::StandStill();
    };
    _exit(SetLend(kPupilB, 1) ? CommitLendBatch(desk).written : 100);
  }
  ASSERT_GT(child, 0);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never returned the item";

  share.BecomePc(2);
  session.terminalNumber = 2;
  auto counter = Hold(QStringLiteral("counter0"), 2);  // taken over past the take-over age
  LetGo(*counter, QStringLiteral("counter0"));
  ::kill(child, SIGCONT);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 1);

  EXPECT_EQ(UserkasiWord(kPupilA, 1), 0) << "pupil A's items out";
  EXPECT_EQ(UserkasiWord(kPupilB, 1), 1) << "pupil B's items out";
  EXPECT_EQ(KasiinfoI16(2024, 4), 1) << "the school's items out";
  EXPECT_EQ(HistoryLines(QLatin1Char('A')), HistoryLines(QLatin1Char('B')));
  EXPECT_EQ(HistoryLines(QLatin1Char('A')).size(), 3);
  EXPECT_EQ(Anomalies().toStdString(), "");
  EXPECT_EQ(LocksLeft(), QStringList());
}

// PC 1 returns a reserved item (its reservation list gone) and stands still right after its record, past the
// take-over age, while PC 2 takes the item's lending file's lock over and lends the item to pupil B. PC 1,
// going on, counts its return but leaves the reservation to PC 2's loan: it never clears that loan as it
// dissolves a reservation whose list is missing.
TEST_F(LeaseTwoPc, AReturnWhoseItemIsLentAgainMeanwhileLeavesItsReservationToThatLoan) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  ASSERT_EQ(CommitLendBatch(desk).written, 1);
  ASSERT_EQ(store::lending::ForceKasiRecord(lending, -1, 1, 0, 0, 1), 0);
  ASSERT_TRUE(SetReturn(1));
  const pid_t child = fork();
  if (child == 0) {
    lending.log.detail = [logged = lending.log.detail, once = true](int kind, const QString& event,
                                                                    const QString& message,
                                                                    const QString& detail) mutable {
      logged(kind, event, message, detail);
      if (once && message.startsWith(QStringLiteral("貸出記録結果"))) {
        once = false;
        platform::TwoPcShare::StandStill();
      }
    };
    _exit(CommitReturnBatch(desk, {}).returned);
  }
  ASSERT_GT(child, 0);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never cleared the record";

  LendItemOneToPupilBUnderTheLockTakenOver(child, 0, 0, 8);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 1) << "PC 1's return counted";

  const QByteArray now = KasiAt(0, 1);
  ASSERT_EQ(now.size(), store::lending::kKasiRecordSize);
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(now);
  EXPECT_EQ(r.lent, 1) << "PC 2's loan stays";
  EXPECT_EQ(r.userId, kPupilB.toLongLong());
  EXPECT_EQ(r.mark, 1) << "its reservation stays";
  EXPECT_EQ(UserkasiWord(kPupilA, 1), 0) << "pupil A's items out";
  EXPECT_EQ(LocksLeft(), QStringList());
}

// The same with the single return of a copy: PC 2's loan of it stays marked lent in its group's file.
TEST_F(LeaseTwoPc, ASingleReturnOfACopyLentAgainMeanwhileLeavesItsGroupToThatLoan) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  store::lending::KasiFile kasi;
  int kind = -1;
  ASSERT_EQ(store::lending::WriteKasiRecordOnly(lending, kasi, 1, kPupilA.toLongLong(), 0, 1,
                                                store::lending::kKasiLendOrReturn, 12, 1, &kind),
            0);
  const QString group = QStringLiteral("LXBASEDAT/hukuhon/HUKU12.txt");
  const QString lent = QStringLiteral("a,12\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,1,0,1,1,k,0\r\n");
  WriteText(group, lent);
  const pid_t child = fork();
  if (child == 0) {
    StandStillAfterTheRecord();
    _exit(ExecuteReturn(desk, 1, 0, 1, kPupilA.toLongLong(), QStringLiteral("000001")));
  }
  ASSERT_GT(child, 0);
  ASSERT_TRUE(StoppedAgain(child)) << "PC 1 never cleared the record";

  LendItemOneToPupilBUnderTheLockTakenOver(child, 12, 1, 0);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0);

  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 1));
  EXPECT_EQ(r.userId, kPupilB.toLongLong()) << "PC 2's loan stays";
  EXPECT_EQ(Text(group).toStdString(), lent.toStdString()) << "the copy still lent in its group";
  EXPECT_EQ(LocksLeft(), QStringList());
}

// PC 1's lend is killed between the borrower's summary and the school's totals. PC 2's count check (the
// counter's start) repairs the totals: the loan is counted in all, in the year and on its day.
TEST_F(LeaseTwoPc, ALendKilledBeforeItsTotalsIsCountedByTheNextCountCheck) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  const pid_t child = LendOnPc1([this] {
    lending.log.detail = [](int, const QString&, const QString& message, const QString&) {
      if (message == QStringLiteral("利用者貸出統計記録：終了")) ::raise(SIGKILL);
    };
  });
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "PC 1's lend was not killed, exit " << WEXITSTATUS(status);
  ASSERT_EQ(UserkasiWord(kPupilA, 0), 1) << "killed before the borrower's summary";
  ASSERT_EQ(KasiinfoI32(2024, 0), 0) << "killed after the totals";

  share.BecomePc(2);
  session.terminalNumber = 2;
  // The dead lend's locks are looked at together: their take-over age runs once for all of them.
  frame::LookAtHaitaLocks(session, LocksLeft().replaceInStrings(QStringLiteral("_H.txt"), QString()), 2);
  const store::lending::LoanCountResult r = store::lending::VerifyLoanCounts(lending);
  EXPECT_EQ(r.writeResult, 0);
  EXPECT_EQ(KasiinfoI32(2024, 0), 1) << "the school's loans in all";
  EXPECT_EQ(KasiinfoI16(2024, 8), 1) << "the year's loans";
  EXPECT_EQ(KasiinfoI16(2024, 14 + store::lending::DaySlotOf(platform::Today()) * 2), 1) << "the day's loans";
  EXPECT_EQ(Anomalies().toStdString(), "");
  // Counted once: a second check finds nothing more.
  EXPECT_EQ(store::lending::VerifyLoanCounts(lending).loansAdded, 0);
  EXPECT_EQ(KasiinfoI32(2024, 0), 1);
}

// A lend killed once its lending record, its history lines and its statistics are written, as it begins the
// borrower's summary: the next count check gives the pupil's summary the loan as the lend would have counted
// it (loans in all, items out, the month of the pupil's grade) besides the school's totals.
TEST_F(LeaseTwoPc, ALendKilledBeforeTheBorrowersSummaryIsCountedInItByTheNextCountCheck) {
  ASSERT_TRUE(SetLend(kPupilA, 1));
  const pid_t child = LendOnPc1([this] {
    lending.log.detail = [](int, const QString&, const QString& message, const QString&) {
      if (message == QStringLiteral("利用者貸出統計記録：開始")) ::raise(SIGKILL);
    };
  });
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the lend was not killed, exit " << WEXITSTATUS(status);
  ASSERT_EQ(HistoryLines(QLatin1Char('B')).size(), 1) << "killed before its history line";
  ASSERT_EQ(UserkasiWord(kPupilA, 0), 0) << "killed after the borrower's summary";

  const store::lending::LoanCountResult r = store::lending::VerifyLoanCounts(lending);
  EXPECT_EQ(r.writeResult, 0);
  EXPECT_EQ(r.userLoansAdded, 1);
  EXPECT_EQ(UserkasiWord(kPupilA, 0), 1) << "the pupil's loans in all";
  EXPECT_EQ(UserkasiWord(kPupilA, 1), 1) << "the pupil's items out";
  EXPECT_EQ(UserkasiWord(kPupilA, 12 * 2 + 6), 1) << "the pupil's loans in June of grade 2";
  EXPECT_EQ(KasiinfoI32(2024, 0), 1) << "the school's loans in all";
  EXPECT_EQ(Anomalies().toStdString(), "");
  EXPECT_EQ(store::lending::VerifyLoanCounts(lending).userLoansAdded, 0) << "counted once";
  EXPECT_EQ(UserkasiWord(kPupilA, 0), 1);
}

// PC 1's lend stands still right after its lending record, past the take-over age, while PC 2 takes the A
// tree's lock over and holds it; PC 1, going on, waits for it again, and past the lock wait the person stops
// the wait at its message. The record is taken back: nothing of the loan is written (no record, no history
// line, no count), the line stays to be lent again, and PC 2 then lends the item.
TEST_F(LeaseTwoPc, ALendStoppedInItsWaitAfterItsRecordTakesTheRecordBack) {
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(SetLend(kPupilA, 1));
  ASSERT_EQ(KasiAt(0, 1), QByteArray()) << "no lending file yet: the lend makes it, all its records empty";
  const QString a = store::lending::KirokuLockName(QLatin1Char('A'));
  pid_t child = 0;
  auto pc2 = StopInTheWaitAfterTheRecord(
      [this] {
        const LendCommitResult r = CommitLendBatch(desk);
        return r.written == 0 && r.left == 1 && r.message == kLendLeftOverText;
      },
      child);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0) << "the lend stopped, its line left";
  EXPECT_EQ(KasiAt(0, 1), QByteArray(32, '\0')) << "the record taken back";
  EXPECT_EQ(HistoryLines(QLatin1Char('A')), QStringList());
  EXPECT_EQ(HistoryLines(QLatin1Char('B')), QStringList());
  EXPECT_EQ(UserkasiWord(kPupilA, 0), 0);
  EXPECT_EQ(UserkasiWord(kPupilA, 1), 0);
  EXPECT_EQ(KasiinfoI32(2024, 0), 0);
  EXPECT_EQ(Anomalies().toStdString(), "");
  EXPECT_EQ(LocksLeft(), QStringList{a + QStringLiteral("_H.txt")});

  session.terminalNumber = 2;
  LetGo(*pc2, a);
  ASSERT_TRUE(SetLend(kPupilB, 1));
  EXPECT_EQ(CommitLendBatch(desk).written, 1);
  EXPECT_EQ(Anomalies().toStdString(), "");
}

// PC 1's return waits for the A tree's lock, which PC 2 holds, and stands still in that wait past the
// take-over age; PC 2 lets that lock go and lends the same item to another pupil, PC 1's lending file's lock
// taken over. PC 1, going on, writes nothing of its line, which stays: the history never shows the item lent
// twice with no return between, nor a return after PC 2's lend.
TEST_F(LeaseTwoPc, AReturnStandingStillInItsWaitForTheHistoryWritesNothingOnceTheItemIsLentMeanwhile) {
  ReturnStandingStillInItsWaitForTheHistory([this] { return SetReturn(1) && CommitReturnBatch(desk, {}).returned == 0; });
}

// The same with the single return of one loan at once (the return page's user's-loans panel; a lend returns
// an item still on loan so): nothing of it written, it answers as for a lock not obtained.
TEST_F(LeaseTwoPc, ASingleReturnStandingStillInItsWaitForTheHistoryWritesNothingOnceTheItemIsLentMeanwhile) {
  ReturnStandingStillInItsWaitForTheHistory(
      [this] { return ExecuteReturn(desk, 1, 0, 1, kPupilA.toLongLong(), QStringLiteral("000001")) == -999; });
}

// PC 1's return stands still right after its lending record (the loan cleared), past the take-over age,
// while PC 2 takes the A tree's lock over and holds it; PC 1, going on, waits for it again, and past the lock
// wait the person stops the wait at its message. The record is written back as it was: the item is on loan
// again, nothing of the return written (no history line, no count), the line stays, and PC 2 then returns it.
TEST_F(LeaseTwoPc, AReturnStoppedInItsWaitAfterItsRecordTakesTheRecordBack) {
  ReturnStoppedInItsWaitAfterItsRecord([this] {
    const ReturnCommitResult r = CommitReturnBatch(desk, {});
    return r.returned == 0 && r.left == 1 && r.messages.contains(kReturnLeftOverText);
  });
}

// The same with the single return: the record written back, it answers as for a lock not obtained.
TEST_F(LeaseTwoPc, ASingleReturnStoppedInItsWaitAfterItsRecordTakesTheRecordBack) {
  ReturnStoppedInItsWaitAfterItsRecord(
      [this] { return ExecuteReturn(desk, 1, 0, 1, kPupilA.toLongLong(), QStringLiteral("000001")) == -999; });
}

}  // namespace
}  // namespace lx::circulation
