#include "frame/HaitaLockSet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <thread>

#include "frame/tests/TestFiles.h"
#include "platform/CallLanes.h"
#include "platform/Clock.h"
#include "platform/DataFile.h"
#include "platform/FilesAhead.h"
#include "platform/TestRoots.h"
#include "platform/WritesTogether.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

class HaitaLockSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    session.lockMode = 3;
    session.lockWait = 0;
    session.terminalNumber = 1;
  }
  bool Held(const QString& name) const { return QFile::exists(roots.data() + "/LXBASEGYO/HAITA/" + name + "_H.txt"); }
  static QStringList Order() { return {"counter*", "kasikirokuA", "kasitoukei*", "kasiinfo*"}; }
  // The session's lanes, made slow as on a share (they then go side by side).
  lx::platform::CallLanes& SlowLanes() {
    session.lanes = std::make_shared<lx::platform::CallLanes>();
    Slow();
    return *session.lanes;
  }
  void Slow() { session.lanes->Spread(8, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }); }
  // A commit that takes `locks` together and lets go of them behind its end, where lanes `holdUp` are held up
  // a moment first, so that the releases come after the next take unless that take waits for them.
  void CommitHeldUp(const QStringList& locks, const QList<int>& holdUp) {
    HaitaLockSet set(session, Order());
    ASSERT_TRUE(set.TakeTogether(locks, kLockFull));
    Slow();
    ASSERT_TRUE(session.lanes->sideBySide());
    session.lanes->RunOnLater(holdUp, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }, [] {});
  }
  // Writes held back to go side by side at a commit's end: "AAAA" into a.dat under "counter1" and "BBBB" into
  // b.dat under "kasitoukei2026"; `before` runs before Finish with the set still holding the locks (this
  // terminal standing still past the lease while another takes the statistics' lock over and writes "other
  // PC's" there). Answers the files Finish says were not written.
  QStringList HeldBackWrites(const std::function<void(HaitaLockSet&)>& before) {
    using lx::platform::AheadFile;
    const QString a = "\\LXBASEGYO\\KASIDASI\\a.dat", b = "\\LXBASEGYO\\KASIDASI\\b.dat";
    const QList<AheadFile> files{AheadFile{a, O_RDWR, {{0, 10}}, false, "counter1"},
                                 AheadFile{b, O_RDWR, {{0, 10}}, false, "kasitoukei2026"}};
    HaitaLockSet set(session, Order());
    lx::platform::FilesAheadPlan plan(files, true);
    EXPECT_TRUE(set.TakeTogether({"counter1", "kasitoukei2026"}, kLockFull,
                                 [&plan](const QString& lock) { plan.OpenUnder(lock); }));
    plan.Keep();
    lx::platform::WritesTogether together(session.lanes.get(), {a, b});
    {
      lx::platform::DataFile record(a, lx::platform::DataFile::kReadWrite);
      lx::platform::DataFile counts(b, lx::platform::DataFile::kReadWrite);
      EXPECT_TRUE(record.WriteAt(0, "AAAA"));
      EXPECT_TRUE(counts.WriteAt(0, "BBBB"));
    }
    before(set);
    return together.Finish();
  }
  lx::platform::TestRoots roots;
  Session session;
};

// A commit's routines each take the lock of the file they write: inside a set the lock is taken at the first
// of them and stays held across the others (one routine's end must not let go of it under the next), and
// goes at the set's end.
TEST_F(HaitaLockSetTest, ALockTakenByEachWriterIsHeldOnceAcrossThemAll) {
  {
    HaitaLockSet set(session, Order());
    EXPECT_EQ(session.lockSet, &set);
    for (int writer = 0; writer < 2; ++writer) {
      ScopedHaitaLock statistics(session, "kasitoukei2026", kLockFull);
      EXPECT_TRUE(statistics.held());
    }
    EXPECT_TRUE(Held("kasitoukei2026"));
    EXPECT_TRUE(set.Holds("kasitoukei2026"));
    // A name outside the order is taken and let go by its own writer, as without a set.
    { ScopedHaitaLock other(session, "mypageabc", kLockFull); EXPECT_TRUE(Held("mypageabc")); }
    EXPECT_FALSE(Held("mypageabc"));
    // A set made inside takes its locks in the outer one.
    { HaitaLockSet inner(session, Order()); EXPECT_TRUE(inner.Take("kasiinfo2026", kLockFull)); }
    EXPECT_TRUE(Held("kasiinfo2026"));
  }
  EXPECT_EQ(session.lockSet, nullptr);
  EXPECT_FALSE(Held("kasitoukei2026"));
  EXPECT_FALSE(Held("kasiinfo2026"));
}

