#include "platform/TestNeeds.h"
#include "frame/HaitaLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <thread>
#include <chrono>
#include <atomic>
#include <functional>

#include <stdio.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/OpLog.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "platform/WriterFiles.h"
#include "platform/CodePage.h"
#include "frame/HaitaLockSeen.h"
#include "platform/CallLanes.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/WriteOpen.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

class HaitaLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    session.lockMode = 3;
    session.lockWait = 5;
    session.terminalNumber = 1;
    session.lockWaitIndicator = [this](bool on) { indicator << on; };
  }
  void TearDown() override { lx::platform::ClearTestClock(); }
  QString Lock(const char* name) const { return roots.data() + "/LXBASEGYO/HAITA/" + name + "_H.txt"; }
  QByteArray FirstLine(const char* name) const { return ReadRaw(Lock(name)).split('\r').first(); }
  qint64 WaitedSeconds() const {
    return QDateTime(QDate(2026, 12, 21), QTime(10, 0)).secsTo(lx::platform::Now());
  }
  lx::platform::TestRoots roots;
  Session session;
  QList<bool> indicator;
};

TEST_F(HaitaLockTest, FreeOwnAndEmptyLocksAreTakenAtOnce) {
  EXPECT_EQ(AcquireHaitaLock(session, "lsysenv", 1, 1), 1);
  // The holder's terminal first, then its PC, its process and the time of taking.
  EXPECT_EQ(ReadRaw(Lock("lsysenv")),
            "1\r\n" + lx::platform::WriterHost().toLatin1() + "\r\n" + QByteArray::number(lx::platform::WriterProcess()) +
                "\r\n2026/12/21 10:00:00\r\n");
  EXPECT_EQ(AcquireHaitaLock(session, "lsysenv", 1, 1), 1);  // already this terminal's
  WriteRaw(Lock("school"), "");
  EXPECT_EQ(AcquireHaitaLock(session, "school", 1, 1), 1);
  EXPECT_EQ(FirstLine("school"), QByteArray("1"));
  EXPECT_EQ(WaitedSeconds(), 0);
  EXPECT_TRUE(indicator.isEmpty());
  EXPECT_EQ(AcquireHaitaLock(session, "school", 1, 9), 0);
  EXPECT_FALSE(QFile::exists(Lock("school")));
  EXPECT_EQ(AcquireHaitaLock(session, "none", 1, 9), 0);  // releasing a missing lock does nothing
  // Nothing else is left in the lock folder.
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files), QStringList{"lsysenv_H.txt"});
}

// A lock name stays one file inside the lock folder: a name that would reach outside it is refused
// before any file is made or deleted.
// How a lock was taken tells an appending writer what its last holder may have left: only a lock made where
// none was vouches that the holder finished; a holder that is gone may have died in mid-write; a lock under
// this terminal's number whose holder runs (or cannot be told) may be another program's right now.
TEST_F(HaitaLockTest, ATakeTellsWhetherItWasFreshTakenOverOrShared) {
  const QByteArray host = lx::platform::WriterHost().toLatin1();
  struct Case {
    const char* name;
    QByteArray left;  // the lock file found; QByteArray() for none
    LockTake take;
  } cases[] = {
      {"none", QByteArray(), LockTake::Fresh},
      {"ownold", "1\r\n", LockTake::Shared},                                  // a version without holder lines
      {"ownlive", "1\r\n" + host + "\r\n" + QByteArray::number(lx::platform::WriterProcess()) + "\r\n", LockTake::Shared},
      {"owngone", "1\r\n" + host + "\r\n1073741823\r\n2026/12/21 10:00:00\r\n", LockTake::TakenOver},
      {"empty", "", LockTake::Shared},
      {"other", "7\r\nPC7\r\n1\r\n2026/12/21 09:50:00\r\n", LockTake::TakenOver},  // unchanged for the wait
  };
  session.lockWait = 15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.left.isNull()) WriteRaw(Lock(c.name), c.left);
    LockTake take = LockTake::Shared;
    EXPECT_EQ(TakeHaitaLock(session, c.name, 1, &take), 1);
    EXPECT_EQ(take, c.take);
    {
      ScopedHaitaLock again(session, QString::fromLatin1(c.name) + "2", kLockFull);
      EXPECT_EQ(again.take(), LockTake::Fresh);
    }
    EXPECT_EQ(AcquireHaitaLock(session, c.name, 1, 9), 0);
  }
  session.lockMode = 1;  // no lock taken: nothing vouched for
  ScopedHaitaLock none(session, "none", kLockFull);
  EXPECT_TRUE(none.held());
  EXPECT_EQ(none.take(), LockTake::Shared);
}

