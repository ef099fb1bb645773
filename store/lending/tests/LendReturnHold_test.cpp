// A lend, a return and a hold written through the lending-record routines, with the lending records and the
// history files they touch checked against records built by hand.
#include "platform/CodePage.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/tests/LendingFixture.h"

namespace lx::store::lending {
namespace {

struct Rec {
  int lent = 0, mark = 0, reservedByte = 0, kind = 0, timesLent = 0, timesReserved = 0;
  qint64 userId = 0;
  int lendDate = 0, dueDate = 0, lastLendDate = 0, copyGroup = 0, copyNumber = 0;
};

class LendReturnHoldTest : public testing::LendingTest {
 protected:
  void SetUp() override {
    LendingTest::SetUp();
    PrepareDueDates(ctx);  // pupils 14 days, holds 4 days
    ctx.registrationNumber = "123456";
    ctx.userId = "1001160025";
  }
  static QByteArray Build(const Rec& r) {
    QByteArray b(32, '\0');
    b[0] = static_cast<char>(r.lent);
    b[1] = static_cast<char>(r.mark);
    b[2] = static_cast<char>(r.reservedByte);
    b[3] = static_cast<char>(r.kind);
    Put16(b, 4, r.timesLent);
    Put16(b, 6, r.timesReserved);
    Put64(b, 8, r.userId);
    Put32(b, 16, r.lendDate);
    Put32(b, 20, r.dueDate);
    Put32(b, 24, r.lastLendDate);
    Put16(b, 28, r.copyGroup);
    b[30] = static_cast<char>(r.copyNumber);
    return b;
  }
  QByteArray RecordAt(const QString& file, int index) const { return Bytes(file).mid(index * 32, 32); }
  void PutRecord(const QString& file, int index, const Rec& r, int records = 1001) {
    QByteArray all = Exists(file) ? Bytes(file) : QByteArray(records * 32, '\0');
    all.replace(index * 32, 32, Build(r));
    Write(file, all);
  }
  static QByteArray History(const QStringList& lines) {
    QString text;
    for (const QString& l : lines) text += l + "\r\n";
    return platform::ToUtf16Le(text);
  }
};

const QString kKasi123 = "LXBASEDAT/KASIDASI/KASI_123";
const QString kHistA = "LXBASEGYO/KASIDASI/KIROKU-A/2016/3.txt";
const QString kHistB = "LXBASEGYO/KASIDASI/KIROKU-B/2016/3.txt";

TEST_F(LendReturnHoldTest, LendThenReturnWritesTheRecordAndBothHistoryTrees) {
  // Sunday 5 March 2017: the due date 19 March is a Sunday, so the loan runs to Monday 20 March.
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160025, 123, 456, kKasiLendOrReturn, 0, 0), 0);
  const QByteArray file = Bytes(kKasi123);
  ASSERT_EQ(file.size(), 32032);
  Rec lent{.lent = 1, .kind = 1, .timesLent = 1, .userId = 1001160025, .lendDate = 20170305,
           .dueDate = 20170320, .lastLendDate = 20170305};
  EXPECT_EQ(file.mid(14592, 32), Build(lent));
  EXPECT_EQ(file.left(14592), QByteArray(14592, '\0'));
  EXPECT_EQ(file.mid(14624), QByteArray(32032 - 14624, '\0'));
  const QByteArray line = History({"1,123456,20170305,1001160025"});
  EXPECT_EQ(line.size(), 60);
  EXPECT_EQ(Bytes(kHistA), line);
  EXPECT_EQ(Bytes(kHistB), line);

  EXPECT_EQ(ReadKasiRecord(ctx, 123, 456), 1);
  EXPECT_EQ(ctx.currentUserId, 1001160025);
  EXPECT_EQ(ctx.currentUserKind, 1);

  // The return: the counter shows no user, the borrower's ID comes from the memo.
  ctx.userId.clear();
  ctx.userIdMemo = "1001160025";
  EXPECT_EQ(WriteKasiRecord(ctx, 0, 0, 123, 456, kKasiLendOrReturn, 0, 0), 0);
  Rec returned{.timesLent = 1, .lastLendDate = 20170305};
  EXPECT_EQ(RecordAt(kKasi123, 456), Build(returned));
  const QByteArray both = History({"1,123456,20170305,1001160025", "0,123456,20170305,1001160025"});
  EXPECT_EQ(Bytes(kHistA), both);
  EXPECT_EQ(Bytes(kHistB), both);
}

