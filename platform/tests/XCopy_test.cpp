#include "platform/TestNeeds.h"
#include "platform/XCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"

using namespace lx::platform;

namespace {

constexpr time_t kT0 = 1700000000;  // an even second

void Write(const QString& path, const QByteArray& bytes, time_t sec = kT0, long nsec = 0) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
  f.close();
  const timespec t[2] = {{sec, nsec}, {sec, nsec}};
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), t, 0), 0);
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

timespec MTime(const QString& path) {
  struct stat st {};
  stat(QFile::encodeName(path).constData(), &st);
  return st.st_mtim;
}

// Every entry below `root`, relative, folders with a trailing "/", sorted.
QStringList Tree(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    out << QDir(root).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? "/" : "");
  }
  out.sort();
  return out;
}

// The collection folder of the tests:
//   a.txt  b.dat  .hidden  sub/c.txt  sub/deeper/d.txt  empty/  onlyhidden/.x  linked -> ../outside
class XCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src = roots.data() + "/LXBASEDAT";
    Write(src + "/a.txt", "A");
    Write(src + "/b.dat", "B");
    Write(src + "/.hidden", "H");
    Write(src + "/sub/c.txt", "C");
    Write(src + "/sub/deeper/d.txt", "D");
    QDir().mkpath(src + "/empty");
    Write(src + "/onlyhidden/.x", "X");
    Write(roots.base() + "/outside/o.txt", "O");
    QFile::link(roots.base() + "/outside", src + "/linked");  // a folder link is never followed
    drive = roots.base() + "/driveD";
    QDir().mkpath(drive);
    qputenv("LX_DRIVE_D", drive.toLocal8Bit());
    qputenv("LX_DRIVE_Q", (roots.base() + "/no-such-drive").toLocal8Bit());
  }
  void TearDown() override {
    qunsetenv("LX_DRIVE_D");
    qunsetenv("LX_DRIVE_Q");
  }
  TestRoots roots;
  QString src;
  QString drive;
};

TEST_F(XCopyTest, SwitchesDecideWhatIsCopied) {
  struct Row {
    const char* source;
    const char* switches;
    int exit;
    QStringList tree;  // of D:\BK afterwards
  };
  const QStringList top{"a.txt", "b.dat"};
  const QStringList withSubs{"a.txt", "b.dat", "sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"};
  const QStringList withEmpty{"a.txt", "b.dat", "empty/", "onlyhidden/", "sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"};
  const Row rows[] = {
      {"\\LXBASEDAT", " /I", 0, top},
      {"\\lxbasedat", " /D /S /C /I /Y", 0, withSubs},  // the source found whatever its case
      {"\\LXBASEDAT", " /S /I", 0, withSubs},
      {"\\LXBASEDAT", " /D /E /C /I /Y", 0, withEmpty},
      {"\\LXBASEDAT", " /e /i", 0, withEmpty},  // /E alone takes subfolders; switches in any case
      {"\\LXBASEDAT\\*.txt", " /S /I", 0, {"a.txt", "sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"}},
      {"\\LXBASEDAT\\*.none", " /S /I", 1, {}},
      {"\\LXBASEDAT\\empty", " /S /I", 1, {}},
      {"\\LXBASEDAT\\empty", " /E /I", 1, {}},
      {"\\LXBASEDAT", " /S", 4, {}},         // a missing target without /I: the question cannot be asked
      {"\\LXBASEDAT", " /S /I /Q", 4, {}},   // unknown switch
      {"\\LXBASEDAT", " /S/I", 0, withSubs},  // switches written together
      {"\\LXBASEDAT", " /S /I /", 4, {}},    // an empty switch
      {"\\NOSUCH", " /S /I", 4, {}},
      {"\\LXBASEDAT\\nosuch.txt", " /I", 4, {}},
  };
  for (const Row& r : rows) {
    QDir(drive + "/BK").removeRecursively();
    EXPECT_EQ(XCopy(QString::fromUtf8(r.source), QStringLiteral("D:\\BK"), QString::fromUtf8(r.switches)), r.exit)
        << r.source << r.switches;
    EXPECT_EQ(Tree(drive + "/BK"), r.tree) << r.source << r.switches;
  }
  EXPECT_EQ(Read(drive + "/BK/sub/deeper/d.txt"), "<missing>");
}

