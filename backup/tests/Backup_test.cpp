// The backup list file and the image backup into a chosen folder, on temporary roots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backup/BackupList.h"
#include "backup/ImageBackup.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

namespace lx::backup {
namespace {

void Put(const QString& path, const QByteArray& bytes) {
  const QString native = platform::MapPath(path);
  platform::MakeFolders(QFileInfo(native).path());
  ASSERT_TRUE(platform::WriteFileAtomic(native, bytes));
}

QByteArray Read(const QString& native) {
  QFile f(native);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(BackupList, KindEntriesAndTheTwoLines) {
  platform::TestRoots roots;
  EXPECT_EQ(BackupKindEntry(0), "0,書誌データ");
  EXPECT_EQ(BackupKindEntry(9), "9,貸出統計");
  EXPECT_EQ(BackupKindEntry(14), "14,");
  EXPECT_TRUE(BackupKindEntry(15).isEmpty());
  const QString path = roots.data() + "/BKinfo.txt";
  ASSERT_EQ(WriteBackupList(path, 9, QStringLiteral("統計データのバックアップ")), 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("\r\n9,"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 2);
  ASSERT_EQ(WriteBackupList(path, 0), 0);
  EXPECT_EQ(WriteBackupList(path, -1), -1);
  EXPECT_EQ(WriteBackupList(roots.data() + "/no/such/folder/BKinfo.txt", 9), -2);
}

TEST(ImageBackup, CopiesBothFoldersIntoTheChosenFolderAndOnlyNewerFilesAgain) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", "basic");
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n");
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\EMPTY"));
  const QString medium = roots.local() + "/medium";
  qputenv("LX_DRIVE_E", medium.toLocal8Bit());
  QDir().mkpath(medium + "/BK 1");
  const ImageBackupResult r = RunImageBackup(QStringLiteral("E:\\BK 1"));
  ASSERT_EQ(r.code, kImageBackupDone) << ImageBackupFailureText(r).toStdString();
  EXPECT_EQ(r.bytesNeeded, 128 + 5 + 8);
  EXPECT_EQ(Read(medium + "/BK 1/LXBASEDAT/ZBDATA/BSYOSI0"), "basic");
  EXPECT_EQ(Read(medium + "/BK 1/LXBASEGYO/LXI/school.txt"), "0,1234\r\n");
  EXPECT_FALSE(QFileInfo::exists(medium + "/BK 1/LXBASEGYO/EMPTY"));
  // Nothing newer: the second run writes nothing.
  const ImageBackupResult again = RunImageBackup(QStringLiteral("E:\\BK 1"));
  EXPECT_EQ(again.code, kImageBackupDone);
  EXPECT_EQ(again.bytesNeeded, 0);
  qunsetenv("LX_DRIVE_E");
}

// Links on the medium are not written through: a linked folder inside a backup folder is left alone, a
// backup folder that is a link fails its copy; links in the data are not copied. Each is reported.
TEST(ImageBackup, LinksAreNeverFollowed) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\Ebase", "e");
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", "basic");
  Put("\\LXBASEGYO\\LXI\\school.txt", "s");
  const QString elsewhere = roots.local() + "/elsewhere";
  QDir().mkpath(elsewhere);
  ASSERT_TRUE(QFile::link(elsewhere, platform::MapPath("\\LXBASEGYO") + "/OUT"));
  const QString medium = roots.local() + "/medium";
  qputenv("LX_DRIVE_E", medium.toLocal8Bit());
  QDir().mkpath(medium + "/BK/LXBASEDAT");
  ASSERT_TRUE(QFile::link(elsewhere, medium + "/BK/LXBASEDAT/ZBDATA"));
  ImageBackupResult r = RunImageBackup(QStringLiteral("E:\\BK"));
  ASSERT_EQ(r.code, kImageBackupDone) << ImageBackupFailureText(r).toStdString();
  EXPECT_EQ(Read(medium + "/BK/LXBASEDAT/Ebase"), "e");
  EXPECT_EQ(Read(medium + "/BK/LXBASEGYO/LXI/school.txt"), "s");
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(medium + "/BK/LXBASEGYO/OUT"));
  QStringList skipped = r.skippedLinks;
  skipped.sort();
  QStringList expected{medium + "/BK/LXBASEDAT/ZBDATA", platform::MapPath("\\LXBASEGYO") + "/OUT"};
  expected.sort();
  EXPECT_EQ(skipped, expected);
  // A backup folder that is a link: that copy fails, nothing is written where it points.
  QDir().mkpath(medium + "/BK2");
  ASSERT_TRUE(QFile::link(elsewhere, medium + "/BK2/LXBASEDAT"));
  r = RunImageBackup(QStringLiteral("E:\\BK2"));
  EXPECT_EQ(r.code, kImageBackupCopyFailed);
  EXPECT_EQ(r.skippedLinks, QStringList{medium + "/BK2/LXBASEDAT"});
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  qunsetenv("LX_DRIVE_E");
}

TEST(ImageBackup, RefusesTargetsInsideTheDataAndMissingDrives) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n");
  for (const QString& target : {QStringLiteral("\\LXBASEDAT\\BK"), QStringLiteral("\\lxbasegyo"),
                                QStringLiteral("\\LXBASEGYO\\LXI\\x\\y"), roots.data()}) {
    const ImageBackupResult r = RunImageBackup(target);
    EXPECT_EQ(r.code, kImageBackupInsideData) << target.toStdString();
    EXPECT_FALSE(ImageBackupFailureText(r).isEmpty());
  }
  EXPECT_EQ(RunImageBackup(QStringLiteral("\\BACKUPS\\A")).code, kImageBackupDone);  // beside them is fine
  qputenv("LX_DRIVE_Q", (roots.local() + "/not-there").toLocal8Bit());
  EXPECT_EQ(RunImageBackup(QStringLiteral("Q:\\BK")).code, kImageBackupNoDrive);
  qunsetenv("LX_DRIVE_Q");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEDAT\\BK")));
}

TEST(ImageBackup, AFailedCopyIsReported) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  const QString target = roots.local() + "/bk";
  QDir().mkpath(target);
  Put(target + "/LXBASEDAT", "a file where the folder should be");
  const ImageBackupResult r = RunImageBackup(target);
  EXPECT_EQ(r.code, kImageBackupCopyFailed);
  EXPECT_EQ(r.failedFolder, "\\LXBASEDAT");
  EXPECT_TRUE(ImageBackupFailureText(r).startsWith("バックアップできませんでした！"));
}

}  // namespace
}  // namespace lx::backup
