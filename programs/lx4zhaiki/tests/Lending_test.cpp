// A counter and the discarding program on one data folder (this process the counter, the discard helper the
// other terminal, lock mode 3): an item leaves the collection only while it is neither lent nor reserved,
// and a loan is written only for an item still in the collection.
#include <gtest/gtest.h>

#include <QProcess>

#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/tests/DeskFixture.h"
#include "kiosk/KioskLoan.h"
#include "store/lending/KasiRecordFormat.h"

namespace lx::zhaiki {
namespace {

const QString kPupil = QStringLiteral("1012240005");

class CounterBesideDiscards : public circulation::testing::DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    PutKasiinfo(2024, 0, 0, 0, 0);
    PutPupil(kPupil, "1", "1", "5", "児童");
    ShowUser(kPupil);
  }
  // The item the counter scans: registered at place (0, n) with its records and place slot.
  void Item(int n) {
    Scan(n, 0, n, QStringLiteral("本%1").arg(n), "913");
    PutSentory(0, n, n);
  }
  // The discarding program on terminal 2 discards material n: its exit code (0 discarded).
  static int DiscardElsewhere(int n) {
    QProcess p;
    p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/zhaiki_discard_helper"),
            {QString::number(n), QString::number(n), QStringLiteral("2")});
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
  }
  bool Lent(int n) const {
    return Exists("LXBASEDAT/KASIDASI/KASI_0") && store::lending::DecodeKasiRecord(KasiAt(0, n)).lent == 1;
  }
};

// Scanned at the counter, then discarded on another terminal before the commit: no loan is written, and
// neither the pupil's items out nor the school's count a loan nobody can return.
TEST_F(CounterBesideDiscards, AnItemDiscardedBetweenScanAndCommitIsNotLent) {
  Item(791);
  ASSERT_TRUE(circulation::SetLendItem(desk, 791).added);
  ASSERT_EQ(DiscardElsewhere(791), 0);
  const circulation::LendCommitResult r = circulation::CommitLendBatch(desk);
  EXPECT_EQ(r.written, 0);
  EXPECT_EQ(r.refused, 1);
  ASSERT_EQ(r.refusals.size(), 1);
  EXPECT_EQ(r.refusals[0], circulation::kLendDiscardedElsewhereText + QStringLiteral("\n資料番号：000791"));
  EXPECT_TRUE(desk.CLBkasisiryou.isEmpty());
  EXPECT_FALSE(Lent(791));
  EXPECT_EQ(UserkasiWord(kPupil, 1), 0);
  EXPECT_EQ(KasiinfoI16(2024, 4), 0);
}

// The kiosk's loan is checked again the same way: a book looked up at the kiosk and discarded meanwhile is
// not lent.
TEST_F(CounterBesideDiscards, TheKioskLendsNoItemDiscardedSinceItsLookUp) {
  Item(793);
  kiosk::KioskLending k(session);
  k.lending.log = lending.log;
  k.lending.conditions = lending.conditions;
  kiosk::KioskUser user;
  ASSERT_GE(kiosk::CheckStudentId(kPupil, 12, user), 0);
  ASSERT_GE(kiosk::ReadKioskUserFile(1, kPupil, k.classes, user), 0);
  kiosk::KioskItem item;
  ASSERT_EQ(kiosk::LookUpKioskItem(793, QStringLiteral("000793"), item), 1);
  ASSERT_EQ(DiscardElsewhere(793), 0);
  EXPECT_EQ(kiosk::CommitKioskLoan(k, user, &item), kiosk::kKioskItemGone);
  EXPECT_FALSE(Lent(793));
  EXPECT_EQ(UserkasiWord(kPupil, 1), 0);
}

// Lent at the counter: the discard on another terminal leaves it in the collection, so it can come back.
TEST_F(CounterBesideDiscards, AnItemOnLoanIsNotDiscardedElsewhere) {
  Item(792);
  ASSERT_TRUE(circulation::SetLendItem(desk, 792).added);
  ASSERT_EQ(circulation::CommitLendBatch(desk).written, 1);
  EXPECT_EQ(DiscardElsewhere(792), 1);
  EXPECT_EQ(Bytes("LXBASEDAT/ZENTORY/Zentory0").mid(791 * 8, 8), QByteArray::fromHex("00001803") + QByteArray("\x01\0\0\0", 4));
  EXPECT_FALSE(Exists("LXBASEDAT/廃棄/廃棄保存"));
  EXPECT_TRUE(Lent(792));
}

}  // namespace
}  // namespace lx::zhaiki