TEST_F(LendReturnHoldTest, ReturnsOfItemsNotLentOrReserved) {
  // Not lent: the record is written cleared all the same, its return line appended, -9.
  PutRecord(kKasi123, 10, Rec{.reservedByte = 4, .kind = 2, .timesLent = 3, .userId = 99, .lendDate = 1});
  ctx.userId = "2001000003";
  EXPECT_EQ(WriteKasiRecord(ctx, 0, 0, 123, 10, kKasiLendOrReturn, 0, 0), -9);
  EXPECT_EQ(RecordAt(kKasi123, 10), Build(Rec{.timesLent = 3}));
  EXPECT_EQ(Bytes(kHistA), History({"0,123456,20170305,2001000003"}));

  // Reserved: 8 and the mark stays; a second write of type 2 clears it without a history line. The copy group
  // of the loan is handed back to the counter.
  PutRecord(kKasi123, 11, Rec{.lent = 1, .mark = 1, .kind = 1, .timesLent = 5, .timesReserved = 2, .userId = 7,
                              .lendDate = 20170301, .dueDate = 20170315, .lastLendDate = 20170301,
                              .copyGroup = 12, .copyNumber = 3});
  EXPECT_EQ(WriteKasiRecord(ctx, 0, 0, 123, 11, kKasiLendOrReturn, 0, 0), 8);
  EXPECT_EQ(ctx.currentCopyGroup, 12);
  EXPECT_EQ(ctx.currentCopyNumber, 3);
  const Rec kept{.mark = 1, .timesLent = 5, .timesReserved = 2, .lastLendDate = 20170301, .copyGroup = 12,
                 .copyNumber = 3};
  EXPECT_EQ(RecordAt(kKasi123, 11), Build(kept));
  EXPECT_EQ(WriteKasiRecord(ctx, 0, 0, 123, 11, kKasiReturnClear, 0, 0), 0);
  Rec cleared = kept;
  cleared.mark = 0;
  EXPECT_EQ(RecordAt(kKasi123, 11), Build(cleared));
  EXPECT_EQ(Bytes(kHistA), History({"0,123456,20170305,2001000003", "0,123456,20170305,2001000003"}));
  EXPECT_EQ(WriteKasiRecord(ctx, 0, 0, -1, 11, 0, 0, 0), -1);
}

TEST_F(LendReturnHoldTest, AHoldKeepsTheLoanCountsAndEndsAtTheHoldDeadline) {
  PutRecord(kKasi123, 20, Rec{.mark = 1, .timesLent = 9, .timesReserved = 1, .lastLendDate = 20170101,
                              .copyGroup = 4, .copyNumber = 1});
  ctx.userId = "1001160030";
  // 5 March plus 4 days: Thursday 9 March.
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160030, 123, 20, kKasiHold, 0, 0), 8);
  EXPECT_EQ(RecordAt(kKasi123, 20),
            Build(Rec{.mark = 2, .kind = 1, .timesLent = 9, .timesReserved = 1, .userId = 1001160030,
                      .lendDate = 20170305, .dueDate = 20170309, .lastLendDate = 20170101, .copyGroup = 4,
                      .copyNumber = 1}));
  // A hold is no loan: no history line (the statistics count kind-1 lines as loans).
  EXPECT_FALSE(Exists(kHistA));
  EXPECT_FALSE(Exists(kHistB));

  // The holder borrows it: lent, the mark stays for the reservation routines, the copy fields are the loan's;
  // the loan's line is the item's only one.
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160030, 123, 20, kKasiLendOrReturn, 4, 0), 8);
  EXPECT_EQ(RecordAt(kKasi123, 20),
            Build(Rec{.lent = 1, .mark = 2, .kind = 1, .timesLent = 10, .timesReserved = 1, .userId = 1001160030,
                      .lendDate = 20170305, .dueDate = 20170320, .lastLendDate = 20170305}));
  EXPECT_EQ(Bytes(kHistB), History({"1,123456,20170305,1001160030"}));
}

