// The schedule alarm viewer: today's message, clearing it, and the real program on days with and without alarm.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "U_chyotei.h"
#include "diary/AlarmList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

// Checks the alarm window inside the test process under a fixed clock, then runs the built
// executable to check its exit codes and its single instance. The alarm list file is the state the
// tests share with the form: it is written before the form is constructed, because ended() is
// already decided by then. Clearing is judged by reading the file back and by the message boxes
// the script recorded.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.004 2014/11/12";

namespace lx::chyotei {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

bool There() { return QFileInfo::exists(platform::MapPath(diary::kAlarmListPath)); }

// The clock stands at 2016-12-10 08:00, so today's key is 20161210 in the fixture's tests,
// whatever day they run on.
class ChyoteiTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTestClock(QDateTime(QDate(2016, 12, 10), QTime(8, 0))); }
  void TearDown() override { platform::ClearTestClock(); }
  platform::TestRoots roots;
  ui::TestScript script;
};

TEST_F(ChyoteiTest, ShowsTodaysMessageAndClearsIt) {
  // The line of 9 December must survive the clearing. Commas after the date separate message
  // lines, so "A,B" is shown as two lines.
  Put(diary::kAlarmListPath, Crlf({"20161209,X,", "20161210,A,B"}));
  TMainForm form;
  ASSERT_FALSE(form.ended());
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  EXPECT_EQ(form.Lyoteidate->text(), "2016/12/10 のスケジュール");
  EXPECT_EQ(form.Mmsg->toPlainText(), "A\nB");
  // The button is looked up by name here, not through the member, so the name is checked as well.
  ui::testing::Click(ui::testing::Child<QPushButton>(&form, "Balarmkaizyo"));
  EXPECT_EQ(Read(diary::kAlarmListPath), Crlf({"20161209,X,"}));
  EXPECT_EQ(script.boxes().value(0).text, "解除しました。");
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ChyoteiTest, ClearingTheOnlyAlarmDeletesTheFile) {
  Put(diary::kAlarmListPath, Crlf({"20161210,A,"}));
  TMainForm form;
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  ui::testing::Click(form.Balarmkaizyo);
  // Removing the last line must not leave an empty list file behind.
  EXPECT_FALSE(There());
}

TEST_F(ChyoteiTest, NoAlarmTodayEnds) {
  // "201612101" begins with today's key but has nine digits: the date must match as a whole field,
  // not as a prefix.
  Put(diary::kAlarmListPath, Crlf({"20161209,X,", "201612101,Y,"}));
  EXPECT_TRUE(TMainForm().ended());
  // Without the list file the result must be the same as with a list for other days.
  QFile::remove(platform::MapPath(diary::kAlarmListPath));
  EXPECT_TRUE(TMainForm().ended());
}

TEST_F(ChyoteiTest, VersionFromTheLabel) {
  Put(diary::kAlarmListPath, Crlf({"20161210,A,"}));
  TMainForm form;
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  ui::testing::Click(form.Label1);
  EXPECT_TRUE(script.boxes().value(0).text.startsWith("Bld.004 2014/11/12"));
}

// The real program: a day without alarm ends at once without a window; with one it stays, and a second start
// ends at once.
TEST(Lx4chyoteiProgram, EndsAtOnceWithoutAlarmAndKeepsOneInstance) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4chyotei";
  QProcess quiet;
  ASSERT_TRUE(lx::testing::StartOffscreen(quiet, exe, roots.base(), logs.path()));
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(quiet.waitForFinished(10000));
  EXPECT_EQ(quiet.exitCode(), 0);
  EXPECT_LT(t.elapsed(), 5000);

  // The child process does not share this process's test clock, so the key comes from the real
  // date.
  const QString key = QDate::currentDate().toString("yyyyMMdd");
  Put(diary::kAlarmListPath, Crlf({key + ",今日の予定,"}));
  QProcess shown;
  ASSERT_TRUE(lx::testing::StartOffscreen(shown, exe, roots.base(), logs.path()));
  // Wait until the first one listens under the program's name (asked for a window it does not have).
  for (int i = 0; i < 400; ++i) {
    // No window has the caption "-", so the request only probes for a listener and closes nothing.
    // Up to 400 tries with 25 ms pauses give the first instance time to start.
    if (platform::RequestClose(QStringLiteral("lx4chyotei009"), QStringLiteral("-"), 2000) != platform::kCloseNoListener) break;
    QThread::msleep(25);
  }
  QProcess second;
  ASSERT_TRUE(lx::testing::StartOffscreen(second, exe, roots.base(), logs.path()));
  ASSERT_TRUE(second.waitForFinished(10000));
  // Exit code 255 tells a refused second start from the normal end with 0.
  EXPECT_EQ(second.exitCode(), 255);
  EXPECT_EQ(lx::testing::CloseProgramWindow("lx4chyotei009", kChyoteiCaption), platform::kCloseHandled);
  ASSERT_TRUE(shown.waitForFinished(10000));
  EXPECT_EQ(shown.exitCode(), 0);
  EXPECT_TRUE(There());  // closed, not cleared
}

}  // namespace
}  // namespace lx::chyotei
