#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/TestRoots.h"

using namespace lx::platform;

namespace {

TEST(Paths, DataAndLocalDrivesMapUnderTheirRoots) {
  TestRoots roots;
  EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")), roots.data() + "/LXBASEGYO/LXI/lsysenv.txt");
  EXPECT_EQ(MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")), roots.local() + "/LX4LENV/ltanmatu.txt");
  EXPECT_EQ(MapPath(QStringLiteral("c:\\LX4TMP")), roots.local() + "/LX4TMP");
}

TEST(Paths, ExistingFilesAreFoundWhateverTheCase) {
  TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/LXBASEDAT/ZENTORY"));
  QFile f(roots.data() + "/LXBASEDAT/ZENTORY/Zentory0");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEDAT\\zentory\\ZENTORY0")), roots.data() + "/LXBASEDAT/ZENTORY/Zentory0");
  // The spelt path is the path as given, found without a lookup; a folder looked up before is taken as found.
  EXPECT_EQ(SpeltPath(QStringLiteral("\\LXBASEDAT\\zentory\\.\\ZENTORY0")), roots.data() + "/LXBASEDAT/ZENTORY/ZENTORY0");
  EXPECT_EQ(SpeltPath(QStringLiteral("\\LXBASEDAT\\sentory\\.\\SENTORY0")), roots.data() + "/LXBASEDAT/sentory/SENTORY0");
  EXPECT_EQ(SpeltPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")), MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")));
  // A file that does not exist yet keeps the spelling it was given, under the folder as found.
  EXPECT_EQ(MapPath(QStringLiteral("\\lxbasedat\\Zentory\\Zentory1")), roots.data() + "/LXBASEDAT/ZENTORY/Zentory1");
  // Japanese names are stored as UTF-8 names.
  EXPECT_EQ(MapPath(QString::fromUtf8("\\LXBASEDAT\\廃棄\\x")), roots.data() + QString::fromUtf8("/LXBASEDAT/廃棄/x"));
}

// The spelt path of every form of suite path is what MapPath gives for it when it lies on disk as spelt.
TEST(Paths, SpeltPathOfEveryFormIsTheMappedPathOfAPathSpeltAsOnDisk) {
  TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/LXBASEDAT/ZENTORY"));
  ASSERT_TRUE(QDir().mkpath(roots.local() + "/LX4LENV"));
  const struct {
    const char* suitePath;
    QString spelt;
  } cases[] = {
      {"\\LXBASEDAT\\ZENTORY", roots.data() + "/LXBASEDAT/ZENTORY"},
      {"\\LXBASEDAT\\\\ZENTORY\\", roots.data() + "/LXBASEDAT/ZENTORY"},
      {"\\LXBASEDAT/./ZENTORY", roots.data() + "/LXBASEDAT/ZENTORY"},
      {"C:\\LX4LENV", roots.local() + "/LX4LENV"},
      {"c:LX4LENV", roots.local() + "/LX4LENV"},
      {"\\", roots.data()},
      {"\\.\\", roots.data()},
      {"/", "/"},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromUtf8(c.suitePath);
    EXPECT_EQ(SpeltPath(path), c.spelt) << c.suitePath;
    EXPECT_EQ(MapPath(path), c.spelt) << c.suitePath;
  }
  // A relative path is left to the caller's folder.
  EXPECT_EQ(SpeltPath(QStringLiteral("LX4LENV\\x")), QStringLiteral("LX4LENV\\x"));
}

TEST(Paths, ARememberedFolderIsLookedUpAgainOnceItIsGone) {
  TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/lxbasedat/zentory"));
  const QString missing = QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory7");
  EXPECT_EQ(MapPath(missing), roots.data() + "/lxbasedat/zentory/Zentory7");
  // A file that appears in the remembered folder under another case is found.
  QFile f(roots.data() + "/lxbasedat/zentory/ZENTORY7");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(MapPath(missing), roots.data() + "/lxbasedat/zentory/ZENTORY7");
  // The folder renamed: the remembered one fails, and the path is resolved again.
  ASSERT_TRUE(QDir().rename(roots.data() + "/lxbasedat/zentory", roots.data() + "/lxbasedat/ZenTory"));
  EXPECT_EQ(MapPath(missing), roots.data() + "/lxbasedat/ZenTory/ZENTORY7");
  EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory8")), roots.data() + "/lxbasedat/ZenTory/Zentory8");
  ASSERT_TRUE(QDir(roots.data() + "/lxbasedat/ZenTory").removeRecursively());
  EXPECT_EQ(MapPath(missing), roots.data() + "/lxbasedat/ZENTORY/Zentory7");
}