TEST_F(LendReturnHoldTest, SanityLimitsAndOldFilesOfAThousandRecords) {
  PutRecord(kKasi123, 0, Rec{.timesLent = 3001, .timesReserved = 1001});
  EXPECT_EQ(ReadKasiRecord(ctx, 123, 0), 0);
  EXPECT_EQ(ctx.current.timesLent, 0);
  EXPECT_EQ(ctx.current.timesReserved, 0);
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160025, 123, 0, kKasiLendOrReturn, 0, 0), 0);
  EXPECT_EQ(Get16(RecordAt(kKasi123, 0), 4), 1);
  EXPECT_EQ(Get16(RecordAt(kKasi123, 0), 6), 0);

  PutRecord("LXBASEDAT/KASIDASI/KASI_9", 999,
            Rec{.lent = 1, .kind = 3, .userId = 3001000001, .copyGroup = 2, .copyNumber = 5}, 1000);
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_9").size(), 32000);
  EXPECT_EQ(ReadKasiRecord(ctx, 9, 999), 1);
  EXPECT_EQ(ctx.currentUserKind, 3);
  EXPECT_EQ(ctx.currentCopyGroup, 2);
  EXPECT_EQ(ctx.currentCopyNumber, 5);
  EXPECT_EQ(ReadKasiRecord(ctx, 9, 1000), -3);
  EXPECT_EQ(ReadKasiRecord(ctx, 8, 0), -1);
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_8"));
}

TEST_F(LendReturnHoldTest, TheMovedLendingRootKeepsEverythingUnderLxbasegyo) {
  EXPECT_EQ(CheckKasiDirIdou(), 0);
  Write("LXBASEGYO/kasi_dir_idou.txt", "");
  ASSERT_EQ(CheckKasiDirIdou(), 1);
  ctx.rootMoved = true;
  const KirokuFileNames names = ResolveLendingFolders(true, QDate(2017, 3, 5));
  EXPECT_EQ(names.treeA, "\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2016\\3.txt");
  EXPECT_EQ(names.treeB, "\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2016\\3.txt");
  for (const char* folder : {"KASIDASI", "YOYAKU", "KASITOUKEI", "KASIDASI/KIROKU-A/2016", "KASIDASI/KIROKU-B/2016"})
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("LXBASEGYO/") + folder)).isDir()) << folder;
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160025, 1, 5, kKasiLendOrReturn, 0, 0), 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/KASI_1").size(), 32032);
  EXPECT_EQ(ReadKasiRecord(ctx, 1, 5), 1);
  EXPECT_FALSE(Exists("LXBASEDAT"));
}

TEST_F(LendReturnHoldTest, LendsAfterMidnightTakeTheNewDayMonthAndSchoolYear) {
  SetDay(2017, 3, 31);
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160025, 123, 1, kKasiLendOrReturn, 0, 0), 0);
  SetDay(2017, 4, 1);  // the counter was left running
  EXPECT_EQ(WriteKasiRecord(ctx, 1, 1001160025, 123, 2, kKasiLendOrReturn, 0, 0), 0);
  // 31 March + 14: Friday 14 April. 1 April + 14: Saturday 15 April, closed, so Monday 17 April.
  EXPECT_EQ(Get32(RecordAt(kKasi123, 1), 20), 20170414);
  EXPECT_EQ(Get32(RecordAt(kKasi123, 2), 16), 20170401);
  EXPECT_EQ(Get32(RecordAt(kKasi123, 2), 20), 20170417);
  EXPECT_EQ(Bytes(kHistA), History({"1,123456,20170331,1001160025"}));
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/KIROKU-A/2017/4.txt"), History({"1,123456,20170401,1001160025"}));
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/KIROKU-B/2017/4.txt"), History({"1,123456,20170401,1001160025"}));
}

