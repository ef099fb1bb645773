/*
 * Checks the exact bytes AppendOpLog puts in the day's log file once ReadLogSettings has filled a
 * Session from logenv.txt. The settings have to be read first: a new Session logs nothing. The
 * fixture pins the clock, the user name and the computer name, so whole lines can be compared.
 * Tests that need another settings file or an empty log open a second TestRoots, and the code
 * under test then works in that one.
 */
#include "frame/OpLog.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

// The pinned time, 2026-12-21 09:05:07, gives both the file name 20261221.log and the first column
// of each expected line.
class OpLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_USER_NAME", "librarian");
    qputenv("LX_COMPUTER_NAME", "PC-01");
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7)));
    // Made here because logging does not create the data folder itself; without it no log would be
    // written.
    QDir().mkpath(roots.data() + "/LXBASEGYO");
  }
  // The environment belongs to the whole process, so values left set would reach the tests that
  // run afterwards.
  void TearDown() override {
    lx::platform::ClearTestClock();
    qunsetenv("LX_USER_NAME");
    qunsetenv("LX_COMPUTER_NAME");
  }
  QString LogFile() const { return roots.data() + "/LXBASEGYO/LXLGS/20261221.log"; }
  void Settings(const char* text) { WriteRaw(roots.data() + "/LXBASEGYO/LXI/logenv.txt", lx::platform::ToCp932(QString::fromUtf8(text))); }
  lx::platform::TestRoots roots;
};

// The log is in code page 932 while the literals here are UTF-8, so expected lines are converted
// before bytes are compared.
QByteArray Sjis(const char* utf8) { return lx::platform::ToCp932(QString::fromUtf8(utf8)); }

// Each mask digit switches one column, and a column switched off still keeps its comma. With
// "10111000" the time stays, the program number goes, the operation, event code and detail stay,
// and computer and user go. A mask that is too short, such as "110", counts as off for the columns
// it does not reach.
TEST_F(OpLogTest, LineBytesForTheMasks) {
  struct Case {
    const char* mask;
    const char* line;
  } cases[] = {
      {"11111111", "09:05:07,101,登録,101005,－,PC-01,librarian\r\n"},
      {"10111000", "09:05:07,,登録,101005,－,,\r\n"},
      {"110", "09:05:07,101,,,,,\r\n"},
  };
  for (const Case& c : cases) {
    // Lines are appended, so each case needs its own folder to find just its own line in the log.
    lx::platform::TestRoots fresh;
    WriteRaw(fresh.data() + "/LXBASEGYO/LXI/logenv.txt",
             Sjis((std::string("0,1\r\n101,書誌登録,") + c.mask + ",1\r\n").c_str()));
    Session s;
    ReadLogSettings(s, 101);
    AppendOpLog(s, 0, EventCode(101, 5), QString::fromUtf8("登録"), QString::fromUtf8("－"));
    EXPECT_EQ(ReadRaw(fresh.data() + "/LXBASEGYO/LXLGS/20261221.log"), Sjis(c.line)) << c.mask;
  }
}

// At level 1 kinds 0, 1 and 7 are written, at level 2 kinds 8 and 9 as well, at level 0 none. In
// the last case the 2 belongs to program 201, so program 101 gets the default level and 3 lines.
TEST_F(OpLogTest, LevelsAndTheMasterSwitch) {
  struct Case {
    const char* settings;
    int lines;  // of kinds 0, 1, 7, 8, 9
  } cases[] = {
      {"", 3},                                           // no settings file: level 1
      {"0,1\r\n101,書誌登録,11111111,1\r\n", 3},         // kinds 8 and 9 only at level 2
      {"0,1\r\n101,書誌登録,11111111,2\r\n", 5},
      {"0,1\r\n101,書誌登録,11111111,0\r\n", 0},
      {"0,9\r\n101,書誌登録,11111111,2\r\n", 0},         // "0,9" switches everything off
      {"0,9\r\n", 0},                                    // no line for the program: still off
      {"0,9\r\n0,1\r\n201,カウンター,1,2\r\n", 3},       // the last switch before decides; defaults
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots fresh;
    QDir().mkpath(fresh.data() + "/LXBASEGYO");
    // An empty string stands for no settings file at all, not for an empty one.
    if (*c.settings) WriteRaw(fresh.data() + "/LXBASEGYO/LXI/logenv.txt", Sjis(c.settings));
    Session s;
    ReadLogSettings(s, 101);
    for (int kind : {0, 1, 7, 8, 9}) AppendOpLog(s, kind, "101001", "m", "d");
    const QByteArray bytes = ReadRaw(fresh.data() + "/LXBASEGYO/LXLGS/20261221.log");
    // ReadRaw answers "<missing>" for a file that is not there, which here means that no line was
    // logged.
    const int n = bytes == "<missing>" ? 0 : static_cast<int>(bytes.count("\r\n"));
    EXPECT_EQ(n, c.lines) << c.settings;
  }
}

