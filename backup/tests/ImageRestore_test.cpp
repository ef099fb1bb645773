// The image restore from a mounted backup folder, on temporary roots.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backup/ImageRestore.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

namespace lx::backup {
namespace {

void PutNative(const QString& native, const QByteArray& bytes, int ageSeconds = 0) {
  platform::MakeFolders(QFileInfo(native).path());
  ASSERT_TRUE(platform::WriteFileAtomic(native, bytes));
  if (ageSeconds) {
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
  }
}

QByteArray Read(const QString& native) {
  QFile f(native);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ImageRestoreTest : public ::testing::Test {
 protected:
  platform::TestRoots roots;
  QString medium;
  void SetUp() override {
    medium = roots.local() + "/medium";
    QDir().mkpath(medium);
    qputenv("LX_DRIVE_E", medium.toLocal8Bit());
  }
  void TearDown() override { qunsetenv("LX_DRIVE_E"); }
  QString Data(const QString& rel) const { return roots.data() + "/" + rel; }
};

TEST_F(ImageRestoreTest, NewerOnlyOrAllLeaveLocksLaunchRecordsAndOwnFiles) {
  // The backup: an old copy of a changed file, a newer copy of another, the locks and launch records then.
  PutNative(medium + "/LXBASEGYO/LXI/school.txt", "old school", 3600);
  PutNative(medium + "/LXBASEGYO/LXI/logenv.txt", "backup logenv");
  PutNative(medium + "/LXBASEGYO/top.txt", "backup top");
  PutNative(medium + "/LXBASEGYO/HAITA/counter_H.txt", "5\r\n");
  PutNative(medium + "/LXBASEGYO/KIDOU/kidoumenu5.txt", "201,カウンター\r\n");
  // Now: the school file changed after the backup, logenv older, a lock and a record of their own.
  PutNative(Data("LXBASEGYO/LXI/school.txt"), "new school");
  PutNative(Data("LXBASEGYO/LXI/logenv.txt"), "current logenv", 7200);
  PutNative(Data("LXBASEGYO/LXI/only-here.txt"), "mine");
  PutNative(Data("LXBASEGYO/HAITA/x_H.txt"), "0\r\n");
  PutNative(Data("LXBASEGYO/KIDOU/kidoumenu0.txt"), "406,LXBASEV4・データ復帰\r\n");

  ImageRestoreResult r = RunImageRestore("e:\\LXBASEGYO", "\\LXBASEGYO", true);
  ASSERT_EQ(r.code, kImageRestoreDone) << ImageRestoreFailureText(r).toStdString();
  EXPECT_EQ(Read(Data("LXBASEGYO/LXI/school.txt")), "new school");
  EXPECT_EQ(Read(Data("LXBASEGYO/LXI/logenv.txt")), "backup logenv");
  EXPECT_EQ(Read(Data("LXBASEGYO/top.txt")), "backup top");
  EXPECT_EQ(Read(Data("LXBASEGYO/LXI/only-here.txt")), "mine");
  EXPECT_FALSE(QFileInfo::exists(Data("LXBASEGYO/HAITA/counter_H.txt")));
  EXPECT_FALSE(QFileInfo::exists(Data("LXBASEGYO/KIDOU/kidoumenu5.txt")));
  EXPECT_EQ(Read(Data("LXBASEGYO/HAITA/x_H.txt")), "0\r\n");

  r = RunImageRestore("e:\\LXBASEGYO", "\\LXBASEGYO", false);
  ASSERT_EQ(r.code, kImageRestoreDone);
  EXPECT_EQ(Read(Data("LXBASEGYO/LXI/school.txt")), "old school");
  EXPECT_EQ(Read(Data("LXBASEGYO/LXI/only-here.txt")), "mine");
  EXPECT_FALSE(QFileInfo::exists(Data("LXBASEGYO/KIDOU/kidoumenu5.txt")));

  // Other folders are taken whole, also into the PC's own folder.
  PutNative(medium + "/LX4LENV/ltanmatu.txt", "0,0\r\n");
  ASSERT_EQ(RunImageRestore("e:\\LX4LENV", "C:\\LX4LENV", true).code, kImageRestoreDone);
  EXPECT_EQ(Read(roots.local() + "/LX4LENV/ltanmatu.txt"), "0,0\r\n");
}

// A prepared medium: links to a file and a folder the user can read, and a backup folder that is itself a
// link. None is followed; the data keep no copy of what they point at, and each link is reported.
TEST_F(ImageRestoreTest, LinksOnTheMediumAreNotFollowed) {
  const QString secret = roots.local() + "/private";
  PutNative(secret + "/passwd", "secret");
  PutNative(medium + "/LXBASEGYO/LXI/school.txt", "backup school");
  ASSERT_TRUE(QFile::link(secret + "/passwd", medium + "/LXBASEGYO/LXI/stolen.txt"));
  ASSERT_TRUE(QFile::link(secret + "/passwd", medium + "/LXBASEGYO/top-link.txt"));
  ASSERT_TRUE(QFile::link(secret, medium + "/LXBASEGYO/PRIV"));
  ASSERT_TRUE(QFile::link(secret, medium + "/LXBASEGYO/LXI/PRIV2"));
  for (const bool newerOnly : {true, false}) {
    const ImageRestoreResult r = RunImageRestore("e:\\LXBASEGYO", "\\LXBASEGYO", newerOnly);
    ASSERT_EQ(r.code, kImageRestoreDone) << ImageRestoreFailureText(r).toStdString();
    EXPECT_EQ(Read(Data("LXBASEGYO/LXI/school.txt")), "backup school");
    for (const char* rel : {"LXBASEGYO/LXI/stolen.txt", "LXBASEGYO/top-link.txt", "LXBASEGYO/PRIV", "LXBASEGYO/LXI/PRIV2"})
      EXPECT_FALSE(QFileInfo::exists(Data(rel))) << rel;
    QStringList skipped = r.skippedLinks;
    skipped.sort();
    EXPECT_EQ(skipped, (QStringList{medium + "/LXBASEGYO/LXI/PRIV2", medium + "/LXBASEGYO/LXI/stolen.txt",
                                    medium + "/LXBASEGYO/PRIV", medium + "/LXBASEGYO/top-link.txt"}));
  }
  // Into a target other than \LXBASEGYO (one copy of the whole folder) alike.
  PutNative(medium + "/LXBASEDAT/ok.txt", "ok");
  ASSERT_TRUE(QFile::link(secret + "/passwd", medium + "/LXBASEDAT/Ebase"));
  ImageRestoreResult r = RunImageRestore("e:\\LXBASEDAT", "\\LXBASEDAT", false);
  ASSERT_EQ(r.code, kImageRestoreDone);
  EXPECT_EQ(Read(Data("LXBASEDAT/ok.txt")), "ok");
  EXPECT_FALSE(QFileInfo::exists(Data("LXBASEDAT/Ebase")));
  EXPECT_EQ(r.skippedLinks, QStringList{medium + "/LXBASEDAT/Ebase"});
  // The backup folder itself a link: no backup.
  ASSERT_TRUE(QFile::link(secret, medium + "/LX4LENV"));
  r = RunImageRestore("e:\\LX4LENV", "C:\\LX4LENV", false);
  EXPECT_EQ(r.code, kImageRestoreNoBackup);
  EXPECT_EQ(r.skippedLinks, QStringList{medium + "/LX4LENV"});
  EXPECT_FALSE(QFileInfo::exists(roots.local() + "/LX4LENV/passwd"));
}

TEST_F(ImageRestoreTest, MissingBackupSameFolderAndAFullTargetAreRefused) {
  ImageRestoreResult r = RunImageRestore("e:\\LXBASEDAT", "\\LXBASEDAT", true);
  EXPECT_EQ(r.code, kImageRestoreNoBackup);
  EXPECT_FALSE(ImageRestoreFailureText(r).isEmpty());
  PutNative(Data("LXBASEDAT/Ebase"), QByteArray(128, 'e'));
  EXPECT_EQ(RunImageRestore("\\LXBASEDAT", "\\LXBASEDAT", true).code, kImageRestoreSameFolder);
  // A backup larger than any drive's free space.
  PutNative(medium + "/LXBASEDAT/Ebase", QByteArray(128, 'b'));
  QFile big(medium + "/LXBASEDAT/huge");
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(qint64(1) << 43));  // sparse: takes no room on the test's own drive
  big.close();
  r = RunImageRestore("e:\\LXBASEDAT", "\\LXBASEDAT", false);
  EXPECT_EQ(r.code, kImageRestoreNoSpace);
  EXPECT_TRUE(ImageRestoreFailureText(r).contains(QString::fromUtf8("空き容量")));
  EXPECT_EQ(Read(Data("LXBASEDAT/Ebase")), QByteArray(128, 'e'));
}

}  // namespace
}  // namespace lx::backup
