// Writers of the lending files that take their lock themselves, on a PC that stood still past the take-over
// age while another PC took the lock over: the corrections of one item's counters (written in place), the
// lending conditions and the inter-library registers (rewritten whole). None writes under the lost lock;
// each reports the failure.
#include <gtest/gtest.h>

#include <functional>

#include "StatisticsFixture.h"
#include "frame/tests/LockLostOnceTaken.h"
#include "frame/tests/RewriteOnTwoPcs.h"
#include "platform/SettingsText.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/Kasienv.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoKasidasiFile.h"
#include "store/lending/TotalsRetally.h"

namespace lx::store::lending {
namespace {

// ---- written in place: the PC stands still right after it took the lock ----------------------------------

struct InPlace {
  const char* name;
  QString lock;
  QString file;  // suite path
  QByteArray before;
  std::function<int(frame::Session&)> write;
};

QByteArray KasiFile() {
  QByteArray b(1001 * 32, '\0');
  testing::LendingTest::Put16(b, 5 * 32 + 4, 12);  // lent twelve times
  return b;
}

QByteArray TtkFile() {
  QByteArray b(kTtkRecords * kTtkSize, '\0');
  b[5 * kTtkSize + 2] = 4;  // four loans in June
  return b;
}

const QList<InPlace>& InPlaceWrites() {
  static const QList<InPlace> list{
      {"ItemCounters", QStringLiteral("counter2"), KasiFilePath(false, 2), KasiFile(),
       [](frame::Session& s) { return CorrectKasiRecord(s, false, 2, 5, {12, 0, 0}, {20, 0, 0}); }},
      {"ItemMonthCounters", QStringLiteral("kasitoukei2016"), TtkPath(2016, 2), TtkFile(),
       [](frame::Session& s) {
         TtkCounts shown{}, typed{};
         shown[2] = 4;
         typed[2] = 6;
         return CorrectTtkRecord(s, 2016, 2, 5, shown, typed);
       }},
  };
  return list;
}

class InPlaceLockLost : public testing::LendingTest, public ::testing::WithParamInterface<int> {};

TEST_P(InPlaceLockLost, ACorrectionThatStoodStillPastTheTakeOverAgeWritesNothing) {
  const InPlace& w = InPlaceWrites()[GetParam()];
  session.lockMode = 3;
  const QString native = platform::MapPath(w.file);
  frame::test::WriteRaw(native, w.before);
  const frame::test::LockLostOnceTaken lost(session, w.lock);
  EXPECT_LT(w.write(session), 0) << "the failed write is reported";
  ASSERT_TRUE(lost.happened());
  EXPECT_EQ(frame::test::ReadRaw(native), w.before) << "nothing written";
  EXPECT_EQ(lost.lockFile(), lost.otherLines()) << "the other PC's lock kept";
}

INSTANTIATE_TEST_SUITE_P(Writers, InPlaceLockLost, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return InPlaceWrites()[p.param].name; });

// ---- rewritten whole: the PC stalls between its new copy and the rename ----------------------------------

struct Rewrite {
  const char* name;
  QString suitePath;
  QByteArray initial;
  std::function<int(frame::Session&, int pc)> write;
};

const QList<Rewrite>& Rewrites() {
  static const QList<Rewrite> list{
      // The lending-conditions dialogs of two counters save different loan limits for pupils.
      {"LendingConditions", KasienvPath(), {},
       [](frame::Session& s, int pc) {
         KasienvSettings settings;
         KasienvChoices choices;
         DefaultKasienv(settings, choices);
         choices.text[1] = pc == 1 ? QStringLiteral("3 冊") : QStringLiteral("7 冊");
         return SaveKasienvSettings(s, choices);
       }},
      // Both PCs record a loan to another school: each takes the next record and loan number.
      {"LoansToOtherSchools", SougoKasidasiPath(false), {},
       [](frame::Session& s, int pc) {
         SougoKasidasiEntry e;
         e.barcode = pc == 1 ? QStringLiteral("1000101") : QStringLiteral("1000202");
         e.title = pc == 1 ? QStringLiteral("はらぺこあおむし") : QStringLiteral("ぐりとぐら");
         e.school = QStringLiteral("2:北小学校");
         e.lendDate = QStringLiteral("2017/03/05");
         e.status = QStringLiteral("貸出中");
         return AddSougoKasidasi(s, false, e) > 0 ? 0 : -1;
       }},
      // Both PCs receive an item borrowed from another school.
      {"ItemsBorrowed", KariukePath(false), {},
       [](frame::Session& s, int pc) {
         KariukeRequest r;
         r.date = QStringLiteral("20170305");
         r.title = pc == 1 ? QStringLiteral("ないたあかおに") : QStringLiteral("スイミー");
         r.schoolNumber = QStringLiteral("2");
         r.schoolName = QStringLiteral("北小学校");
         return AddKariukeEntry(s, false, r) > 0 ? 0 : -1;
       }},
  };
  return list;
}

class RewriteLockLost : public ::testing::TestWithParam<int> {};

TEST_P(RewriteLockLost, AWriterStalledPastTheTakeOverAgeKeepsTheOtherPcsChange) {
  const Rewrite& w = Rewrites()[GetParam()];
  frame::test::ExpectStalledRewriteKeepsTheOtherPcsChange(w.suitePath, w.initial, w.write);
}

INSTANTIATE_TEST_SUITE_P(Writers, RewriteLockLost, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return Rewrites()[p.param].name; });

}  // namespace
}  // namespace lx::store::lending