// Never waiting for a lock while holding one after it in the order: taking an earlier lock lets go of the
// later ones first; names of one stem go by their number.
TEST_F(HaitaLockSetTest, AnEarlierLockLetsGoOfTheLaterOnesFirst) {
  HaitaLockSet set(session, Order());
  ASSERT_TRUE(set.Take("counter2", kLockFull));
  ASSERT_TRUE(set.Take("kasikirokuA", kLockFull));
  ASSERT_TRUE(set.Take("kasiinfo2026", kLockFull));
  ASSERT_TRUE(set.Take("counter10", kLockFull));  // after counter2, before the history
  EXPECT_TRUE(Held("counter2"));
  EXPECT_TRUE(Held("counter10"));
  EXPECT_FALSE(Held("kasikirokuA"));
  EXPECT_FALSE(Held("kasiinfo2026"));
  ASSERT_TRUE(set.Take("kasiinfo2026", kLockFull));
  ASSERT_TRUE(set.Take("counter1", kLockFull));
  EXPECT_FALSE(Held("counter2"));
  EXPECT_FALSE(Held("counter10"));
  EXPECT_FALSE(Held("kasiinfo2026"));
  // The operator is asked with only the item's lock held; the locks taken meanwhile are the dialog's own.
  ASSERT_TRUE(set.Take("kasitoukei2026", kLockFull));
  set.KeepOnly("counter1");
  EXPECT_FALSE(Held("kasitoukei2026"));
  set.Aside([&] {
    { ScopedHaitaLock dialog(session, "kasiinfo2026", kLockFull); EXPECT_TRUE(Held("kasiinfo2026")); }
    EXPECT_FALSE(Held("kasiinfo2026"));
  });
  EXPECT_TRUE(Held("counter1"));
  EXPECT_EQ(session.lockSet, &set);
}

// A lock another terminal holds is not taken, and the set holds nothing of it; the lock mode decides as
// for a single lock.
// A batch refreshes the locks its set holds; one found another terminal's (taken over while this program
// stood still) is no longer held: the set lets go of it leaving that terminal's file, and a writer under its
// name takes it again, here in vain while the other terminal holds it.
TEST_F(HaitaLockSetTest, ARefreshLetsGoOfALockFoundAnotherTerminals) {
  const QString counter = roots.data() + "/LXBASEGYO/HAITA/counter1_H.txt";
  const QString info = roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt";
  HaitaLockSet set(session, Order());
  ASSERT_TRUE(set.Take("counter1", kLockFull));
  ASSERT_TRUE(set.Take("kasiinfo2026", kLockFull));
  EXPECT_TRUE(set.RefreshHeld());
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:00\r\n";
  WriteRaw(counter, other);
  QByteArrayList lines = ReadRaw(info).split('\n');
  lines[3] = "1999/01/01 00:00:00\r";  // the time line, to see it written again
  WriteRaw(info, lines.join('\n'));
  EXPECT_FALSE(set.RefreshHeld());
  EXPECT_FALSE(set.Holds("counter1"));
  EXPECT_TRUE(set.Holds("kasiinfo2026"));
  EXPECT_FALSE(ReadRaw(info).contains("1999/01/01"));
  EXPECT_EQ(ReadRaw(counter), other);
  {
    ScopedHaitaLock writer(session, "counter1", kLockFull);
    EXPECT_FALSE(writer.held());
  }
  set.ReleaseAll();
  EXPECT_EQ(ReadRaw(counter), other);
  EXPECT_FALSE(Held("kasiinfo2026"));
}