TEST_F(LendReturnHoldTest, HistoryWithoutARegistrationNumberOrWithARefusedLock) {
  ctx.registrationNumber.clear();
  logged.clear();
  EXPECT_EQ(AppendKirokuLine(ctx, 1), -1);
  EXPECT_FALSE(Exists(kHistA));
  EXPECT_FALSE(Exists(kHistB));
  ASSERT_EQ(logged.size(), 1);
  EXPECT_EQ(logged[0], "9|201125|貸出記録保存：開始|1");

  // Locks on: tree A's lock is held elsewhere, so only tree B gets the line.
  ctx.registrationNumber = "000777";
  session.lockMode = 3;
  Write("LXBASEGYO/HAITA/kasikirokuA_H.txt", "7\r\n");
  int written = 0;
  EXPECT_EQ(AppendKirokuLine(ctx, 2, &written), 0);
  EXPECT_EQ(written, 1);
  EXPECT_FALSE(Exists(kHistA));
  EXPECT_EQ(Bytes(kHistB), History({"2,000777,20170305,1001160025"}));
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/kasikirokuB_H.txt"));  // released after the write
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/kasikirokuA_H.txt"), "7\r\n");

  // Lock mode 2 takes no history lock, and leaves another terminal's lock file alone.
  session.lockMode = 2;
  EXPECT_EQ(AppendKirokuLine(ctx, 0, &written), 0);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/kasikirokuA_H.txt"), "7\r\n");
}

TEST_F(LendReturnHoldTest, ReservationMarksAndForcedFields) {
  EXPECT_EQ(MarkKasiReservation(ctx, 123, 5, 1), -1);
  EXPECT_FALSE(Exists(kKasi123));

  PutRecord(kKasi123, 5, Rec{.kind = 1, .timesReserved = 1000, .userId = 55, .lendDate = 3, .dueDate = 4});
  PutRecord(kKasi123, 6, Rec{.mark = 2, .kind = 1, .userId = 66, .lendDate = 3, .dueDate = 4});
  PutRecord(kKasi123, 7, Rec{.lent = 1, .kind = 1, .userId = 77, .lendDate = 3, .dueDate = 4});
  EXPECT_EQ(MarkKasiReservation(ctx, 123, 5, 1), 0);
  EXPECT_EQ(RecordAt(kKasi123, 5), Build(Rec{.mark = 1, .kind = 1, .timesReserved = 1001}));
  EXPECT_EQ(MarkKasiReservation(ctx, 123, 6, 1), 0);  // a hold stays a hold
  EXPECT_EQ(RecordAt(kKasi123, 6), Build(Rec{.mark = 2, .kind = 1, .timesReserved = 1, .userId = 66,
                                             .lendDate = 3, .dueDate = 4}));
  EXPECT_EQ(MarkKasiReservation(ctx, 123, 7, 0), 0);  // a group's reservation: the mark is not touched
  EXPECT_EQ(RecordAt(kKasi123, 7), Build(Rec{.lent = 1, .kind = 1, .timesReserved = 1, .userId = 77,
                                             .lendDate = 3, .dueDate = 4}));
  EXPECT_EQ(Bytes(kHistA), History({"2,123456,20170305,1001160025", "2,123456,20170305,1001160025",
                                    "2,123456,20170305,1001160025"}));

  // Forced: 255 leaves the lent flag, the mark is cleared, the borrower and dates are zeroed.
  EXPECT_EQ(ForceKasiRecord(ctx, 255, 0, 1, 123, 7), 0);
  EXPECT_EQ(RecordAt(kKasi123, 7), Build(Rec{.lent = 1, .kind = 1, .timesReserved = 1}));
  EXPECT_EQ(ForceKasiRecord(ctx, 0, 255, 0, 124, 3), 0);  // a missing file is created
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_124"), QByteArray(32032, '\0'));
  EXPECT_EQ(Bytes(kHistA).size(), 3 * 60);  // no history for forced fields
}

TEST(IsNotAllDigitsTest, OnlyAsciiDigitsPass) {
  EXPECT_EQ(IsNotAllDigits("0123456789"), 0);
  EXPECT_EQ(IsNotAllDigits(""), 0);
  EXPECT_EQ(IsNotAllDigits("12345a7890"), 255);
  EXPECT_EQ(IsNotAllDigits("１２３"), 255);
  EXPECT_EQ(IsNotAllDigits("12 3"), 255);
}

}  // namespace
}  // namespace lx::store::lending
