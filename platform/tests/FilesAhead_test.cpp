#include "platform/FilesAhead.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "platform/CallLanes.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "platform/WritesTogether.h"

using namespace lx::platform;

namespace {

class FilesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { Put("abc"); }
  void TearDown() override { CloseFilesAhead(nullptr); }
  QString Native() const { return roots.data() + "/LXBASEGYO/KASIDASI/kasiinfo.2026"; }
  void Put(const QByteArray& bytes) const {
    QDir().mkpath(roots.data() + "/LXBASEGYO/KASIDASI");
    QFile f(Native());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray OnDisk() const {
    QByteArray bytes;
    return ReadWholeFile(Native(), bytes) ? bytes : QByteArray("<missing>");
  }
  static QByteArray ReadThrough(const QString& suite) {
    DataFile f(suite, DataFile::kRead);
    QByteArray bytes;
    return f.isOpen() && f.ReadAll(bytes) ? bytes : QByteArray("<not opened>");
  }
  const QString suite = QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2026");
  TestRoots roots;
  CallLanes lanes;
};

// The commit's opens get the file opened ahead; its writes reach the file at once (what a commit cut off
// leaves is what it wrote), and its closes leave the file open for the next writer of the commit.
TEST_F(FilesAheadTest, AWriterOpensTheFileOpenedAheadAndWritesItAtOnce) {
  OpenFilesAhead(lanes, {{suite, O_RDWR}, {suite, O_RDONLY}, {"\\LXBASEGYO\\KASIDASI\\none.txt", O_RDWR}});
  QString native;
  const int ahead = BorrowFileAhead(suite, O_RDWR, &native);
  ASSERT_GE(ahead, 0);
  ReturnFileAhead(ahead);
  EXPECT_EQ(native, Native());
  {
    DataFile f(suite, DataFile::kReadWrite);
    ASSERT_TRUE(f.isOpen());
    EXPECT_TRUE(f.WriteAt(0, "x"));
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(OnDisk(), "xbc");
  EXPECT_EQ(fcntl(ahead, F_GETFD), FD_CLOEXEC);  // still open after the writer's close
  EXPECT_EQ(ReadThrough(suite), "xbc");
  // A file that was not there is left to the usual open.
  DataFile none("\\LXBASEGYO\\KASIDASI\\none.txt", DataFile::kReadWrite);
  EXPECT_TRUE(none.missing());
  EXPECT_TRUE(AppendToDataFile(suite, "!"));
  EXPECT_EQ(OnDisk(), "xbc!");
  EXPECT_TRUE(CloseFilesAhead(&lanes));
  EXPECT_EQ(fcntl(ahead, F_GETFD), -1);
  EXPECT_LT(BorrowFileAhead(suite, O_RDWR, nullptr), 0);
}

// A file replaced by a new one renamed over it (a whole-file rewrite) is met new by the next open, not
// through the descriptor of the file it replaced.
TEST_F(FilesAheadTest, AFileRewrittenWholeIsMetNewByTheNextOpen) {
  OpenFilesAhead(lanes, {{suite, O_RDONLY}});
  ASSERT_TRUE(WriteFileAtomic(Native(), "new"));
  EXPECT_EQ(ReadThrough(suite), "new");
}

// The files ahead closed while a writer still has one open (its lock set let go of a later lock): the writer
// keeps reading and writing it until its own close.
TEST_F(FilesAheadTest, AFileAWriterHasOpenStaysOpenUntilItsClose) {
  OpenFilesAhead(lanes, {{suite, O_RDWR}});
  DataFile f(suite, DataFile::kReadWrite);
  ASSERT_TRUE(f.isOpen());
  EXPECT_TRUE(CloseFilesAhead(&lanes));
  EXPECT_TRUE(f.WriteAt(1, "y"));
  QByteArray bytes;
  EXPECT_TRUE(f.ReadAll(bytes));
  EXPECT_EQ(bytes, "ayc");
  EXPECT_TRUE(f.Close());
}

// Lanes whose calls have been slow, as on a share: they run calls side by side (and a few quick calls after
// do not turn them back).
void MakeSlow(CallLanes& lanes) {
  lanes.Spread(3, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  lanes.Spread(16, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
  ASSERT_TRUE(lanes.sideBySide());
}

// A file read ahead from its start to its end is read whole from those bytes (here changed on disk after
// to show where the read comes from); one read ahead only in part is read whole from the file.
TEST_F(FilesAheadTest, AWholeReadOfAFileReadAheadToItsEndTakesThoseBytes) {
  Put("abcdef");
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDONLY, {{0, 4096}}}});
  Put("ABCDEF");
  EXPECT_EQ(ReadThrough(suite), "abcdef");
  CloseFilesAhead(&lanes);
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDONLY, {{0, 2}}}});
  Put("uvwxyz");
  EXPECT_EQ(ReadThrough(suite), "uvwxyz");
}

