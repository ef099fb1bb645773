// The shared files that terminals rewrite, written by real processes at once and killed in the middle of
// their writes: no change of one terminal lost, no torn file, no private file listed, no lock that keeps
// another terminal waiting.
#include "platform/TestNeeds.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "frame/ProgramStart.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/WriterFiles.h"
#include "store/users/MypageFile.h"
#include "store/users/UserFile.h"
#include "store/users/UserIndex.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

const QString kSysenv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");

class ConcurrentWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"LXBASEGYO/HAITA", "LXBASEGYO/LXI", "LXBASEGYO/KASIDASI/S17", "LUSERIDX"})
      QDir().mkpath(roots.data() + "/" + f);
    QDir().mkpath(roots.local() + "/LX4LENV");
    platform::SaveTextLines(kSysenv, {"3,1,5,", "7,1,", "9,1,"});
    platform::SaveTextLines(frame::kTanmatuSettingsPath, {"0,3,", "19,0,"});
  }
  static QString Helper() { return qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_writer_helper"); }
  static QStringList Visible(const QString& native) { return QDir(native).entryList(QDir::Files); }
  static QStringList Hidden(const QString& native) {
    return QDir(native).entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
  }
  QString Native(const QString& suite) const { return platform::MapPath(suite); }
  platform::TestRoots roots;
};

TEST_F(ConcurrentWrites, TwoTerminalsKeepEachOthersSettingsAndIndexLines) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "store_writer_helper not built");
  for (const char* kind : {"sysenv", "tanmatu", "index"}) {
    const QString go = roots.base() + QStringLiteral("/go-") + kind;
    QProcess a, b;
    a.start(Helper(), {kind, "1", "60", go});
    b.start(Helper(), {kind, "2", "60", go});
    ASSERT_TRUE(a.waitForStarted(5000) && b.waitForStarted(5000));
    QFile g(go);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    ASSERT_TRUE(a.waitForFinished(60000) && b.waitForFinished(60000));
    EXPECT_EQ(a.exitCode(), 0) << kind;
    EXPECT_EQ(b.exitCode(), 0) << kind;
  }
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(kSysenv, lines), 0);
  for (const char* line : {"3,1,5,", "7,1,", "9,1,", "21,60,", "22,60,"}) EXPECT_TRUE(lines.contains(line)) << line;
  EXPECT_EQ(lines.size(), 7);
  ASSERT_EQ(platform::LoadTextLines(frame::kTanmatuSettingsPath, lines), 0);
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"0,3,", "19,0,", "61,60,", "62,60,", "81,-60,", "82,-60,"}));
  // Both terminals' pupils share the index file of the family name: the family and the whole name of all
  // 120 are there.
  ASSERT_EQ(platform::LoadTextLines(UserIndexFilePath(QStringLiteral("山田")), lines), 0);
  EXPECT_EQ(lines.size(), 240);
  EXPECT_TRUE(Visible(Native("\\LXBASEGYO\\HAITA")).isEmpty());
}

// Each kind of write killed at a random moment, again and again. LX_KILL_LOOPS sets the kills per kind (12
// by default; 50 gives the 200 kills of a full run by hand).
TEST_F(ConcurrentWrites, TheAccountLinesRemovalKeepsTheLinesAnotherTerminalAddsMeanwhile) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "store_writer_helper not built");
  const QString user = UserFilePathOfId(QStringLiteral("1005170001"));
  ASSERT_EQ(SaveUserFile(user, {"0,1", "1,1005170001", "7,山田太郎", "81,acc"}), 0);
  // While another terminal holds the user's lock, the account line stays.
  frame::Session other, self;
  other.lockMode = self.lockMode = 3;
  other.lockWait = self.lockWait = 0;
  other.terminalNumber = 9;
  self.terminalNumber = 1;
  ASSERT_EQ(frame::AcquireHaitaLock(other, QStringLiteral("1005170001"), 9, 1), 1);
  EXPECT_EQ(DeleteMypageLines(self, user), -999);
  frame::AcquireHaitaLock(other, QStringLiteral("1005170001"), 9, 9);
  QStringList before;
  ASSERT_EQ(LoadUserFile(user, before), 0);
  EXPECT_EQ(before.value(3), QStringLiteral("81,acc"));

  const QString go = roots.base() + QStringLiteral("/go-account");
  QProcess a, b;
  a.start(Helper(), {"lines", "1", "60", go});
  b.start(Helper(), {"account", "2", "60", go});
  ASSERT_TRUE(a.waitForStarted(5000) && b.waitForStarted(5000));
  QFile g(go);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.close();
  ASSERT_TRUE(a.waitForFinished(60000) && b.waitForFinished(60000));
  EXPECT_EQ(a.exitCode(), 0);
  EXPECT_EQ(b.exitCode(), 0);
  QStringList lines;
  ASSERT_EQ(LoadUserFile(user, lines), 0);
  for (int i = 1; i <= 60; ++i) EXPECT_TRUE(lines.contains(QStringLiteral("%1,1").arg(100 + i))) << i;
  EXPECT_TRUE(lines.filter(QRegularExpression("^81,")).isEmpty()) << "the last removal took the account line";
  EXPECT_EQ(lines.value(2), QStringLiteral("7,山田太郎"));
}

