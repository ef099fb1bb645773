// Locks between two PCs on one share (two mounts of one folder, each with its own client cache), their clocks
// 30 s apart.
#include "platform/TestNeeds.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "frame/SystemSettings.h"
#include "frame/tests/SideBySideTakes.h"
#include "frame/tests/TestFiles.h"
#include "platform/TwoPcShare.h"

using namespace lx::frame;

namespace {

QString Helper() { return qEnvironmentVariable("LX_TEST_BIN_DIR") + "/frame_lock_helper"; }

// A holder on PC 2 (frame_lock_helper --hold), its clock 30 s behind PC 1's.
struct OtherPcHolder {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  QByteArray said;
  // Starts it and waits until it holds its lock.
  bool Start(const QProcessEnvironment& pc2, const QStringList& args) {
    process->setProcessEnvironment(pc2);
    process->start(Helper(), QStringList{"--hold"} + args);
    if (!process->waitForStarted(5000)) return false;
    while (!said.contains("held\n") && process->waitForReadyRead(10000)) said += process->readAllStandardOutput();
    return said.contains("held\n");
  }
  // What it says at its end: "1" when its lock was still its own.
  QByteArray End() {
    process->waitForFinished(60000);
    said += process->readAllStandardOutput();
    return said.mid(said.indexOf("held\n") + 5).trimmed();
  }
};

// On PC 2, locks kept fresh while their holders hold them a long time (long work on a thread of its own, as
// the image backup and the initialisation do; a dialog's timer, as the counter's hold dialog does; a commit
// waiting for its next lock, here one PC 1 holds) are never taken by PC 1 in a 13 s wait, nor is PC 1's by the
// commit on PC 2; a holder stopped (SIGSTOP) is taken over within 15 s, and once it runs again it finds the
// lock lost and leaves PC 1's lock where it is.
TEST(TwoPcLocks, KeptLocksStayWithTheirHoldersAndAStoppedOnesIsTakenOver) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString haita = share.back() + "/LXBASEGYO/HAITA";
  QDir().mkpath(haita);
  share.BecomePc(2);
  const QProcessEnvironment pc2 = QProcessEnvironment::systemEnvironment();
  share.BecomePc(1);

  Session mine;
  mine.lockMode = 3;
  mine.lockWait = 0;
  mine.terminalNumber = 1;
  ScopedHaitaLock busy(mine, "kasiinfo2026", kLockFull);
  ASSERT_TRUE(busy.held());
  const HaitaLockRefresher keepBusy(mine, {&busy});

  OtherPcHolder backup, dialog, commit, stopped;
  ASSERT_TRUE(backup.Start(pc2, {"refresher", "counter0", "2", "20", "-30"}));
  ASSERT_TRUE(dialog.Start(pc2, {"keeper", "counter1", "3", "20", "-30"}));
  ASSERT_TRUE(commit.Start(pc2, {"waiting", "userkasi1", "4", "17", "-30", "kasiinfo2026"}));
  ASSERT_TRUE(stopped.Start(pc2, {"plain", "counter2", "5", "3", "-30"}));
  ::kill(static_cast<pid_t>(stopped.process->processId()), SIGSTOP);

  const QList<lx::frame::test::SideBySideTake> takes =
      lx::frame::test::TakeSideBySide({"counter0", "counter1", "userkasi1", "counter2"}, 1, 13);
  EXPECT_EQ(takes[0].result, -1);
  EXPECT_EQ(takes[1].result, -1);
  EXPECT_EQ(takes[2].result, -1);
  EXPECT_EQ(takes[3].result, 1);
  EXPECT_LT(takes[3].ms, 15000);