TEST_F(OpLogTest, NothingBeforeTheSettingsAreReadAndTheFolderIsMade) {
  Session s;
  AppendOpLog(s, 0, "101005", "x", "y");
  EXPECT_FALSE(QFile::exists(LogFile()));
  ReadLogSettings(s, 101);
  EXPECT_TRUE(QDir(roots.data() + "/LXBASEGYO/LXLGS").exists());
  EXPECT_EQ(s.log.logDate, "20261221");
  AppendOpLog(s, 0, "101005", "x", "y");
  AppendOpLog(s, 1, "101006", "z", "w");
  EXPECT_EQ(ReadRaw(LogFile()), QByteArray("09:05:07,101,x,101005,y,PC-01,librarian\r\n"
                                           "09:05:07,101,z,101006,w,PC-01,librarian\r\n"));
}

// The third argument is the program's built-in mask. All zeros there still gives complete lines,
// whereas the mask "1" in the program's own line of the file is obeyed and leaves the time alone.
TEST_F(OpLogTest, ABuiltInMaskWithoutColumnsGivesCompleteLines) {
  // No settings file, then a file without the program's line: the full mask; the program's own line decides.
  for (const char* settings : {"", "0,1\r\n101,書誌登録,10111000,1\r\n", "0,1\r\n201,カウンター,1,1\r\n"}) {
    lx::platform::TestRoots fresh;
    QDir().mkpath(fresh.data() + "/LXBASEGYO");
    if (*settings) WriteRaw(fresh.data() + "/LXBASEGYO/LXI/logenv.txt", Sjis(settings));
    Session s;
    ReadLogSettings(s, 201, "000000000");
    AppendOpLog(s, 0, "201001", QString::fromUtf8("起動"), QString::fromUtf8("－"));
    const QByteArray line = ReadRaw(fresh.data() + "/LXBASEGYO/LXLGS/20261221.log");
    EXPECT_EQ(line, Sjis(QByteArray(settings).contains("201,")
                             ? "09:05:07,,,,,,\r\n"
                             : "09:05:07,201,起動,201001,－,PC-01,librarian\r\n"))
        << settings;
  }
}

TEST_F(OpLogTest, AMissingDataFolderIsNotCreated) {
  lx::platform::TestRoots bare;
  Session s;
  ReadLogSettings(s, 1);
  AppendOpLog(s, 0, "001006", "起動", "－");
  EXPECT_FALSE(QDir(bare.data() + "/LXBASEGYO").exists());
}

// The settings are read on the 21st and the line is written on the 22nd, so the append itself has
// to notice the new date.
TEST_F(OpLogTest, PastMidnightTheNewDaysFileIsUsed) {
  Session s;
  ReadLogSettings(s, 1);
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 22), QTime(0, 0, 1)));
  AppendOpLog(s, 0, "001999", "終了", "－");
  EXPECT_TRUE(QFile::exists(roots.data() + "/LXBASEGYO/LXLGS/20261222.log"));
  EXPECT_FALSE(QFile::exists(LogFile()));
}

// The local log needs both flags; the second session sets readOnly alone and still writes to the
// shared file.
TEST_F(OpLogTest, ReadOnlyTerminalProgramsLogLocally) {
  QDir().mkpath(roots.local() + "/LX4LGS");
  Session s;
  s.readOnly = true;
  s.localLogWhenReadOnly = true;
  ReadLogSettings(s, 102);
  AppendOpLog(s, 0, "102001", "起動", "－");
  EXPECT_EQ(ReadRaw(roots.local() + "/LX4LGS/20261221.log"), Sjis("09:05:07,102,起動,102001,－,PC-01,librarian\r\n"));
  EXPECT_FALSE(QFile::exists(LogFile()));
  // Ordinary programs keep the shared log whatever the flag.
  Session o;
  o.readOnly = true;
  ReadLogSettings(o, 101);
  AppendOpLog(o, 0, "101005", "起動", "－");
  EXPECT_TRUE(QFile::exists(LogFile()));
}

// Both numbers are padded to three digits: program 1 with event 6 gives "001006".
TEST(OpLogCodes, EventCodes) {
  EXPECT_EQ(EventCode(1, 6), "001006");
  EXPECT_EQ(EventCode(101, 5), "101005");
  EXPECT_EQ(EventCode(602, 999), "602999");
}

}  // namespace
