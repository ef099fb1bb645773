/*
 * Removes a folder tree, and the files of one folder, on real files under a TestRoots: files are
 * laid at native paths, removed by suite path, then both the returned code and what is left on
 * disk are checked.
 */
#include "platform/RemoveFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/TestRoots.h"

using namespace lx::platform;

namespace {

// ASSERT_TRUE returns from this function only, so after a failed open the calling test is marked
// failed but runs on.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(RemoveFiles, FolderTreeGoesWholeButNeverADriveOrALinkTarget) {
  TestRoots roots;
  Touch(roots.data() + "/LXBASERUIGO/a");
  Touch(roots.data() + "/LXBASERUIGO/sub/b");
  Touch(roots.data() + "/keep/k");
  // The link leads out of the tree; a removal that followed it would take k as well.
  ASSERT_TRUE(QFile::link(roots.data() + "/keep", roots.data() + "/LXBASERUIGO/link"));
  EXPECT_EQ(RemoveFolderTree("\\lxbaseruigo"), kRemoveOk);
  EXPECT_FALSE(QFileInfo::exists(roots.data() + "/LXBASERUIGO"));
  EXPECT_TRUE(QFile::exists(roots.data() + "/keep/k"));
  EXPECT_EQ(RemoveFolderTree("\\LXBASERUIGO"), kRemoveNotFound);
  EXPECT_EQ(RemoveFolderTree("\\"), kRemoveRefused);
  EXPECT_EQ(RemoveFolderTree("C:\\"), kRemoveRefused);
  // A path that names a file is refused, not removed.
  EXPECT_EQ(RemoveFolderTree("\\keep\\k"), kRemoveRefused);
  EXPECT_TRUE(QFile::exists(roots.data() + "/keep/k"));
}

TEST(RemoveFiles, DeleteTakesTheFilesOfOneFolder) {
  TestRoots roots;
  const QString haita = roots.data() + "/LXBASEGYO/HAITA";
  Touch(haita + "/kidoumenu_H.txt");
  Touch(haita + "/noext");
  Touch(haita + "/.hidden");
  Touch(haita + "/sub/inner_H.txt");
  EXPECT_EQ(DeleteFiles("\\LXBASEGYO\\HAITA"), kRemoveOk);
  // The default pattern took noext, a name without a dot, but neither the hidden file nor the
  // subfolder.
  EXPECT_EQ(QDir(haita).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), (QStringList{".hidden", "sub"}));
  EXPECT_TRUE(QFile::exists(haita + "/sub/inner_H.txt"));
  Touch(haita + "/a_H.txt");
  Touch(haita + "/b.log");
  EXPECT_EQ(DeleteFiles("\\LXBASEGYO\\HAITA", "*_h.TXT"), kRemoveOk);
  EXPECT_FALSE(QFile::exists(haita + "/a_H.txt"));
  EXPECT_TRUE(QFile::exists(haita + "/b.log"));
  EXPECT_EQ(DeleteFiles("\\LXBASEGYO\\NONE"), kRemoveNotFound);
}

}  // namespace
