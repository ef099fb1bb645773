// The share stand-in itself: two mounts of one folder are two PCs that see each other's files, every call waits
// the round trip, calls are answered side by side, the count file counts them, a stalled mount answers
// nothing until it goes on, and the mount script mounts one PC as asked.
#include "platform/TestNeeds.h"
#include "platform/TwoPcShare.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <future>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using lx::platform::TwoPcShare;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

long Count(const TwoPcShare& share, int pc, const char* kind) {
  for (const QByteArray& line : ReadAll(share.mount(pc) + QStringLiteral("/.slowfs-count")).split('\n')) {
    const QList<QByteArray> f = line.split(' ');
    if (f.size() == 2 && f[0] == kind) return f[1].toLong();
  }
  return -1;
}

// Milliseconds that stat() of `path` takes.
qint64 StatMs(const QString& path) {
  QElapsedTimer t;
  t.start();
  struct stat st {};
  (void)::stat(path.toLocal8Bit().constData(), &st);
  return t.elapsed();
}

TEST(Slowfs, TwoMountsOfOneFolderSeeEachOthersFilesAndCountTheirCalls) {
  TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QByteArray text = "1:図書費\r\n2:消耗品費\r\n";
  ASSERT_TRUE(WriteAll(share.mount(1) + QStringLiteral("/費目.txt"), text));
  EXPECT_EQ(ReadAll(share.back() + QStringLiteral("/費目.txt")), text);
  EXPECT_EQ(ReadAll(share.mount(2) + QStringLiteral("/費目.txt")), text);

  // A rename on PC 2 reaches PC 1 once its cache of names has run out (a second).
  ASSERT_EQ(::rename((share.mount(2) + QStringLiteral("/費目.txt")).toLocal8Bit().constData(),
                     (share.mount(2) + QStringLiteral("/費目2.txt")).toLocal8Bit().constData()), 0);
  QElapsedTimer t;
  t.start();
  while (QFileInfo::exists(share.mount(1) + QStringLiteral("/費目.txt")) && t.elapsed() < 3000) QThread::msleep(50);
  EXPECT_FALSE(QFileInfo::exists(share.mount(1) + QStringLiteral("/費目.txt")));
  EXPECT_EQ(ReadAll(share.mount(1) + QStringLiteral("/費目2.txt")), text);

  // Each mount counts its own calls, and reading the count costs none.
  const long before = Count(share, 1, "getattr");
  ASSERT_GE(before, 1);
  EXPECT_EQ(Count(share, 1, "getattr"), before);
  (void)QFileInfo::exists(share.mount(1) + QStringLiteral("/none-1"));
  (void)QFileInfo::exists(share.mount(1) + QStringLiteral("/none-2"));
  EXPECT_EQ(Count(share, 1, "getattr"), before + 2);
}

TEST(Slowfs, EveryCallWaitsTheRoundTripAndCallsAreAnsweredSideBySide) {
  TwoPcShare share(40000);  // 40 ms a call
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  EXPECT_GE(StatMs(share.mount(1) + QStringLiteral("/a")), 40);

  // Eight files read at once: a few round trips in all (open, read, close), not eight times as many.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(WriteAll(share.back() + QStringLiteral("/b%1").arg(i), "1:図書費"));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(QFileInfo::exists(share.mount(1) + QStringLiteral("/b%1").arg(i)));
  QElapsedTimer t;
  t.start();
  std::vector<std::future<QByteArray>> reads;
  for (int i = 0; i < 8; ++i)
    reads.push_back(std::async(std::launch::async, [&, i] { return ReadAll(share.mount(1) + QStringLiteral("/b%1").arg(i)); }));
  for (auto& r : reads) EXPECT_EQ(r.get(), QByteArray("1:図書費"));
  EXPECT_GE(t.elapsed(), 2 * 40);
  EXPECT_LT(t.elapsed(), 8 * 2 * 40 / 2);
}

