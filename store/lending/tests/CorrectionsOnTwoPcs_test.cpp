// The maintenance program's corrections of the lending statistics and the users' summaries on one PC of two
// on a share: a correction stalled between its new copy and the rename, past the take-over age, while a
// counter on the other PC writes into the same file under the lock it took over.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <unistd.h>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Paths.h"
#include "platform/TwoPcShare.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/StatisticsCorrection.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {
namespace {

struct Correction {
  const char* name;
  QString suitePath;  // the file corrected
  QString lock;
  qsizetype size;            // the file's size
  qsizetype corrected;       // the byte the correction sets (from 0 to 1, or 200 clipped to 0)
  char correctedTo;
  qsizetype othersByte;      // the byte the counter on PC 2 sets to 7 meanwhile
  std::function<int(frame::Session&)> run;
};

QByteArray WithByte(qsizetype size, qsizetype at, char value) {
  QByteArray b(size, '\0');
  b[at] = value;
  return b;
}

const QList<Correction>& Corrections() {
  static const QList<Correction> list = [] {
    const qsizetype ktk = qsizetype(kKtkSize) * 372, ttk = qsizetype(kTtkSize) * kTtkRecords;
    const qsizetype user = 5 * 512 + 2 * userkasi::kLoans;
    return QList<Correction>{
        {"DayStatistics", KtoukeiPath(2024), StatisticsLockName(2024), ktk, 0, 1, 10 * kKtkSize,
         [ktk](frame::Session& s) { return CommitKtoukeiChanges(s, 2024, QByteArray(ktk, '\0'), WithByte(ktk, 0, 1)); }},
        {"TitleCounters", TtkPath(2024, 0), StatisticsLockName(2024), ttk, 0, 0, 12,
         [](frame::Session& s) { return ClipTtkFile(s, 2024, 0, 100); }},
        {"UsersSummary", QStringLiteral("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi"), QStringLiteral("userkasiS24"),
         2000 * 512, user, 1, 6 * 512,
         [](frame::Session& s) {
           UserkasiRecord edited;
           edited.words[userkasi::kLoans] = 1;
           return CommitUserkasiChanges(s, QStringLiteral("S24"), 5, UserkasiRecord{}, edited);
         }},
    };
  }();
  return list;
}

class CorrectionOnTwoPcs : public ::testing::TestWithParam<int> {};

// PC 1's correction finds the lock lost before its rename: it writes nothing over PC 2's byte, takes the
// lock again and makes its correction in the file as PC 2 left it.
TEST_P(CorrectionOnTwoPcs, ACorrectionStalledPastTheTakeOverAgeKeepsTheCountersWrite) {
  const Correction& c = Corrections()[GetParam()];
  platform::TwoPcShare share(1000);
  if (!share.ready()) GTEST_SKIP() << qPrintable(share.why());
  const auto backing = [&](const QString& suitePath) {
    return share.back() + platform::MapPath(suitePath).mid(platform::DataRoot().size());
  };
  const QString file = backing(c.suitePath);
  QDir().mkpath(QFileInfo(file).path());
  QDir().mkpath(backing(QStringLiteral("\\LXBASEGYO\\HAITA")));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WithByte(c.size, c.corrected, c.correctedTo == 0 ? char(200) : 0));
  }
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    s.terminalNumber = 1;
    _exit(c.run(s) == 0 ? 0 : 1);
  }
  ASSERT_TRUE(share.StallAtNewCopy(1, QFileInfo(file).path()));
  // The counter on PC 2 writes its byte under the lock, taken over after the take-over age.
  share.BecomePc(2);
  s.terminalNumber = 2;
  {
    const frame::ScopedHaitaLock lock(s, c.lock, frame::kLockFull);
    ASSERT_TRUE(lock.held());
    QFile f(platform::MapPath(c.suitePath));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(c.othersByte));
    ASSERT_EQ(f.write("\7", 1), 1);
  }
  share.Stall(1, false);
  EXPECT_EQ(platform::TwoPcShare::ExitOf(child), 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray expected = WithByte(c.size, c.corrected, c.correctedTo);
  expected[c.othersByte] = 7;
  const QByteArray after = f.readAll();
  ASSERT_EQ(after.size(), expected.size());
  EXPECT_EQ(after.at(c.othersByte), 7) << "the counter's write kept";
  EXPECT_EQ(after.at(c.corrected), c.correctedTo) << "the correction made";
  EXPECT_TRUE(after == expected);
}

INSTANTIATE_TEST_SUITE_P(Corrections, CorrectionOnTwoPcs, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return Corrections()[p.param].name; });

}  // namespace
}  // namespace lx::store::lending
