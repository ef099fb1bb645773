#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <vector>

#include "platform/FileWork.h"
#include "platform/Parts.h"
#include "platform/TwoPcShare.h"

namespace lx::platform {
namespace {

TEST(Parts, EveryPartRunsOnceAndAPoolThreadWithNoFreeThreadRunsThemItself) {
  std::vector<int> runs(6, 0);
  RunInParts(runs.size(), [&](std::size_t p) { ++runs[p]; });
  EXPECT_EQ(runs, std::vector<int>(6, 1));

  // Called from the pool's only thread: the other parts find no free thread and run on the caller.
  QThreadPool* pool = QThreadPool::globalInstance();
  const int before = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  std::atomic<int> count{0};
  pool->start([&] { RunInParts(4, [&](std::size_t) { ++count; }); });
  EXPECT_TRUE(pool->waitForDone(10000));
  pool->setMaxThreadCount(before);
  EXPECT_EQ(count.load(), 4);

  // The first part on the pool too: every part still runs once; a single part stays on the caller.
  QThread* caller = QThread::currentThread();
  std::vector<int> pooled(3, 0);
  std::atomic<bool> singleOnCaller{false};
  std::atomic<bool> firstOnCaller{true};
  RunInParts(pooled.size(), [&](std::size_t p) {
    ++pooled[p];
    if (p == 0) firstOnCaller = QThread::currentThread() == caller;
  }, FirstPart::OnPool);
  EXPECT_FALSE(firstOnCaller.load());
  RunInParts(1, [&](std::size_t) { singleOnCaller = QThread::currentThread() == caller; }, FirstPart::OnPool);
  EXPECT_EQ(pooled, std::vector<int>(3, 1));
  EXPECT_TRUE(singleOnCaller.load());

  EXPECT_EQ(PartsFor(0, 256, 4), 1u);
  EXPECT_EQ(PartsFor(300, 256, 1), 1u);
  EXPECT_LE(PartsFor(100000, 256, 4), 4u);
}

// The index folder of a new school is cleared before its first rebuild makes it: the work over it, and over it
// again once it is there, goes side by side as over any folder of the share, and on local disk one by one.
TEST(Parts, AFolderNotMadeYetLiesWhereTheFolderAboveItLies) {
  TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString folder = share.mount(1) + QStringLiteral("/LXBASEIDX");
  EXPECT_TRUE(FileWork(folder + QStringLiteral("/0")).sideBySide());
  EXPECT_TRUE(FileWork(folder).sideBySide());
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(FileWork(folder).sideBySide());
  const QString local = share.local(1) + QStringLiteral("/LXBASEIDX");
  EXPECT_FALSE(FileWork(local).sideBySide());
  ASSERT_TRUE(QDir().mkpath(local));
  EXPECT_FALSE(FileWork(local).sideBySide());
}

}  // namespace
}  // namespace lx::platform