TEST(Slowfs, AStalledMountAnswersNothingUntilItGoesOn) {
  TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  share.Stall(2, true);
  auto look = std::async(std::launch::async, [&] { return StatMs(share.mount(2) + QStringLiteral("/x")); });
  EXPECT_EQ(look.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
  EXPECT_LT(StatMs(share.mount(1) + QStringLiteral("/x")), 400);  // the other PC's client is not held up
  share.Stall(2, false);
  EXPECT_EQ(look.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_GE(look.get(), 500);
}

// One PC's share mounted by tools/slowfs/mount.sh, as the stress runs and benchmarks mount it, with each call
// logged to SLOWFS_LOG; unmounted at the end.
class MountScript : public ::testing::Test {
 protected:
  void Mount(const char* threads, const char* cache, int delayMicros) {
    const QString slowfs = TwoPcShare::StandInPath();
    LX_REQUIRE_OR_SKIP(QFile::exists(QStringLiteral("/dev/fuse")), "no /dev/fuse: the share stand-in needs FUSE");
    LX_REQUIRE_OR_SKIP(QFileInfo(slowfs).isExecutable(), "no share stand-in at " + slowfs);
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script finds the stand-in in the build tree, given as an absolute LX_BUILD_DIR, unless SLOWFS names one.
    if (!env.contains(QStringLiteral("SLOWFS")))
      env.insert(QStringLiteral("LX_BUILD_DIR"), QFileInfo(QFileInfo(slowfs).absolutePath()).absolutePath());
    env.insert(QStringLiteral("SLOWFS_LOG"), log());
    script.setProcessEnvironment(env);
    script.start(QStringLiteral("bash"), {QStringLiteral(LX_SOURCE_DIR "/tools/slowfs/mount.sh"), back(), mount(),
                                          QString::number(delayMicros), QString::fromLatin1(threads),
                                          QString::fromLatin1(cache)});
    ASSERT_TRUE(script.waitForFinished(10000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().constData();
    mounted_ = true;
  }
  void SetUp() override { QDir().mkpath(back()); }
  void TearDown() override {
    if (mounted_) QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), mount()});
  }
  QString back() const { return dir_.path() + QStringLiteral("/back"); }
  QString mount() const { return dir_.path() + QStringLiteral("/mount"); }
  QString log() const { return dir_.path() + QStringLiteral("/calls.log"); }
  long Count(const char* kind) const {
    for (const QByteArray& line : ReadAll(mount() + QStringLiteral("/.slowfs-count")).split('\n')) {
      const QList<QByteArray> f = line.split(' ');
      if (f.size() == 2 && f[0] == kind) return f[1].toLong();
    }
    return -1;
  }
  // Milliseconds that reading `files` files of the mount at once takes.
  qint64 ReadAtOnceMs(int files) const {
    QElapsedTimer t;
    t.start();
    std::vector<std::future<QByteArray>> reads;
    for (int i = 0; i < files; ++i)
      reads.push_back(std::async(std::launch::async, [this, i] { return ReadAll(mount() + QStringLiteral("/r%1").arg(i)); }));
    for (auto& r : reads) EXPECT_EQ(r.get(), QByteArray("2:消耗品費"));
    return t.elapsed();
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// One call at a time and no cache: every look at a name goes to the share, side-by-side reads wait for each
// other, and the log names each call with its path.
TEST_F(MountScript, OneCallAtATimeWithoutACache) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(WriteAll(back() + QStringLiteral("/r%1").arg(i), "2:消耗品費"));
  Mount("st", "nocache", 20000);
  if (HasFatalFailure() || IsSkipped()) return;
  const long before = Count("getattr");
  for (int look = 0; look < 3; ++look) EXPECT_TRUE(QFileInfo::exists(mount() + QStringLiteral("/r0")));
  EXPECT_GE(Count("getattr"), before + 3);
  // Four reads, each an open, a read and a close (a flush and a release), one after the other.
  EXPECT_GE(ReadAtOnceMs(4), 4 * 4 * 20);
  EXPECT_TRUE(ReadAll(log()).contains("getattr /r0\n")) << ReadAll(log()).constData();
  EXPECT_TRUE(ReadAll(log()).contains("open /r3\n")) << ReadAll(log()).constData();
}

// Calls side by side and the kernel's cache of a second: a name looked at again at once costs no call, and
// reads at once take about as long as one.
TEST_F(MountScript, CallsSideBySideWithTheCacheOfASecond) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(WriteAll(back() + QStringLiteral("/r%1").arg(i), "2:消耗品費"));
  Mount("mt", "cache", 20000);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_TRUE(QFileInfo::exists(mount() + QStringLiteral("/r0")));
  const long before = Count("getattr");
  for (int look = 0; look < 3; ++look) EXPECT_TRUE(QFileInfo::exists(mount() + QStringLiteral("/r0")));
  EXPECT_EQ(Count("getattr"), before);
  EXPECT_LT(ReadAtOnceMs(4), 4 * 4 * 20);
}

// A two-PC test on a machine without the stand-in: under CI it fails, naming what it lacks; elsewhere it is
// skipped with that reason. (This binary runs its own first test again with no stand-in to be found.)
TEST(Slowfs, UnderCiATestThatCannotRunFailsAndElsewhereItIsSkipped) {
  for (const bool ci : {true, false}) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SLOWFS"), QStringLiteral("/nonexistent/slowfs"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    if (ci) env.insert(QStringLiteral("CI"), QStringLiteral("true"));
    else env.remove(QStringLiteral("CI"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("/proc/self/exe"),
              {QStringLiteral("--gtest_filter=Slowfs.TwoMountsOfOneFolderSeeEachOthersFilesAndCountTheirCalls")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_TRUE(out.contains(QStringLiteral("no share stand-in at /nonexistent/slowfs"))) << qPrintable(out);
    if (ci) {
      EXPECT_NE(run.exitCode(), 0);
      EXPECT_TRUE(out.contains(QStringLiteral("cannot run here"))) << qPrintable(out);
      EXPECT_TRUE(out.contains(QStringLiteral("[  FAILED  ] Slowfs.TwoMounts"))) << qPrintable(out);
    } else {
      EXPECT_EQ(run.exitCode(), 0);
      EXPECT_TRUE(out.contains(QStringLiteral("[  SKIPPED ] Slowfs.TwoMounts"))) << qPrintable(out);
    }
  }
}

}  // namespace
