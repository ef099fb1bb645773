#include "platform/FolderListings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/Wildcard.h"

using namespace lx::platform;

namespace {

void Make(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

QStringList Names(const QString& folder) {
  QList<ListedEntry> entries;
  EXPECT_TRUE(ListEntries(folder, entries));
  QStringList names;
  for (const ListedEntry& e : entries)
    names << e.name + QLatin1Char(e.kind == EntryKind::Folder ? '/' : e.kind == EntryKind::Other ? '?' : ' ');
  names.sort();
  return names;
}

}  // namespace

TEST(FolderListings, OneListingServesEveryFilterAndShowsChangesMadeSince) {
  // The readers of one folder (its files, its folders, a wildcard, a name in another case, the writers' hidden
  // files) share one listing, while the folder is new and once it has settled; whatever is made, removed or
  // renamed after a listing shows at the next ask.
  ForgetListings();
  TestRoots roots;
  const QString kasi = roots.data() + "/LXBASEGYO/KASIDASI";
  ASSERT_TRUE(QDir().mkpath(kasi + "/S26"));
  Make(kasi + "/KASI_1");
  Make(kasi + "/kasi_0");
  Make(kasi + "/.KASI_2.~new.host.1.x");
  ASSERT_TRUE(QFile::link(kasi + "/S26", kasi + "/T00"));
  ASSERT_TRUE(QFile::link(kasi + "/gone", kasi + "/KASI_9"));
  for (int settled = 0; settled < 2; ++settled) {
    SCOPED_TRACE(settled ? "settled" : "new");
    EXPECT_EQ(Names(kasi), (QStringList{".KASI_2.~new.host.1.x ", "KASI_1 ", "KASI_9?", "S26/", "T00/", "kasi_0 "}));
    EXPECT_EQ(ListedFiles(kasi), (QStringList{"kasi_0", "KASI_1"}));
    EXPECT_EQ(ListedFolders(kasi), (QStringList{"S26", "T00"}));
    EXPECT_EQ(ListNames(QStringLiteral("\\LXBASEGYO\\KASIDASI\\KASI_*")), (QStringList{"kasi_0", "KASI_1"}));
    EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasi_1")), kasi + "/KASI_1");

    Make(kasi + "/KASI_3");
    ASSERT_TRUE(QFile::rename(kasi + "/kasi_0", kasi + "/Kasi_0"));
    EXPECT_EQ(ListNames(QStringLiteral("\\LXBASEGYO\\KASIDASI\\KASI_*")), (QStringList{"Kasi_0", "KASI_1", "KASI_3"}));
    EXPECT_EQ(MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasi_3")), kasi + "/KASI_3");
    ASSERT_TRUE(QFile::remove(kasi + "/KASI_3"));
    ASSERT_TRUE(QFile::rename(kasi + "/Kasi_0", kasi + "/kasi_0"));
    EXPECT_EQ(ListedFiles(kasi), (QStringList{"kasi_0", "KASI_1"}));
    // Past the seconds in which a folder counts as just changed.
    if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  // A folder gone is no listing.
  ASSERT_TRUE(QDir(kasi).removeRecursively());
  QList<ListedEntry> entries{ListedEntry{"x", EntryKind::File}};
  EXPECT_FALSE(ListEntries(kasi, entries));
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_TRUE(ListedFiles(kasi).isEmpty());
}

TEST(FolderListings, FoldersListedAheadAreTheFoldersAsTheyAre) {
  // Folders listed side by side (as on a share), some missing, some listed before and changed since: each listing asked for
  // next is the folder as it is.
  ForgetListings();
  TestRoots roots;
  QStringList folders;
  for (int i = 0; i < 6; ++i) {
    const QString f = roots.data() + "/F" + QString::number(i);
    folders << f;
    if (i % 3 == 2) continue;  // missing
    ASSERT_TRUE(QDir().mkpath(f));
    Make(f + "/a" + QString::number(i));
  }
  EXPECT_EQ(ListedFiles(folders[0]), QStringList{"a0"});
  Make(folders[0] + "/b");
  ListFoldersAhead(folders, 3);
  EXPECT_EQ(ListedFiles(folders[0]), (QStringList{"a0", "b"}));
  EXPECT_EQ(ListedFiles(folders[1]), QStringList{"a1"});
  EXPECT_EQ(ListedFiles(folders[3]), QStringList{"a3"});
  QList<ListedEntry> entries;
  EXPECT_FALSE(ListEntries(folders[2], entries));
  ASSERT_TRUE(QDir().mkpath(folders[5]));
  Make(folders[5] + "/c");
  EXPECT_EQ(ListedFiles(folders[5]), QStringList{"c"});
}
