// Two processes saving the log settings and the system settings at once: each save re-reads the file under
// its lock, so neither loses the other's lines.
#include "platform/TestNeeds.h"
#include <QDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "frame/LogSettings.h"
#include "platform/Clock.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "frame/tests/SideBySideTakes.h"
#include "frame/tests/TestFiles.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"

using namespace lx::frame;

namespace {

// Sets the line of `code` (a log settings line of four fields) to the level `level`.
int SetLevel(Session& s, const QString& code, int level) {
  return RewriteLogSettings(s, [&](QStringList& lines) {
    for (QString& line : lines)
      if (lx::platform::SplitCommaText(line).value(0) == code) {
        line = code + ",x,10111000," + QString::number(level);
        return 0;
      }
    lines.append(code + ",x,10111000," + QString::number(level));
    return 0;
  });
}

TEST(TwoWriters, LogAndSystemSettingsSavedByTwoProcessesAtOnceLoseNothing) {
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  lx::frame::test::WriteRaw(roots.data() + "/LXBASEGYO/LXI/logenv.txt",
                            lx::platform::ToCp932(QString::fromUtf8("0,0\r\n407,ログ閲覧,11111111,1\r\n")));
  lx::frame::test::WriteRaw(roots.data() + "/LXBASEGYO/LXI/lsysenv.txt", "1,0,\r\n3,2,5,\r\n6,2,\r\n7,0,\r\n");
  constexpr int kRounds = 40;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  Session s;
  s.lockMode = 2;
  s.lockWait = 30;
  if (child == 0) {
    s.terminalNumber = 1;
    int bad = 0;
    for (int i = 1; i <= kRounds; ++i) {
      bad += SetLevel(s, "101", i) != 0;
      bad += RewriteSystemRecord(s, 6, QString::number(i) + ",") != 0;
    }
    _exit(bad);
  }
  s.terminalNumber = 0;
  for (int i = 1; i <= kRounds; ++i) {
    EXPECT_EQ(SetLevel(s, "201", i), 0);
    EXPECT_EQ(RewriteSystemRecord(s, 3, "3," + QString::number(i) + ","), 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  QStringList lines;
  ASSERT_EQ(lx::platform::LoadTextLines(kLogSettingsPath, lines), 0);
  EXPECT_TRUE(lines.contains("0,0"));
  EXPECT_TRUE(lines.contains(QString::fromUtf8("407,ログ閲覧,11111111,1")));
  EXPECT_TRUE(lines.contains("101,x,10111000," + QString::number(kRounds)));
  EXPECT_TRUE(lines.contains("201,x,10111000," + QString::number(kRounds)));
  EXPECT_EQ(lines.size(), 4);
  ASSERT_EQ(lx::platform::LoadTextLines(kSystemSettingsPath, lines), 0);
  EXPECT_EQ(lines, (QStringList{"1,0,", "3,3," + QString::number(kRounds) + ",", "6," + QString::number(kRounds) + ",", "7,0,"}));
}

// Two PCs on one share, each with its share client's cache of sizes: each rewrites the system settings
// under the lock, adding a line of its own each round. A rewrite that read the file only as far as the size its
// client kept from before would write back the file cut, losing the other PC's lines.
TEST(TwoWriters, SystemSettingsRewrittenOnTwoPcsOfOneShareLoseNoLine) {
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + "/LXBASEGYO/HAITA");
  lx::frame::test::WriteRaw(share.back() + "/LXBASEGYO/LXI/lsysenv.txt", "1,0,\r\n3,2,5,\r\n6,2,\r\n7,0,\r\n");
  constexpr int kRounds = 100;
  const auto rounds = [](Session& s, int first) {
    const lx::platform::KeepLookingAt looks({lx::platform::MapPath(kSystemSettingsPath)});
    int bad = 0;
    for (int i = 0; i < kRounds; ++i) bad += RewriteSystemRecord(s, first + i, QString::fromUtf8("追加,")) != 0;
    return bad;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  Session s;
  s.lockMode = 2;
  s.lockWait = 30;
  if (child == 0) {
    share.BecomePc(2);
    s.terminalNumber = 2;
    _exit(rounds(s, 2000));
  }
  s.terminalNumber = 1;
  EXPECT_EQ(rounds(s, 1000), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  QStringList lines;
  ASSERT_EQ(lx::platform::LoadTextLines(share.back() + "/LXBASEGYO/LXI/lsysenv.txt", lines), 0);
  EXPECT_EQ(lines.size(), 4 + 2 * kRounds);
  int missing = 0;
  for (int i = 0; i < kRounds; ++i)
    for (int first : {1000, 2000}) missing += !lines.contains(QString::number(first + i) + QString::fromUtf8(",追加,"));
  EXPECT_EQ(missing, 0);
}

// Two holders on other terminals: one keeps its lock fresh from a thread while its window thread works on (its
// clock 30 s behind), the other stops. Within a 13 s wait the stopped one's lock is taken over; the kept one
// is not, whatever its clock says.
TEST(TwoWriters, AStoppedHoldersLockIsTakenOverAndAKeptOneIsNot) {
  lx::platform::TestRoots roots;
  const QString haita = roots.data() + "/LXBASEGYO/HAITA";
  QDir().mkpath(haita);
  const auto holder = [&](int terminal, const char* name, bool keep) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (keep) lx::platform::SetRunningTestClock(QDateTime::currentDateTime().addSecs(-30));
    Session s;
    s.lockMode = 3;
    s.lockWait = 5;
    s.terminalNumber = terminal;
    ScopedHaitaLock lock(s, name, kLockFull);
    std::unique_ptr<HaitaLockRefresher> refresh;
    if (keep) refresh = std::make_unique<HaitaLockRefresher>(s, QList<ScopedHaitaLock*>{&lock});
    ::sleep(15);  // the window thread at its long work
    _exit(lock.held() ? 0 : 1);
  };
  const pid_t kept = holder(2, "kept", true);
  const pid_t stopped = holder(4, "stopped", false);
  ASSERT_GT(kept, 0);
  ASSERT_GT(stopped, 0);
  while (!QFile::exists(haita + "/kept_H.txt") || !QFile::exists(haita + "/stopped_H.txt")) ::usleep(10000);
  ::kill(stopped, SIGSTOP);
  const QList<lx::frame::test::SideBySideTake> takes = lx::frame::test::TakeSideBySide({"kept", "stopped"}, 3, 13);
  EXPECT_EQ(takes[0].result, -1);
  EXPECT_EQ(takes[1].result, 1);
  ::kill(stopped, SIGKILL);
  int status = 0;
  waitpid(stopped, &status, 0);
  ASSERT_EQ(waitpid(kept, &status, 0), kept);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(lx::frame::test::ReadRaw(haita + "/kept_H.txt").startsWith("2\r\n"));
}

}  // namespace
