/*
 * Checks how the start menu reads, repairs and saves the terminal settings, a text file of lines
 * that begin with a code. Loading fills a grid of raw values and the options derived from it, and
 * in mode 1 it also writes missing codes back. Saving merges into the file just those codes whose
 * grid values changed since they were last loaded or saved, because other programs write to the
 * same file. Writing takes the lock "ltanmatu", while reading goes on without it.
 */
#include "menus/StartMenuSettings.h"

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "menus/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"

namespace lx::menus {
namespace {

using test::PutLines;
using test::ReadLines;

// The grid and the options live for the whole test, so a second Load meets what the first one
// left. A test that must prove a value is set anew resets the options itself.
class StartMenuSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTestClock(QDateTime(QDate(2026, 12, 23), QTime(9, 0))); }  // a Wednesday
  void TearDown() override { platform::ClearTestClock(); }
  int Load(int mode, int arg = 0) { return LoadStartMenuSettings(session, mode, arg, grid, options, drives); }
  platform::TestRoots roots;
  frame::Session session;
  TanmatuGrid grid;
  StartMenuOptions options;
  // Stands for the check whether a drive exists: just D does, until a test replaces the function.
  std::function<bool(QChar)> drives = [](QChar c) { return c == QLatin1Char('D'); };
};

TEST_F(StartMenuSettingsTest, MissingFolderIsCreatedAndMissingFileFails) {
  // The first call creates the folder but not the file, so the second one still fails with -1.
  EXPECT_EQ(Load(0), -1);
  EXPECT_TRUE(test::Exists(kLocalSettingsFolder));
  EXPECT_EQ(Load(1), -1);
}

TEST_F(StartMenuSettingsTest, MissingCodesButTheNumberAndTheLoginAreRepairedAndWrittenBack) {
  PutLines(kStartTanmatuPath, {QStringLiteral("0,3")});
  ASSERT_EQ(Load(0), 0);
  EXPECT_EQ(options.terminalNumber, 3);
  ASSERT_EQ(Load(1), 0);
  // Code 0 gains its closing comma, and codes 19 and 21 to 25 are added with the value 0. Code 20
  // is not added, because an invented login switch could turn the login off.
  EXPECT_EQ(ReadLines(kStartTanmatuPath),
            (QStringList{QStringLiteral("0,3,"), QStringLiteral("19,0,"), QStringLiteral("21,0,"), QStringLiteral("22,0,"), QStringLiteral("23,0,"),
                         QStringLiteral("24,0,"), QStringLiteral("25,0,")}));
  EXPECT_EQ(options.backupLabel, QStringLiteral("バックアップ しない"));
  EXPECT_EQ(options.currentPage, 1);
}

TEST_F(StartMenuSettingsTest, BackupPlanOfToday) {
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("22,2"), QStringLiteral("63,D,0,D,0,D,0,0")});
  ASSERT_EQ(Load(1), 0);
  EXPECT_TRUE(options.backupDue);
  EXPECT_EQ(options.backupDrive, QLatin1Char('D'));
  EXPECT_EQ(options.backupLabel, QStringLiteral("バックアップ セット２ ﾄﾞﾗｲﾌﾞ D:"));
  EXPECT_EQ(options.backupSchedule, QStringLiteral("月 D:/火 0:/水 D:/木 0:/金 D:/土 0:/日 0:"));
  // Thursday takes the fourth value, 0, which means no backup on that day.
  platform::SetTestClock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));  // Thursday
  ASSERT_EQ(Load(1), 0);
  EXPECT_FALSE(options.backupDue);
  EXPECT_EQ(options.backupLabel, QStringLiteral("バックアップ セット２ 本日なし"));
  drives = [](QChar) { return false; };  // drive D absent on its day
  // Friday's value is D again, but the drive is now absent, so the plan alone does not make a
  // backup due.
  platform::SetTestClock(QDateTime(QDate(2026, 12, 25), QTime(9, 0)));
  ASSERT_EQ(Load(1), 0);
  EXPECT_FALSE(options.backupDue);
}

