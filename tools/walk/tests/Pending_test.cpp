// The pending list: findings whose mend is still open are told as pending, and an entry that its sweep or walk
// no longer finds is stale, so that a mended program cannot hide behind the list.
#include <gtest/gtest.h>

#include "tools/walk/Walk.h"

namespace lx::walk {
namespace {

const QStringList kList = {
    QStringLiteral("# a comment"),
    QStringLiteral("lx4tenken [input] text HelpDialog [蔵書点検　ヘルプ] QLabel"),
    QStringLiteral("lx4tenken [input] over lx::tenken::TTenkenDialog [蔵書点検] Psyousai"),
    QStringLiteral("lx4siryou/mokuroku [input] cell lx::siryou::TMokurokuDialog [蔵書目録] SGdata:column 5"),
    QStringLiteral("lx4counter [input] cell TMainForm [相互貸借] SGdata:column 3"),
};

TEST(PendingTest, AFindingOfTheListIsToldAsPendingWhateverItsMeasures) {
  const QList<PendingEntry> entries = ParsePending(kList);
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[2].program, QStringLiteral("lx4siryou"));
  EXPECT_EQ(entries[2].walk, QStringLiteral("mokuroku"));
  const QStringList log = MarkPending(entries, {QStringLiteral("[input] text HelpDialog [蔵書点検　ヘルプ] QLabel\tis cut: \"…\" 216x69 in 217x55\t-"),
                                                QStringLiteral("[input] text HelpDialog [蔵書点検　ヘルプ] BBclose\tis cut\t-")});
  EXPECT_EQ(log[0], QStringLiteral("[pending] text HelpDialog [蔵書点検　ヘルプ] QLabel\tis cut: \"…\" 216x69 in 217x55\t-"));
  EXPECT_EQ(log[1], QStringLiteral("[input] text HelpDialog [蔵書点検　ヘルプ] BBclose\tis cut\t-"));
}

TEST(PendingTest, AnEntryItsSweepOrWalkNoLongerFindsIsStale) {
  const QList<PendingEntry> entries = ParsePending(kList);
  const QString label = QStringLiteral("[pending] text HelpDialog [蔵書点検　ヘルプ] QLabel\tis cut\t-");
  const QString panel = QStringLiteral("[pending] over lx::tenken::TTenkenDialog [蔵書点検] Psyousai\tlies over\t-");
  const QString cell = QStringLiteral("[pending] cell lx::siryou::TMokurokuDialog [蔵書目録] SGdata:column 5\tis cut\t-");
  struct Case {
    const char* what;
    QString program, walk;
    QStringList log;
    QStringList stale;
  };
  const Case cases[] = {
      {"both still found", "lx4tenken", "", {label, panel}, {}},
      {"the panel mended", "lx4tenken", "", {label}, {kList[2]}},
      {"everything mended", "lx4tenken", "", {}, {kList[1], kList[2]}},
      // A walk's entry is the walk's to find, not the program's sweep's.
      {"the sweep of a program with a walk's entry", "lx4siryou", "", {}, {}},
      {"the walk still finds it", "lx4siryou", "mokuroku", {cell}, {}},
      {"the walk no longer finds it", "lx4siryou", "mokuroku", {}, {kList[3]}},
      {"another walk of the program", "lx4siryou", "nbook", {}, {}},
      // Listed under another program than the one whose sweep finds it: stale in its own program's sweep.
      {"the finding seen in another program's sweep", "lx4counter", "",
       {QStringLiteral("[pending] cell TMainForm [相互貸借] SGdata:column 3\tis cut\t-")}, {}},
      {"listed under a program whose sweep does not find it", "lx4counter", "", {label}, {kList[4]}},
  };
  for (const Case& c : cases) EXPECT_EQ(StalePending(entries, c.program, c.walk, c.log), c.stale) << c.what;
}

}  // namespace
}  // namespace lx::walk