TEST_F(XCopyTest, NewerOnlyAndOverwrite) {
  const QString bk = drive + "/LXBASEDBK";
  ASSERT_EQ(XCopy("\\LXBASEDAT", "D:\\LXBASEDBK", " /D /S /C /I /Y"), 0);
  // The copy keeps the source's time to the nanosecond, so the next /D copy takes nothing.
  EXPECT_EQ(MTime(bk + "/a.txt").tv_sec, kT0);
  Write(bk + "/a.txt", "changed in the copy", kT0);
  Write(bk + "/sub/c.txt", "newer copy", kT0 + 100);
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\LXBASEDBK", " /D /S /C /I /Y"), 0);  // found, all up to date
  EXPECT_EQ(Read(bk + "/a.txt"), "changed in the copy");
  EXPECT_EQ(Read(bk + "/sub/c.txt"), "newer copy");
  // A newer source is taken.
  Write(src + "/a.txt", "A2", kT0 + 10);
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\LXBASEDBK", " /D /S /C /I /Y"), 0);
  EXPECT_EQ(Read(bk + "/a.txt"), "A2");
  EXPECT_EQ(Read(bk + "/sub/c.txt"), "newer copy");
  // Without /D everything is replaced; without /Y nothing existing is (nobody can be asked).
  Write(src + "/b.dat", "B2", kT0 - 50);
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\LXBASEDBK", " /S /I"), 0);
  EXPECT_EQ(Read(bk + "/b.dat"), "B");
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\LXBASEDBK", " /S /I /Y"), 0);
  EXPECT_EQ(Read(bk + "/b.dat"), "B2");
  EXPECT_EQ(Read(bk + "/sub/c.txt"), "C");
}

TEST_F(XCopyTest, NewerAllowsForTwoSecondTimes) {
  // A copy on a FAT drive holds the source's time cut down to an even second.
  Write(src + "/a.txt", "A", kT0 + 1, 500000000);
  Write(drive + "/BK/a.txt", "old", kT0);
  EXPECT_EQ(XCopy("\\LXBASEDAT\\a.txt", "D:\\BK", " /D /I /Y"), 0);
  EXPECT_EQ(Read(drive + "/BK/a.txt"), "old");
  Write(src + "/a.txt", "A", kT0 + 3);
  EXPECT_EQ(XCopy("\\LXBASEDAT\\a.txt", "D:\\BK", " /D /I /Y"), 0);
  EXPECT_EQ(Read(drive + "/BK/a.txt"), "A");
  // On a drive with fine times a few milliseconds count.
  Write(src + "/b.dat", "B", kT0 + 7, 2000000);
  Write(drive + "/BK/b.dat", "old", kT0 + 7, 1000000);
  EXPECT_EQ(XCopy("\\LXBASEDAT\\b.dat", "D:\\BK\\b.dat", " /D /Y"), 0);
  EXPECT_EQ(Read(drive + "/BK/b.dat"), "B");
}

TEST_F(XCopyTest, ChangedSinceDate) {
  Write(src + "/a.txt", "A", QDateTime(QDate(2020, 5, 1), QTime(12, 0)).toSecsSinceEpoch());
  Write(src + "/b.dat", "B", QDateTime(QDate(2021, 5, 1), QTime(12, 0)).toSecsSinceEpoch());
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\BK", " /D:1-1-2021 /I"), 0);
  EXPECT_EQ(Tree(drive + "/BK"), (QStringList{"b.dat"}));
  XCopyOptions o;
  EXPECT_FALSE(ParseXCopySwitches(" /D:13-1-2021", o));
  EXPECT_FALSE(ParseXCopySwitches(" /D:x", o));
}

TEST_F(XCopyTest, OneFileAndFolderTargets) {
  // One file to a new name is a file; to an existing folder or with a trailing separator it goes inside.
  EXPECT_EQ(XCopy("\\LXBASEDAT\\a.txt", "D:\\copy.txt", ""), 0);
  EXPECT_EQ(Read(drive + "/copy.txt"), "A");
  EXPECT_EQ(XCopy("\\LXBASEDAT\\a.txt", "D:\\into\\", ""), 0);
  EXPECT_EQ(Read(drive + "/into/a.txt"), "A");
  // Paths with blanks and shell characters stay one path each.
  Write(src + "/sub/名 前 ;&$(x).txt", "J");
  EXPECT_EQ(XCopy("\\LXBASEDAT\\sub", "D:\\a b;c $(d)", " /I"), 0);
  EXPECT_EQ(Read(drive + "/a b;c $(d)/名 前 ;&$(x).txt"), "J");
}

TEST_F(XCopyTest, InitialisationErrors) {
  EXPECT_EQ(XCopy("\\LXBASEDAT", "Q:\\BK", " /S /I"), 4);           // no such drive
  EXPECT_EQ(XCopy("\\LXBASEDAT", "\\LXBASEDAT\\BK", " /S /I"), 4);  // into itself
  EXPECT_EQ(XCopy("\\LXBASEDAT", "\\LXBASEDAT", " /I"), 4);
  EXPECT_EQ(XCopy("\\LXBASEDAT\\a.txt", "\\LXBASEDAT\\A.TXT", " /Y"), 4);
  Write(drive + "/file", "x");
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\file", " /S /I"), 4);  // several files onto one file
  EXPECT_FALSE(QDir(src + "/BK").exists());
}

