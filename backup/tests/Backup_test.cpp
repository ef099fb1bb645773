// The backup list file and the image backup into a chosen folder, on temporary roots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include "backup/BackupList.h"
#include "backup/ImageBackup.h"
#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "platform/WriterFiles.h"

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
  frame::Session session;
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", "basic");
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n");
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\EMPTY"));
  const QString medium = roots.local() + "/medium";
  qputenv("LX_DRIVE_E", medium.toLocal8Bit());
  QDir().mkpath(medium + "/BK 1");
  const ImageBackupResult r = RunImageBackup(session, QStringLiteral("E:\\BK 1"));
  ASSERT_EQ(r.code, kImageBackupDone) << ImageBackupFailureText(r).toStdString();
  EXPECT_EQ(r.bytesNeeded, 128 + 5 + 8);
  EXPECT_EQ(Read(medium + "/BK 1/LXBASEDAT/ZBDATA/BSYOSI0"), "basic");
  EXPECT_EQ(Read(medium + "/BK 1/LXBASEGYO/LXI/school.txt"), "0,1234\r\n");
  EXPECT_FALSE(QFileInfo::exists(medium + "/BK 1/LXBASEGYO/EMPTY"));
  // Nothing newer: the second run writes nothing.
  const ImageBackupResult again = RunImageBackup(session, QStringLiteral("E:\\BK 1"));
  EXPECT_EQ(again.code, kImageBackupDone);
  EXPECT_EQ(again.bytesNeeded, 0);
  qunsetenv("LX_DRIVE_E");
}

// Links on the medium are not written through: a linked folder inside a backup folder is left alone, a
// backup folder that is a link fails its copy; links in the data are not copied. Each is reported.
TEST(ImageBackup, LinksAreNeverFollowed) {
  platform::TestRoots roots;
  frame::Session session;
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
  ImageBackupResult r = RunImageBackup(session, QStringLiteral("E:\\BK"));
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
  r = RunImageBackup(session, QStringLiteral("E:\\BK2"));
  EXPECT_EQ(r.code, kImageBackupCopyFailed);
  EXPECT_EQ(r.skippedLinks, QStringList{medium + "/BK2/LXBASEDAT"});
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  qunsetenv("LX_DRIVE_E");
}

TEST(ImageBackup, RefusesTargetsInsideTheDataAndMissingDrives) {
  platform::TestRoots roots;
  frame::Session session;
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  Put("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n");
  for (const QString& target : {QStringLiteral("\\LXBASEDAT\\BK"), QStringLiteral("\\lxbasegyo"),
                                QStringLiteral("\\LXBASEGYO\\LXI\\x\\y"), roots.data()}) {
    const ImageBackupResult r = RunImageBackup(session, target);
    EXPECT_EQ(r.code, kImageBackupInsideData) << target.toStdString();
    EXPECT_FALSE(ImageBackupFailureText(r).isEmpty());
  }
  EXPECT_EQ(RunImageBackup(session, QStringLiteral("\\BACKUPS\\A")).code, kImageBackupDone);  // beside them is fine
  qputenv("LX_DRIVE_Q", (roots.local() + "/not-there").toLocal8Bit());
  EXPECT_EQ(RunImageBackup(session, QStringLiteral("Q:\\BK")).code, kImageBackupNoDrive);
  qunsetenv("LX_DRIVE_Q");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEDAT\\BK")));
}

TEST(ImageBackup, AFailedCopyIsReported) {
  platform::TestRoots roots;
  frame::Session session;
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  const QString target = roots.local() + "/bk";
  QDir().mkpath(target);
  Put(target + "/LXBASEDAT", "a file where the folder should be");
  const ImageBackupResult r = RunImageBackup(session, target);
  EXPECT_EQ(r.code, kImageBackupCopyFailed);
  EXPECT_EQ(r.failedFolder, "\\LXBASEDAT");
  EXPECT_TRUE(ImageBackupFailureText(r).startsWith("バックアップできませんでした！"));
}