// The lease: a write under a set's locks within the lease costs no look at them; one after it (the holder
// stood still) confirms them first. A lock taken over meanwhile is refused to the write (nothing is written
// under it), let go with its file left to the new holder, and the set tells it; a step that began its writes
// takes such a lock again instead.
TEST_F(HaitaLockSetTest, AWriteAfterTheLeaseConfirmsTheLocksAndOneTakenOverIsRefused) {
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QString counter = roots.data() + "/LXBASEGYO/HAITA/counter1_H.txt";
  const QString info = roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt";
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:09\r\n";
  {
    HaitaLockSet set(session, Order());
    ASSERT_TRUE(set.TakeTogether({"counter1", "kasiinfo2026"}, kLockFull));
    const QByteArray taken = ReadRaw(info);
    lx::platform::SetTestClock(lx::platform::Now().addSecs(3));
    WriteRaw(counter, other);  // not looked at within the lease
    EXPECT_TRUE(set.Confirm());
    EXPECT_EQ(ReadRaw(info), taken);
    lx::platform::SetTestClock(lx::platform::Now().addSecs(kLeaseMs / 1000));
    {
      ScopedHaitaLock writer(session, "counter1", kLockFull);
      EXPECT_FALSE(writer.held());
    }
    EXPECT_TRUE(set.lostAny());
    EXPECT_FALSE(set.Holds("counter1"));
    EXPECT_TRUE(set.Holds("kasiinfo2026"));
    EXPECT_NE(ReadRaw(info), taken);  // confirmed: its time written again
    EXPECT_EQ(ReadRaw(counter), other);
    // Once its new holder lets go, a later write of the set under it is refused all the same.
    QFile::remove(counter);
    {
      ScopedHaitaLock later(session, "counter1", kLockFull);
      EXPECT_FALSE(later.held());
      EXPECT_FALSE(later.Confirm());
    }
    EXPECT_FALSE(Held("counter1"));
    // Finishing a step: the lock is waited for and taken again.
    set.FinishWrites(true);
    ScopedHaitaLock again(session, "counter1", kLockFull);
    EXPECT_TRUE(again.held());
    set.FinishWrites(false);
    ScopedHaitaLock after(session, "counter1", kLockFull);
    EXPECT_TRUE(after.held());
  }
  EXPECT_FALSE(Held("counter1"));
  EXPECT_FALSE(Held("kasiinfo2026"));
  // A lock held alone: its confirmation finds it another terminal's after the lease.
  ScopedHaitaLock alone(session, "counter2", kLockFull);
  ASSERT_TRUE(alone.held());
  lx::platform::SetTestClock(lx::platform::Now().addSecs(kLeaseMs / 1000 + 1));
  EXPECT_TRUE(alone.Confirm());
  lx::platform::SetTestClock(lx::platform::Now().addSecs(kLeaseMs / 1000));
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/counter2_H.txt", other);
  EXPECT_FALSE(alone.Confirm());
  alone.Release();
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/HAITA/counter2_H.txt"), other);
  lx::platform::ClearTestClock();
}

// A step being finished whose writer stood still past the lease after it joined a lock of the set and before
// it confirmed it, while another terminal took the lock over and has let go of it since (its file gone): the
// writer's confirmation finds the lock no longer its, and the write is made again, once, under it taken again.
TEST_F(HaitaLockSetTest, AFinishingWriteWhoseLockWasTakenOverAndLetGoMeanwhileIsMadeAgainOnce) {
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QString info = roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt";
  {
    HaitaLockSet set(session, Order());
    ASSERT_TRUE(set.Take("kasiinfo2026", kLockFull));
    set.FinishWrites(true);
    int tries = 0, written = 0;
    const int rc = WriteUnderSetAgain(session, [&] {
      ScopedHaitaLock lock(session, "kasiinfo2026", kLockFull);
      if (!lock.held()) return -999;
      if (++tries == 1) {
        QFile::remove(info);
        lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds + 1));
      }
      if (!lock.Confirm()) return -999;
      ++written;
      return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(Held("kasiinfo2026"));
  }
  EXPECT_FALSE(Held("kasiinfo2026"));
  lx::platform::ClearTestClock();
}