TEST_F(HaitaLockTest, NamesThatLeaveTheLockFolderAreRefused) {
  QDir().mkpath(roots.data() + "/outside");
  const QString victim = roots.data() + "/outside/escape_H.txt";
  WriteRaw(victim, "keep\r\n");
  for (const char* name : {"../../outside/escape", "../../../outside/escape", "a/b", "a\\b", "..", "", ".hidden"}) {
    EXPECT_EQ(AcquireHaitaLock(session, name, 1, 1), -1) << name;
    EXPECT_EQ(AcquireHaitaLock(session, name, 1, 9), -1) << name;
    EXPECT_EQ(RefreshHaitaLock(session, name, 1), 0) << name;
  }
  EXPECT_EQ(ReadRaw(victim), QByteArray("keep\r\n"));
  EXPECT_TRUE(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(QDir(roots.data()).entryList(QDir::Files), QStringList());
  ScopedHaitaLock scoped(session, "../../outside/escape", kLockSettings);
  EXPECT_FALSE(scoped.held());
  EXPECT_EQ(AcquireHaitaLock(session, "貸出A", 1, 1), 1);  // the suite's own names, Japanese ones too
}

TEST_F(HaitaLockTest, OtherTerminalsLockGivesUpAfterTheWait) {
  WriteRaw(Lock("kidoumenu"), "2\r\n");
  EXPECT_EQ(AcquireHaitaLock(session, "kidoumenu", 1, 1), -1);
  EXPECT_EQ(WaitedSeconds(), 6);  // six checks, a second after each
  ASSERT_FALSE(indicator.isEmpty());
  EXPECT_TRUE(indicator.first());
  EXPECT_FALSE(indicator.last());
  EXPECT_EQ(ReadRaw(Lock("kidoumenu")), QByteArray("2\r\n"));
}

TEST_F(HaitaLockTest, WaitIsCappedAtThirtyAndZeroMeansOneTry) {
  // A holder that keeps its lock fresh: its file changes all along, as a live holder's refreshes change it.
  const QString lock = Lock("ebase");
  std::atomic<bool> done = false;
  std::thread holder([&] {
    for (int i = 0; !done; ++i) {
      lx::platform::WriteFileAtomic(lock, "2\r\nPC2\r\n1\r\n" + QByteArray::number(i) + "\r\n");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  while (!QFile::exists(lock)) std::this_thread::yield();
  session.lockWait = 60;
  EXPECT_EQ(AcquireHaitaLock(session, "ebase", 1, 1), -1);
  EXPECT_EQ(session.lockWait, 30);
  EXPECT_EQ(WaitedSeconds(), 31);  // 31 checks, a second after each
  session.lockWait = 0;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  EXPECT_EQ(AcquireHaitaLock(session, "ebase", 1, 1), -1);
  EXPECT_EQ(WaitedSeconds(), 1);
  done = true;
  holder.join();
}

TEST_F(HaitaLockTest, RecordEditLockTriesSixTimesAndCanBeTakenOver) {
  WriteRaw(Lock("ZN1234"), "2\r\n");
  session.lockWait = 30;
  EXPECT_EQ(LockZnRecord(session, 1234, 1, 1), -1);
  EXPECT_EQ(WaitedSeconds(), 6);  // independent of the lock wait
  EXPECT_EQ(LockZnRecord(session, 1234, 1, 2), 1);
  EXPECT_EQ(FirstLine("ZN1234"), QByteArray("1"));
  EXPECT_EQ(LockZnRecord(session, 1234, 1, 9), 0);
  EXPECT_FALSE(QFile::exists(Lock("ZN1234")));
}

TEST_F(HaitaLockTest, ScopedLockFollowsTheLockMode) {
  session.lockMode = 1;
  {
    ScopedHaitaLock settings(session, "ltanmatu", kLockSettings);
    EXPECT_TRUE(settings.held());
    EXPECT_TRUE(QFile::exists(Lock("ltanmatu")));
    ScopedHaitaLock data(session, "zentory0", kLockFull);  // mode 1 takes no data lock
    EXPECT_TRUE(data.held());
    EXPECT_FALSE(QFile::exists(Lock("zentory0")));
  }
  EXPECT_FALSE(QFile::exists(Lock("ltanmatu")));
  WriteRaw(Lock("ltanmatu"), "4\r\n");
  {
    ScopedHaitaLock refused(session, "ltanmatu", kLockSettings);
    EXPECT_FALSE(refused.held());
  }
  EXPECT_EQ(ReadRaw(Lock("ltanmatu")), QByteArray("4\r\n"));  // not ours: not released
}

TEST_F(HaitaLockTest, ReadOnlyTerminalProgramsTakeNoLock) {
  session.readOnly = true;
  session.skipLocksWhenReadOnly = true;
  WriteRaw(Lock("kidoumenu"), "2\r\n");
  EXPECT_EQ(AcquireHaitaLock(session, "kidoumenu", 1, 1), 1);
  EXPECT_EQ(AcquireHaitaLock(session, "kidoumenu", 1, 9), 1);
  EXPECT_EQ(ReadRaw(Lock("kidoumenu")), QByteArray("2\r\n"));
  EXPECT_EQ(WaitedSeconds(), 0);
}

// A holder's lines as another terminal writes them.
QByteArray HolderLines(int terminal, const QString& host, qint64 process, const QDateTime& taken) {
  return QByteArray::number(terminal) + "\r\n" + host.toLatin1() + "\r\n" + QByteArray::number(process) + "\r\n" +
         taken.toString("yyyy/MM/dd hh:mm:ss").toLatin1() + "\r\n";
}

qint64 EndedProcess() {
  QProcess p;
  p.start("true", QStringList());
  p.waitForFinished(5000);
  return p.processId() > 0 ? p.processId() : 999999;
}

// A lock is old when its file has not changed for ten seconds on the taker's clock, from when the taker first
// read it: the holder's line 4 was written by another PC's clock and says nothing of its own.
TEST_F(HaitaLockTest, ShortLocksOfDeadWritersAreTakenOverAndLogged) {
  lx::platform::ClearTestClock();
  ReadLogSettings(session, 201);
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QDateTime now = lx::platform::Now();
  struct Case {
    const char* name;
    QByteArray lines;
    int wait;    // the lock wait
    int taken;   // what the take gives
    int waited;  // seconds waited
  } cases[] = {
      {"kasiinfo2026", HolderLines(2, "pc02", 4711, now.addSecs(-3600)), 5, -1, 6},  // old by its line: waited for
      {"userkasi", HolderLines(3, "pc03", 4711, now.addSecs(3600)), 15, 1, 11},      // unchanged for ten seconds
      {"school", "2\r\n", 15, 1, 11},                                                // a version without holder lines
      {"hikiaterenraku", HolderLines(4, lx::platform::WriterHost(), EndedProcess(), now), 0, 1, 0},  // ended here
  };
  for (const Case& c : cases) {
    WriteRaw(Lock(c.name), c.lines);
    lx::platform::SetTestClock(now);
    session.lockWait = c.wait;
    EXPECT_EQ(AcquireHaitaLock(session, c.name, 1, 1), c.taken) << c.name;
    EXPECT_EQ(WaitedSeconds(), c.waited) << c.name;
    EXPECT_EQ(FirstLine(c.name), c.taken == 1 ? QByteArray("1") : c.lines.split('\r').first()) << c.name;
  }
  // Found again unchanged, a lock is taken over ten seconds after it was first read.
  lx::platform::SetTestClock(now.addSecs(8));
  session.lockWait = 5;
  EXPECT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 1), 1);
  // The log names each old holder.
  QByteArray all;
  lx::platform::ReadWholeFile(roots.data() + "/LXBASEGYO/LXLGS/20261221.log", all);
  const QString text = lx::platform::Decode(all, lx::platform::Encoding::Cp932);
  EXPECT_EQ(text.count(QString::fromUtf8("排他ファイル引継ぎ")), 4) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("kasiinfo2026 端末2 pc02 4711 2026/12/21 09:00:00")));
  EXPECT_TRUE(text.contains(QString::fromUtf8("userkasi 端末3 pc03 4711")));
  // Nothing but the locks is left in the folder.
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// A commit that holds a lock while it waits for the next keeps the one it holds fresh, however long the wait:
// another terminal never takes it over as a dead writer's. Once it finds the lock another terminal's (taken
// over while it could not refresh), the wait ends unheld, the log says so, and its release leaves that
// terminal's lock.
TEST_F(HaitaLockTest, ALockHeldWhileTheNextIsWaitedForStaysFreshAndOneLostEndsTheWait) {
  lx::platform::ClearTestClock();
  ReadLogSettings(session, 201);
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  // Terminal 3 holds "kasiinfo2026" all along and keeps it fresh.
  const QString busy = Lock("kasiinfo2026");
  std::atomic<bool> done = false;
  std::thread holder([&] {
    for (int i = 0; !done; ++i) {
      lx::platform::WriteFileAtomic(busy, "3\r\npc03\r\n4711\r\n" + QByteArray::number(i) + "\r\n");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  while (!QFile::exists(busy)) std::this_thread::yield();
  Session other = session;
  other.terminalNumber = 2;
  other.lockWait = 0;
  ASSERT_EQ(AcquireHaitaLock(session, "counter1", 1, 1), 1);
  EXPECT_EQ(AcquireHaitaLock(other, "counter1", 2, 1), -1);  // terminal 2 first reads it
  session.lockWait = 20;
  EXPECT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 1), -1);
  EXPECT_EQ(WaitedSeconds(), 22);
  EXPECT_EQ(AcquireHaitaLock(other, "counter1", 2, 1), -1);  // 22 s after its first read
  EXPECT_EQ(FirstLine("counter1"), QByteArray("1"));

  const QByteArray takenOver = HolderLines(2, "pc02", 4711, lx::platform::Now());
  WriteRaw(Lock("counter1"), takenOver);
  session.lockWait = 20;
  EXPECT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 1), -1);
  EXPECT_LE(WaitedSeconds(), 23 + 3);  // ended at the first refresh, not after 21 s
  EXPECT_EQ(AcquireHaitaLock(session, "counter1", 1, 9), 0);
  EXPECT_EQ(ReadRaw(Lock("counter1")), takenOver);
  done = true;
  holder.join();
  QByteArray all;
  lx::platform::ReadWholeFile(roots.data() + "/LXBASEGYO/LXLGS/20261221.log", all);
  const QString text = lx::platform::Decode(all, lx::platform::Encoding::Cp932);
  EXPECT_EQ(text.count(QString::fromUtf8("排他ファイル更新失敗")), 1) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("counter1"))) << text.toStdString();
}

