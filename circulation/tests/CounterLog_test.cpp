// The counter's log writers on the suite's daily log.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "circulation/CounterLog.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

namespace lx::circulation {
namespace {

// Each test gets its own data root and session, with the clock held at second 5, so every expected
// line begins with a known time. The root is declared before the session, so it is built first and
// destroyed last.
class CounterLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings() opens its file without making folders, so the folder has to be there first.
    QDir().mkpath(roots.data() + "/LXBASEGYO/LXI");
    At(2024, 6, 10, 10, 0);
  }
  // The test clock is set through a static call and would outlive the fixture, so it is cleared
  // for the tests that follow.
  void TearDown() override { platform::ClearTestClock(); }
  static void At(int y, int m, int d, int h, int min) {
    platform::SetTestClock(QDateTime(QDate(y, m, d), QTime(h, min, 5)));
  }
  void Settings(const QString& text) {
    QFile f(roots.data() + "/LXBASEGYO/LXI/logenv.txt");
    // A failed ASSERT leaves only this helper: the calling test is marked failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::ToCp932(text));
  }
  QString Day(const QString& date) const {
    QFile f(roots.data() + "/LXBASEGYO/LXLGS/" + date + ".log");
    // A missing file and an empty one both give "", so a test expecting "" does not tell them
    // apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return platform::FromCp932(f.readAll());
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(CounterLogTest, WithoutLogSettingsLinesAreComplete) {
  // The counter's own mask fills no column: without a line of its own it logs with the suite's defaults.
  qputenv("LX_USER_NAME", "librarian");
  qputenv("LX_COMPUTER_NAME", "PC-01");
  ReadLogSettingsAtCounter(session);
  // The names are removed before anything is written, yet the expected line carries them: they
  // must be taken when the settings are read, not at each write.
  qunsetenv("LX_USER_NAME");
  qunsetenv("LX_COMPUTER_NAME");
  EXPECT_TRUE(QDir(roots.data() + "/LXBASEGYO/LXLGS").exists());
  CounterLog log(session);
  log.Write(0, "201001", "起動", "x");
  log.Write(9, "201016", "③貸出処理セット：開始", "123");  // level 1: no detail, switch off
  EXPECT_EQ(Day("20240610"), "10:00:05,201,起動,201001,x,PC-01,librarian\r\n");
}

TEST_F(CounterLogTest, MasterSwitchOffLeavesTheDetailedLog) {
  Settings("0,9\r\n201,貸出,1110000,1\r\n");
  ReadLogSettingsAtCounter(session);
  CounterLog log(session);
  log.Write(0, "201001", "起動", "x");
  // The kind 0 line is held back although 201 has a settings line of its own; below, the detailed
  // switch alone lets a kind 9 line through.
  EXPECT_EQ(Day("20240610"), "");
  log.detailedSwitch = true;
  log.Write(9, "201016", "③貸出処理セット：開始", "123");
  // Under the mask 1110000 time, number and message are filled; the other four columns stay empty
  // but keep their commas.
  EXPECT_EQ(Day("20240610"), "10:00:05,201,③貸出処理セット：開始,,,,\r\n");
}

TEST_F(CounterLogTest, LevelOneWritesKindsBelowEightAndTheSwitchTheRest) {
  // The 101 line has a fuller mask and another level, so columns filled from it instead of from
  // the 201 line would show in the expected text.
  Settings("101,登録,11111111,2\r\n201,貸出,1110000,1\r\n");
  ReadLogSettingsAtCounter(session);
  CounterLog log(session);
  log.Write(1, "201080", "貸出記録失敗", "5");
  log.Write(8, "201074", "④貸出処理：開始", "2");
  // The kind 8 line is absent here and appears only once the switch is on.
  EXPECT_EQ(Day("20240610"), "10:00:05,201,貸出記録失敗,,,,\r\n");
  log.detailedSwitch = true;
  log.Write(8, "201074", "④貸出処理：開始", "2");
  log.Write(1, "201080", "貸出記録失敗", "5");  // admitted by both: written once
  EXPECT_EQ(Day("20240610"),
            "10:00:05,201,貸出記録失敗,,,,\r\n10:00:05,201,④貸出処理：開始,,,,\r\n10:00:05,201,貸出記録失敗,,,,\r\n");
  AppendOpLogLine(log, 0, "201005", "①貸出利用者バーコード入力", "1012240005");
  EXPECT_TRUE(Day("20240610").endsWith("10:00:05,201,①貸出利用者バーコード入力,,,,\r\n"));
}

TEST_F(CounterLogTest, LinesAfterMidnightGoIntoTheNewDaysFile) {
  Settings("201,貸出,11111,2\r\n");
  At(2024, 6, 10, 23, 59);
  ReadLogSettingsAtCounter(session);
  CounterLog log(session);
  log.detailedSwitch = true;
  log.Write(0, "201001", "a", "1");
  // The same log object goes on without reading the settings again, so the file must be chosen
  // from the clock at each write, for the operation line too.
  At(2024, 6, 11, 0, 1);
  log.Write(0, "201002", "b", "2");
  AppendOpLogLine(log, 9, "201003", "c", "3");
  EXPECT_EQ(Day("20240610"), "23:59:05,201,a,201001,1,,\r\n");
  EXPECT_EQ(Day("20240611"), "00:01:05,201,b,201002,2,,\r\n00:01:05,201,c,201003,3,,\r\n");
}

TEST_F(CounterLogTest, InstalledSinksReachTheDailyLog) {
  Settings("201,貸出,11111,2\r\n");
  ReadLogSettingsAtCounter(session);
  CounterLog log(session);
  store::lending::LendingContext ctx(session);
  InstallCounterLog(ctx, log);
  // The detailed switch is left off: at level 2 a kind 9 line is written without it.
  ctx.log.Detail(9, "201076", "貸出記録結果", "0");
  ctx.log.Op(9, "201079", "マイページ記録", "0//0/5");
  // Both sinks write to the same file in call order, and a detail holding slashes comes through
  // unchanged.
  EXPECT_EQ(Day("20240610"), "10:00:05,201,貸出記録結果,201076,0,,\r\n10:00:05,201,マイページ記録,201079,0//0/5,,\r\n");
}

// The detailed log tells of a lock the counter found lost too: its line is written whatever the counter's
// locks, as the suite's log lines are.
TEST_F(CounterLogTest, TheDetailedLogIsWrittenUnderALockTakenOverMeanwhile) {
  Settings("201,貸出,1110000,1\r\n");
  ReadLogSettingsAtCounter(session);
  session.lockMode = 3;
  session.terminalNumber = 1;
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  CounterLog log(session);
  log.detailedSwitch = true;
  frame::ScopedHaitaLock lock(session, "counter0", frame::kLockFull);
  ASSERT_TRUE(lock.held());
  At(2024, 6, 10, 10, 1);  // stood still past the take-over age while terminal 2 took the lock over
  QFile other(roots.data() + "/LXBASEGYO/HAITA/counter0_H.txt");
  // Rewrites the lock file by hand with 2 as its first line, where this session is terminal 1; the
  // lock object above is still in scope when the log line is written.
  ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
  other.write("2\r\npc02\r\n4711\r\n2024/06/10 10:01:05\r\n");
  other.close();
  log.Write(9, "201016", "③貸出処理セット：開始", "123");
  EXPECT_EQ(Day("20240610"), "10:01:05,201,③貸出処理セット：開始,,,,\r\n");
}

}  // namespace
}  // namespace lx::circulation