// A file every scan reads keeps its descriptor from one scan to the next on a share: a change made in place
// is read through it, a file renamed over it by another terminal or removed is met as a new open meets it,
// and one replaced by this process is opened anew. Where calls are quick nothing is kept.
TEST_F(FilesAheadTest, AScanReadsThroughTheDescriptorKeptFromTheLastWhileTheNameNamesItsFile) {
  Put("abcdef");
  MakeSlow(lanes);
  AheadFile scan{suite, O_RDONLY, {{0, 3}}, true};
  scan.keepOpen = true;
  const auto readScan = [&] {
    OpenFilesAhead(lanes, {scan});
    const int fd = BorrowFileAhead(suite, O_RDONLY, nullptr);
    if (fd >= 0) ReturnFileAhead(fd);
    const QByteArray bytes = ReadThrough(suite);
    const QList<int> closed = TakeOutFilesAhead();
    for (const int c : closed) ::close(c);
    return std::make_pair(fd, bytes);
  };
  const auto [first, abc] = readScan();
  ASSERT_GE(first, 0);
  EXPECT_EQ(abc, "abcdef");
  EXPECT_EQ(fcntl(first, F_GETFD), FD_CLOEXEC);  // kept, not closed
  Put("xyzdef");
  EXPECT_EQ(readScan(), std::make_pair(first, QByteArray("xyzdef")));

  // Renamed over by another terminal (not through this process's writes): the new file.
  {
    QFile other(Native() + ".other");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("other!");
  }
  ASSERT_EQ(::rename(QFile::encodeName(Native() + ".other").constData(), QFile::encodeName(Native()).constData()), 0);
  EXPECT_EQ(readScan().second, "other!");
  EXPECT_EQ(readScan().second, "other!");
  ASSERT_TRUE(QFile::remove(Native()));
  const auto [none, missing] = readScan();
  EXPECT_LT(none, 0);
  EXPECT_EQ(missing, "<not opened>");
  Put("again!");
  EXPECT_EQ(readScan().second, "again!");
  ASSERT_TRUE(WriteFileAtomic(Native(), "atomic"));
  const auto [last, atomic] = readScan();
  EXPECT_EQ(atomic, "atomic");
  // Unused for a few seconds (a counter left alone), the descriptor is let go: a server may refuse another
  // PC's replacement of a file some client holds open.
  ASSERT_EQ(fcntl(last, F_GETFD), FD_CLOEXEC);
  std::this_thread::sleep_for(std::chrono::milliseconds(5500));
  EXPECT_EQ(fcntl(last, F_GETFD), -1);

  CallLanes quick;
  OpenFilesAhead(quick, {scan});
  EXPECT_EQ(TakeOutFilesAhead().size(), 0);  // on local disk the scan's reads open the file themselves
}