// Another terminal in the middle of a commit holds its lending file's lock: the backup waits for it and,
// when the lock wait runs out, copies nothing and says why. Once the lock is free the lending folders are
// copied with the rest.
TEST(ImageBackup, TakesTheLendingLocksBeforeItCopies) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", QByteArray(1001 * 32, '\0'));
  Put("\\LXBASEDAT\\Ebase", "e");
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2026", QByteArray(2416, '\0'));
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\12.txt", "1");
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  frame::Session session, counter;
  session.lockMode = counter.lockMode = 3;
  session.lockWait = 1;
  session.terminalNumber = 1;
  counter.terminalNumber = 2;
  ASSERT_EQ(frame::AcquireHaitaLock(counter, QStringLiteral("counter0"), 2, 1), 1);
  const QString target = roots.local() + "/bk";
  QDir().mkpath(target);
  ImageBackupResult r = RunImageBackup(session, target);
  EXPECT_EQ(r.code, kImageBackupLocked);
  EXPECT_TRUE(ImageBackupFailureText(r).contains("バックアップできませんでした"));
  EXPECT_TRUE(QDir(target).isEmpty());
  frame::AcquireHaitaLock(counter, QStringLiteral("counter0"), 2, 9);
  r = RunImageBackup(session, target);
  ASSERT_EQ(r.code, kImageBackupDone) << ImageBackupFailureText(r).toStdString();
  EXPECT_EQ(Read(target + "/LXBASEDAT/KASIDASI/KASI_0").size(), 1001 * 32);
  EXPECT_EQ(Read(target + "/LXBASEGYO/KASIDASI/KIROKU-A/2026/12.txt"), "1");
  EXPECT_EQ(Read(target + "/LXBASEDAT/Ebase"), "e");
  EXPECT_EQ(r.copied, (QStringList{target + "/LXBASEDAT", target + "/LXBASEGYO"}));
  EXPECT_TRUE(QDir(platform::MapPath("\\LXBASEGYO\\HAITA")).entryList(QDir::Files).isEmpty());
}

// The lending folders of each data folder, wherever the lending root lies.
TEST(ImageBackup, LendingFoldersOfEachDataFolder) {
  EXPECT_EQ(LendingFoldersIn("\\LXBASEDAT", false),
            (QStringList{"\\LXBASEDAT\\KASIDASI", "\\LXBASEDAT\\YOYAKU", "\\LXBASEDAT\\hukuhon"}));
  EXPECT_EQ(LendingFoldersIn("\\LXBASEGYO", false), (QStringList{"\\LXBASEGYO\\KASIDASI", "\\LXBASEGYO\\KASITOUKEI"}));
  EXPECT_EQ(LendingFoldersIn("\\lxbasegyo\\", true), (QStringList{"\\LXBASEGYO\\KASIDASI", "\\LXBASEGYO\\YOYAKU",
                                                                   "\\LXBASEGYO\\hukuhon", "\\LXBASEGYO\\KASITOUKEI"}));
  EXPECT_TRUE(LendingFoldersIn("\\LXBASEDAT", true).isEmpty());
  EXPECT_TRUE(LendingFoldersIn("C:\\LX4LENV", false).isEmpty());
}

// The process id of a program that has ended.
qint64 EndedProcess() {
  QProcess p;
  p.start(QStringLiteral("true"), {});
  if (!p.waitForStarted(5000)) return 0;
  const qint64 id = p.processId();
  p.waitForFinished(5000);
  return id;
}

// Hidden files under a native folder, with their paths from it.
QStringList HiddenFiles(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (it.fileName().startsWith('.')) found << QDir(folder).relativeFilePath(it.filePath());
  }
  return found;
}

