// The simple counter's desk (the circulation core's simple edition): reserved items and copies are lent and
// returned like any other, the lending record keeps its mark and its copy fields, and no reservation or
// copy-group file is read or written.
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/tests/DeskFixture.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterUserFile.h"

namespace lx::circulation {
namespace {

namespace lending = store::lending;
using testing::DeskTest;
using testing::Kasi;

const QString kUser = QStringLiteral("1012240005");
const QString kOther = QStringLiteral("1012240009");

class SimpleEditionTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    desk.simpleEdition = true;
    PutKasiinfo(2024, 100, 10, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    ShowUser(kUser);
  }
  lending::KasiRecord Record(int file, int index) const { return lending::DecodeKasiRecord(KasiAt(file, index)); }
};

TEST_F(SimpleEditionTest, ReservedItemAndCopyAreLentAndReturnedKeepingTheirRecordFields) {
  // A reserved item (its mark 1, no list read) and a copy of group 7 whose holding record names group 9.
  PutKasi(0, 5, Kasi{0, 1, 0, 2, 1, 0, 0, 0, 20240501, 0, 0});
  PutKasi(1, 2, Kasi{0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 2});
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  EXPECT_TRUE(SetLendItem(desk, 123).added);
  Scan(300, 1, 2, "ぐりとぐら", "E", 9, 1);
  EXPECT_TRUE(SetLendItem(desk, 300).added);
  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.written, 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_TRUE(r.refusals.isEmpty());
  const lending::KasiRecord a = Record(0, 5);
  EXPECT_EQ(a.lent, 1);
  EXPECT_EQ(a.mark, 1);  // the mark stays for the full counter
  EXPECT_EQ(a.userId, kUser.toLongLong());
  EXPECT_EQ(a.timesLent, 3);
  EXPECT_EQ(a.dueDate, 20240624);
  const lending::KasiRecord b = Record(1, 2);
  EXPECT_EQ(b.copyGroup, 7);  // the record's copy fields, not the holding record's
  EXPECT_EQ(b.copyNumber, 2);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU"));
  EXPECT_FALSE(Exists("LXBASEDAT/hukuhon"));
  EXPECT_EQ(History('A', 2024, 6), "1,000300,20240610," + kUser + "\r\n1,000123,20240610," + kUser + "\r\n");
  EXPECT_EQ(History('B', 2024, 6), History('A', 2024, 6));
  EXPECT_EQ(KasiinfoI32(2024, 0), 102);
  EXPECT_EQ(KasiinfoI16(2024, 4), 12);
  EXPECT_EQ(UserkasiWord(kUser, 0), 2);
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  EXPECT_EQ(UserkasiWord(kUser, 2 + 9), 1);  // class group 9 (913)
  EXPECT_EQ(UserkasiWord(kUser, 2 + 0), 1);  // E counts in group 0
  EXPECT_EQ(UserkasiWord(kUser, 2 * 12 + 6), 2);  // grade 2, June
  const QByteArray ttk0 = Bytes("LXBASEGYO/KASITOUKEI/2024/ttk0");
  ASSERT_EQ(ttk0.size(), 12000);
  EXPECT_EQ(ttk0.at(5 * 12 + 5), 1);
  EXPECT_EQ(Logged("201030").size(), 2);
  EXPECT_EQ(Logged("602033"), QStringList({"8|602033|Kasiinfo記録結果|0"}));
  EXPECT_EQ(Logged("602034"), QStringList({"8|602034|userkasi記録結果|0"}));

  // Both come back in one batch: the reserved line is returned like the other, no hold is offered.
  for (const auto& [m, f, i] : {std::tuple{123, 0, 5}, std::tuple{300, 1, 2}}) {
    desk.placeFile = f;
    desk.placeRecord = i;
    counter.scannedNumber = QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0'));
    counter.materialNumber = m;
    const ReturnSetResult s = SetReturnItem(desk, m);
    EXPECT_TRUE(s.added);
    EXPECT_FALSE(s.askHold);
  }
  EXPECT_TRUE(desk.CLBhensiryou[0].contains(",予約あり"));
  const ReturnCommitResult rr = CommitReturnBatch(desk, [](const HoldDialogRequest&) { FAIL() << "no hold dialog"; });
  EXPECT_EQ(rr.returned, 2);
  EXPECT_TRUE(rr.messages.isEmpty());
  EXPECT_EQ(Record(0, 5).lent, 0);
  EXPECT_EQ(Record(0, 5).mark, 1);
  EXPECT_EQ(Record(1, 2).copyGroup, 7);
  EXPECT_EQ(UserkasiWord(kUser, 1), 0);
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  EXPECT_EQ(Logged("201035").size(), 2);
  EXPECT_EQ(Logged("602037"), QStringList({"8|602037|Kasiinfo記録結果|0"}));
}

TEST_F(SimpleEditionTest, ItemOnLoanThatCannotBeReturnedFirstIsNotLent) {
  PutKasi(0, 5, Kasi{1, 0, 1, 3, 0, kOther.toLongLong(), 20240520, 20240603, 20240520, 0, 0});
  session.lockWait = 1;
  Write("LXBASEGYO/HAITA/counter0_H.txt", "2\r\n");
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  EXPECT_FALSE(a.added);
  EXPECT_TRUE(a.returnFailed);
  EXPECT_EQ(a.message, kLendReturnFailedText);
  EXPECT_TRUE(desk.CLBkasisiryou.isEmpty());
  EXPECT_EQ(Record(0, 5).userId, kOther.toLongLong());
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);