TEST_F(XCopyTest, WriteErrorsStopOrGoOn) {
  // A folder where the copy of a.txt should go makes that one file fail.
  QDir().mkpath(drive + "/BK/a.txt");
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\BK", " /S /I /Y"), 5);
  EXPECT_FALSE(QFile::exists(drive + "/BK/b.dat"));  // stopped at the first error
  EXPECT_EQ(XCopy("\\LXBASEDAT", "D:\\BK", " /S /C /I /Y"), 5);  // went on, still reports the failure
  EXPECT_EQ(Read(drive + "/BK/b.dat"), "B");
  EXPECT_EQ(Read(drive + "/BK/sub/deeper/d.txt"), "D");
  // No temporary file is left behind.
  EXPECT_EQ(Tree(drive + "/BK"), (QStringList{"a.txt/", "b.dat", "sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"}));
}

}  // namespace

namespace {

// A copy made on one PC of a share just after the other PC wrote: the first PC's client still keeps the
// file's old size and time for a moment. A copy that asks the server takes the file as it is now; one that
// trusts the client would take it cut at its old end, or leave the backup's older copy as newer-only.
TEST(XCopyOnTwoPcs, ACopyAskingTheServerTakesWhatTheOtherPcJustWrote) {
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + "/src");
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  write(share.back() + "/src/grows", "1\r\n");
  write(share.back() + "/src/same", "aaaa");
  const QString medium = share.local(1) + "/medium";
  XCopyOptions o;
  ASSERT_TRUE(ParseXCopySwitches(" /D /S /C /I /Y", o));
  o.askServer = true;
  ASSERT_EQ(XCopy(share.mount(1) + "/src", medium, o), kXCopyOk);
  for (const char* name : {"/src/grows", "/src/same"}) {  // PC 1's client now keeps both as they were
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(share.mount(1) + name).constData(), &st), 0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    QFile f(share.mount(2) + "/src/grows");  // the other PC appends, and rewrites the other in place
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("2\r\n");
    QFile g(share.mount(2) + "/src/same");
    ASSERT_TRUE(g.open(QIODevice::ReadWrite));
    g.write("bbbb");
  }
  ASSERT_EQ(XCopy(share.mount(1) + "/src", medium, o), kXCopyOk);
  QFile grows(medium + "/grows"), same(medium + "/same");
  ASSERT_TRUE(grows.open(QIODevice::ReadOnly) && same.open(QIODevice::ReadOnly));
  EXPECT_EQ(grows.readAll(), QByteArray("1\r\n2\r\n"));
  EXPECT_EQ(same.readAll(), QByteArray("bbbb"));
}


// A copy that goes on after a failure copies a folder's files side by side where the folder it copies from
// (a backup) or onto (a restore) lies on a share: the same files, the same failure and no temporary file left,
// and a second newer-only copy writes nothing.
TEST(XCopyOnTwoPcs, FilesCopiedSideBySideAsOneAfterAnother) {
  lx::platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  struct Case {
    const char* what;
    QString from, to;
  };
  const Case cases[] = {
      {"from the share", share.mount(1) + "/src", share.local(1) + "/medium"},
      {"onto the share", share.local(1) + "/medium2", share.mount(1) + "/restored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool fromShare = c.from.startsWith(share.mount(1));
    const QString src = fromShare ? share.back() + "/src" : c.from;
    QStringList want{"a.txt/"};
    for (int i = 0; i < 60; ++i) {
      const QString name = QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
      Write(src + "/" + name, name.toLatin1());
      want << name;
    }
    Write(src + "/a.txt", "A");
    Write(src + "/sub/c.txt", "C");
    want << "sub/" << "sub/c.txt";
    want.sort();
    QDir().mkpath(c.to + "/a.txt");  // a folder where the copy of a.txt should go: that one file fails
    XCopyOptions all, o;
    ASSERT_TRUE(ParseXCopySwitches(" /S /C /I /Y", all));
    ASSERT_TRUE(ParseXCopySwitches(" /D /S /C /I /Y", o));
    all.askServer = o.askServer = true;
    EXPECT_EQ(XCopy(c.from, c.to, all), kXCopyWriteError);
    EXPECT_EQ(Tree(c.to), want);
    EXPECT_EQ(Read(c.to + "/f42"), "f42");
    EXPECT_EQ(Read(c.to + "/sub/c.txt"), "C");
    QDir(c.to + "/a.txt").removeRecursively();
    EXPECT_EQ(XCopy(c.from, c.to, o), kXCopyOk);
    EXPECT_EQ(Read(c.to + "/a.txt"), "A");
    const timespec before = MTime(c.to + "/f07");
    EXPECT_EQ(XCopy(c.from, c.to, o), kXCopyOk);  // newer only: nothing is newer
    EXPECT_EQ(MTime(c.to + "/f07").tv_nsec, before.tv_nsec);
  }
}
}  // namespace