// A backup cut off leaves the temporary file of the copy it was making on the medium; the next backup
// deletes those whose writer is gone, in this version's name and in the earlier one, and leaves a live one.
TEST(ImageBackup, TheNextBackupDeletesTemporaryFilesOfCopiesThatEnded) {
  platform::TestRoots roots;
  frame::Session session;
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", "basic");
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", "k");
  const qint64 ended = EndedProcess();
  ASSERT_GT(ended, 0);
  const QString target = roots.local() + "/bk";
  const QString host = platform::WriterHost();
  const QString self = QString::number(platform::WriterProcess());
  for (const QString& name : {"LXBASEDAT/ZBDATA/.BSYOSI0.lxcopy-" + QString::number(ended),
                              "LXBASEDAT/KASIDASI/.KASI_0.~copy." + host + "." + QString::number(ended) + ".k3j9x",
                              "LXBASEDAT/ZBDATA/.BSYOSI0.~copy." + host + "." + self + ".live"})
    Put(target + "/" + name, "half");
  const ImageBackupResult r = RunImageBackup(session, target);
  ASSERT_EQ(r.code, kImageBackupDone) << ImageBackupFailureText(r).toStdString();
  EXPECT_EQ(HiddenFiles(target), QStringList{"LXBASEDAT/ZBDATA/.BSYOSI0.~copy." + host + "." + self + ".live"});
  EXPECT_EQ(Read(target + "/LXBASEDAT/ZBDATA/BSYOSI0"), "basic");
}

// The child of the kill test below: backs up into C:\BK again and again, the data changing before each
// backup.
TEST(ImageBackupTerminal, DISABLED_BacksUpAgainAndAgain) {
  ASSERT_TRUE(qEnvironmentVariableIsSet("LX_BACKUP_CHILD")) << "started by the kill test";
  frame::Session session;
  for (int pass = 0;; ++pass) {
    // Written in place, without the forced write of a whole-file rewrite: the copies take most of the time.
    for (int f = 0; f < 16; ++f) {
      QFile file(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI%1").arg(f)));
      if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(1 << 20, char('a' + pass % 26)));
    }
    RunImageBackup(session, QStringLiteral("C:\\BK"));
    if (pass == 0) {
      std::printf("BACKUP running\n");
      std::fflush(stdout);
    }
  }
}

// Backups killed (SIGKILL) in the middle of their copies, again and again: after the next backup no
// temporary file is left on the medium, and every file there is whole.
TEST(ImageBackup, BackupsKilledPartWayLeaveNoTemporaryFileAfterTheNextBackup) {
  platform::TestRoots roots;
  frame::Session session;
  for (int f = 0; f < 16; ++f) Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI%1").arg(f), QByteArray(1 << 20, 'a'));
  const QString target = platform::MapPath(QStringLiteral("C:\\BK"));
  QDir().mkpath(target);
  int left = 0;
  for (int k = 0; k < 120 && left < 2; ++k) {
    platform::TestTerminal child;
    ASSERT_TRUE(child.Start(QStringLiteral("ImageBackupTerminal.*"), QStringLiteral("LX_BACKUP_CHILD"), "BACKUP running"))
        << child.said().constData();
    // Every other kill comes as soon as a copy's temporary file shows on the medium (on a loaded machine
    // a random moment may fall, kill after kill, on the writes between the copies); the rest at random.
    if (k % 2 == 0) {
      QElapsedTimer waited;
      waited.start();
      while (HiddenFiles(target).isEmpty() && waited.elapsed() < 5000) QThread::usleep(200);
    } else {
      QThread::msleep(QRandomGenerator::global()->bounded(60));
    }
    ASSERT_TRUE(child.Kill());
    if (!HiddenFiles(target).isEmpty()) ++left;
  }
  EXPECT_GT(left, 0) << "no kill met a copy";
  const ImageBackupResult r = RunImageBackup(session, target);
  ASSERT_EQ(r.code, kImageBackupDone) << ImageBackupFailureText(r).toStdString();
  EXPECT_EQ(HiddenFiles(target), QStringList{});
  for (int f = 0; f < 16; ++f)
    EXPECT_EQ(Read(target + QStringLiteral("/LXBASEDAT/ZBDATA/BSYOSI%1").arg(f)),
              Read(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI%1").arg(f))));
}

}  // namespace
}  // namespace lx::backup