// On a share the ranges a commit will read are read with the opens: its reads are answered from them (the
// file as it was under the locks, here changed on disk behind the commit's back to show where a read comes
// from), its own writes are made in them, and what lies outside them is read from the file.
TEST_F(FilesAheadTest, ReadsOnAShareAreAnsweredFromTheRangesReadWithTheOpen) {
  Put("abcdef");
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{1, 2}}}, {suite, O_RDWR, {{4, 1}}}});
  Put("ABCDEF");
  DataFile f(suite, DataFile::kReadWrite);
  ASSERT_TRUE(f.isOpen());
  QByteArray bytes;
  ASSERT_TRUE(f.ReadAt(1, 4, bytes));
  EXPECT_EQ(bytes, "bcde");  // the two ranges near each other were read as one
  EXPECT_TRUE(f.WriteAt(2, "xyz"));
  EXPECT_EQ(OnDisk(), "ABxyzF");
  EXPECT_TRUE(f.Close());
  DataFile again(suite, DataFile::kReadWrite);
  ASSERT_TRUE(again.ReadAt(1, 4, bytes));
  EXPECT_EQ(bytes, "bxyz");
  ASSERT_TRUE(again.ReadAt(0, 2, bytes));
  EXPECT_EQ(bytes, "AB");
  ASSERT_TRUE(again.ReadAt(5, 9, bytes));
  EXPECT_EQ(bytes, "F");
}

// A lock's files opened as it is taken, the later ones on lanes of their own beside the first: every file is
// opened and read under the lock, and the commit's reads are answered from those bytes.
TEST_F(FilesAheadTest, ALocksFilesOpenedSideBySideAreEachReadUnderTheLock) {
  Put("totals");
  const QString ktoukei = QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2026\\Ktoukei");
  const QString ttk = QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2026\\ttk0");
  QDir().mkpath(roots.data() + "/LXBASEGYO/KASITOUKEI/2026");
  for (const char* name : {"Ktoukei", "ttk0"}) {
    QFile f(roots.data() + "/LXBASEGYO/KASITOUKEI/2026/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(name) + "-day");
  }
  MakeSlow(lanes);
  {
    FilesAheadPlan plan({{ktoukei, O_RDWR, {{0, 7}}, false, QStringLiteral("kasitoukei2026")},
                         {ttk, O_RDWR, {{0, 4}}, false, QStringLiteral("kasitoukei2026")},
                         {suite, O_RDWR, {{0, 6}}, false, QStringLiteral("kasiinfo2026")}},
                        true);
    plan.SpreadOver(lanes, 2);  // lanes 0 and 1 take the two locks
    const QStringList locks{QStringLiteral("kasitoukei2026"), QStringLiteral("kasiinfo2026")};
    lanes.Spread(2, [&](qsizetype i) { plan.OpenUnder(locks[i]); });
    plan.Keep();
  }
  // The commit's opens meet the files opened ahead (waiting for those still being opened behind the takes);
  // what was read under the lock stands.
  DataFile files[3];
  const std::pair<QString, QByteArray> expected[3] = {
      {ktoukei, QByteArray("Ktoukei")}, {ttk, QByteArray("ttk0")}, {suite, QByteArray("totals")}};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(files[i].Open(expected[i].first, DataFile::kReadWrite)) << i;
  QFile(roots.data() + "/LXBASEGYO/KASITOUKEI/2026/ttk0").remove();
  for (int i = 0; i < 3; ++i) {
    QByteArray got;
    ASSERT_TRUE(files[i].ReadAt(0, expected[i].second.size(), got));
    EXPECT_EQ(got, expected[i].second);
  }
}

// A file whose zero bytes say what a missing one says, found missing under its lock, is made there whole and
// opened: the commit's write finds it open. One in a folder that is not there, or not marked so, is left
// missing (its writer makes it), and no half-made file is left beside it.
TEST_F(FilesAheadTest, AFileMissingUnderItsLockIsMadeThereWhenItsZerosSayNothing) {
  const QString made = QStringLiteral("\\LXBASEZSX\\27\\14\\5");
  const QString unmarked = QStringLiteral("\\LXBASEZSX\\27\\14\\6");
  const QString noFolder = QStringLiteral("\\LXBASEZSX\\28\\14\\5");
  ASSERT_TRUE(QDir().mkpath(roots.data() + "/LXBASEZSX/27/14"));
  MakeSlow(lanes);
  {
    FilesAheadPlan plan({{made, O_RDWR, {}, false, QStringLiteral("zsx2714"), false, 16},
                         {unmarked, O_RDWR, {}, false, QStringLiteral("zsx2714")},
                         {noFolder, O_RDWR, {}, false, QStringLiteral("zsx2814"), false, 16}},
                        true);
    plan.SpreadOver(lanes, 2);
    const QStringList locks{QStringLiteral("zsx2714"), QStringLiteral("zsx2814")};
    lanes.Spread(2, [&](qsizetype i) { plan.OpenUnder(locks[i]); });
    plan.Keep();
  }
  DataFile f;
  ASSERT_TRUE(f.OpenSpelt(made, DataFile::kReadWrite));
  EXPECT_TRUE(f.WriteAt(8, "12345678"));
  EXPECT_TRUE(f.Close());
  EXPECT_TRUE(CloseFilesAhead(&lanes));
  QByteArray bytes;
  ASSERT_TRUE(ReadWholeFile(roots.data() + "/LXBASEZSX/27/14/5", bytes));
  EXPECT_EQ(bytes, QByteArray(8, '\0') + "12345678");
  EXPECT_EQ(QDir(roots.data() + "/LXBASEZSX/27/14").entryList(QDir::Files | QDir::Hidden), QStringList{"5"});
  EXPECT_FALSE(QDir(roots.data() + "/LXBASEZSX/28").exists());
}

// A range past the end of the file ends where the file ends, as a read there does, and a write past the end
// grows it.
TEST_F(FilesAheadTest, ARangeReadToTheEndOfTheFileAnswersAsTheFileWould) {
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 100}}}});
  Put("ABC");
  DataFile f(suite, DataFile::kReadWrite);
  QByteArray bytes;
  ASSERT_TRUE(f.ReadAt(1, 10, bytes));
  EXPECT_EQ(bytes, "bc");
  ASSERT_TRUE(f.ReadAt(7, 10, bytes));
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_TRUE(f.WriteAt(5, "z"));
  ASSERT_TRUE(f.ReadAt(0, 10, bytes));
  EXPECT_EQ(bytes, QByteArray("abc\0\0z", 6));
}

