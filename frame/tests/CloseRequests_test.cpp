#include "platform/TestNeeds.h"
#include "frame/CloseRequests.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include "frame/tests/LockLostOnceTaken.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

QByteArray Sjis(const char* utf8) { return lx::platform::ToCp932(QString::fromUtf8(utf8)); }

class CloseRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.data() + "/LXBASEGYO/KIDOU");
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    session.lockMode = 1;
    session.lockWait = 5;
  }
  void TearDown() override { lx::platform::ClearTestClock(); }
  QString File(int n) const { return roots.data() + "/LXBASEGYO/KIDOU/CLWIN_" + QString::number(n) + ".txt"; }

  lx::platform::TestRoots roots;
  Session session;
};

TEST_F(CloseRequestsTest, RequestsAccumulateInOrderAndEachReaderTakesOnlyItsOwn) {
  EXPECT_EQ(AppendCloseRequest(session, 2, {"101", QString::fromUtf8("書誌登録"), QString::fromUtf8("LXBASEV4・書誌登録")}), 0);
  EXPECT_EQ(AppendCloseRequest(session, 2, ShutdownRequest()), 0);
  EXPECT_EQ(AppendCloseRequest(session, 2, {"201", QString(), QString::fromUtf8("LXBASEV4・カウンター")}), 0);
  EXPECT_EQ(ReadRaw(File(2)), Sjis("101,書誌登録,LXBASEV4・書誌登録\r\nSDWN,SDWN,SDWN\r\n201,,LXBASEV4・カウンター\r\n"));
  EXPECT_FALSE(QFile::exists(roots.data() + "/LXBASEGYO/HAITA/CLWIN_2_H.txt"));

  // The start menu's reader: every request but the shutdown, which stays for the clock.
  QList<CloseRequest> taken;
  EXPECT_EQ(TakeCloseRequests(session, 2, [](const CloseRequest& r) { return !r.IsShutdown(); }, taken), 2);
  ASSERT_EQ(taken.size(), 2);
  EXPECT_EQ(taken[0].caption, QString::fromUtf8("LXBASEV4・書誌登録"));
  EXPECT_EQ(taken[1].menuName, QString());
  EXPECT_EQ(ReadRaw(File(2)), QByteArray("SDWN,SDWN,SDWN\r\n"));
  EXPECT_EQ(TakeCloseRequests(session, 2, [](const CloseRequest& r) { return !r.IsShutdown(); }, taken), 0);
  EXPECT_TRUE(taken.isEmpty());
  // The clock's reader takes the shutdown; the file goes with its last line.
  EXPECT_EQ(TakeCloseRequests(session, 2, [](const CloseRequest&) { return true; }, taken), 1);
  EXPECT_TRUE(taken[0].IsShutdown());
  EXPECT_FALSE(QFile::exists(File(2)));
  // No file: nothing taken, no lock taken.
  EXPECT_EQ(TakeCloseRequests(session, 2, [](const CloseRequest&) { return true; }, taken), 0);
}

// A reader that stood still past the take-over age right after it took the lock, while another PC took it
// over (and may have appended a request since), takes nothing: the file stays as it is, whether the reader
// would have rewritten it or, taking its last request, removed it.
TEST_F(CloseRequestsTest, AReaderWhoseLockWasTakenOverTakesNothing) {
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  const QByteArray shutdown = "SDWN,SDWN,SDWN\r\n";
  for (const QByteArray& before : {shutdown, shutdown + Sjis("101,書誌登録,LXBASEV4・書誌登録\r\n")}) {
    SCOPED_TRACE(before == shutdown ? "taking the last request" : "taking one of two");
    WriteRaw(File(2), before);
    const lx::frame::test::LockLostOnceTaken lost(session, CloseRequestLockName(2));
    QList<CloseRequest> taken;
    EXPECT_EQ(TakeCloseRequests(session, 2, [](const CloseRequest& r) { return r.IsShutdown(); }, taken), -1);
    ASSERT_TRUE(lost.happened());
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_EQ(ReadRaw(File(2)), before);
    EXPECT_EQ(lost.lockFile(), lost.otherLines());
    QFile::remove(roots.data() + "/LXBASEGYO/HAITA/CLWIN_2_H.txt");
  }
}

TEST_F(CloseRequestsTest, LinesOfAnotherFieldCountAreDroppedAndALockHeldElsewhereRefuses) {
  WriteRaw(File(0), Sjis("101,書誌登録\r\n1,スタート,LXBASEV4・スタートメニュー\r\n\r\n102,a,b,c\r\n"));
  QList<CloseRequest> taken;
  EXPECT_EQ(TakeCloseRequests(session, 0, [](const CloseRequest&) { return false; }, taken), 0);
  EXPECT_EQ(ReadRaw(File(0)), Sjis("101,書誌登録\r\n1,スタート,LXBASEV4・スタートメニュー\r\n"));
  // A request of two fields names the window by what follows the product name in its caption.
  EXPECT_EQ(TakeCloseRequests(session, 0, [](const CloseRequest& r) { return r.code == QLatin1String("101"); }, taken), 1);
  ASSERT_EQ(taken.size(), 1);
  EXPECT_EQ(taken[0].caption, QString::fromUtf8("ＬＸＢＡＳＥＶ４　書誌登録"));
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/CLWIN_0_H.txt", "7\r\n");
  session.lockWait = 1;
  EXPECT_EQ(TakeCloseRequests(session, 0, [](const CloseRequest&) { return true; }, taken), -999);
  EXPECT_EQ(AppendCloseRequest(session, 0, ShutdownRequest()), -999);
  EXPECT_EQ(ReadRaw(File(0)), Sjis("1,スタート,LXBASEV4・スタートメニュー\r\n"));
}

TEST_F(CloseRequestsTest, NoRequestIsLostOrDoubledWhileAnotherProcessAppends) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/frame_lock_helper";
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "frame_lock_helper not built beside the tests");
  session.lockWait = 30;
  session.terminalNumber = 4;  // the lock counts a file of one's own terminal as free: two PCs here
  QProcess writer;
  writer.start(helper, {"--close-requests", "4", "60"});
  ASSERT_TRUE(writer.waitForStarted());
  QList<int> seen;
  auto takeAll = [&] {
    QList<CloseRequest> taken;
    // Take the odd ones only: the even ones must stay behind, intact.
    TakeCloseRequests(session, 4, [](const CloseRequest& r) { return r.code.toInt() % 2 == 1; }, taken);
    for (const CloseRequest& r : taken) seen.append(r.code.toInt());
  };
  while (writer.state() != QProcess::NotRunning) {
    takeAll();
    writer.waitForFinished(5);
  }
  takeAll();
  EXPECT_EQ(writer.readAllStandardOutput().trimmed(), QByteArray("60"));
  QList<int> odd;
  for (int i = 1; i <= 60; i += 2) odd.append(i);
  EXPECT_EQ(seen, odd);
  QByteArray even;
  for (int i = 2; i <= 60; i += 2) even += QByteArray::number(i) + Sjis(",名前,窓") + QByteArray::number(i) + "\r\n";
  EXPECT_EQ(ReadRaw(File(4)), even);
}

}  // namespace