// A take-over cleans the lock folder of the private files dead writers left, another PC's too once it stood
// for the take-over age by the share's clock; a live writer's stays.
TEST_F(HaitaLockTest, ATakeOverCleansOtherPcsPrivateFilesPastTheTakeOverAge) {
  const QString folder = roots.data() + "/LXBASEGYO/HAITA/";
  struct Case {
    const char* name;
    int age;  // seconds since it last changed, by the file system's clock
    bool goes;
  } cases[] = {
      {".counter5_H.txt.~take.pc09.4711.abcde", 30, true},
      {".counter6_H.txt.~new.pc09.4711.fghij", 0, false},
      {".lxlink/.counter7_H.txt.~lock.pc09.4711.klmno", 30, true},  // a dead PC's private lock files too
      {".lxlink/.counter8_H.txt.~lock.pc09.4711.pqrst", 0, false},
  };
  QDir().mkpath(folder + ".lxlink");
  for (const Case& c : cases) {
    WriteRaw(folder + c.name, "2\r\n");
    const QDateTime at = QDateTime::currentDateTime().addSecs(-c.age);
    QFile f(folder + c.name);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
  }
  WriteRaw(Lock("hikiaterenraku"), HolderLines(4, lx::platform::WriterHost(), EndedProcess(), lx::platform::Now()));
  EXPECT_EQ(AcquireHaitaLock(session, "hikiaterenraku", 1, 1), 1);
  for (const Case& c : cases) EXPECT_EQ(QFile::exists(folder + c.name), !c.goes) << c.name;
}

// A holder that stood still past the take-over age (no refresh ran) and then lets go of its lock leaves the
// lock file of the terminal that took it over meanwhile; one let go in time is removed at once.
TEST_F(HaitaLockTest, AReleaseAfterTheTakeOverAgeLeavesTheNewHoldersLock) {
  const QByteArray other = HolderLines(2, "pc02", 4711, lx::platform::Now().addSecs(11));
  struct Case {
    const char* name;
    int stood;        // seconds between the take and the release
    bool takenOver;   // another terminal took it over meanwhile
    bool removed;
  } cases[] = {
      {"counter1", 11, true, false},
      {"counter2", 11, false, true},
      {"counter3", 2, false, true},
      // Another terminal's file stands in its place within the lease (it was moved away by a taker that had
      // seen an older file): the release leaves it.
      {"counter4", 2, true, false},
  };
  for (const Case& c : cases) {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ASSERT_EQ(AcquireHaitaLock(session, c.name, 1, 1), 1);
    lx::platform::SetTestClock(lx::platform::Now().addSecs(c.stood));
    if (c.takenOver) WriteRaw(Lock(c.name), other);
    EXPECT_EQ(AcquireHaitaLock(session, c.name, 1, 9), 0);
    EXPECT_EQ(QFile::exists(Lock(c.name)), !c.removed) << c.name;
    if (!c.removed) EXPECT_EQ(ReadRaw(Lock(c.name)), other) << c.name;
  }
  // Nothing of the check is left in the folder.
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files | QDir::Hidden),
            QStringList({"counter1_H.txt", "counter4_H.txt"}));
}

