#include "platform/DataFile.h"

#include <QDir>
#include <cerrno>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include "platform/TestRoots.h"

using namespace lx::platform;

namespace {
// While above 0, every positioned read of this test program gives at most this many bytes, as a network
// share may before the end of a file.
std::atomic<size_t> gReadLimit{0};
}  // namespace

extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
  const size_t limit = gReadLimit.load();
  if (limit > 0 && count > limit) count = limit;
  return syscall(SYS_pread64, fd, buf, count, offset);
}

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section('/', 0, -2));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(DataFile, OpensAFileAsSpeltOrAsItLiesOnDiskAndUpdatesItThroughOneOpen) {
  TestRoots roots;
  Write(roots.data() + "/LXBASEDAT/KASIDASI/KASI_1", "0123456789");
  Write(roots.data() + "/lxbasegyo/haita/Zentory2", "abcdefgh");
  struct Case {
    const char* suitePath;
    QString onDisk;
  } cases[] = {
      {"\\LXBASEDAT\\KASIDASI\\KASI_1", roots.data() + "/LXBASEDAT/KASIDASI/KASI_1"},
      {"\\LXBASEGYO\\HAITA\\ZENTORY2", roots.data() + "/lxbasegyo/haita/Zentory2"},
  };
  for (const Case& c : cases) {
    DataFile f(c.suitePath, DataFile::kReadWrite);
    ASSERT_TRUE(f.isOpen()) << c.suitePath;
    EXPECT_EQ(f.native(), c.onDisk);
    QByteArray bytes;
    ASSERT_TRUE(f.ReadAt(2, 3, bytes));
    const QByteArray before = Read(c.onDisk);
    EXPECT_EQ(bytes, before.mid(2, 3));
    EXPECT_TRUE(f.WriteAt(2, "XYZ"));
    // Past the end a read is short, never an error; the whole file reads as it is now.
    ASSERT_TRUE(f.ReadAt(before.size() - 1, 8, bytes));
    EXPECT_EQ(bytes.size(), 1);
    ASSERT_TRUE(f.ReadAll(bytes));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(bytes, before.left(2) + "XYZ" + before.mid(5));
    EXPECT_EQ(Read(c.onDisk), bytes);
  }
  // A missing file is told apart from one that cannot be opened, and names where it would lie.
  DataFile missing("\\LXBASEGYO\\HAITA\\Zentory9", DataFile::kRead);
  EXPECT_FALSE(missing.isOpen());
  EXPECT_TRUE(missing.missing());
  EXPECT_EQ(missing.native(), roots.data() + "/lxbasegyo/haita/Zentory9");
  DataFile folder("\\LXBASEGYO\\HAITA", DataFile::kReadWrite);
  EXPECT_FALSE(folder.isOpen());
  EXPECT_FALSE(folder.missing());
}

TEST(DataFile, AppendsToTheFileThereOrMakesItAndItsFolder) {
  TestRoots roots;
  Write(roots.data() + "/LXBASEGYO/kasidasi/KIROKU-A/2026/12.TXT", "a\r\n");
  EXPECT_TRUE(AppendToDataFile("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\12.txt", "b\r\n"));
  EXPECT_EQ(Read(roots.data() + "/LXBASEGYO/kasidasi/KIROKU-A/2026/12.TXT"), QByteArray("a\r\nb\r\n"));
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/kasidasi/KIROKU-A/2026").entryList(QDir::Files).size(), 1);
  EXPECT_TRUE(AppendToDataFile("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2027\\1.txt", "c\r\n"));
  EXPECT_TRUE(AppendToDataFile("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2027\\1.txt", "d\r\n"));
  EXPECT_EQ(Read(roots.data() + "/LXBASEGYO/kasidasi/KIROKU-B/2027/1.txt"), QByteArray("c\r\nd\r\n"));
  // A folder of the file's name is refused, and nothing is made beside it.
  QDir().mkpath(roots.data() + "/LXBASEGYO/sintyaku.lxi");
  EXPECT_FALSE(AppendToDataFile("\\LXBASEGYO\\sintyaku.lxi", "e"));
  // A link in the file's place, as spelt or as it lies on disk, is not followed: the file it points at stays.
  Write(roots.base() + "/keep", "keep");
  for (const char* name : {"/LXBASEGYO/kasidasi/KIROKU-A/2026/11.txt", "/LXBASEGYO/kasidasi/KIROKU-A/2026/10.TXT"}) {
    ASSERT_TRUE(QFile::link(roots.base() + "/keep", roots.data() + name));
    EXPECT_FALSE(AppendToDataFile(QString("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\") + QString(name).section('/', -1).toLower(), "f\r\n"));
  }
  EXPECT_EQ(Read(roots.base() + "/keep"), QByteArray("keep"));
}

// A file opened for writing is never a link's target: the open is refused, a read still follows it.
TEST(DataFile, AWriteNeverOpensThroughALink) {
  TestRoots roots;
  Write(roots.base() + "/keep", "keep");
  QDir().mkpath(roots.data() + "/LXBASEDAT");
  ASSERT_TRUE(QFile::link(roots.base() + "/keep", roots.data() + "/LXBASEDAT/Ebase"));
  DataFile rw;
  EXPECT_FALSE(rw.Open("\\LXBASEDAT\\Ebase", DataFile::kReadWrite));
  EXPECT_LT(OpenDataFile("\\LXBASEDAT\\Ebase", O_RDWR), 0);
  EXPECT_EQ(errno, ELOOP);
  DataFile r;
  EXPECT_TRUE(r.Open("\\LXBASEDAT\\Ebase", DataFile::kRead));
  EXPECT_EQ(Read(roots.base() + "/keep"), QByteArray("keep"));
}

TEST(DataFile, ReadsOnPastShortReadsToTheCountOrTheEnd) {
  TestRoots roots;
  const QByteArray bytes = "0123456789abcdefghij";
  Write(roots.data() + "/LXBASEDAT/KASIDASI/KASI_2", bytes);
  DataFile f("\\LXBASEDAT\\KASIDASI\\KASI_2", DataFile::kRead);
  ASSERT_TRUE(f.isOpen());
  // A record inside the file, a range past its end, the whole file: each as it lies, three bytes a read.
  gReadLimit = 3;
  QByteArray inside, tail, all;
  const bool ok = f.ReadAt(2, 10, inside) && f.ReadAt(15, 10, tail) && f.ReadAll(all);
  gReadLimit = 0;
  ASSERT_TRUE(ok);
  EXPECT_EQ(inside, bytes.mid(2, 10));
  EXPECT_EQ(tail, bytes.mid(15));
  EXPECT_EQ(all, bytes);
}
