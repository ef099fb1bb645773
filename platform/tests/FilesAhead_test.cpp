#include "platform/FilesAhead.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <thread>

#include "platform/CallLanes.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"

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
  lanes.Spread(3, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
  EXPECT_EQ(lanes.Spread(2, [](qsizetype) {}), QList<int>({0, 1}));
  lanes.Spread(60, [](qsizetype) {});
  EXPECT_EQ(lanes.Spread(1, [](qsizetype) {}), QList<int>({-1}));
}

}  // namespace