// Such a release, while a third terminal tries to make the lock anew all the time: the name of the new
// holder's file never stands free, so the third never makes its lock beside the holder's.
TEST_F(HaitaLockTest, AReleaseAfterTheTakeOverAgeNeverLetsAThirdTakeTheNewHoldersLock) {
  const QByteArray holder = HolderLines(2, "pc02", 4711, lx::platform::Now().addSecs(11));
  const QByteArray third = HolderLines(3, "pc03", 4711, lx::platform::Now().addSecs(11));
  const QByteArray path = QFile::encodeName(Lock("counter1"));
  for (int i = 0; i < 100; ++i) {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ASSERT_EQ(AcquireHaitaLock(session, "counter1", 1, 1), 1);
    lx::platform::SetTestClock(lx::platform::Now().addSecs(11));
    // Taken over meanwhile: the new holder's file stands at the name.
    WriteRaw(Lock("counter1") + ".new", holder);
    ASSERT_EQ(::rename(QFile::encodeName(Lock("counter1") + ".new").constData(), path.constData()), 0);
    std::atomic<bool> trying{false}, done{false};
    std::thread other([&] {
      trying = true;
      while (!done) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        (void)::write(fd, third.constData(), static_cast<size_t>(third.size()));
        ::close(fd);
      }
    });
    while (!trying) std::this_thread::yield();
    EXPECT_EQ(AcquireHaitaLock(session, "counter1", 1, 9), 0);
    done = true;
    other.join();
    const QByteArray left = ReadRaw(Lock("counter1"));
    QFile::remove(Lock("counter1"));
    ASSERT_EQ(left, holder) << "release " << i;
  }
}

TEST_F(HaitaLockTest, RecordEditLocksAreNeverTakenOverByAge) {
  WriteRaw(Lock("ZN77"), HolderLines(2, "pc02", 4711, lx::platform::Now().addSecs(-3600)));
  EXPECT_EQ(LockZnRecord(session, 77, 1, 1), -1);
  EXPECT_EQ(FirstLine("ZN77"), QByteArray("2"));
}

TEST_F(HaitaLockTest, ARefreshedLockStaysHeldWhileTheOperatorWaits) {
  ScopedHaitaLock held(session, "counter123", kLockFull);
  ASSERT_TRUE(held.held());
  Session other = session;
  other.terminalNumber = 2;
  other.lockWait = 0;
  for (int minute = 1; minute <= 5; ++minute) {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, minute)));
    EXPECT_EQ(held.Refresh(), 1);
    EXPECT_EQ(AcquireHaitaLock(other, "counter123", 2, 1), -1) << minute;
  }
  EXPECT_TRUE(ReadRaw(Lock("counter123")).endsWith("2026/12/21 10:05:00\r\n"));
  // Only the holder refreshes: another terminal's call changes nothing.
  EXPECT_EQ(RefreshHaitaLock(other, "counter123", 2), 0);
  EXPECT_EQ(FirstLine("counter123"), QByteArray("1"));
  // Without refreshing, the other terminal takes it over once it has stood for ten seconds.
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 7, 1)));
  EXPECT_EQ(AcquireHaitaLock(other, "counter123", 2, 1), 1);
  EXPECT_EQ(RefreshHaitaLock(session, "counter123", 1), 0);
  EXPECT_EQ(FirstLine("counter123"), QByteArray("2"));
}

TEST_F(HaitaLockTest, LocksTakenOneAfterAnotherCarryTheirOwnTimeAndATakenOverOneKeepsItsBytes) {
  // Taken again a few seconds later: the lock shows the new time.
  ASSERT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 1), 1);
  ASSERT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 9), 0);
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 5)));
  ASSERT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 1), 1);
  EXPECT_TRUE(ReadRaw(Lock("kasiinfo2026")).endsWith("2026/12/21 10:00:05\r\n"));
  // A lock taken inside another: both hold their own lines, and the outer one is left as it was.
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 9)));
  ASSERT_EQ(AcquireHaitaLock(session, "counter3", 1, 1), 1);
  EXPECT_TRUE(ReadRaw(Lock("counter3")).endsWith("10:00:09\r\n"));
  EXPECT_TRUE(ReadRaw(Lock("kasiinfo2026")).endsWith("10:00:05\r\n"));
  ASSERT_EQ(AcquireHaitaLock(session, "counter3", 1, 9), 0);
  EXPECT_FALSE(QFile::exists(Lock("counter3")));
  EXPECT_TRUE(ReadRaw(Lock("kasiinfo2026")).endsWith("10:00:05\r\n"));

  // Another terminal takes the held lock over: it renames the file to a name of its own first. What it
  // renamed keeps its bytes while this terminal lets the lock go and takes the next ones.
  const QString taken = roots.data() + "/LXBASEGYO/HAITA/.kasiinfo2026_H.txt.~take.pc02.1.x";
  ASSERT_TRUE(QFile::rename(Lock("kasiinfo2026"), taken));
  const QByteArray seen = ReadRaw(taken);
  AcquireHaitaLock(session, "kasiinfo2026", 1, 9);
  for (int s = 20; s < 23; ++s) {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0, s)));
    ASSERT_EQ(AcquireHaitaLock(session, "ttk", 1, 1), 1);
    EXPECT_TRUE(ReadRaw(Lock("ttk")).endsWith(QByteArray::number(s) + "\r\n"));
    ASSERT_EQ(AcquireHaitaLock(session, "ttk", 1, 9), 0);
  }
  EXPECT_EQ(ReadRaw(taken), seen);
}

// A batch going from one lock to the next moves its lock file there in one rename: the first is free then,
// the second held with the same lines, and its release removes it. Not onto a lock another terminal holds (0),
// nor once the lock was written a refresh period ago or is not held (-1): the first stays as it was.
TEST_F(HaitaLockTest, ALockMovedOnToTheNextIsLetGoAndTheNextHeld) {
  ASSERT_EQ(AcquireHaitaLock(session, "index12", 1, 1), 1);
  const QByteArray lines = ReadRaw(Lock("index12"));
  lx::platform::SetTestClock(lx::platform::Now().addMSecs(1500));
  qint64 writtenMsAgo = 0;  // the moved file keeps its time: its refresh is due from then
  EXPECT_EQ(MoveHaitaLock(session, "index12", "index13", 1, &writtenMsAgo), 1);
  EXPECT_GE(writtenMsAgo, 1500);
  EXPECT_FALSE(QFile::exists(Lock("index12")));
  EXPECT_EQ(ReadRaw(Lock("index13")), lines);
  WriteRaw(Lock("index14"), "7\r\n");
  EXPECT_EQ(MoveHaitaLock(session, "index13", "index14", 1), 0);
  EXPECT_EQ(ReadRaw(Lock("index13")), lines);
  EXPECT_EQ(ReadRaw(Lock("index14")), "7\r\n");
  EXPECT_EQ(MoveHaitaLock(session, "index15", "index16", 1), -1);  // not held
  lx::platform::SetTestClock(lx::platform::Now().addSecs(3));
  EXPECT_EQ(MoveHaitaLock(session, "index13", "index16", 1), -1);
  EXPECT_EQ(ReadRaw(Lock("index13")), lines);
  EXPECT_FALSE(QFile::exists(Lock("index16")));
  EXPECT_EQ(AcquireHaitaLock(session, "index13", 1, 9), 0);
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files), QStringList{"index14_H.txt"});
}