// Six locks of a PC that died (its lock files standing, their time unchanged): a commit that finds them held
// when it takes its locks together looks at them all at once, so its takes one by one that follow wait the
// take-over age once for all of them, not once each.
TEST_F(HaitaLockSetTest, ADeadPcsLocksAreTakenOverAfterOneWaitForAll) {
  const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
  lx::platform::SetTestClock(start);
  const QStringList names{"counter0", "counter1", "counter2", "kasikirokuA", "kasitoukei2026", "kasiinfo2026"};
  for (const QString& n : names)
    WriteRaw(roots.data() + "/LXBASEGYO/HAITA/" + n + "_H.txt", "1\r\npc1\r\n999999\r\n2026/12/21 10:00:00\r\n");
  session.terminalNumber = 2;
  session.lockWait = 30;
  {
    HaitaLockSet set(session, Order());
    EXPECT_FALSE(set.TakeTogether(names, kLockFull));
    for (const QString& n : names) EXPECT_TRUE(set.Take(n, kLockFull)) << n.toStdString();
    EXPECT_LE(start.secsTo(lx::platform::Now()), 12);  // one wait of the take-over age, not six
    for (const QString& n : names) EXPECT_TRUE(ReadRaw(roots.data() + "/LXBASEGYO/HAITA/" + n + "_H.txt").startsWith("2\r\n"));
  }
  lx::platform::ClearTestClock();
}

// The same where the locks are not tried together (a name outside the order, a later lock held already, more
// locks than lanes): the takes one by one still wait the take-over age once for all the dead PC's locks.
TEST_F(HaitaLockSetTest, ADeadPcsLocksNotTriedTogetherAreStillWaitedForOnce) {
  struct Case {
    const char* what;
    QStringList names;
    QString heldFirst;  // taken by the set before (not the dead PC's)
  };
  QStringList many;
  for (int i = 0; i < lx::platform::CallLanes::kLanes + 1; ++i) many << "counter" + QString::number(i);
  const QList<Case> cases{
      {"outside the order", {"counter0", "counter1", "sougokasi"}, {}},
      {"a later lock held", {"counter0", "counter1", "kasikirokuA"}, "kasiinfo2026"},
      {"more than the lanes", many, {}},
  };
  const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
  session.terminalNumber = 2;
  session.lockWait = 30;
  for (const Case& c : cases) {
    lx::platform::TestRoots caseRoots;
    QDir().mkpath(caseRoots.data() + "/LXBASEGYO/HAITA");
    lx::platform::SetTestClock(start);
    for (const QString& n : c.names)
      WriteRaw(caseRoots.data() + "/LXBASEGYO/HAITA/" + n + "_H.txt", "1\r\npc1\r\n999999\r\n2026/12/21 10:00:00\r\n");
    {
      HaitaLockSet set(session, Order());
      if (!c.heldFirst.isEmpty()) ASSERT_TRUE(set.Take(c.heldFirst, kLockFull)) << c.what;
      EXPECT_FALSE(set.TakeTogether(c.names, kLockFull)) << c.what;
      for (const QString& n : c.names) EXPECT_TRUE(set.Take(n, kLockFull)) << c.what << " " << n.toStdString();
      EXPECT_LE(start.secsTo(lx::platform::Now()), 12) << c.what;  // one wait of the take-over age for all
    }
    lx::platform::ClearTestClock();
  }
}

TEST_F(HaitaLockSetTest, ALockHeldElsewhereOrNotNeededIsNotTaken) {
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt", "4\r\n");
  HaitaLockSet set(session, Order());
  EXPECT_FALSE(set.Take("kasiinfo2026", kLockFull));
  EXPECT_FALSE(set.Holds("kasiinfo2026"));
  session.lockMode = 2;
  EXPECT_TRUE(set.Take("counter1", kLockFull));
  EXPECT_FALSE(Held("counter1"));
}

// A commit that knows its locks takes them at once: each is a lock file as every version writes it (the
// holder's terminal first), its writers find it held (the first is told how it was taken), and the set lets
// go of them all at its end.
TEST_F(HaitaLockSetTest, LocksTakenTogetherAreHeldForTheirWritersAndGoTogether) {
  {
    HaitaLockSet set(session, Order());
    ASSERT_TRUE(set.TakeTogether({"counter3", "counter1", "kasikirokuA", "kasiinfo2026", "counter1"}, kLockFull));
    for (const QString name : {"counter1", "counter3", "kasikirokuA", "kasiinfo2026"}) {
      EXPECT_TRUE(set.Holds(name)) << name.toStdString();
      EXPECT_TRUE(ReadRaw(roots.data() + "/LXBASEGYO/HAITA/" + name + "_H.txt").startsWith("1\r\n")) << name.toStdString();
    }
    ScopedHaitaLock first(session, "kasikirokuA", kLockFull);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(first.take(), LockTake::Fresh);
    ScopedHaitaLock second(session, "kasikirokuA", kLockFull);
    EXPECT_EQ(second.take(), LockTake::Shared);
    // Locks already held are not taken again; a later one taken on its own joins them.
    EXPECT_TRUE(set.TakeTogether({"counter3", "kasiinfo2026"}, kLockFull));
    EXPECT_TRUE(set.Take("kasitoukei2026", kLockFull));
  }
  for (const QString name : {"counter1", "counter3", "kasikirokuA", "kasitoukei2026", "kasiinfo2026"})
    EXPECT_FALSE(Held(name)) << name.toStdString();
}

