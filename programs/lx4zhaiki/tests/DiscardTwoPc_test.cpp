// A discard on one PC of two on a share, its share stalled in the middle past the locks' take-over age.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <sys/wait.h>
#include <unistd.h>

#include "DiscardRun.h"
#include "HaikiFiles.h"
#include "ZhaikiFixture.h"
#include "frame/HaitaLock.h"
#include "platform/TwoPcShare.h"

namespace lx::zhaiki {
namespace {

// PC 1 discards an item; its share stalls once the discard has begun writing (its archive line on the
// server), for longer than the take-over age, while PC 2 takes the item's lock over and lends the item.
// PC 1, going on, finds the item's lock lost before it marks the item, checks it again, keeps it for the
// loan and takes back what it wrote: no item is both lent and out of the collection.
TEST(DiscardTwoPc, ADiscardStalledPastTheTakeOverAgeKeepsAnItemLentMeanwhile) {
  platform::TwoPcShare share(1000);
  if (!share.ready()) GTEST_SKIP() << qPrintable(share.why());
  frame::Session s = testing::LockedSession();
  s.lockWait = 30;
  testing::AddItem(s, 101, 0, 1, testing::Basic(101, QStringLiteral("はらぺこ"), QStringLiteral("913")),
                   testing::Holding(101, QStringLiteral("913")));
  DiscardParams params;
  params.header = QStringLiteral("1,旧版,0,自館で破棄,2017/3/31");
  params.reason = 1;
  params.discardDate = "20170331";
  params.discardYear = 2016;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DiscardResult r = DiscardOneItem(s, 101, params, "20170405", [](const QStringList&) { return false; });
    _exit(static_cast<int>(r.outcome));
  }
  const QString archive = share.back() + platform::MapPath(HaikiHozonPath()).mid(platform::DataRoot().size());
  QElapsedTimer t;
  t.start();
  while (QFileInfo(archive).size() <= 0 && t.elapsed() < 30000) QThread::usleep(200);
  share.Stall(1, true);
  ASSERT_GT(QFileInfo(archive).size(), 0);
  share.BecomePc(2);
  frame::Session other = testing::LockedSession();
  other.terminalNumber = 2;
  other.lockWait = 30;
  frame::LockTake how = frame::LockTake::Shared;
  EXPECT_EQ(frame::TakeHaitaLock(other, QStringLiteral("counter0"), 2, &how), 1);  // after the take-over age
  testing::PutKasi(0, 1, 1, 0);
  frame::AcquireHaitaLock(other, QStringLiteral("counter0"), 2, 9);
  share.Stall(1, false);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(DiscardOutcome::kKeptForLending));
  const QByteArray places = testing::Read(store::SentoryPath(0));
  ASSERT_GE(places.size(), 8);
  EXPECT_EQ(qFromLittleEndian<qint32>(places.constData() + 4), 101);  // still in the collection
  EXPECT_TRUE(testing::Read(HaikiHozonPath()).isEmpty());
  EXPECT_TRUE(testing::Read(HaikiKirokuPath()).isEmpty());
}

}  // namespace
}  // namespace lx::zhaiki
