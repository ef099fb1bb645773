// The register of borrowed items: new entries from messages, in the register's own layout, under its lock.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "frame/Session.h"
#include "platform/CodePage.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

QStringList Register(bool moved) {
  QStringList lines;
  platform::LoadTextLines(KariukePath(moved), lines);
  return lines;
}

TEST(KariukeFile, AnEntryTakesTheNextNumberOfTheWholeRegister) {
  platform::TestRoots roots;
  frame::Session s;
  EXPECT_EQ(NextKariukeNumber(false), 1);  // no register yet
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEDAT/SOUGO"));
  // The starred line and the gap at 3 tell the rules apart: a count of lines would lead to 4 and
  // the first gap to 3, while the highest number plus one gives 5.
  platform::SaveTextLines(KariukePath(false), {QStringLiteral("1,20170110,6000000001,,本,913,5:東小,,"),
                                               QStringLiteral("*2,20170111,6000000002,,消した本,913,5:東小,,"),
                                               QStringLiteral("4,20170112,6000000004,,別の本,913,5:東小,,")});
  EXPECT_EQ(NextKariukeNumber(false), 5);
  KariukeRequest r{QStringLiteral("20170115"), QStringLiteral("0000123"), QString(), QStringLiteral("はらぺこ,あおむし"),
                   QStringLiteral("E"), QStringLiteral("7"), QStringLiteral("西小学校"), QStringLiteral("21234567")};
  EXPECT_EQ(AddKariukeEntry(s, false, r), 5);
  // The title's ASCII comma must come back full-width, since a plain one would split the field in
  // two; the three older lines stay untouched.
  EXPECT_EQ(Register(false), (QStringList{QStringLiteral("1,20170110,6000000001,,本,913,5:東小,,"),
                                          QStringLiteral("*2,20170111,6000000002,,消した本,913,5:東小,,"),
                                          QStringLiteral("4,20170112,6000000004,,別の本,913,5:東小,,"),
                                          QStringLiteral("5,20170115,0000123,,はらぺこ，あおむし,E,7:西小学校,,,,,21234567")}));
  // Without a material number the entry gets one built from its own number: 6000000000 + 6.
  r.materialNumber.clear();
  EXPECT_EQ(AddKariukeEntry(s, false, r), 6);
  EXPECT_TRUE(Register(false).last().startsWith(QStringLiteral("6,20170115,6000000006,")));
  // After the move the register lies under \LXBASEGYO.
  EXPECT_EQ(KariukePath(true), QStringLiteral("\\LXBASEGYO\\SOUGO\\KARIUKE.txt"));
  // The moved register is numbered by itself, so it starts at 1 although the other has reached 6.
  EXPECT_EQ(AddKariukeEntry(s, true, r), 1);
}

TEST(KariukeFile, TwoTerminalsAddingAtOnceLoseNoEntry) {
  platform::TestRoots roots;
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  constexpr int kEach = 15;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    // Real processes with their own session and terminal number, so that only the register's lock
    // on disk keeps them apart.
    children[c] = fork();
    if (children[c] == 0) {
      frame::Session s;
      s.lockMode = 1;
      s.lockWait = 30;
      s.terminalNumber = c + 1;
      KariukeRequest r{QStringLiteral("20170115"), QString(), QString(), QStringLiteral("本"), QString(),
                       QString::number(c), QStringLiteral("校")};
      int ok = 0;
      for (int i = 0; i < kEach; ++i) ok += AddKariukeEntry(s, false, r) > 0;
      // _exit skips destructors, so the child does not tear down its copy of roots while the other
      // process still uses the folders.
      _exit(ok == kEach ? 0 : 1);
    }
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const QStringList lines = Register(false);
  ASSERT_EQ(lines.size(), 2 * kEach);
  // Had both terminals read the same highest number, one entry would overwrite the other or repeat
  // its number; 30 lines numbered 1 to 30 in file order rule out both.
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(KariukeNumberOf(lines[i]), i + 1);
}

}  // namespace
}  // namespace lx::store::lending