// When one of the locks is not free (held by another terminal, or a file under this terminal's own number)
// none of them is kept, the other terminal's file is left as it was, and the commit takes its locks one by one
// in the order, as without; so does a set that already holds a lock after one of them.
TEST_F(HaitaLockSetTest, OneLockNotFreeLeavesNoneTakenTogether) {
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt", "4\r\n");
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/counter3_H.txt", "1\r\n");
  HaitaLockSet set(session, Order());
  EXPECT_FALSE(set.TakeTogether({"counter1", "kasikirokuA", "kasiinfo2026"}, kLockFull));
  EXPECT_FALSE(Held("counter1"));
  EXPECT_FALSE(Held("kasikirokuA"));
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt"), "4\r\n");
  EXPECT_FALSE(set.TakeTogether({"counter3", "kasikirokuA"}, kLockFull));
  EXPECT_FALSE(Held("kasikirokuA"));
  EXPECT_TRUE(set.Take("counter3", kLockFull));  // this terminal's own file: the one-by-one take takes it
  EXPECT_TRUE(set.Take("kasikirokuA", kLockFull));
  EXPECT_FALSE(set.TakeTogether({"counter1"}, kLockFull));
  EXPECT_FALSE(Held("counter1"));
  EXPECT_TRUE(set.Holds("kasikirokuA"));
  // No lock needed at this lock mode: nothing is taken, and that counts as held.
  session.lockMode = 2;
  EXPECT_TRUE(set.TakeTogether({"counter5"}, kLockFull));
  EXPECT_FALSE(Held("counter5"));
}

// On a share the commit's end does not wait for its locks to go: they go on the lanes. A take of one of them
// that follows at once waits until it is gone, so the lock it takes is its own and no late release removes it
// under it; a take of another lock does not wait for them. (The lanes are made slow first, as on a share, and
// held up a moment so that the releases come after the next take unless that take waits for them.)
TEST_F(HaitaLockSetTest, LocksLetGoBehindACommitAreGoneBeforeTheNextTake) {
  SlowLanes();
  CommitHeldUp({"counter1", "kasikirokuA", "kasiinfo2026"}, {0, 1, 2});
  EXPECT_TRUE(Held("counter1"));  // still going
  {
    HaitaLockSet other(session, Order());
    ASSERT_TRUE(other.Take("counter2", kLockFull));
    EXPECT_TRUE(Held("counter1"));  // the other take did not wait
  }
  HaitaLockSet next(session, Order());
  ASSERT_TRUE(next.Take("counter1", kLockFull));
  WaitForLocksLetGo();
  EXPECT_FALSE(Held("kasikirokuA"));
  EXPECT_FALSE(Held("kasiinfo2026"));
  EXPECT_TRUE(Held("counter1"));
  EXPECT_TRUE(next.Holds("counter1"));
  next.ReleaseAll();  // taken on this thread: let go of here and now
  EXPECT_FALSE(Held("counter1"));
}

