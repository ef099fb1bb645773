// The corrections of the lending statistics and the users' summaries (the maintenance and the lending
// statistics programs) on one PC of two on a share: a correction stalled between its new copy and the rename,
// past the take-over age, while a counter on the other PC writes into the same file under the lock it took
// over. The correction renames nothing over the counter's write: it takes the lock again and makes its
// correction in the file as the counter left it, or refuses it when a value it corrects changed meanwhile.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Paths.h"
#include "platform/TwoPcShare.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/StatisticsCorrection.h"
#include "store/lending/TotalsRetally.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {
namespace {

struct Correction {
  const char* name;
  QString suitePath;  // the file corrected
  QString lock;
  QByteArray initial;
  std::function<int(frame::Session&)> run;
  std::function<void(QByteArray&)> counter;  // what the counter on PC 2 writes meanwhile
  int rc;                                    // the correction's answer
  QByteArray expected;                       // the file afterwards
};

QByteArray WithByte(qsizetype size, qsizetype at, char value) {
  QByteArray b(size, '\0');
  b[at] = value;
  return b;
}

QByteArray Kasiinfo(int kasirui, int nkasi) {
  KasiinfoRecord r;
  r.kasirui = kasirui;
  r.nkasi = nkasi;
  return EncodeKasiinfo(r);
}

const QList<Correction>& Corrections() {
  static const QList<Correction> list = [] {
    const qsizetype ktk = qsizetype(kKtkSize) * 372, ttk = qsizetype(kTtkSize) * kTtkRecords;
    const qsizetype user = 5 * 512 + 2 * userkasi::kLoans, otherUser = 6 * 512;
    const auto seven = [](qsizetype at) { return [at](QByteArray& b) { b[at] = 7; }; };
    const auto withSeven = [](QByteArray b, qsizetype at) {
      b[at] = 7;
      return b;
    };
    // A loan counted into the summary: one more loan in the school year.
    const auto loanCounted = [](QByteArray& b) {
      KasiinfoRecord r = DecodeKasiinfo(b);
      ++r.nkasi;
      b = EncodeKasiinfo(r);
    };
    RetallyResult retally;
    retally.storedExisted = true;
    retally.storedBefore = Kasiinfo(0, 0);
    retally.image.kasirui = 9;
    return QList<Correction>{
        {"DayStatistics", KtoukeiPath(2024), StatisticsLockName(2024), QByteArray(ktk, '\0'),
         [ktk](frame::Session& s) { return CommitKtoukeiChanges(s, 2024, QByteArray(ktk, '\0'), WithByte(ktk, 0, 1)); },
         seven(10 * kKtkSize), 0, withSeven(WithByte(ktk, 0, 1), 10 * kKtkSize)},
        {"TitleCounters", TtkPath(2024, 0), StatisticsLockName(2024), WithByte(ttk, 0, char(200)),
         [](frame::Session& s) { return ClipTtkFile(s, 2024, 0, 100); }, seven(12), 0,
         withSeven(QByteArray(ttk, '\0'), 12)},
        {"UsersSummary", QStringLiteral("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi"), QStringLiteral("userkasiS24"),
         QByteArray(2000 * 512, '\0'),
         [](frame::Session& s) {
           UserkasiRecord edited;
           edited.words[userkasi::kLoans] = 1;
           return CommitUserkasiChanges(s, QStringLiteral("S24"), 5, UserkasiRecord{}, edited);
         },
         seven(otherUser), 0, withSeven(WithByte(2000 * 512, user, 1), otherUser)},
        {"TypedTotals", KasiinfoPath(2024), KasiinfoLockName(2024), Kasiinfo(0, 0),
         [](frame::Session& s) {
           KasiinfoTotals typed;
           typed.kasirui = 5;
           return CorrectKasiinfoTotals(s, 2024, KasiinfoTotals{}, typed);
         },
         loanCounted, 0, Kasiinfo(5, 1)},
        {"Recount", KasiinfoPath(2024), KasiinfoLockName(2024), Kasiinfo(0, 0),
         [retally](frame::Session& s) { return CommitRetally(s, 2024, retally); }, loanCounted, kCorrectionChanged,
         Kasiinfo(0, 1)},
    };
  }();
  return list;
}

class CorrectionOnTwoPcs : public ::testing::TestWithParam<int> {};

TEST_P(CorrectionOnTwoPcs, ACorrectionStalledPastTheTakeOverAgeKeepsTheCountersWrite) {
  const Correction& c = Corrections()[GetParam()];
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString file = share.back() + platform::MapPath(c.suitePath).mid(platform::DataRoot().size());
  QDir().mkpath(QFileInfo(file).path());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.initial);
  }
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 1;
  // The counter on PC 2 writes under the lock.
  const auto counter = [&] {
    s.terminalNumber = 2;
    const frame::ScopedHaitaLock lock(s, c.lock, frame::kLockFull);
    ASSERT_TRUE(lock.held());
    QFile f(platform::MapPath(c.suitePath));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    c.counter(bytes);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
  };
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      QFileInfo(file).path(), [&] { return c.run(s) == c.rc ? 0 : 1; }, counter);
  EXPECT_EQ(pc1, 0) << "the correction's answer";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray after = f.readAll();
  EXPECT_EQ(after.size(), c.expected.size());
  EXPECT_TRUE(after == c.expected) << "the counter's write kept, the correction made as it should be";
}

INSTANTIATE_TEST_SUITE_P(Corrections, CorrectionOnTwoPcs, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& p) { return Corrections()[p.param].name; });

}  // namespace
}  // namespace lx::store::lending