TEST(HaitaLockTexts, LockStatusLabel) {
  EXPECT_EQ(LockStatusText(0), QString());
  EXPECT_EQ(LockStatusText(1), QString::fromUtf8("排他無効"));
  EXPECT_EQ(LockStatusText(2), QString::fromUtf8("自動排他"));
  EXPECT_EQ(LockStatusText(3), QString::fromUtf8("排他有効"));
}

// Two real processes, as two terminals would run.
class TwoProcessLock : public ::testing::Test {
 protected:
  void SetUp() override { QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA"); }
  QString Helper() const { return qEnvironmentVariable("LX_TEST_BIN_DIR") + "/frame_lock_helper"; }
  void Start(QProcess& p, int owner, int wait, int holdMs, const QString& go) {
    QStringList args{"counter5", QString::number(owner), QString::number(wait), QString::number(holdMs)};
    if (!go.isEmpty()) args << go;
    p.start(Helper(), args);
    ASSERT_TRUE(p.waitForStarted(5000));
  }
  static int Result(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.readAllStandardOutput().trimmed().toInt();
  }
  lx::platform::TestRoots roots;
};

TEST_F(TwoProcessLock, ExactlyOneWinsWhenBothTryAtOnce) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  for (int round = 0; round < 2; ++round) {
    const QString go = roots.base() + "/go" + QString::number(round);
    QProcess a, b;
    Start(a, 1, 0, 2500, go);
    Start(b, 2, 0, 2500, go);
    WriteRaw(go, "go");
    const int ra = Result(a), rb = Result(b);
    EXPECT_EQ((ra == 1) + (rb == 1), 1) << "round " << round << ": " << ra << " " << rb;
    EXPECT_EQ((ra == -1) + (rb == -1), 1);
    EXPECT_FALSE(QFile::exists(roots.data() + "/LXBASEGYO/HAITA/counter5_H.txt"));
  }
}

TEST_F(TwoProcessLock, ExactlyOneTakesAnEmptyLockFile) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  const QString lock = roots.data() + "/LXBASEGYO/HAITA/counter5_H.txt";
  WriteRaw(lock, "");
  const QString go = roots.base() + "/go";
  QProcess a, b;
  Start(a, 1, 0, 2500, go);
  Start(b, 2, 0, 2500, go);
  WriteRaw(go, "go");
  const int ra = Result(a), rb = Result(b);
  EXPECT_EQ((ra == 1) + (rb == 1), 1) << ra << " " << rb;
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files), QStringList());
}

TEST_F(TwoProcessLock, TheOtherWaitsThenGetsItOrGivesUp) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  const QString lock = roots.data() + "/LXBASEGYO/HAITA/counter5_H.txt";
  // The waiter is started first and tries once told to, so that a slow start of its process never lets the
  // holder's time run out before the first try.
  {
    QProcess holder, waiter;
    const QString go = roots.base() + "/wait0";
    Start(waiter, 2, 5, 0, go);
    Start(holder, 1, 0, 3000, QString());  // time enough to see the lock and give the go on a busy machine
    for (int i = 0; i < 3000 && !QFile::exists(lock); ++i) QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(lock));
    QElapsedTimer t;
    t.start();
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(Result(waiter), 1);
    EXPECT_GE(t.elapsed(), 900);  // it had to wait at least once
    EXPECT_EQ(Result(holder), 1);
  }
  {
    QProcess holder, waiter;
    const QString go = roots.base() + "/wait1";
    Start(waiter, 2, 1, 0, go);
    Start(holder, 1, 0, 5000, QString());
    for (int i = 0; i < 3000 && !QFile::exists(lock); ++i) QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(lock));
    QElapsedTimer t;
    t.start();
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(Result(waiter), -1);
    EXPECT_GE(t.elapsed(), 1900);  // two tries, a second after each
    EXPECT_TRUE(ReadRaw(lock).startsWith("1\r\n"));
    EXPECT_EQ(Result(holder), 1);
  }
}

// The age of a lock is measured on the taker's steady clock: a time service that sets the taker's clock on
// while the holder refreshes its lock (here 15 s during the wait) takes over nothing; and the wait lasts as
// long as it says.
TEST_F(TwoProcessLock, AClockSetOnDuringTheWaitTakesOverNoRefreshedLock) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  QProcess holder;
  holder.start(Helper(), {"--hold", "refresher", "counter5", "1", "6", "0"});
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));
  lx::platform::SetRunningTestClock(QDateTime::currentDateTime());
  Session taker;
  taker.lockMode = 3;
  taker.lockWait = 3;
  taker.terminalNumber = 2;
  int seconds = 0;
  taker.lockWaitIndicator = [&](bool on) {
    if (on && ++seconds == 1) lx::platform::SetRunningTestClock(lx::platform::Now().addSecs(15));
  };
  QElapsedTimer t;
  t.start();
  LockTake how = LockTake::Shared;
  EXPECT_EQ(TakeHaitaLock(taker, "counter5", 2, &how), -1);
  EXPECT_LT(t.elapsed(), 5500);
  lx::platform::ClearTestClock();
  EXPECT_TRUE(holder.waitForFinished(20000));
  EXPECT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("1"));  // still its own at its end
}

// What one process of this PC saw of a dead PC's lock counts for the next one: a program started after
// another one gave up waiting for the lock waits only the rest of the take-over age.
TEST_F(TwoProcessLock, ALockSeenUnchangedByAnEarlierProcessIsTakenOverSoonerByTheNext) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  const QString lock = roots.data() + "/LXBASEGYO/HAITA/counter5_H.txt";
  WriteRaw(lock, "1\r\npc1\r\n999999\r\n" + QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss").toLatin1() + "\r\n");
  QProcess first, next;
  Start(first, 2, 4, 0, QString());
  EXPECT_EQ(Result(first), -1);  // gave up after its wait of five seconds
  QElapsedTimer t;
  t.start();
  Start(next, 2, 30, 0, QString());
  EXPECT_EQ(Result(next), 1);
  EXPECT_LT(t.elapsed(), 9000);  // the rest of the age, not all of it
}