// What was read ahead is not the file once the file is replaced or written through another descriptor (a
// copy of the one opened ahead, or one of its own): the next read goes to the file.
TEST_F(FilesAheadTest, AFileChangedAnotherWayIsReadAnew) {
  MakeSlow(lanes);
  const auto readAhead = [&] {
    DataFile f(suite, DataFile::kReadWrite);
    QByteArray bytes;
    return f.ReadAt(0, 3, bytes) ? bytes : QByteArray("<not read>");
  };
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 3}}}});
  ASSERT_TRUE(WriteFileAtomic(Native(), "new"));
  EXPECT_EQ(readAhead(), "new");

  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 3}}}});
  const int copy = OpenDataFile(suite, O_RDWR);
  ASSERT_GE(copy, 0);
  ASSERT_EQ(::pwrite(copy, "N", 1, 0), 1);
  ::close(copy);
  EXPECT_EQ(readAhead(), "New");
  CloseFilesAhead(&lanes);

  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 3}}}});
  {
    const DataFile writer(Native(), DataFile::kReadWrite);  // the file by its native path: opened anew
    ASSERT_TRUE(writer.isOpen());
    EXPECT_TRUE(writer.WriteAt(1, "E"));
  }
  EXPECT_EQ(readAhead(), "NEw");
}

// Nothing is answered from what was read ahead once the files ahead are closed or taken out (their locks go
// next): a writer that still has one open reads the file.
TEST_F(FilesAheadTest, NothingIsAnsweredAfterTheFilesAheadAreClosed) {
  QByteArray bytes;
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 3}}}});
  DataFile open(suite, DataFile::kReadWrite);
  EXPECT_TRUE(CloseFilesAhead(&lanes));
  Put("ABC");
  ASSERT_TRUE(open.ReadAt(0, 3, bytes));
  EXPECT_EQ(bytes, "ABC");
  open.Close();

  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 3}}}});
  for (const int fd : TakeOutFilesAhead()) ::close(fd);
  Put("xyz");
  EXPECT_EQ(ReadThrough(suite), "xyz");
}