TEST_F(StartMenuSettingsTest, OldBackupLineAsksEveryStart) {
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("22,0,D")});
  ASSERT_EQ(Load(1), 0);
  EXPECT_TRUE(options.backupVersionMessage);
  EXPECT_TRUE(ReadLines(kStartTanmatuPath).contains(QStringLiteral("22,0,D,")));
  StartMenuOptions again;
  // With fresh options the flag can come only from the second Load, not from the first one.
  options = again;
  ASSERT_EQ(Load(1), 0);
  EXPECT_TRUE(options.backupVersionMessage);
}

TEST_F(StartMenuSettingsTest, TopPageAndRestartArgument) {
  struct Case { const char* code21; int arg; int page; };
  // Without an argument code 21 decides: 14 gives page 5, 2 gives page 8, and 11 and 19 both give
  // page 2. An argument from 1 to 8 overrules the code. The argument 9 is out of range and gives
  // page 1, not the page 8 that code 2 would give.
  const Case cases[] = {{"14", 0, 5}, {"2", 0, 8}, {"7", 0, 1}, {"0", 0, 1}, {"11", 0, 2}, {"19", 0, 2},
                        {"14", 1, 1}, {"0", 8, 8}, {"0", 3, 3}, {"2", 9, 1}};
  for (const Case& c : cases) {
    PutLines(kStartTanmatuPath, {QStringLiteral("0,0"), QStringLiteral("21,") + QString::fromUtf8(c.code21)});
    // The options are not reset between cases, so each Load has to set the page even when the
    // answer is 1.
    ASSERT_EQ(Load(1, c.arg), 0);
    EXPECT_EQ(options.currentPage, c.page) << c.code21 << " " << c.arg;
  }
}

TEST_F(StartMenuSettingsTest, ButtonsClockAuthenticationAndUnknownCodes) {
  PutLines(kStartTanmatuPath, {QStringLiteral("0,2"), QStringLiteral("1,101"), QStringLiteral("5,700"),
                               QStringLiteral("20,1"), QStringLiteral("61,1"), QStringLiteral("49,1,"),
                               QStringLiteral("150,9"), QStringLiteral("31,a,b,c,d,e,f,g,h,i,j,k,l")});
  ASSERT_EQ(Load(1), 0);
  EXPECT_EQ(options.terminalNumber, 2);
  // Code n belongs to button n - 1, and -1 stands for a button without a program.
  EXPECT_EQ(options.buttons[0], 101);
  EXPECT_EQ(options.buttons[4], -1);  // 700 leaves the button unchanged
  EXPECT_EQ(options.buttons[1], -1);
  EXPECT_TRUE(options.terminalAuthentication);
  EXPECT_TRUE(options.clockAtStart);
  const QStringList lines = ReadLines(kStartTanmatuPath);
  EXPECT_TRUE(lines.contains(QStringLiteral("49,1,")));
  // The line came with twelve values, so k and l are dropped when it is written back.
  EXPECT_TRUE(lines.contains(QStringLiteral("31,a,b,c,d,e,f,g,h,i,j,")));  // at most ten values
  EXPECT_TRUE(lines.contains(QStringLiteral("150,9")));  // outside the grid: left as it stands
}

// Code 20 as the tools read it; the start menu writes it back in no case, not even after a change of its own.
TEST_F(StartMenuSettingsTest, CodeTwentyReadAsTheToolsReadItAndNeverWritten) {
  struct Case { QStringList file; bool on; };
  // Just one case turns the login off: a single line with exactly "0". Two lines leave it on even
  // when both say 0, and so do "01", an empty value and a missing line.
  const Case cases[] = {{{"0,0", "20,1", "20,0"}, true}, {{"0,0", "20,0", "20,0"}, true}, {{"0,0", "20,01"}, true},
                        {{"0,0", "20,"}, true},          {{"0,0"}, true},                 {{"0,0", "20,0"}, false}};
  for (const Case& c : cases) {
    PutLines(kStartTanmatuPath, c.file);
    options = StartMenuOptions();
    ASSERT_EQ(Load(1), 0);
    EXPECT_EQ(options.terminalAuthentication, c.on) << c.file.join(' ').toStdString();
    // Puts a 0 into the grid as if the menu had changed the switch itself. The save must still
    // leave the lines of code 20 alone.
    grid.At(kLoginSwitchCode, 1) = QStringLiteral("0");
    ASSERT_EQ(SaveStartMenuOptions(session, grid), 0);
    QStringList twenty;
    for (const QString& l : ReadLines(kStartTanmatuPath))
      if (l.startsWith(QLatin1String("20,"))) twenty << l;
    QStringList before;
    for (const QString& l : c.file)
      if (l.startsWith(QLatin1String("20,"))) before << l;
    // Compares number, order and spelling of the lines, so even a missing closing comma must not
    // be added to code 20.
    EXPECT_EQ(twenty, before) << c.file.join(' ').toStdString();
  }
}