// A terminal working through a batch takes the lock again the moment it let it go. One that waits meanwhile
// still gets its turn within its wait, instead of only after the whole batch.
TEST_F(TwoProcessLock, AWaiterGetsItsTurnBetweenTheTakesOfABatch) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "frame_lock_helper not built beside the tests");
  const QString lock = roots.data() + "/LXBASEGYO/HAITA/counter5_H.txt";
  QProcess batch;
  batch.start(Helper(), {"--burst", "counter5", "1", "60000", "30"});
  ASSERT_TRUE(batch.waitForStarted(5000));
  for (int i = 0; i < 3000 && !QFile::exists(lock); ++i) QThread::msleep(10);
  ASSERT_TRUE(QFile::exists(lock));
  Session session;
  session.lockMode = 1;
  session.lockWait = 2;
  session.terminalNumber = 2;
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_EQ(AcquireHaitaLock(session, "counter5", 2, 1), 1) << "turn " << turn;
    QThread::msleep(30);
    AcquireHaitaLock(session, "counter5", 2, 9);
  }
  EXPECT_EQ(batch.state(), QProcess::Running);  // the turns came while the batch went on
  batch.kill();
  batch.waitForFinished(10000);
}

// A write confirms the locks it is made under: one this process does not hold (never taken, not obtained, or
// let go) fails as one taken over does; one the session's lock mode takes none of passes.
TEST_F(HaitaLockTest, AConfirmationOfALockNotHeldFails) {
  session.lockWait = 0;
  EXPECT_FALSE(ConfirmHaitaLocks(session, {"counter3"}, 1, kLockFull));
  EXPECT_TRUE(ConfirmHaitaLocks(session, {"counter3"}, 1, kLockFull + 1));
  ASSERT_EQ(AcquireHaitaLock(session, "kasiinfo2026", 1, 1), 1);
  EXPECT_TRUE(ConfirmHaitaLocks(session, {"kasiinfo2026"}, 1, kLockFull));
  QStringList lost;
  EXPECT_FALSE(ConfirmHaitaLocks(session, {"kasiinfo2026", "counter3"}, 1, kLockFull, nullptr, &lost));
  EXPECT_EQ(lost, QStringList{"counter3"});
  EXPECT_FALSE(ConfirmHaitaLocks(session, {"kasiinfo2026"}, 2, kLockFull));  // held for terminal 1, not 2
  AcquireHaitaLock(session, "kasiinfo2026", 1, 9);
  EXPECT_FALSE(ConfirmHaitaLocks(session, {"kasiinfo2026"}, 1, kLockFull));
  {
    WriteRaw(Lock("counter4"), "2\r\n");
    ScopedHaitaLock refused(session, "counter4", kLockFull);
    ASSERT_FALSE(refused.held());
    EXPECT_FALSE(refused.Confirm());
    ScopedHaitaLock released(session, "counter5", kLockFull);
    ASSERT_TRUE(released.held());
    EXPECT_TRUE(released.Confirm());
    released.Release();
    EXPECT_FALSE(released.Confirm());
    ScopedHaitaLock notNeeded(session, "counter6", kLockFull + 1);
    EXPECT_TRUE(notNeeded.Confirm());
  }
  session.lockMode = kLockNone;
  EXPECT_TRUE(ConfirmHaitaLocks(session, {"counter3"}, 1, kLockSettings));
}

// A waiter's mark is aged on this PC's steady clock from when this process first read it as it stands: a step
// of the wall clock (a time service setting it 15 s on) leaves a mark fresh, so a lock let go a moment ago is
// still left to its waiter; one that stood unchanged past three seconds is a waiter's that stopped.
TEST_F(HaitaLockTest, AWaitMarkIsAgedOnTheSteadyClock) {
  const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
  const QString mark = roots.data() + "/LXBASEGYO/HAITA/.lxwait/counter8_H.txt";
  const auto letGoWithAWaiter = [&] {
    EXPECT_EQ(AcquireHaitaLock(session, "counter8", 1, 1), 1);
    WriteRaw(mark, HolderLines(2, "pc02", 4711, lx::platform::Now()));
    AcquireHaitaLock(session, "counter8", 1, 9);
  };
  LockTake how = LockTake::Shared;
  lx::platform::SetRunningTestClock(start);
  letGoWithAWaiter();
  lx::platform::SetRunningTestClock(start.addSecs(15));
  EXPECT_EQ(TryHaitaLock(session, "counter8", 1, &how), 0);
  lx::platform::SetTestClock(start);
  letGoWithAWaiter();
  EXPECT_EQ(TryHaitaLock(session, "counter8", 1, &how), 0);
  lx::platform::SetTestClock(start.addSecs(4));
  EXPECT_EQ(TryHaitaLock(session, "counter8", 1, &how), 1);
}

// A dialog's keeper that finds its lock taken over (this program stood still past the take-over age) logs it
// once, stops refreshing and tells its owner, which then writes nothing under the lock; the release leaves the
// new holder's lock file.
TEST_F(HaitaLockTest, AKeeperThatFindsItsLockTakenOverSaysSoAndStops) {
  static int argc = 1;
  static char name[] = "frame_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  lx::platform::ClearTestClock();
  ReadLogSettings(session, 201);
  session.programCode = 201;
  ASSERT_EQ(AcquireHaitaLock(session, "counter77", 1, 1), 1);
  const auto spin = [](const std::function<bool()>& until) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000 && !until()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  const QByteArray other = HolderLines(2, "pc02", 4711, lx::platform::Now());
  {
    HaitaLockKeeper keeper(session, "counter77", 1, 20);
    EXPECT_TRUE(keeper.StillHeld());
    WriteRaw(Lock("counter77"), other);
    spin([&] { return keeper.lost(); });
    EXPECT_TRUE(keeper.lost());
    EXPECT_FALSE(keeper.StillHeld());
    // Terminal 2 lets go and this terminal's own lock file comes back: the keeper, stopped, leaves it.
    WriteRaw(Lock("counter77"), "1\r\n");
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ReadRaw(Lock("counter77")), QByteArray("1\r\n"));
    EXPECT_FALSE(keeper.StillHeld());
    WriteRaw(Lock("counter77"), other);
  }
  EXPECT_EQ(AcquireHaitaLock(session, "counter77", 1, 9), 0);
  EXPECT_EQ(ReadRaw(Lock("counter77")), other);
  QByteArray all;
  lx::platform::ReadWholeFile(roots.data() + "/LXBASEGYO/LXLGS/" + lx::platform::Now().toString("yyyyMMdd") + ".log", all);
  const QString text = lx::platform::Decode(all, lx::platform::Encoding::Cp932);
  EXPECT_EQ(text.count(QString::fromUtf8("排他ファイル更新失敗")), 1) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("201951"))) << text.toStdString();
}

