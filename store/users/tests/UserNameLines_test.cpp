// The barcode program's user lists.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/users/UserNameLines.h"

namespace lx::store::users {
namespace {

// Writes one user file, named by the id, into the given folder, which is made first. The ASSERT_EQ
// ends only this helper when it fails; the calling test runs on.
void User(const QString& folder, const QString& id, const QStringList& lines) {
  const QString dir = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder);
  platform::MakeFolders(dir);
  ASSERT_EQ(platform::SaveTextLines(dir + QLatin1Char('/') + id, lines), 0);
}

TEST(UserNameLines, FoldersLinesAndKinds) {
  platform::TestRoots roots;
  EXPECT_TRUE(ListUserNameFolders().isEmpty());
  User("S17", "1005170012", {"0,1", "1,x", "2,x", "3,1", "4,3", "5,2", "6,12", "7,\"山田 花子\""});
  User("S17", "1005170013", {"0,1", "1,x", "2,x", "3,1", "7,短い"});  // five lines: no user
  User("T00", "2000000001", {"0,1", "1,x", "2,x", "3,2", "4,2", "7,佐藤　一郎"});
  User("T00", "2000000002", {"0,1", "1,x", "2,x", "3,2", "4,2,校長", "7,鈴木"});
  User("E00", "3000000001", {"0,1", "1,x", "2,x", "3,3", "4,0", "7,高橋"});
  User("S50", "1005500001", {"0,1", "1,x", "2,x", "3,1", "4,1", "7,x"});
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S05")));
  platform::WriteFileAtomic(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S05\\userkasi.lxi")), "x");
  // S50 is left out although it holds a user, while S05 is listed with only userkasi.lxi in it. S
  // folders come first in ascending order, then T00 and E00.
  EXPECT_EQ(ListUserNameFolders(), (QStringList{"S05", "S17", "T00", "E00"}));

  QStringList lines;
  EXPECT_EQ(ListUserNameLines("S17", lines), 1);
  // A pupil's line joins codes 4, 5, 6 and 7 and the file name; the quotes around the name stay.
  EXPECT_EQ(lines, QStringList{"3,2,12,\"山田 花子\",1005170012"});
  EXPECT_EQ(ListUserNameLines("T00", lines), 2);
  // Sorted so that the check does not depend on the order in which the files are found.
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"校長,鈴木,2000000002", "職員,佐藤　一郎,2000000001"}));
  EXPECT_EQ(ListUserNameLines("E00", lines), 1);
  EXPECT_EQ(lines, QStringList{"一般,高橋,3000000001"});
  // An existing folder without users gives 0, which keeps it distinct from kNameFolderMissing
  // below.
  EXPECT_EQ(ListUserNameLines("S05", lines), 0);
  EXPECT_EQ(ListUserNameLines("S49", lines), kNameFolderMissing);
  EXPECT_EQ(ListUserNameLines("../x", lines), kNameFolderMissing);
}

}  // namespace
}  // namespace lx::store::users
