// A discard on one PC of two on a share, its share stalled in the middle past the locks' take-over age.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "DiscardRun.h"
#include "HaikiFiles.h"
#include "ZhaikiFixture.h"
#include "frame/HaitaLock.h"
#include "frame/tests/StillOnceTaken.h"
#include "platform/TwoPcShare.h"
#include "store/collection/CollectionPaths.h"

namespace lx::zhaiki {
namespace {

// Where PC 1's share stalls: once the discard has taken the archive's lock (its item checked, nothing
// written yet), once it has taken the record book's lock (its archive line written, between its appends), or
// once it has taken the basic records' lock (its entry slot claimed, between two of its marks).
enum class Stall { kBeforeArchiveLine, kAfterArchiveLine, kAfterEntryClaim };

class DiscardTwoPc : public ::testing::TestWithParam<Stall> {};

// PC 1 discards an item; its share stalls in the middle of the discard for longer than the take-over age,
// while PC 2 takes the item's lock over and lends the item. PC 1, going on, finds the item's lock lost before
// its next mark, puts back what it marked, checks the item again, keeps it for the loan and takes back what
// it wrote: no item is both lent and out of the collection.
TEST_P(DiscardTwoPc, ADiscardStalledPastTheTakeOverAgeKeepsAnItemLentMeanwhile) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  frame::Session s = testing::LockedSession();
  s.lockWait = 30;
  testing::AddItem(s, 101, 0, 1, testing::Basic(101, QStringLiteral("はらぺこ"), QStringLiteral("913")),
                   testing::Holding(101, QStringLiteral("913")));
  const QByteArray entryBefore = testing::Read(store::ZentoryPath(0)).mid(100 * 8, 8);
  const QByteArray basicBefore = testing::Read(store::BsyosiPath(0));
  DiscardParams params;
  params.header = QStringLiteral("1,旧版,0,自館で破棄,2017/3/31");
  params.reason = 1;
  params.discardDate = "20170331";
  params.discardYear = 2016;
  // The lock PC 1 takes where it is to stand still: the archive's (before its line), the record book's (its
  // archive line written), the basic records' (its entry slot claimed).
  const QString stopLock = GetParam() == Stall::kBeforeArchiveLine ? kHaikiHozonLock
                           : GetParam() == Stall::kAfterArchiveLine ? kHaikiKirokuLock
                                                                    : store::BsyosiLockName(0);
  // The files on the share's server, named before PC 1's share stalls (naming one looks at the share).
  const auto backing = [&](const QString& suitePath) {
    return share.back() + platform::MapPath(suitePath).mid(platform::DataRoot().size());
  };
  const QString archive = backing(HaikiHozonPath()), entriesFile = backing(store::ZentoryPath(0));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    frame::test::StandStillAroundFirstWait(s);
    const DiscardResult r = DiscardOneItem(s, 101, params, "20170405", [](const QStringList&) { return false; });
    _exit(static_cast<int>(r.outcome));
  }
  ASSERT_TRUE(frame::test::StallPc1OnceTaken(share, child, stopLock)) << "PC 1 did not take " << qPrintable(stopLock);
  // Where it stands, on the share's server: its archive line written or not, its entry slot claimed or not.
  QFile entries(entriesFile);
  ASSERT_TRUE(entries.open(QIODevice::ReadOnly));
  EXPECT_EQ(QFileInfo(archive).size() > 0, GetParam() != Stall::kBeforeArchiveLine);
  EXPECT_EQ(entries.readAll().mid(100 * 8 + 4, 1) == QByteArray(1, '\x04'), GetParam() == Stall::kAfterEntryClaim);
  entries.close();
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
  QThread::msleep(1100);  // past PC 2's cache of sizes
  const QByteArray places = testing::Read(store::SentoryPath(0));
  ASSERT_GE(places.size(), 8);
  EXPECT_EQ(qFromLittleEndian<qint32>(places.constData() + 4), 101);  // still in the collection
  EXPECT_EQ(testing::Read(store::ZentoryPath(0)).mid(100 * 8, 8), entryBefore);
  EXPECT_EQ(testing::Read(store::BsyosiPath(0)), basicBefore);
  EXPECT_TRUE(testing::Read(HaikiHozonPath()).isEmpty());
  EXPECT_TRUE(testing::Read(HaikiKirokuPath()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stalls, DiscardTwoPc,
                         ::testing::Values(Stall::kBeforeArchiveLine, Stall::kAfterArchiveLine, Stall::kAfterEntryClaim),
                         [](const ::testing::TestParamInfo<Stall>& stall) {
                           return stall.param == Stall::kBeforeArchiveLine  ? "BeforeItsFirstWrite"
                                  : stall.param == Stall::kAfterArchiveLine ? "AfterTheArchiveLine"
                                                                            : "AfterTheEntryClaim";
                         });

// PC 1 takes a count back (a discard that did not go through); its share stalls right after it took the
// statistics' lock, for longer than the take-over age, while PC 2 takes the lock over and counts a discard of
// its own. PC 1, going on, writes nothing under the lock it lost: it takes the lock again and takes its count
// back from the record as PC 2 left it, so the statistics count PC 2's discard and nothing else.
TEST(DiscardTwoPcCount, ACountTakenBackAfterItsLockWasLostIsTakenBackUnderTheLockTakenAgain) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  frame::Session s = testing::LockedSession();
  s.lockWait = 30;
  const HaikiCount count{3, 9, 1, 0};
  ASSERT_EQ(CountHaikiToukei(s, 2016, count, 1), 0);  // PC 1's discard, to be taken back
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    frame::test::StandStillAroundFirstWait(s);
    _exit(CountHaikiToukei(s, 2016, count, -1) == 0 ? 0 : 1);
  }
  ASSERT_TRUE(frame::test::StallPc1OnceTaken(share, child, kHaikiToukeiLock));
  share.BecomePc(2);
  frame::Session other = testing::LockedSession();
  other.terminalNumber = 2;
  other.lockWait = 30;
  EXPECT_EQ(CountHaikiToukei(other, 2016, count, 1), 0);  // after the take-over age
  share.Stall(1, false);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0);
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.riyuu[1], 1);
  EXPECT_EQ(t.bunrui[9], 1);
}