// A file the next scans read is looked at after a commit's write to it, on a lane of its own: its close waits
// for that look (here held up on its lane), so no look outlives the descriptor. Where calls are quick there is
// none to wait for.
TEST_F(FilesAheadTest, AFileTheScansReadIsLookedAtAfterItsWriteBeforeItIsClosed) {
  const auto closeAfterWrite = [this] {
    AheadFile lending{suite, O_RDWR, {{0, 3}}};
    lending.lookAfterWrite = true;
    OpenFilesAhead(lanes, {lending});
    // Shared with the lane: it may still look at the flag after this call has returned.
    const auto go = std::make_shared<std::atomic<bool>>(false);
    lanes.RunOnLater({CallLanes::kLanes - 1}, [go](qsizetype) { go->wait(false); }, [] {});
    {
      DataFile f(suite, DataFile::kReadWrite);
      EXPECT_TRUE(f.WriteAt(0, "x"));
      EXPECT_TRUE(f.Close());
    }
    std::thread later([go] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      go->store(true);
      go->notify_all();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(CloseFilesAhead(&lanes));
    const auto waited = std::chrono::steady_clock::now() - start;
    later.join();
    return waited;
  };
  EXPECT_LT(closeAfterWrite(), std::chrono::milliseconds(100));  // local disk: no look
  MakeSlow(lanes);
  EXPECT_GE(closeAfterWrite(), std::chrono::milliseconds(100));
  EXPECT_EQ(OnDisk(), "xbc");
}

// Where calls are quick (local disk) nothing is read ahead, and a file the commit only reads is not opened
// ahead: its reader's own open costs no more there.
TEST_F(FilesAheadTest, OnLocalDiskNothingIsReadAhead) {
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 3}}}, {suite, O_RDONLY, {{0, 3}}, true}});
  EXPECT_LT(BorrowFileAhead(suite, O_RDONLY, nullptr), 0);
  Put("ABC");
  DataFile f(suite, DataFile::kReadWrite);
  QByteArray bytes;
  ASSERT_TRUE(f.ReadAt(0, 3, bytes));
  EXPECT_EQ(bytes, "ABC");
}

// A file opened ahead twice, for writing and read-only: what one descriptor writes, by every way a writer
// has, is what the other reads (it read "abcdef" where the disk held "Xbcdef").
TEST_F(FilesAheadTest, AWriteThroughOneDescriptorIsWhatTheOtherReads) {
  const struct {
    const char* what;
    int flags;
    bool together;
    std::function<void()> write;
    QByteArray read;
  } cases[] = {
      {"DataFile", O_RDWR, false, [&] { DataFile f(suite, DataFile::kReadWrite); EXPECT_TRUE(f.WriteAt(0, "X")); }, "Xbcdef"},
      {"AppendToDataFile", O_WRONLY | O_APPEND, false, [&] { EXPECT_TRUE(AppendToDataFile(suite, "gh")); }, "abcdefgh"},
      {"OpenDataFile", O_RDWR, false,
       [&] {
         const int fd = OpenDataFile(suite, O_RDWR);
         ASSERT_GE(fd, 0);
         EXPECT_EQ(::pwrite(fd, "X", 1, 0), 1);
         ::close(fd);
       },
       "Xbcdef"},
      {"held write", O_RDWR, true, [&] { DataFile f(suite, DataFile::kReadWrite); EXPECT_TRUE(f.WriteAt(0, "X")); }, "Xbcdef"},
      {"held append", O_WRONLY | O_APPEND, true, [&] { EXPECT_TRUE(AppendToDataFile(suite, "gh")); }, "abcdefgh"},
  };
  MakeSlow(lanes);
  for (const auto& c : cases) {
    Put("abcdef");
    OpenFilesAhead(lanes, {{suite, c.flags, {{0, 64}}}, {suite, O_RDONLY, {{0, 64}}}});
    EXPECT_EQ(ReadThrough(suite), "abcdef") << c.what;
    {
      std::unique_ptr<WritesTogether> together;
      if (c.together) together = std::make_unique<WritesTogether>(&lanes, QStringList{suite});
      c.write();
      EXPECT_EQ(ReadThrough(suite), c.read) << c.what;
      if (together) EXPECT_TRUE(together->Finish().isEmpty()) << c.what;
    }
    EXPECT_EQ(ReadThrough(suite), c.read) << c.what;
    EXPECT_TRUE(CloseFilesAhead(&lanes));
    EXPECT_EQ(OnDisk(), c.read) << c.what;
  }
}

