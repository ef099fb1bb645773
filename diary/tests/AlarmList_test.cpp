// The schedule alarm file: set, clear, the list dialog's edits, exact date match, two terminals at once.
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "diary/AlarmList.h"
#include "frame/tests/LockLostOnceTaken.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestTerminal.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"

namespace lx::diary {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

class AlarmListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    session.lockMode = 1;
    session.lockWait = 5;
  }
  void TearDown() override { platform::ClearTestClock(); }
  bool There() const { return QFileInfo::exists(platform::MapPath(kAlarmListPath)); }
  platform::TestRoots roots;
  frame::Session session;
  QStringList list;
};

TEST_F(AlarmListTest, SetReplacesTheFirstLineOfItsDate) {
  ASSERT_EQ(SetAlarm(session, "20161210", {"A", "B"}, list), 0);
  EXPECT_EQ(Read(kAlarmListPath), Crlf({"20161210,A,B,"}));
  ASSERT_EQ(SetAlarm(session, "20161209", {}, list), 0);
  ASSERT_EQ(SetAlarm(session, "20161210", {"C 会議"}, list), 0);
  EXPECT_EQ(Read(kAlarmListPath), Crlf({"20161210,\"C 会議\",", "20161209,"}));
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(AlarmMessage(list[FindAlarmLine(list, "20161210")]), QStringList({"C 会議"}));
}

TEST_F(AlarmListTest, FindMatchesTheDateItemOnly) {
  const QStringList lines = {"201612101,X,", "20161210,A,", "20161210,second,"};
  EXPECT_EQ(FindAlarmLine(lines, "20161210"), 1);
  EXPECT_EQ(FindAlarmLine(lines, "2016121"), -1);
  EXPECT_EQ(FindAlarmLine(lines, ""), -1);
}

TEST_F(AlarmListTest, ClearDeletesAnEmptiedFileAndKeepsOthers) {
  Put(kAlarmListPath, Crlf({"20161209,X,", "20161210,A,B"}));
  ASSERT_EQ(ClearAlarm(session, "20161209", list), 0);
  EXPECT_EQ(Read(kAlarmListPath), Crlf({"20161210,A,B"}));
  ASSERT_EQ(ClearAlarm(session, "20161210", list), 0);
  EXPECT_FALSE(There());
  // A date without alarm and no file: an empty file, as the diary always made it.
  ASSERT_EQ(ClearAlarm(session, "20161211", list), 0);
  EXPECT_TRUE(There());
  EXPECT_EQ(Read(kAlarmListPath), QByteArray());
}

TEST_F(AlarmListTest, EditsKeepWhatAnotherTerminalAddedMeanwhile) {
  Put(kAlarmListPath, Crlf({"20161209,X,", "20161210,A,"}));
  QStringList before;
  ASSERT_EQ(LoadAlarmList(before), 0);
  QStringList after = before;
  after[1] = EditedAlarmLine("20161212", {"A2"});
  after.removeFirst();
  frame::Session other;
  ASSERT_EQ(SetAlarm(other, "20170101", {"他端末"}, list), 0);
  ASSERT_EQ(SaveEditedAlarms(session, before, after, list), 0);
  EXPECT_EQ(Read(kAlarmListPath), Crlf({"20170101,他端末,", "20161212,A2"}));
  ASSERT_EQ(SaveEditedAlarms(session, list, {}, list), 0);
  EXPECT_FALSE(There());
}

TEST_F(AlarmListTest, HeldLockRefusesAndWritesNothing) {
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\alarmlist_H.txt"), Crlf({"7"}));
  session.lockWait = 1;
  EXPECT_EQ(SetAlarm(session, "20161210", {"A"}, list), -999);
  EXPECT_FALSE(There());
}

// A diary that stood still past the take-over age right after it took the lock, while another terminal took
// it over (and may have set an alarm since), changes nothing: the file stays, whether the clear would have
// rewritten it or, clearing its last alarm, deleted it.
TEST_F(AlarmListTest, AClearWhoseLockWasTakenOverChangesNothing) {
  platform::SetTestClock(QDateTime(QDate(2016, 12, 9), QTime(10, 0)));
  for (const QByteArray& before : {Crlf({"20161209,X,"}), Crlf({"20161209,X,", "20161210,A,B"})}) {
    SCOPED_TRACE(before.count('\n') == 1 ? "its last alarm" : "one of two");
    Put(kAlarmListPath, before);
    const frame::test::LockLostOnceTaken lost(session, kAlarmListLock);
    EXPECT_EQ(ClearAlarm(session, "20161209", list), -1);
    ASSERT_TRUE(lost.happened());
    EXPECT_EQ(Read(kAlarmListPath), before);
    EXPECT_EQ(lost.lockFile(), lost.otherLines());
    QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\alarmlist_H.txt")));
  }
}

TEST_F(AlarmListTest, TwoTerminalsAtOnceLoseNothing) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/diary_helper";
  // Each terminal's 90 changes take a few seconds; a loaded machine may take minutes, and may refuse a start
  // for a moment.
  QProcess a, b;
  ASSERT_TRUE(platform::StartPatiently(a, helper, {"alarms", "1", "60"})) << a.errorString().toStdString();
  ASSERT_TRUE(platform::StartPatiently(b, helper, {"alarms", "2", "60"})) << b.errorString().toStdString();
  ASSERT_TRUE(platform::FinishPatiently(a, 600000));
  ASSERT_TRUE(platform::FinishPatiently(b, 600000));
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
  QStringList lines;
  ASSERT_EQ(LoadAlarmList(lines), 0);
  EXPECT_EQ(lines.size(), 60);
  for (int t : {1, 2})
    for (int i = 0; i < 60; i += 2)
      EXPECT_GE(FindAlarmLine(lines, QString::number(20000000 + t * 1000 + i)), 0) << t << " " << i;
}

}  // namespace
}  // namespace lx::diary
