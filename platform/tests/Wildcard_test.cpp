/*
 * Checks the Windows wildcard rules in two steps: first as a plain table of pattern, name and
 * expected result, then through listings of a real folder under temporary roots. The listings add
 * what matching alone cannot show: finding the folder by its suite path, telling files from
 * folders, leaving out dot files and putting the names in order.
 */
#include "platform/Wildcard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/TestRoots.h"

using namespace lx::platform;

namespace {

TEST(Wildcard, MatchesAsWindowsDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"KASI_*", "KASI_1", true},      {"KASI_*", "kasi_22", true},     {"KASI_*", "KASI_", true},
      {"KASI_*", "XKASI_1", false},    {"KASI_*", "KAS", false},        {"Y*.txt", "Y00123.txt", true},
      {"Y*.txt", "y1.TXT", true},      {"Y*.txt", "Y1.2.txt", true},    {"Y*.txt", "Y1.txt.bak", false},
      {"Y*.txt", "H1.txt", false},     {"Y*.txt", "Y.txt", true},       {"????.*", "ab.txt", true},
      {"????.*", "abcd.txt", true},    {"????.*", "abcd", true},        {"????.*", "abcde.txt", false},
      {"????.*", "abcde", false},      {"*.*", "KASI_1", true},         {"*.*", "a.b.c", true},
      {"*", "x", true},                {"*.txt", "a.txt", true},        {"*.txt", "a.txt2", false},
      {"*.", "noext", true},           {"*.", "a.txt", false},          {"a?c", "abc", true},
      {"a?c", "ac", false},            {"a?", "a", true},               {"Zentory0", "ZENTORY0", true},
      {"*_H.txt", "kidoumenu_H.txt", true}, {"*_H.txt", "kidoumenu_H.txt.tmp", false},
      {"*.lxi", "新着.lxi", true},     {"新*", "新着.lxi", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.match) << c.pattern << " " << c.name;
}

TEST(Wildcard, ListsOneFolderSkippingHiddenEntries) {
  TestRoots roots;
  const QString dir = roots.data() + "/LXBASEGYO/KASIDASI";
  ASSERT_TRUE(QDir().mkpath(dir + "/KASI_sub"));
  // Created out of order and in mixed case: the expected KASI_1, kasi_10, KASI_2 is text order
  // ignoring case, so 10 comes before 2. By plain byte order kasi_10 would be last.
  for (const char* n : {"KASI_2", "kasi_10", "KASI_1", ".KASI_9", "other", "Y1.txt"}) {
    QFile f(dir + "/" + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
  }
  // The folder is found whatever the case of the suite path.
  EXPECT_EQ(ListNames(QStringLiteral("\\lxbasegyo\\kasidasi\\KASI_*")), (QStringList{"KASI_1", "kasi_10", "KASI_2"}));
  EXPECT_EQ(ListNames(QStringLiteral("\\LXBASEGYO\\KASIDASI\\KASI_*"), ListKind::Folders), (QStringList{"KASI_sub"}));
  // Three files and KASI_sub make 4; .KASI_9 stays out, as it is hidden and does not begin with
  // KASI_.
  EXPECT_EQ(ListNames(QStringLiteral("\\LXBASEGYO\\KASIDASI\\KASI_*"), ListKind::FilesAndFolders).size(), 4);
  const QList<FolderEntry> entries = ListFolder(QStringLiteral("\\LXBASEGYO\\KASIDASI\\Y*.txt"));
  ASSERT_EQ(entries.size(), 1);
  // The size is in bytes: "abc" was written to each file.
  EXPECT_EQ(entries[0].size, 3);
  EXPECT_FALSE(entries[0].isFolder);
  // A missing folder gives an empty list, just like one without matches.
  EXPECT_TRUE(ListNames(QStringLiteral("\\LXBASEGYO\\NONE\\*.*")).isEmpty());
  // A native folder works the same.
  EXPECT_EQ(ListNames(dir + "/o*").size(), 1);
}

}  // namespace