// A holder that stood still past the take-over age (stopped, swapped out) while another terminal took its
// locks over goes on before its keeper's timer or its refresher's thread has refreshed them again: asked
// before its next write, each says the lock is lost, and the new holder's files stay.
TEST_F(HaitaLockTest, AHolderThatStoodStillFindsItsLocksLostBeforeTheirNextRefresh) {
  static int argc = 1;
  static char name[] = "frame_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
  ASSERT_EQ(AcquireHaitaLock(session, "counter77", 1, 1), 1);
  ScopedHaitaLock lock(session, "counter78", kLockFull);
  ASSERT_TRUE(lock.held());
  QByteArray other;
  {
    // No event loop runs, so the keeper's timer never fires; the refresher's thread waits its period.
    const HaitaLockKeeper keeper(session, "counter77", 1);
    const HaitaLockRefresher refresher(session, {&lock});
    EXPECT_FALSE(keeper.lost());
    EXPECT_FALSE(refresher.lost());
    lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds + 1));
    other = HolderLines(2, "pc02", 4711, lx::platform::Now());
    WriteRaw(Lock("counter77"), other);
    WriteRaw(Lock("counter78"), other);
    EXPECT_TRUE(keeper.lost());
    EXPECT_TRUE(refresher.lost());
  }
  lock.Release();
  AcquireHaitaLock(session, "counter77", 1, 9);
  EXPECT_EQ(ReadRaw(Lock("counter77")), other);
  EXPECT_EQ(ReadRaw(Lock("counter78")), other);
}

// A refresh meets the lock file it checked: when another terminal takes the lock over while the refresh runs
// (the old file renamed away, its own put at the name), the refresh never writes over the new holder's file.
TEST_F(HaitaLockTest, ARefreshRacingATakeOverNeverWritesOverTheNewHoldersFile) {
  const QByteArray path = QFile::encodeName(Lock("counter7"));
  const QByteArray aside = path + ".aside";
  const QByteArray other = "2\r\nPC02\r\n4242\r\n2026/12/21 10:00:00\r\n";
  int overwritten = 0;
  for (int round = 0; round < 400; ++round) {
    WriteRaw(Lock("counter7"), "1\r\n" + lx::platform::WriterHost().toLatin1() + "\r\n" +
                                   QByteArray::number(lx::platform::WriterProcess()) + "\r\n2026/12/21 09:59:00\r\n");
    std::atomic<bool> go{false};
    std::thread refresh([&] {
      while (!go) {
      }
      RefreshHaitaLock(session, "counter7", 1);
    });
    go = true;
    // Each round the take-over comes a little later into the refresh.
    const auto from = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - from < std::chrono::microseconds(round % 100 * 5)) {
    }
    // The take-over: the old file moved out of the name, the new holder's made beside it and renamed in.
    ::rename(path.constData(), aside.constData());
    WriteRaw(Lock("counter7") + ".new", other);
    ::rename((path + ".new").constData(), path.constData());
    refresh.join();
    if (ReadRaw(Lock("counter7")) != other) ++overwritten;
    ::unlink(aside.constData());
  }
  EXPECT_EQ(overwritten, 0);
}

}  // namespace

// The note of locks seen by this PC's processes is a help: one that is no plain file (a pipe someone put in
// its place) is passed over at once rather than read without end.
TEST(HaitaLockSeenNote, ANoteThatIsNoPlainFileIsPassedOver) {
  lx::platform::TestRoots roots;
  lx::platform::MakeFolders(lx::platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  const QByteArray note = QFile::encodeName(lx::platform::MapPath(QStringLiteral("C:\\LX4LENV\\haitaseen.txt")));
  ASSERT_EQ(::mkfifo(note.constData(), 0600), 0);
  std::atomic<bool> done{false};
  std::thread look([&done] {
    lx::platform::FileStamp stamp{};
    stamp.size = 3;
    (void)lx::frame::MsSeenUnchanged(lx::platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\x_H.txt")), "1\r\n", stamp);
    done = true;
  });
  for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(done);
  if (!done) {  // let the stuck reader go, so the test ends
    const int fd = ::open(note.constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  look.join();
}

namespace {

// What each kind of write to the data folder made of its file: a rewrite through a new copy, an append, a
// record written in place, a new file, a removal, a rename.
struct WriteKind {
  const char* name;
  std::function<bool(const QString& path)> write;
};

const QList<WriteKind>& WriteKinds() {
  static const QList<WriteKind> kinds{
      {"rewrite", [](const QString& p) { return lx::platform::WriteFileAtomic(p, "new"); }},
      {"append", [](const QString& p) { return lx::platform::AppendToFile(p, "new"); }},
      {"record", [](const QString& p) {
         const int fd = lx::platform::OpenForWrite(p, O_RDWR);
         const bool ok = fd >= 0 && ::pwrite(fd, "new", 3, 0) == 3;
         if (fd >= 0) ::close(fd);
         return ok;
       }},
      {"create", [](const QString& p) { return lx::platform::CreateFileExclusive(p + ".made", "new") == 0; }},
      {"remove", [](const QString& p) { return lx::platform::RemoveFile(p); }},
      {"rename", [](const QString& p) { return lx::platform::RenameFile(p, p + ".made"); }},
  };
  return kinds;
}

}  // namespace

// A writer that takes its lock on its own and never confirms it: after it stood still past the take-over age
// while another terminal took the lock over, none of its writes to the data folder lands, of any kind, until
// it lets the lock go; the operation log and files outside the data folder are still written, and the new
// holder's lock file stays.
TEST_F(HaitaLockTest, NoWriteToTheDataFolderLandsUnderALockTakenOverWhileItsHolderStoodStill) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/ORDER");
  QDir().mkpath(roots.local());
  const QString file = roots.data() + "/LXBASEGYO/ORDER/order.txt";
  const QString local = roots.local() + "/window.txt";
  for (const WriteKind& kind : WriteKinds()) {
    SCOPED_TRACE(kind.name);
    WriteRaw(file, "old");
    QFile::remove(file + ".made");
    {
      ScopedHaitaLock lock(session, "order", kLockSettings);
      ASSERT_TRUE(lock.held());
      EXPECT_TRUE(kind.write(file));  // fresh: written
      WriteRaw(file, "old");
      QFile::remove(file + ".made");
      lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds + 1));
      const QByteArray other = HolderLines(2, "pc02", 4711, lx::platform::Now());
      WriteRaw(Lock("order"), other);
      EXPECT_FALSE(kind.write(file));
      EXPECT_FALSE(kind.write(file));  // and the next one too
      EXPECT_EQ(ReadRaw(file), "old");
      EXPECT_FALSE(QFile::exists(file + ".made"));
      EXPECT_TRUE(lx::platform::WriteFileAtomic(local, "kept"));
      AppendOpLog(session, 1, "0000951", QStringLiteral("排他ファイル更新失敗"), QStringLiteral("order"));
      lock.Release();
      EXPECT_EQ(ReadRaw(Lock("order")), other);
    }
    EXPECT_TRUE(kind.write(file));  // let go: writes of no lock go on
    QFile::remove(Lock("order"));
  }
}

// A lock taken over from a holder that stood still is confirmed at every write, its lease never trusted: that
// holder's release may still come to the share after the take-over and remove the name, and a third terminal
// then takes the lock beside this one.
TEST_F(HaitaLockTest, ALockTakenOverIsConfirmedAtEveryWrite) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/ORDER");
  const QString file = roots.data() + "/LXBASEGYO/ORDER/order.txt";
  WriteRaw(Lock("order"), HolderLines(2, "pc02", 4711, lx::platform::Now()));
  session.lockWait = 15;
  ScopedHaitaLock lock(session, "order", kLockSettings);
  ASSERT_TRUE(lock.held());
  EXPECT_EQ(lock.take(), LockTake::TakenOver);
  EXPECT_TRUE(lx::platform::WriteFileAtomic(file, "one"));
  // The old holder's release lands: the name removed, and a third terminal takes the lock a moment later.
  QFile::remove(Lock("order"));
  const QByteArray third = HolderLines(3, "pc03", 4711, lx::platform::Now());
  WriteRaw(Lock("order"), third);
  EXPECT_FALSE(lx::platform::WriteFileAtomic(file, "two"));
  EXPECT_EQ(ReadRaw(file), "one");
  lock.Release();
  EXPECT_EQ(ReadRaw(Lock("order")), third);
}