TEST_F(StartMenuSettingsTest, SaveChangesOnlyTheStartMenusLinesAndKeepsOthersWrittenMeanwhile) {
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0,"), QStringLiteral("1,101,"), QStringLiteral("2,102,"),
                               QStringLiteral("19,0,"), QStringLiteral("20,0,"), QStringLiteral("21,0,"),
                               QStringLiteral("22,0,"), QStringLiteral("23,0,"), QStringLiteral("24,0,"),
                               QStringLiteral("25,0,"), QStringLiteral("41,1,")});
  ASSERT_EQ(Load(1), 0);
  // Meanwhile the search program saves its code 41 and the terminal settings program the backup set.
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0,"), QStringLiteral("1,101,"), QStringLiteral("2,102,"),
                               QStringLiteral("19,0,"), QStringLiteral("20,0,"), QStringLiteral("21,0,"),
                               QStringLiteral("22,2,"), QStringLiteral("23,0,"), QStringLiteral("24,0,"),
                               QStringLiteral("25,0,"), QStringLiteral("41,5,"), QStringLiteral("42,1,")});
  // The grid still holds 0 for code 22 while the file now says 2. That value was not changed here,
  // so the save must take 2 from the file and not put the old 0 back.
  grid.At(21, 1) = QStringLiteral("14");  // the top page
  // Both the code and its value are emptied, which makes the save remove the line "2,102," from
  // the file.
  grid.At(2, 0).clear();                  // a freed quick-launch button
  grid.At(2, 1).clear();
  EXPECT_EQ(SaveStartMenuOptions(session, grid), 0);
  EXPECT_EQ(ReadLines(kStartTanmatuPath),
            (QStringList{QStringLiteral("0,0,"), QStringLiteral("1,101,"), QStringLiteral("19,0,"),
                         QStringLiteral("20,0,"), QStringLiteral("21,14,"), QStringLiteral("22,2,"),
                         QStringLiteral("23,0,"), QStringLiteral("24,0,"), QStringLiteral("25,0,"),
                         QStringLiteral("41,5,"), QStringLiteral("42,1,")}));
  // Nothing changed since: a save writes nothing, so a later change by another program stays too.
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0,"), QStringLiteral("21,14,"), QStringLiteral("41,7,")});
  // The first save has become the new basis for comparison, so the 14 in the grid no longer counts
  // as a change. Codes that vanished from the file are not brought back either.
  EXPECT_EQ(SaveStartMenuOptions(session, grid), 0);
  EXPECT_EQ(ReadLines(kStartTanmatuPath),
            (QStringList{QStringLiteral("0,0,"), QStringLiteral("21,14,"), QStringLiteral("41,7,")}));
}

TEST_F(StartMenuSettingsTest, SaveRefusedWhileTheLockIsHeld) {
  session.lockMode = 1;
  session.lockWait = 1;
  PutLines(frame::HaitaLockPath(QStringLiteral("ltanmatu")), {QStringLiteral("4")});
  PutLines(kStartTanmatuPath, {QStringLiteral("0,0")});
  ASSERT_EQ(Load(1), 0);  // the reading still succeeds
  // The repair could not be written while the lock was held. Load reports that in saveResult and
  // not in its own result, so the menu can still start with what it has read.
  EXPECT_EQ(options.saveResult, -999);
  EXPECT_EQ(ReadLines(kStartTanmatuPath), QStringList{QStringLiteral("0,0")});
  // The way back from page to code. Page 1 is always written as 0, although other codes such as 7
  // are read as page 1 too.
  EXPECT_EQ(TopPageCodeValue(1), QStringLiteral("0"));
  EXPECT_EQ(TopPageCodeValue(5), QStringLiteral("14"));
  EXPECT_EQ(TopPageCodeValue(8), QStringLiteral("2"));
}

}  // namespace
}  // namespace lx::menus