// Locks taken together, one of them still being let go behind the last commit (here while that release is
// still held up). A commit of that one lock let go of it in one call on a lane of these lanes: the lock is
// kept, as it stands (the same file, never gone), and taken on that lane with the others. A commit of several
// locks queues its releases once its files are closed: the others are taken beside that release, and that
// one after it. A lock another terminal waits for is never kept: its turn comes first.
TEST_F(HaitaLockSetTest, LocksTakenTogetherWaitOnlyForTheOneStillBeingLetGo) {
  SlowLanes();
  const auto inode = [&](const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(roots.data() + "/LXBASEGYO/HAITA/" + name + "_H.txt").constData(), &st) == 0
               ? st.st_ino
               : ino_t(0);
  };
  CommitHeldUp({"counter1"}, {0});
  EXPECT_EQ(LocksBeingLetGo({"counter1"}, nullptr), QList<int>{kLetGoAfterCloses});  // not queued on those lanes
  ASSERT_EQ(LocksBeingLetGo({"counter1", "counter2"}, session.lanes.get()), (QList<int>{0, kNotBeingLetGo}));
  const ino_t before = inode("counter1");
  {
    HaitaLockSet next(session, Order());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(next.TakeTogether({"counter2", "counter1"}, kLockFull));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));  // no wait for the release
    EXPECT_EQ(LocksBeingLetGo({"counter1"}, session.lanes.get()), QList<int>{kNotBeingLetGo});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the held-up release has had its turn
    EXPECT_TRUE(next.Holds("counter1") && next.Holds("counter2"));
    EXPECT_EQ(inode("counter1"), before);
  }
  WaitForLocksLetGo();
  EXPECT_FALSE(Held("counter1") || Held("counter2"));

  CommitHeldUp({"counter1", "kasiinfo2026"}, {0});
  ASSERT_EQ(LocksBeingLetGo({"counter1", "counter2"}, session.lanes.get()), (QList<int>{kLetGoAfterCloses, kNotBeingLetGo}));
  {
    std::atomic<bool> otherBeforeRelease{false};
    HaitaLockSet next(session, Order());
    ASSERT_TRUE(next.TakeTogether({"counter1", "counter2"}, kLockFull, [&](const QString& lock) {
      if (lock == "counter2")
        otherBeforeRelease = LocksBeingLetGo({"counter1"}, session.lanes.get()).first() != kNotBeingLetGo;
    }));
    EXPECT_TRUE(otherBeforeRelease);
    EXPECT_TRUE(next.Holds("counter1") && next.Holds("counter2"));
  }
  WaitForLocksLetGo();
  EXPECT_FALSE(Held("counter1") || Held("counter2") || Held("kasiinfo2026"));

  CommitHeldUp({"counter1"}, {0});
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA/.lxwait");
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/.lxwait/counter1_H.txt",
           "7\r\nOTHERPC\r\n1\r\n" + QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss").toLatin1() + "\r\n");
  {
    HaitaLockSet next(session, Order());
    EXPECT_FALSE(next.TakeTogether({"counter1"}, kLockFull));
  }
  WaitForLocksLetGo();
  EXPECT_FALSE(Held("counter1"));  // left to the terminal that waits
}

// A lock still being let go behind the last commit, taken over meanwhile by another terminal (this one stood
// still past the take-over age): it is not kept for the next commit, which does not get it, and the other
// terminal's lock file stays as it is.
TEST_F(HaitaLockSetTest, ALockTakenOverWhileItWasBeingLetGoIsNotKept) {
  SlowLanes();
  const QString counter = roots.data() + "/LXBASEGYO/HAITA/counter1_H.txt";
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 10:00:11\r\n";
  CommitHeldUp({"counter1"}, {0});
  ASSERT_EQ(LocksBeingLetGo({"counter1"}, session.lanes.get()), QList<int>{0});
  lx::platform::SetTestClock(QDateTime::currentDateTime().addSecs(kShortLockSeconds + 1));
  WriteRaw(counter + ".new", other);
  ASSERT_EQ(::rename(QFile::encodeName(counter + ".new").constData(), QFile::encodeName(counter).constData()), 0);
  {
    HaitaLockSet next(session, Order());
    EXPECT_FALSE(next.TakeTogether({"counter1"}, kLockFull));
    EXPECT_FALSE(next.Holds("counter1"));
  }
  WaitForLocksLetGo();
  lx::platform::ClearTestClock();
  EXPECT_EQ(ReadRaw(counter), other);
}

