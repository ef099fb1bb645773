#include "platform/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/CallLanes.h"
#include "platform/LockFiles.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

using namespace lx::platform;

namespace {

TEST(SettingsText, SavesCp932WithCrLfAndLoadsBack) {
  TestRoots roots;
  QDir().mkpath(roots.data() + "/LXBASEGYO/LXI");
  const QString path = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
  const QStringList lines{QStringLiteral("1,123"), QString::fromUtf8("2,図書館～")};
  ASSERT_EQ(SaveTextLines(path, lines), 0);
  QByteArray bytes;
  ASSERT_TRUE(ReadWholeFile(MapPath(path), bytes));
  EXPECT_EQ(bytes, QByteArray("1,123\r\n2,\x90\x7d\x8f\x91\x8a\xd9\x81\x60\r\n"));
  QStringList back;
  ASSERT_EQ(LoadTextLines(path, back), 0);
  EXPECT_EQ(back, lines);
}

TEST(SettingsText, LineSplittingAndMissingFiles) {
  EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb")), (QStringList{"a", "b"}));
  EXPECT_EQ(SplitLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
  EXPECT_EQ(SplitLines(QStringLiteral("a\nb\rc")), (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(SplitLines(QString()).isEmpty());
  TestRoots roots;
  QStringList lines{QStringLiteral("old")};
  EXPECT_EQ(LoadTextLines(QStringLiteral("\\LXBASEGYO\\none.txt"), lines), -1);
  EXPECT_TRUE(lines.isEmpty());
  // Saving into a folder that does not exist fails and says so.
  EXPECT_EQ(SaveTextLines(QStringLiteral("\\NOFOLDER\\x.txt"), {QStringLiteral("a")}), -1);
}

// The line bound counts the lines as they are split: a CR LF is one line end, a lone CR and a lone LF one
// each, a last line without an end counts too.
TEST(SettingsText, BoundedReadCountsTheLinesItSplits) {
  TestRoots roots;
  const QString native = roots.local() + "/chosen.txt";
  struct Case {
    QByteArray bytes;
    qint64 maxBytes;
    qsizetype maxLines;
    int result;
    qsizetype lines;
  } cases[] = {
      {"a\rb\na\rb\n", 100, 4, 0, 4},
      {"a\rb\na\rb\n", 100, 3, -2, 0},
      {"a\r\nb\r\n", 100, 2, 0, 2},
      {"a\r\nb", 100, 2, 0, 2},
      {"a\r\nb", 100, 1, -2, 0},
      {"\n\n\r\r", 100, 3, -2, 0},
      {"abcd", 3, 10, -2, 0},
      {"abc", 3, 10, 0, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(native, c.bytes));
    QStringList lines{"old"};
    EXPECT_EQ(LoadBoundedTextLines(native, lines, c.maxBytes, c.maxLines), c.result) << c.bytes.toStdString();
    EXPECT_EQ(lines.size(), c.lines) << c.bytes.toStdString();
  }
  QStringList lines;
  EXPECT_EQ(LoadBoundedTextLines(roots.local() + "/none.txt", lines, 100, 10), -1);
}

TEST(SettingsText, BomChoosesTheEncoding) {
  TestRoots roots;
  const QString native = roots.local() + "/bom.txt";
  ASSERT_TRUE(WriteFileAtomic(native, QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("貸出,1\r\n").toUtf8()));
  QStringList lines;
  ASSERT_EQ(LoadTextLines(native, lines), 0);
  EXPECT_EQ(lines, QStringList{QString::fromUtf8("貸出,1")});
}

TEST(SettingsText, ReaderNeverSeesAHalfWrittenFile) {
  TestRoots roots;
  const QString native = roots.local() + "/big.txt";
  const QByteArray a(1 << 20, 'a');
  const QByteArray b(1 << 20, 'b');
  ASSERT_TRUE(WriteFileAtomic(native, a));
  // A reader in another process reads the file over and over while this one rewrites it.
  QProcess reader;
  reader.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"),
                QStringLiteral("i=0; while [ $i -lt 200 ]; do s=$(wc -c < '%1'); [ \"$s\" = 1048576 ] || echo BAD $s; "
                               "i=$((i+1)); done").arg(native)});
  ASSERT_TRUE(reader.waitForStarted());
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(WriteFileAtomic(native, (i % 2) ? a : b));
  ASSERT_TRUE(reader.waitForFinished(60000));
  EXPECT_EQ(reader.readAllStandardOutput(), QByteArray());
  // A failed write leaves the old file as it was.
  QDir().mkpath(native + ".dir");
  EXPECT_FALSE(WriteFileAtomic(native + ".dir", a));
}

}  // namespace

namespace {

TEST(LockFiles, ALockFileIsAKeptPrivateFilePutUnderItsNameAndHoldsItsOwnBytes) {
  lx::platform::TestRoots roots;
  const QString folder = roots.data() + QStringLiteral("/LXBASEGYO/HAITA");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString a = folder + QStringLiteral("/a_H.txt"), b = folder + QStringLiteral("/b_H.txt");
  ASSERT_EQ(lx::platform::CreateLockFileExclusive(a, "1\r\n"), 0);
  EXPECT_EQ(lx::platform::CreateLockFileExclusive(a, "2\r\n"), 1);  // taken
  // A second lock held at the same time is a file of its own.
  ASSERT_EQ(lx::platform::CreateLockFileExclusive(b, "2\r\nlonger\r\n"), 0);
  QByteArray bytes;
  ASSERT_TRUE(lx::platform::ReadWholeFile(a, bytes));
  EXPECT_EQ(bytes, QByteArray("1\r\n"));
  ASSERT_TRUE(lx::platform::ReadWholeFile(b, bytes));
  EXPECT_EQ(bytes, QByteArray("2\r\nlonger\r\n"));
  // Released and taken again with other bytes; the lock folder shows the locks only.
  ASSERT_TRUE(QFile::remove(a));
  ASSERT_TRUE(QFile::remove(b));
  ASSERT_EQ(lx::platform::CreateLockFileExclusive(b, "3\r\n"), 0);
  ASSERT_TRUE(lx::platform::ReadWholeFile(b, bytes));
  EXPECT_EQ(bytes, QByteArray("3\r\n"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("b_H.txt")});
  // A private file removed by a cleaner is made again.
  for (const QString& f : QDir(folder + QStringLiteral("/.lxlink")).entryList(QDir::Files | QDir::Hidden))
    QFile::remove(folder + QStringLiteral("/.lxlink/") + f);
  ASSERT_TRUE(QFile::remove(b));
  ASSERT_EQ(lx::platform::CreateLockFileExclusive(a, "4\r\n"), 0);
  ASSERT_TRUE(lx::platform::ReadWholeFile(a, bytes));
  EXPECT_EQ(bytes, QByteArray("4\r\n"));
}

void ALockLetGoOnALaneIsReadyForTheNext() {
  lx::platform::TestRoots roots;
  const QString folder = roots.data() + QStringLiteral("/LXBASEGYO/HAITA");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString a = folder + QStringLiteral("/a_H.txt"), b = folder + QStringLiteral("/b_H.txt");
  const QString own = folder + QStringLiteral("/.lxlink");
  const auto privateFiles = [&] { return QDir(own).entryList(QDir::Files | QDir::Hidden).size(); };
  QByteArray bytes;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(lx::platform::CreateLockFileExclusive(round % 2 ? b : a, "1\r\n"), 0);
    ASSERT_TRUE(lx::platform::RemoveLockFile(round % 2 ? b : a));
    EXPECT_FALSE(QFileInfo::exists(a) || QFileInfo::exists(b));
    EXPECT_EQ(privateFiles(), 1) << round;
  }
  for (const QByteArray& next : {QByteArray("1\r\n"), QByteArray("2\r\n")}) {
    ASSERT_EQ(lx::platform::CreateLockFileExclusive(a, "1\r\n"), 0);
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(lx::platform::WriteFileAtomic(a, "other\r\n"));
    ASSERT_TRUE(lx::platform::RemoveLockFile(a));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(privateFiles(), 0);
    ASSERT_EQ(lx::platform::CreateLockFileExclusive(a, next), 0);
    ASSERT_TRUE(lx::platform::ReadWholeFile(a, bytes));
    EXPECT_EQ(bytes, next);
    ASSERT_TRUE(lx::platform::RemoveLockFile(a));
  }
  // The lock folder removed and made again (a restore): the next lock is made in the new one.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_EQ(lx::platform::CreateLockFileExclusive(b, "5\r\n"), 0);
  ASSERT_TRUE(lx::platform::ReadWholeFile(b, bytes));
  EXPECT_EQ(bytes, QByteArray("5\r\n"));
  ASSERT_TRUE(lx::platform::RemoveLockFile(b));
  EXPECT_FALSE(QFileInfo::exists(b));
  EXPECT_EQ(privateFiles(), 1);
}

// Taken on a lane (a share) and let go through the release, the private file comes back for the next lock,
// whatever its name; a lock taken over meanwhile (removed and made again by another terminal) is removed by
// the release as a remove of its name would, and none of its bytes stand in the next lock.
TEST(LockFiles, ALockLetGoOnALaneIsReadyForTheNextAndATakenOverOneLendsItNoBytes) {
  lx::platform::CallLanes lanes;
  lanes.Run(1, [](qsizetype) { ALockLetGoOnALaneIsReadyForTheNext(); });
}

}  // namespace

namespace {

TEST(LockFiles, ProcessesMadeByForkTakeLocksWithFilesOfTheirOwn) {
  lx::platform::TestRoots roots;
  const QString folder = roots.data() + QStringLiteral("/LXBASEGYO/HAITA");
  ASSERT_TRUE(QDir().mkpath(folder));
  // The parent has a private file in its pool before the children are made.
  ASSERT_EQ(lx::platform::CreateLockFileExclusive(folder + QStringLiteral("/p_H.txt"), "9\r\n"), 0);
  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/p_H.txt")));
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      const QString name = folder + QStringLiteral("/c%1_H.txt").arg(c);
      const QByteArray bytes = QByteArray::number(c) + "\r\n";
      for (int i = 0; i < 300; ++i) {
        if (lx::platform::CreateLockFileExclusive(name, bytes) != 0) _exit(2);
        QByteArray seen;
        if (!lx::platform::ReadWholeFile(name, seen) || seen != bytes) _exit(3);
        if (!QFile::remove(name)) _exit(4);
      }
      _exit(0);
    }
  }
  for (const pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

}  // namespace