// A holder whose lease is due but whose lock is still its own writes on: its write confirms the lock first
// (the lock file's time set anew), and a write while the lease is fresh makes no call in the lock folder.
TEST_F(HaitaLockTest, AWriteUnderALockWhoseLeaseIsDueConfirmsItFirst) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/ORDER");
  const QString file = roots.data() + "/LXBASEGYO/ORDER/order.txt";
  ScopedHaitaLock lock(session, "order", kLockSettings);
  ASSERT_TRUE(lock.held());
  const QByteArray taken = ReadRaw(Lock("order"));
  lx::platform::SetTestClock(lx::platform::Now().addSecs(3));
  EXPECT_TRUE(lx::platform::WriteFileAtomic(file, "one"));
  EXPECT_EQ(ReadRaw(Lock("order")), taken);  // fresh: not looked at
  lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds - 3));
  EXPECT_TRUE(lx::platform::WriteFileAtomic(file, "two"));
  EXPECT_EQ(ReadRaw(file), "two");
  const QByteArray confirmed = ReadRaw(Lock("order"));
  EXPECT_NE(confirmed, taken);
  EXPECT_TRUE(confirmed.startsWith("1\r\n"));
}

// A lock moved on to the next name is the mover's as a lock it took: after it stood still past the take-over
// age while another terminal took the moved lock over, its writes to the data folder land no more.
TEST_F(HaitaLockTest, NoWriteLandsUnderAMovedLockTakenOverWhileItsHolderStoodStill) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/INDEX");
  const QString file = roots.data() + "/LXBASEGYO/INDEX/words.txt";
  WriteRaw(file, "old");
  ASSERT_EQ(AcquireHaitaLock(session, "index12", 1, 1), 1);
  ASSERT_EQ(MoveHaitaLock(session, "index12", "index13", 1), 1);
  lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds + 1));
  const QByteArray other = HolderLines(2, "pc02", 4711, lx::platform::Now());
  WriteRaw(Lock("index13"), other);
  EXPECT_FALSE(lx::platform::WriteFileAtomic(file, "new"));
  EXPECT_EQ(ReadRaw(file), "old");
  EXPECT_EQ(AcquireHaitaLock(session, "index13", 1, 9), 0);
  EXPECT_EQ(ReadRaw(Lock("index13")), other);
  EXPECT_TRUE(lx::platform::WriteFileAtomic(file, "new"));
}

// A writer whose files are written on lanes (a long job on a share writes its files side by side) writes
// under the locks it took itself: once one was taken over while it stood still, no lane's write lands either.
TEST_F(HaitaLockTest, NoWriteOnALaneLandsUnderItsCallersLockTakenOverWhileItStoodStill) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/KASITOUKEI");
  const QString folder = roots.data() + "/LXBASEGYO/KASITOUKEI/";
  const QStringList files{folder + "ttk1.lxi", folder + "ttk2.lxi", folder + "ttk3.lxi"};
  for (const QString& f : files) WriteRaw(f, "old");
  lx::platform::CallLanes lanes;
  ScopedHaitaLock lock(session, "kasitoukei2026", kLockFull);
  ASSERT_TRUE(lock.held());
  lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds + 1));
  const QByteArray other = HolderLines(2, "pc02", 4711, lx::platform::Now());
  WriteRaw(Lock("kasitoukei2026"), other);
  std::atomic<int> written{0};
  lanes.Run(files.size(), [&](qsizetype i) { written += lx::platform::WriteFileAtomic(files[i], "new") ? 1 : 0; });
  EXPECT_EQ(written, 0);
  for (const QString& f : files) EXPECT_EQ(ReadRaw(f), "old") << f.toStdString();
  lock.Release();
  EXPECT_EQ(ReadRaw(Lock("kasitoukei2026")), other);
}
