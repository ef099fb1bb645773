// The move of the lending folders to the business root.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/lending/LendingFolderMove.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

class LendingFolderMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 1, 15), QTime(8, 0)));
    session.lockMode = 1;
    session.lockWait = 1;
    QDir().mkpath(Path("LXBASEGYO/HAITA"));
    Put("LXBASEDAT/KASIDASI/KASI_0", "records");
    Put("LXBASEDAT/KASIDASI/SOUGO/6000000001.txt", "lent");
    Put("LXBASEDAT/YOYAKU/Y12.txt", "reserved");
    Put("LXBASEGYO/KASIDASI/S17/1101170001", "user");  // business files stay where they are
  }
  void TearDown() override { platform::ClearTestClock(); }
  QString Path(const QString& rel) const { return roots.data() + QLatin1Char('/') + rel; }
  void Put(const QString& rel, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(Path(rel)).path());
    QFile f(Path(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Get(const QString& rel) const {
    QFile f(Path(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  bool Has(const QString& rel) const { return QFileInfo::exists(Path(rel)); }

  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(LendingFolderMoveTest, CopiesEveryFolderThenWritesTheMarkerOnce) {
  int told = 0;
  EXPECT_EQ(CheckKasiDirIdou(), 0);
  EXPECT_EQ(MoveLendingFolders(session, [&] { ++told; }), kMoveDone);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Get("LXBASEGYO/KASIDASI/KASI_0"), "records");
  EXPECT_EQ(Get("LXBASEGYO/KASIDASI/SOUGO/6000000001.txt"), "lent");
  EXPECT_EQ(Get("LXBASEGYO/YOYAKU/Y12.txt"), "reserved");
  EXPECT_TRUE(QFileInfo(Path("LXBASEGYO/SOUGO")).isDir());  // no source: created empty
  EXPECT_EQ(Get("LXBASEGYO/kasi_dir_idou.txt"), "2017/1/15\r\n");
  EXPECT_EQ(Get("LXBASEGYO/KASIDASI/S17/1101170001"), "user");
  EXPECT_EQ(Get("LXBASEDAT/KASIDASI/KASI_0"), "records");  // the sources stay
  EXPECT_EQ(CheckKasiDirIdou(), 1);
  EXPECT_EQ(LendingRoot(CheckKasiDirIdou() == 1), QStringLiteral("\\LXBASEGYO"));
  // Never again: a later change under \LXBASEDAT is not copied over the moved data.
  Put("LXBASEDAT/KASIDASI/KASI_0", "old place");
  EXPECT_EQ(MoveLendingFolders(session, [&] { ++told; }), kMoveNotNeeded);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Get("LXBASEGYO/KASIDASI/KASI_0"), "records");
}

TEST_F(LendingFolderMoveTest, RefusedWhileAnotherTerminalRunsAProgram) {
  // Launch records are CP932 text; start menus do not count.
  Put("LXBASEGYO/KIDOU/kidoumenu0.txt", platform::ToCp932(QStringLiteral("1,LXBASEV4・スタートメニュー\r\n")));
  Put("LXBASEGYO/KIDOU/kidoumenu2.txt",
      platform::ToCp932(QStringLiteral("1,LXBASEV4・スタートメニュー\r\n201,LXBASEV4・カウンター\r\n")));
  LendingMoveReport report;
  EXPECT_EQ(MoveLendingFolders(session, {}, &report), kMoveRefused);
  EXPECT_EQ(report.running, QStringList{QStringLiteral("端末2：LXBASEV4・カウンター")});
  EXPECT_FALSE(Has("LXBASEGYO/kasi_dir_idou.txt"));
  EXPECT_FALSE(Has("LXBASEGYO/KASIDASI/KASI_0"));
  // Once the counter has ended, the move goes through.
  Put("LXBASEGYO/KIDOU/kidoumenu2.txt", "1,LXBASEV4・スタートメニュー\r\n");
  EXPECT_EQ(MoveLendingFolders(session), kMoveDone);
}

TEST_F(LendingFolderMoveTest, AnInterruptedMoveIsFinishedExactly) {
  // A first try copied part of the data and stopped; the counter went on working under \LXBASEDAT.
  Put("LXBASEGYO/KASIDASI/KASI_0", "records");
  Put("LXBASEGYO/YOYAKU/Y12.txt", "reserved");
  Put("LXBASEGYO/YOYAKU/Y99.txt", "fulfilled since");  // no longer in the source
  Put("LXBASEGYO/KASIDASI/KASI_7", "stale");
  Put("LXBASEDAT/KASIDASI/KASI_0", "changed since");
  {
    QFile f(Path("LXBASEDAT/KASIDASI/KASI_0"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
  }
  Put("LXBASEDAT/YOYAKU/H12.txt", "hold");
  EXPECT_EQ(MoveLendingFolders(session), kMoveDone);
  EXPECT_EQ(Get("LXBASEGYO/KASIDASI/KASI_0"), "changed since");
  EXPECT_EQ(Get("LXBASEGYO/YOYAKU/H12.txt"), "hold");
  EXPECT_FALSE(Has("LXBASEGYO/YOYAKU/Y99.txt"));
  EXPECT_FALSE(Has("LXBASEGYO/KASIDASI/KASI_7"));
  EXPECT_EQ(Get("LXBASEGYO/KASIDASI/S17/1101170001"), "user");
}

TEST_F(LendingFolderMoveTest, AFailedCopyLeavesNoMarker) {
  Put("LXBASEGYO/YOYAKU", "a file where the folder should be");
  LendingMoveReport report;
  EXPECT_EQ(MoveLendingFolders(session, {}, &report), kMoveFailed);
  EXPECT_EQ(report.failedFolder, QStringLiteral("YOYAKU"));
  EXPECT_NE(report.exitCode, 0);
  EXPECT_FALSE(Has("LXBASEGYO/kasi_dir_idou.txt"));
}

// A move that runs long keeps its lock; once another terminal has it (taken over while this one stood
// still), the marker is left to that terminal's move, and so is its lock.
TEST_F(LendingFolderMoveTest, AMoveWhoseLockAnotherTerminalTookWritesNoMarker) {
  const QByteArray other = "2\r\npc02\r\n4711\r\n2017/01/15 08:00:00\r\n";
  EXPECT_EQ(MoveLendingFolders(session, [&] {
              Put("LXBASEGYO/HAITA/kasidiridou_H.txt", other);
              QThread::msleep(frame::kLockRefreshMs + 500);  // the move's refresh finds it terminal 2's
            }),
            kMoveBusy);
  EXPECT_FALSE(Has("LXBASEGYO/kasi_dir_idou.txt"));
  EXPECT_EQ(Get("LXBASEGYO/HAITA/kasidiridou_H.txt"), other);
}

}  // namespace
}  // namespace lx::store::lending