// On a share the writes of a commit's files named to a WritesTogether wait for its finish, and then reach the
// files side by side, each file's in their order; the commit's reads see them meanwhile, and writes to a file
// not named, or after the finish, go at once.
TEST_F(FilesAheadTest, WritesHeldTogetherReachTheirFilesWhenTheyFinish) {
  Put("abcdef");
  const QString other = QStringLiteral("\\LXBASEGYO\\KASIDASI\\other.txt");
  const QString history = QStringLiteral("\\LXBASEGYO\\KASIDASI\\history.txt");
  for (const char* name : {"other.txt", "history.txt"}) {
    QFile f(roots.data() + "/LXBASEGYO/KASIDASI/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\n");
  }
  const auto onDisk = [&](const char* name) {
    QByteArray bytes;
    return ReadWholeFile(roots.data() + "/LXBASEGYO/KASIDASI/" + name, bytes) ? bytes : QByteArray("<missing>");
  };
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 6}}}, {other, O_RDWR, {{0, 2}}}, {history, O_WRONLY | O_APPEND}});
  WritesTogether together(&lanes, {suite, history});
  {
    DataFile f(suite, DataFile::kReadWrite);
    EXPECT_TRUE(f.WriteAt(0, "X"));
    EXPECT_TRUE(f.WriteAt(0, "Yz"));
    QByteArray bytes;
    ASSERT_TRUE(f.ReadAt(0, 3, bytes));
    EXPECT_EQ(bytes, "Yzc");
    EXPECT_TRUE(f.Close());
    DataFile o(other, DataFile::kReadWrite);
    EXPECT_TRUE(o.WriteAt(0, "1"));
  }
  EXPECT_TRUE(AppendToDataFile(history, "1\n"));
  EXPECT_EQ(AppendToDataFiles(lanes, {{history, "2\n"}}), QList<bool>{true});
  EXPECT_EQ(OnDisk(), "abcdef");
  EXPECT_EQ(onDisk("history.txt"), "0\n");
  EXPECT_EQ(onDisk("other.txt"), "1\n");
  EXPECT_TRUE(together.Finish().isEmpty());
  EXPECT_EQ(OnDisk(), "Yzcdef");
  EXPECT_EQ(onDisk("history.txt"), "0\n1\n2\n");
  EXPECT_TRUE(AppendToDataFile(history, "3\n"));
  EXPECT_EQ(onDisk("history.txt"), "0\n1\n2\n3\n");
}

// Held writes of a file that follow one another end to start go as one; one that overlaps the write before
// or leaves a gap starts the next, so each lands in its order.
TEST_F(FilesAheadTest, HeldWritesThatFollowOneAnotherGoAsOneInTheirOrder) {
  Put("abcdef");
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 6}}}});
  WritesTogether together(&lanes, {suite});
  {
    DataFile f(suite, DataFile::kReadWrite);
    EXPECT_TRUE(f.WriteAt(0, "12"));
    EXPECT_TRUE(f.WriteAt(2, "34"));
    EXPECT_TRUE(f.WriteAt(3, "Z"));  // over the one before
    EXPECT_TRUE(f.WriteAt(4, "56"));
    EXPECT_TRUE(f.WriteAt(8, "9"));  // past a gap
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(OnDisk(), "abcdef");
  EXPECT_TRUE(together.Finish().isEmpty());
  EXPECT_EQ(OnDisk(), QByteArray("123Z56\0\0" "9", 9));
}