  ::kill(static_cast<pid_t>(stopped.process->processId()), SIGCONT);
  EXPECT_EQ(stopped.End(), QByteArray("0"));
  EXPECT_TRUE(lx::frame::test::ReadRaw(haita + "/counter2_H.txt").startsWith("1\r\n"));
  EXPECT_EQ(backup.End(), QByteArray("1"));
  EXPECT_EQ(dialog.End(), QByteArray("1"));
  EXPECT_EQ(commit.End(), QByteArray("1"));
  EXPECT_TRUE(lx::frame::test::ReadRaw(haita + "/kasiinfo2026_H.txt").startsWith("1\r\n"));
  AcquireHaitaLock(mine, "counter2", 1, 9);
}

}  // namespace

// A settings rewrite on PC 1 whose share stalls for longer than the take-over age, either as it takes its lock
// (before it reads the file and writes) or after it read the file (its new copy half made, before the
// rename): PC 2 takes the lock over and writes its own line. PC 1, going on, finds its lock lost before its
// rename and takes it again: when PC 2 let it go, PC 1 reads the file again and writes its line beside PC 2's;
// when PC 2 holds it again (another save of its own going on), PC 1 writes nothing and answers as for a lock
// refused (-999), as every save under the settings lock does.
struct SettingsStall {
  const char* name;
  bool atTheTake;     // stalled as it takes its lock, else at its new copy
  bool otherHoldsOn;  // PC 2 holds the lock again when PC 1 goes on
};

class TwoPcSettings : public ::testing::TestWithParam<SettingsStall> {};

TEST_P(TwoPcSettings, ASettingsRewriteStalledPastTheTakeOverAgeKeepsTheOtherPcsLine) {
  const bool otherHoldsOn = GetParam().otherHoldsOn;
  lx::platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + "/LXBASEGYO/HAITA");
  lx::frame::test::WriteRaw(share.back() + "/LXBASEGYO/LXI/lsysenv.txt", "1,0,\r\n3,2,30,\r\n6,2,\r\n7,0,\r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  Session s;
  s.lockMode = 2;
  s.lockWait = 30;
  if (child == 0) {
    if (!GetParam().atTheTake) lx::platform::TwoPcShare::LetStop();
    s.terminalNumber = 1;
    s.lockWait = 2;
    share.EndWith(RewriteSystemRecord(s, 6, "5,"));
  }
  if (GetParam().atTheTake) ASSERT_TRUE(share.StallOnceThere(1, share.back() + "/LXBASEGYO/HAITA/lsysenv_H.txt"));
  else ASSERT_TRUE(share.StallAtNewCopy(child, 1, "LXBASEGYO/LXI"));
  share.BecomePc(2);
  s.terminalNumber = 2;
  EXPECT_EQ(RewriteSystemRecord(s, 7, "1,"), 0);  // after the take-over age
  LockTake how = LockTake::Shared;
  if (otherHoldsOn) EXPECT_EQ(TakeHaitaLock(s, "lsysenv", 2, &how), 1);
  if (GetParam().atTheTake) share.Stall(1, false);
  else share.Go(child, 1);
  EXPECT_EQ(share.AnswerOf(child), otherHoldsOn ? -999 : 0);
  if (otherHoldsOn) AcquireHaitaLock(s, "lsysenv", 2, 9);
  const QByteArray after = lx::frame::test::ReadRaw(share.back() + "/LXBASEGYO/LXI/lsysenv.txt");
  EXPECT_EQ(after.contains("\r\n6,5,\r\n"), !otherHoldsOn) << after.constData();
  EXPECT_TRUE(after.contains("\r\n7,1,\r\n")) << after.constData();  // PC 2's line kept
  EXPECT_FALSE(QFile::exists(share.back() + "/LXBASEGYO/HAITA/lsysenv_H.txt"));
}

INSTANTIATE_TEST_SUITE_P(TwoPcLocks, TwoPcSettings,
                         ::testing::Values(SettingsStall{"AtTheTakeTheOtherPcLetsItGo", true, false},
                                           SettingsStall{"AtTheNewCopyTheOtherPcLetsItGo", false, false},
                                           SettingsStall{"AtTheNewCopyTheOtherPcHoldsTheLockOn", false, true}),
                         [](const ::testing::TestParamInfo<SettingsStall>& stall) { return stall.param.name; });
