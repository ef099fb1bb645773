#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/FileMemo.h"
#include "platform/Files.h"

namespace lx::platform {
namespace {

// Sets the file's modification time back to `when` (the same second and nanosecond as before).
void SetModified(const QString& path, const timespec& when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

timespec ModifiedOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mtim;
}

TEST(FileMemo, AFileIsReadAgainOnlyWhenItChangedAndEveryRewriteIsSeen) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kasienv.txt"));
  FileMemo memo;
  QByteArray bytes;
  EXPECT_EQ(memo.Read(path, bytes), -1);
  ASSERT_TRUE(WriteFileAtomic(path, "5,14\r\n"));
  EXPECT_EQ(memo.Read(path, bytes), 1);
  EXPECT_EQ(bytes, "5,14\r\n");
  EXPECT_EQ(memo.Read(path, bytes), 0);  // unchanged: kept
  EXPECT_EQ(bytes, "5,14\r\n");

  // Rewrites of the same size whose modification time is put back to the one read: renamed over the old
  // file (another inode), and written in place (the status change time moves).
  const timespec first = ModifiedOf(path);
  ASSERT_TRUE(WriteFileAtomic(path, "5,21\r\n"));
  SetModified(path, first);
  EXPECT_EQ(memo.Read(path, bytes), 1);
  EXPECT_EQ(bytes, "5,21\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the clock tick of file times
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("5,07");
  }
  SetModified(path, first);
  EXPECT_EQ(memo.Read(path, bytes), 1);
  EXPECT_EQ(bytes, "5,07\r\n");

  // Another process's rewrite between two reads.
  QProcess writer;
  writer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '5,30\\r\\n' > %1.new && mv %1.new %1").arg(path)});
  ASSERT_TRUE(writer.waitForFinished(10000));
  EXPECT_EQ(memo.Read(path, bytes), 1);
  EXPECT_EQ(bytes, "5,30\r\n");

  // Gone, then back.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(memo.Read(path, bytes), -1);
  ASSERT_TRUE(WriteFileAtomic(path, "5,30\r\n"));
  EXPECT_EQ(memo.Read(path, bytes), 1);
}

}  // namespace
}  // namespace lx::platform