// Names without letters of two cases (the index's numbered folders and files, Japanese names) are looked up
// without a listing; names with letters still find their other spellings, below folders found either way.
TEST(Paths, MissingPathsOfCaselessAndLetteredNames) {
  TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/lxbaseidx/20/116"));
  ASSERT_TRUE(QDir().mkpath(roots.data() + QString::fromUtf8("/LXBASEDAT/廃棄")));
  QFile f(roots.data() + "/lxbaseidx/20/116/Ab");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString idx = roots.data() + "/lxbaseidx";
  const struct {
    const char* suitePath;
    QString mapped;
  } cases[] = {
      {"\\LXBASEIDX\\20\\116\\118", idx + "/20/116/118"},        // missing file in a folder found by case
      {"\\LXBASEIDX\\20\\117\\118", idx + "/20/117/118"},        // missing numbered folder
      {"\\LXBASEIDX\\20\\116\\aB", idx + "/20/116/Ab"},          // a lettered name found by case
      {"\\LXBASEIDX\\20\\116\\ＡＢ", idx + QString::fromUtf8("/20/116/ＡＢ")},  // full-width letters, missing
      {"\\lxbasedat\\廃棄\\一覧", roots.data() + QString::fromUtf8("/LXBASEDAT/廃棄/一覧")},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromUtf8(c.suitePath);
    EXPECT_EQ(MapPath(path), c.mapped) << c.suitePath;
    EXPECT_EQ(MapMissingPath(path, SpeltPath(path)), c.mapped) << c.suitePath;
  }
  // After a missed open, a file that lies otherwise spelt is found.
  QFile made(roots.data() + "/LXBASEDAT/x");
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  EXPECT_EQ(MapMissingPath(QStringLiteral("\\LXBASEDAT\\X"), roots.data() + "/LXBASEDAT/X"), roots.data() + "/LXBASEDAT/x");
}

TEST(Paths, AFolderListedForOneNameShowsEntriesMadeSince) {
  // A folder looked in for names spelt otherwise, while it is new and once it has settled: an entry made or
  // renamed after a listing is found at once, by another case too.
  TestRoots roots;
  const QString lxi = roots.data() + "/LXBASEGYO/LXI";
  ASSERT_TRUE(QDir().mkpath(lxi));
  const auto make = [&](const QString& name) {
    QFile f(lxi + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  for (int settled = 0; settled < 2; ++settled) {
    const QString a = settled ? QStringLiteral("Kana_Zisyo.txt") : QStringLiteral("Del_Zisyo.txt");
    const QString b = settled ? QStringLiteral("Tankanji.TXT") : QStringLiteral("Hukugougo.TXT");
    const QString ask = QStringLiteral("\\LXBASEGYO\\LXI\\") + a.toLower();
    EXPECT_EQ(MapPath(ask), lxi + QLatin1Char('/') + a.toLower());  // missing: listed
    make(a);
    EXPECT_EQ(MapPath(ask), lxi + QLatin1Char('/') + a);
    ASSERT_TRUE(QFile::rename(lxi + QLatin1Char('/') + a, lxi + QLatin1Char('/') + b));
    EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\") + b.toLower()), lxi + QLatin1Char('/') + b);
    // Past the seconds in which a folder counts as just changed.
    if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\zzz.txt")), lxi + "/zzz.txt");
  }
}

TEST(Paths, NamesFromOutsideAreChecked) {
  for (const char* good : {"Zentory0", "000123", "新着.lxi", "a.b"}) EXPECT_TRUE(IsSafeName(QString::fromUtf8(good))) << good;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "/etc", "..\\..\\x", "a..b", "a\nb", "a*"})
    EXPECT_FALSE(IsSafeName(QString::fromUtf8(bad))) << bad;
  EXPECT_FALSE(IsSafeName(QString(256, QLatin1Char('a'))));
}

TEST(Paths, JoinKeepsOneSeparator) {
  EXPECT_EQ(JoinPath(QStringLiteral("\\LXBASEGYO\\LXI"), QStringLiteral("school.txt")),
            QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"));
  EXPECT_EQ(JoinPath(QStringLiteral("C:\\"), QStringLiteral("a")), QStringLiteral("C:\\a"));
}

}  // namespace
