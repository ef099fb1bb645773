/*
 * Checks the log of program starts, which holds one line of time, terminal and program code for a
 * start. UpdateKidoutanmatu rewrites this file under the lock "kidoutanmatu", and code 0 records
 * that the terminal's start menu has ended. The fixture stops the clock at 09:05:07, so the stamps
 * in new lines are known in advance.
 */
#include "menus/StartLog.h"

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "menus/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"

namespace lx::menus {
namespace {

class StartLogTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTestClock(QDateTime(QDate(2017, 4, 3), QTime(9, 5, 7))); }
  void TearDown() override { platform::ClearTestClock(); }
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(StartLogTest, LineOfAStartIsDateTimeTerminalAndCode) {
  session.terminalNumber = 2;
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO")));
  ASSERT_EQ(UpdateKidoutanmatu(session, QStringLiteral("20170403"), 2, 201), 0);
  EXPECT_EQ(test::ReadLines(kStartLogPath), QStringList{QStringLiteral("20170403090507,2,201")});
}

TEST_F(StartLogTest, EndOfAStartMenuRemovesItsTerminalAndMalformedLines) {
  // The two lines of terminal 2 and the garbage go, while terminals 1 and 3 stay. The result is in
  // order of time: the line of 2 April stood last and comes out first.
  test::PutLines(kStartLogPath, {QStringLiteral("20170403080000,2,1"), QStringLiteral("20170403080100,3,1"),
                                 QStringLiteral("garbage"), QStringLiteral("20170403080200,2,201"),
                                 QStringLiteral("20170402235900,1,101")});
  session.terminalNumber = 2;
  ASSERT_EQ(UpdateKidoutanmatu(session, QStringLiteral("20170403"), 2, 0), 0);
  EXPECT_EQ(test::ReadLines(kStartLogPath),
            (QStringList{QStringLiteral("20170402235900,1,101"), QStringLiteral("20170403080100,3,1"),
                         QStringLiteral("20170403090507,2,0")}));
}

TEST_F(StartLogTest, ReadOnlyTerminalAndLockHeldElsewhere) {
  session.readOnly = true;
  // A read-only terminal gets -1 and the log file is not even created.
  EXPECT_EQ(UpdateKidoutanmatu(session, QStringLiteral("20170403"), 0, 1), -1);
  EXPECT_FALSE(test::Exists(kStartLogPath));

  session.readOnly = false;
  session.lockMode = 1;
  session.lockWait = 2;
  session.terminalNumber = 0;
  // The lock is a file, here one that holds 5 while this session is terminal 0. The update gives
  // up with -999 and leaves the log unwritten.
  test::PutLines(frame::HaitaLockPath(QStringLiteral("kidoutanmatu")), {QStringLiteral("5")});
  EXPECT_EQ(UpdateKidoutanmatu(session, QStringLiteral("20170403"), 0, 1), -999);
  EXPECT_FALSE(test::Exists(kStartLogPath));
  // The lock is free again once its owner deleted it.
  QFile::remove(platform::MapPath(frame::HaitaLockPath(QStringLiteral("kidoutanmatu"))));
  EXPECT_EQ(UpdateKidoutanmatu(session, QStringLiteral("20170403"), 0, 1), 0);
  // A successful update has to delete its own lock file, or the next one would find the log
  // locked.
  EXPECT_FALSE(test::Exists(frame::HaitaLockPath(QStringLiteral("kidoutanmatu"))));
}

}  // namespace
}  // namespace lx::menus