  // Once the lock is free the item is returned for its borrower first and then lent.
  QFile::remove(Path("LXBASEGYO/HAITA/counter0_H.txt"));
  SetUserkasiWord(kOther, 1, 1);
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  EXPECT_TRUE(SetLendItem(desk, 123).added);
  EXPECT_EQ(UserkasiWord(kOther, 1), 0);
  CommitLendBatch(desk);
  EXPECT_EQ(History('A', 2024, 6), "0,000123,20240610," + kOther + "\r\n1,000123,20240610," + kUser + "\r\n");
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  // The simple counter's own log lines: the return with its place, the borrower's summary, the totals with
  // the borrower, and each history line's result; none of the full counter's single-return lines.
  EXPECT_EQ(Logged("201026"), QStringList({"8|201026|貸出記録結果|0//0/5"}));
  const QStringList summary = Logged("602028"), totals = Logged("602029");
  ASSERT_EQ(summary.size(), 1);
  EXPECT_TRUE(summary[0].startsWith("8|602028|userkasi記録結果|")) << summary[0].toStdString();
  ASSERT_EQ(totals.size(), 1);
  EXPECT_TRUE(totals[0].startsWith("8|602029|Kasiinfo記録結果|")) << totals[0].toStdString();
  EXPECT_TRUE(totals[0].endsWith("//" + kOther)) << totals[0].toStdString();
  EXPECT_EQ(Logged("201025"), QStringList({"8|201025|貸記録(AB)結果|0(0)", "8|201025|貸記録(AB)結果|0(1)"}));
  for (const char* fullCounterOnly : {"201068", "201069", "201070", "201071", "201072", "201073"})
    EXPECT_TRUE(Logged(fullCounterOnly).isEmpty()) << fullCounterOnly;
}

TEST_F(SimpleEditionTest, LinesWhoseLockOrRecordFailsStayAndTheOperatorIsTold) {
  session.lockWait = 1;
  Write("LXBASEGYO/HAITA/counter0_H.txt", "2\r\n");
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.message, kLendLeftOverText);
  EXPECT_EQ(desk.CLBkasisiryou.size(), 1);
  EXPECT_EQ(Logged("201046"), QStringList({"1|201046|貸出処理：未処理あり|1"}));
  QFile::remove(Path("LXBASEGYO/HAITA/counter0_H.txt"));

  // A return whose lending record cannot be written keeps its line and counts nothing.
  PutKasi(1, 2, Kasi{1, 0, 1, 1, 0, kUser.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  desk.placeFile = 1;
  desk.placeRecord = 2;
  counter.scannedNumber = QStringLiteral("000300");
  counter.materialNumber = 300;
  ASSERT_TRUE(SetReturnItem(desk, 300).added);
  // The lending file is damaged after the scan: the record cannot be read again under its lock.
  Write("LXBASEDAT/KASIDASI/KASI_1", QByteArray(40, '\x01'));
  const ReturnCommitResult rr = CommitReturnBatch(desk, {});
  EXPECT_EQ(rr.returned, 0);
  EXPECT_EQ(rr.messages, QStringList({kReturnLeftOverText}));
  EXPECT_EQ(desk.CLBhensiryou.size(), 1);
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  EXPECT_EQ(Logged("201047"), QStringList({"1|201047|返却処理：未処理あり|1"}));
}

}  // namespace
}  // namespace lx::circulation