// PC 1 appends an archive line and a record-book entry, PC 2 one of each, then PC 1 again at once: each goes at
// the file's real end on the server, not at the end PC 1's share client still holds from its own append a
// moment before, over PC 2's line.
TEST(DiscardTwoPcAppend, LinesAppendedOnTwoPcsInTurnAreAllKept) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  frame::Session s = testing::LockedSession();
  s.lockWait = 30;
  const auto append = [](frame::Session& session, int n) {
    HaikiKirokuRecord k;
    k.materialNumber = n;
    return AppendHaikiHozon(session, QStringLiteral("$n1_旧版,$v%1").arg(n)) == 0 && AppendHaikiKiroku(session, k) == 0;
  };
  ASSERT_TRUE(append(s, 101));
  const QString archive = share.back() + platform::MapPath(HaikiHozonPath()).mid(platform::DataRoot().size());
  const QString book = share.back() + platform::MapPath(HaikiKirokuPath()).mid(platform::DataRoot().size());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    share.BecomePc(2);
    frame::Session other = testing::LockedSession();
    other.terminalNumber = 2;
    other.lockWait = 30;
    platform::TwoPcShare::StandStill();
    _exit(append(other, 202) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  // PC 1's client looks at both files (it keeps what it saw for a second), then PC 2 appends.
  for (const QString& suitePath : {HaikiHozonPath(), HaikiKirokuPath()}) EXPECT_GT(QFileInfo(platform::MapPath(suitePath)).size(), 0);
  kill(child, SIGCONT);
  ASSERT_EQ(platform::TwoPcShare::ExitOf(child), 0);
  ASSERT_TRUE(append(s, 103));
  QList<QString> texts;
  ASSERT_EQ(ReadHaikiHozonFile(texts), 0);
  EXPECT_EQ(texts, QList<QString>({"$n1_旧版,$v101", "$n1_旧版,$v202", "$n1_旧版,$v103"}));
  EXPECT_EQ(QFileInfo(archive).size(), 3 * kHozonRecordSize);
  QFile f(book);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray entries = f.readAll();
  ASSERT_EQ(entries.size(), 3 * kKirokuRecordSize);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DecodeHaikiKiroku(entries.constData() + i * kKirokuRecordSize).materialNumber, QList<int>({101, 202, 103})[i]);
}

// PC 1 takes an archive line back from the middle of the archive (the file rewritten without it); its share
// stalls between its new copy and the rename for longer than the take-over age, while PC 2 takes the
// archive's lock over and appends a line of its own. PC 1, going on, renames nothing over PC 2's line: it
// takes the lock again and takes its line back from the archive as it is then.
TEST(DiscardTwoPcTakeBack, ATakeBackStalledBeforeItsRenameKeepsTheOtherPcsLine) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  frame::Session s = testing::LockedSession();
  s.lockWait = 30;
  Appended mine, next, others;
  ASSERT_EQ(AppendHaikiHozon(s, QStringLiteral("$n1_旧版,$v101"), &mine), 0);
  ASSERT_EQ(AppendHaikiHozon(s, QStringLiteral("$n1_旧版,$v102"), &next), 0);
  const QString archive = share.back() + platform::MapPath(HaikiHozonPath()).mid(platform::DataRoot().size());
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      QFileInfo(archive).path(),
      [&] { return TakeBackAppended(s, HaikiHozonPath(), kHaikiHozonLock, kHozonRecordSize, mine) + 100; },
      [&] {
        frame::Session other = testing::LockedSession();
        other.terminalNumber = 2;
        other.lockWait = 30;
        EXPECT_EQ(AppendHaikiHozon(other, QStringLiteral("$n1_旧版,$v203"), &others), 0);
      });
  EXPECT_EQ(pc1, 100);
  QFile f(archive);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), next.bytes + others.bytes);
}

}  // namespace
}  // namespace lx::zhaiki