// What would meet a file without the writes held back for it makes them first: a read that what was read
// ahead does not answer, its size, and the close of the files ahead (before their locks go). Where calls are
// quick nothing is held back.
TEST_F(FilesAheadTest, WhatWouldMeetAFileWithoutItsHeldWritesMakesThemFirst) {
  Put("abcdef");
  MakeSlow(lanes);
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 2}}}});
  {
    WritesTogether together(&lanes, {suite});
    DataFile f(suite, DataFile::kReadWrite);
    EXPECT_TRUE(f.WriteAt(4, "Q"));
    EXPECT_EQ(OnDisk(), "abcdef");
    QByteArray bytes;
    ASSERT_TRUE(f.ReadAt(3, 2, bytes));
    EXPECT_EQ(bytes, "dQ");
    EXPECT_TRUE(f.WriteAt(6, "gh"));
    EXPECT_EQ(f.Size(), 8);
    EXPECT_TRUE(f.WriteAt(0, "A"));
    f.Close();
    EXPECT_TRUE(CloseFilesAhead(&lanes));
    EXPECT_EQ(OnDisk(), "AbcdQfgh");
    EXPECT_TRUE(together.Finish().isEmpty());
  }
  // A write the file system refuses (past the process's file size limit here) is told by the finish.
  OpenFilesAhead(lanes, {{suite, O_RDWR, {{0, 2}}}});
  {
    WritesTogether together(&lanes, {suite});
    DataFile f(suite, DataFile::kReadWrite);
    EXPECT_TRUE(f.WriteAt(64, "late"));
    rlimit was {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit small = was;
    small.rlim_cur = 16;
    const sighandler_t before = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QStringList failed = together.Finish();
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, before);
    EXPECT_EQ(failed, QStringList{suite});
    EXPECT_EQ(OnDisk(), "AbcdQfgh");
  }
  CloseFilesAhead(&lanes);
  CallLanes quick;
  OpenFilesAhead(quick, {{suite, O_RDWR}});
  WritesTogether together(&quick, {suite});
  DataFile f(suite, DataFile::kReadWrite);
  EXPECT_TRUE(f.WriteAt(0, "z"));
  EXPECT_EQ(OnDisk(), "zbcdQfgh");
}

// A call given to a lane always runs on that lane's thread, so what a thread keeps for itself stays with the
// lane; a negative lane is the caller's own thread.
TEST(CallLanes, ACallRunsOnItsLanesThreadEveryTime) {
  CallLanes lanes;
  std::thread::id first[3], again[3];
  lanes.Run(3, [&](qsizetype i) { first[i] = std::this_thread::get_id(); });
  lanes.RunOn({2, 0, 1}, [&](qsizetype i) { again[(i + 2) % 3] = std::this_thread::get_id(); });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i], again[i]) << i;
    EXPECT_NE(first[i], std::this_thread::get_id());
  }
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  std::thread::id here;
  lanes.RunOn({-1}, [&](qsizetype) { here = std::this_thread::get_id(); });
  EXPECT_EQ(here, std::this_thread::get_id());
}

// Quick calls (local disk) run one after another on the calling thread; slow ones (a share) side by side on
// the lanes, and one after another again once they are quick.
TEST(CallLanes, SpreadsCallsOnlyWhileTheyAreSlow) {
  CallLanes lanes;
  EXPECT_EQ(lanes.Spread(2, [](qsizetype) {}), QList<int>({-1, -1}));
  // Calls as long as a fast school network's round trip (a quarter of a millisecond) are slow.
  lanes.Spread(12, [](qsizetype) { std::this_thread::sleep_for(std::chrono::microseconds(250)); });
  EXPECT_EQ(lanes.Spread(2, [](qsizetype) {}), QList<int>({0, 1}));
  lanes.Spread(60, [](qsizetype) {});
  EXPECT_EQ(lanes.Spread(1, [](qsizetype) {}), QList<int>({-1}));
}

}  // namespace