TEST_F(ConcurrentWrites, KilledWritersLeaveWholeFilesAndNoBlockingLock) {
  LX_REQUIRE_OR_SKIP(QFile::exists(Helper()), "store_writer_helper not built");
  const int loops = qEnvironmentVariableIsSet("LX_KILL_LOOPS") ? qEnvironmentVariableIntValue("LX_KILL_LOOPS") : 12;
  const QRegularExpression sysLine(QStringLiteral("^\\d+(,x*\\d+)+,$"));
  frame::Session other;
  other.lockMode = 3;
  other.lockWait = 0;
  other.terminalNumber = 9;
  int kills = 0, locksLeft = 0;
  for (const char* kind : {"sysenv", "tanmatu", "user", "index"}) {
    for (int k = 0; k < loops; ++k) {
      QProcess p;
      p.start(Helper(), {kind, QString::number(1 + k % 3), "0"});
      ASSERT_TRUE(p.waitForStarted(5000));
      QThread::msleep(15 + QRandomGenerator::global()->bounded(40));
      p.kill();  // SIGKILL: no clean-up of any kind
      ASSERT_TRUE(p.waitForFinished(5000));
      ++kills;
      SCOPED_TRACE(std::string(kind) + " kill " + std::to_string(k));

      // No torn file.
      QStringList lines;
      ASSERT_EQ(platform::LoadTextLines(kSysenv, lines), 0);
      for (const QString& l : lines) EXPECT_TRUE(sysLine.match(l).hasMatch()) << l.left(40).toStdString();
      EXPECT_TRUE(lines.contains("3,1,5,") && lines.contains("7,1,") && lines.contains("9,1,"));
      ASSERT_EQ(platform::LoadTextLines(frame::kTanmatuSettingsPath, lines), 0);
      EXPECT_TRUE(lines.size() >= 2 && lines[0] == "0,3," && lines[1] == "19,0,");
      for (const QString& name : Visible(Native("\\LXBASEGYO\\KASIDASI\\S17"))) {
        QStringList user;
        ASSERT_EQ(LoadUserFile(UserFolderPath("S17") + "\\" + name, user), 0);
        EXPECT_TRUE(!user.isEmpty() && user.last().startsWith("14,")) << name.toStdString();
      }
      for (const QString& name : Visible(Native(UserIndexFilePath(QStringLiteral("山田")).section('\\', 0, -2)))) {
        QStringList index;
        ASSERT_EQ(platform::LoadTextLines(UserIndexFilePath(QStringLiteral("山田")).section('\\', 0, -2) + "\\" + name, index), 0);
        for (const QString& l : index) EXPECT_EQ(platform::SplitCommaText(l).size(), 3) << l.toStdString();
      }
      // No private file listed: the folders show only their own files.
      EXPECT_EQ(Visible(Native("\\LXBASEGYO\\LXI")), QStringList{"lsysenv.txt"});
      EXPECT_EQ(Visible(Native("C:\\LX4LENV")), QStringList{"ltanmatu.txt"});
      // A lock the killed writer held is taken by another terminal at once.
      for (const QString& lock : Visible(Native("\\LXBASEGYO\\HAITA"))) {
        ++locksLeft;
        const QString name = lock.left(lock.size() - 6);  // without "_H.txt"
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(frame::AcquireHaitaLock(other, name, 9, 1), 1) << lock.toStdString();
        EXPECT_LT(t.elapsed(), 500);
        frame::AcquireHaitaLock(other, name, 9, 9);
      }
    }
  }
  EXPECT_EQ(kills, 4 * loops);
  std::printf("kills %d, locks left by a killed writer and taken over %d\n", kills, locksLeft);
  // What the killed writers left behind is hidden, and the next program start's clean-up removes it, in the
  // user folders too.
  frame::CleanDeadWritersOfSharedFolders();
  platform::CleanDeadWriterFiles(Native("C:\\LX4LENV"));
  for (const QString& folder : {Native("\\LXBASEGYO\\HAITA"), Native("\\LXBASEGYO\\LXI"), Native("C:\\LX4LENV"),
                                Native("\\LXBASEGYO\\KASIDASI\\S17")})
    EXPECT_TRUE(Hidden(folder).isEmpty()) << folder.toStdString();
}

}  // namespace
}  // namespace lx::store::users
