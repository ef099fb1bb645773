#include "frame/LockFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "platform/WriterFiles.h"

using namespace lx::frame;
using lx::frame::test::WriteRaw;

namespace {

class LockFolderTest : public ::testing::Test {
 protected:
  lx::platform::TestRoots roots;
  QString Haita(const QString& name) const { return roots.data() + "/LXBASEGYO/HAITA/" + name; }
  QString Kidou(int n) const { return roots.data() + "/LXBASEGYO/KIDOU/kidoumenu" + QString::number(n) + ".txt"; }
  void SetUp() override {
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    QDir().mkpath(roots.data() + "/LXBASEGYO/KIDOU");
  }
};

TEST_F(LockFolderTest, ReleaseOfAllKeepsTheLocksOfRunningTerminals) {
  WriteRaw(Kidou(0), "11,LXBASEV4・排他制御管理\r\n");  // the releasing program only
  WriteRaw(Kidou(1), "201,カウンター\r\n");
  WriteRaw(Kidou(2), "");  // idle
  WriteRaw(Haita("own_H.txt"), "0\r\n");
  WriteRaw(Haita("counter_H.txt"), "1\r\n");
  WriteRaw(Haita("ZN0001000012_H.txt"), "1\r\n");
  WriteRaw(Haita("idle_H.txt"), "2\r\n");
  WriteRaw(Haita("gone_H.txt"), "3\r\n");
  WriteRaw(Haita("empty_H.txt"), "");
  WriteRaw(Haita("odd_H.txt"), "abc\r\n");
  WriteRaw(Haita("other.dat"), "1\r\n");
  // Terminal 1 runs, but this lock's process ran on this PC and has ended.
  WriteRaw(Haita("dead_H.txt"), "1\r\n" + lx::platform::WriterHost().toLatin1() + "\r\n999999999\r\n2026/12/21 08:00:00\r\n");
  // What a writer of a deleted lock may have left half written is repaired first; live locks are left alone.
  QStringList repaired;
  const LockFolderRelease r = ResetLockFolder(0, 11, [&](const QString& lock) {
    EXPECT_TRUE(QFile::exists(Haita(lock + "_H.txt"))) << lock.toStdString();
    repaired << lock;
  });
  repaired.sort();
  EXPECT_EQ(repaired, (QStringList{"dead", "empty", "gone", "idle", "odd", "own"}));
  EXPECT_EQ(r.deleted, 7);
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files),
            (QStringList{"counter_H.txt", "ZN0001000012_H.txt"}));
  EXPECT_EQ(r.kept, (QStringList{QString::fromUtf8("counter_H.txt（端末1）"), QString::fromUtf8("ZN0001000012_H.txt（端末1）")}));
  EXPECT_TRUE(LockFolderReleaseText(r).contains(QString::fromUtf8("counter_H.txt（端末1）")));
  EXPECT_TRUE(LockFolderReleaseText(LockFolderRelease{}).isEmpty());
  // Another program on terminal 0 makes its locks live too.
  WriteRaw(Kidou(0), "11,LXBASEV4・排他制御管理\r\n101,書誌登録\r\n");
  WriteRaw(Haita("own_H.txt"), "0\r\n");
  EXPECT_EQ(ResetLockFolder(0, 11).kept.size(), 3);
}

TEST_F(LockFolderTest, WithoutARepairTheStartClearsOnlyTheRecordEditLocksOfEndedWriters) {
  const QByteArray ended = "2\r\n" + lx::platform::WriterHost().toLatin1() + "\r\n999999999\r\n2026/12/21 08:00:00\r\n";
  WriteRaw(Haita("ZN5_H.txt"), ended);
  WriteRaw(Haita("index970_H.txt"), ended);  // may guard a half-written index file: left to the next take
  Session session;
  EXPECT_EQ(ClearDeadWritersLocks(session, {}), 1);
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files), QStringList{"index970_H.txt"});
  QStringList repaired;
  EXPECT_EQ(ClearDeadWritersLocks(session, [&](const QString& lock) { repaired << lock; }), 1);
  EXPECT_EQ(repaired, QStringList{"index970"});
  EXPECT_TRUE(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files).isEmpty());
}

// A start judges another PC's short lock by how long this PC has seen it unchanged, on its own steady clock:
// the file server's time of the file (an hour old here) clears nothing by itself, and a start's first look
// starts the lock's age for the next look; a lock refreshed meanwhile stays.
TEST_F(LockFolderTest, AStartClearsAnotherPcsLockOnlyOnceThisPcSawItStandPastTheTakeOverAge) {
  const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
  lx::platform::SetTestClock(start);
  const QByteArray other = "2\r\npc02\r\n4711\r\n2026/12/21 09:00:00\r\n";
  for (const char* name : {"kasiinfo2026_H.txt", "counter3_H.txt"}) {
    WriteRaw(Haita(name), other);
    QFile f(Haita(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  Session session;
  session.terminalNumber = 1;
  QStringList repaired;
  const auto repair = [&](const QString& lock) { repaired << lock; };
  EXPECT_EQ(ClearDeadWritersLocks(session, repair), 0);
  EXPECT_TRUE(QFile::exists(Haita("kasiinfo2026_H.txt")));
  lx::platform::SetTestClock(start.addSecs(kShortLockSeconds / 2));
  WriteRaw(Haita("counter3_H.txt"), QByteArray(other).replace("09:00:00", "10:00:05"));  // its holder refreshed it
  lx::platform::SetTestClock(start.addSecs(kShortLockSeconds + 1));
  EXPECT_EQ(ClearDeadWritersLocks(session, repair), 1);
  EXPECT_EQ(repaired, QStringList{"kasiinfo2026"});
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/HAITA").entryList(QDir::Files), QStringList{"counter3_H.txt"});
  lx::platform::ClearTestClock();
}

TEST_F(LockFolderTest, SingleDeleteOnlyRemovesTheLockAsSeen) {
  WriteRaw(Haita("school_H.txt"), "2\r\n");
  const HaitaLockFile seen = ReadHaitaLockFile("school_H.txt");
  ASSERT_TRUE(seen.present);
  EXPECT_EQ(seen.terminal, "2");
  // The holder released it and terminal 4 took it meanwhile: that lock stays.
  WriteRaw(Haita("school_H.txt"), "4\r\n");
  EXPECT_EQ(DeleteHaitaLockFile(seen), 1);
  EXPECT_TRUE(QFile::exists(Haita("school_H.txt")));
  EXPECT_EQ(DeleteHaitaLockFile(ReadHaitaLockFile("school_H.txt")), 0);
  EXPECT_FALSE(QFile::exists(Haita("school_H.txt")));
  EXPECT_EQ(DeleteHaitaLockFile(seen), 1);  // already gone
  EXPECT_FALSE(ReadHaitaLockFile("../KIDOU/x").present);
  HaitaLockFile outside;
  outside.fileName = "../lsysenv.txt";
  EXPECT_EQ(DeleteHaitaLockFile(outside), -2);
  // Hidden private files never show in the listing.
  WriteRaw(Haita(".a_H.txt.~new.pc.1.x"), "1\r\n");
  WriteRaw(Haita("B_H.txt"), "1\r\n");
  WriteRaw(Haita("a_H.txt"), "1\r\n");
  EXPECT_EQ(ListHaitaFolder(), (QStringList{"a_H.txt", "B_H.txt"}));
}

}  // namespace