// On a share a commit opens each lock's files as soon as that lock is held (on the lane that took it): with
// every lock taken the files are the commit's, read ahead under their locks; when one lock is not free none
// is kept, and neither is any file.
TEST_F(HaitaLockSetTest, FilesOpenedUnderEachLockAreKeptOnlyWhenEveryLockIsTaken) {
  using lx::platform::AheadFile;
  QDir().mkpath(roots.data() + "/LXBASEGYO/KASIDASI");
  WriteRaw(roots.data() + "/LXBASEGYO/KASIDASI/a.dat", "0123456789");
  WriteRaw(roots.data() + "/LXBASEGYO/KASIDASI/b.dat", "abcdefghij");
  const QString a = "\\LXBASEGYO\\KASIDASI\\a.dat", b = "\\LXBASEGYO\\KASIDASI\\b.dat";
  const QList<AheadFile> files{AheadFile{a, O_RDWR, {{2, 4}}, false, "counter1"},
                               AheadFile{b, O_RDWR, {{0, 3}}, false, "kasiinfo2026"}};
  // True when this thread has `path` opened ahead.
  const auto ahead = [](const QString& path) {
    const int fd = lx::platform::BorrowFileAhead(path, O_RDWR, nullptr);
    if (fd >= 0) lx::platform::ReturnFileAhead(fd);
    return fd >= 0;
  };
  session.lanes = std::make_shared<lx::platform::CallLanes>();
  lx::platform::CallLanes& lanes = *session.lanes;
  const auto slow = [&lanes] { lanes.Spread(8, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }); };
  {
    slow();
    HaitaLockSet set(session, Order());
    lx::platform::FilesAheadPlan plan(files, true);
    ASSERT_TRUE(set.TakeTogether({"counter1", "kasiinfo2026"}, kLockFull, [&plan](const QString& lock) { plan.OpenUnder(lock); }));
    plan.Keep();
    WriteRaw(roots.data() + "/LXBASEGYO/KASIDASI/a.dat", "XXXXXXXXXX");  // not by the commit: what was read is served
    lx::platform::DataFile file(a, lx::platform::DataFile::kReadWrite);
    QByteArray bytes;
    ASSERT_TRUE(file.ReadAt(2, 4, bytes));
    EXPECT_EQ(bytes, "2345");
    EXPECT_TRUE(ahead(b));
  }
  EXPECT_FALSE(ahead(a));
  WaitForLocksLetGo();
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt", "4\r\n");
  {
    slow();
    HaitaLockSet set(session, Order());
    lx::platform::FilesAheadPlan plan(files, true);
    EXPECT_FALSE(set.TakeTogether({"counter1", "kasiinfo2026"}, kLockFull, [&plan](const QString& lock) { plan.OpenUnder(lock); }));
    EXPECT_FALSE(Held("counter1"));
  }
  EXPECT_FALSE(ahead(a));
  EXPECT_FALSE(ahead(b));
}

// Once the set finds one of its locks another terminal's, the writes held under that lock are dropped, not
// made over the new holder's file, and the commit is told they were not written; the write held under a lock
// still held is made. A terminal that stands still after its confirmation found every lock its own makes none
// of them (the write check finds the lock lost, as a write made then would): nothing goes under the other's.
TEST_F(HaitaLockSetTest, WritesHeldBackUnderALockTakenOverAreDroppedAndNoneMadePastTheLease) {
  const QString lending = roots.data() + "/LXBASEGYO/KASIDASI/a.dat";
  const QString statistics = roots.data() + "/LXBASEGYO/KASIDASI/b.dat";
  const QString a = "\\LXBASEGYO\\KASIDASI\\a.dat", b = "\\LXBASEGYO\\KASIDASI\\b.dat";
  const auto takeOver = [&] {
    lx::platform::SetTestClock(lx::platform::Now().addSecs(kShortLockSeconds + 1));
    WriteRaw(roots.data() + "/LXBASEGYO/HAITA/kasitoukei2026_H.txt", "2\r\npc02\r\n4711\r\n2026/12/21 10:00:11\r\n");
    WriteRaw(statistics, "other PC's");
  };
  SlowLanes();
  for (const bool confirmedFirst : {false, true}) {
    SCOPED_TRACE(confirmedFirst ? "stood still after its confirmation" : "confirmed after the take-over");
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    WriteRaw(lending, "0123456789");
    WriteRaw(statistics, "abcdefghij");
    const QStringList unwritten = HeldBackWrites([&](HaitaLockSet& set) {
      if (confirmedFirst) EXPECT_TRUE(set.Confirm());
      takeOver();
      if (!confirmedFirst) EXPECT_FALSE(set.Confirm());
    });
    EXPECT_EQ(ReadRaw(statistics), "other PC's");
    EXPECT_EQ(ReadRaw(lending), confirmedFirst ? "0123456789" : "AAAA456789");
    EXPECT_EQ(unwritten, confirmedFirst ? (QStringList{a, b}) : QStringList{b});
    QFile::remove(roots.data() + "/LXBASEGYO/HAITA/kasitoukei2026_H.txt");
  }
  lx::platform::ClearTestClock();
}

}  // namespace
