// The return set, the return commit and the single-item return, on hand-built files.

#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/SingleReturn.h"
#include "circulation/tests/DeskFixture.h"
#include "frame/HaitaLock.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LoanCountCheck.h"
#include "store/lending/Userkasi.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/tests/OtherCounter.h"
#include "platform/Paths.h"
#include "platform/TestTerminal.h"

#include <functional>
#include <memory>

namespace lx::circulation {
namespace {

namespace lending = store::lending;
using testing::DeskTest;
using testing::Kasi;
using testing::MakeSlow;

const QString kUser = QStringLiteral("1012240005");
const QString kOther = QStringLiteral("1012240009");
const qint64 kUserId = 1012240005;

class ReturnTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    PutKasiinfo(2024, 100, 10, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    SetUserkasiWord(kUser, 1, 2);
  }
  void Lent(int file, int index, qint64 user = kUserId, int mark = 0, int group = 0, int copy = 0) {
    PutKasi(file, index, Kasi{1, mark, 1, 3, 0, user, 20240601, 20240615, 20240601, group, copy});
  }
  lending::KasiRecord Record(int file, int index) const { return lending::DecodeKasiRecord(KasiAt(file, index)); }
  // The return page scans an item (its lookup done).
  ReturnSetResult ScanReturn(int material, int file, int index, const QString& title, int group = 0, int copy = 0) {
    Scan(material, file, index, title, "913", group, copy);
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
    return SetReturnItem(desk, material);
  }
  std::vector<HoldDialogRequest> opened;
  HoldDialogOpener Opener() {
    return [this](const HoldDialogRequest& r) { opened.push_back(r); };
  }
};

TEST_F(ReturnTest, BatchOfANormalItemAndACopyIsReturnedWithEveryRecord) {
  Lent(0, 5);
  Lent(3, 7, kUserId, 0, 12, 2);
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,125,0,5,1,0,0\r\n2,124,0,6,1,k,0\r\n");
  const ReturnSetResult a = ScanReturn(123, 0, 5, "はらぺこあおむし");
  const ReturnSetResult b = ScanReturn(124, 3, 7, "星の王子さま", 12, 2);
  ASSERT_TRUE(a.added && b.added);
  EXPECT_EQ(desk.CLBhensiryou,
            QStringList({"000123//はらぺこあおむし//913//2年3組15席･山田　花子,1012240005,0,5,,",
                         "000124//星の王子さま//913//2年3組15席･山田　花子,1012240005,3,7,,,複本/12/2"}));
  EXPECT_TRUE(desk.Ehensiryoubar.isEmpty());
  EXPECT_EQ(Record(0, 5).lent, 1);  // nothing is written before the commit

  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_TRUE(r.messages.isEmpty());
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(desk.CLBhensiryou.isEmpty());

  for (const auto& [f, i] : {std::pair{0, 5}, std::pair{3, 7}}) {
    const lending::KasiRecord k = Record(f, i);
    EXPECT_EQ(k.lent, 0);
    EXPECT_EQ(k.userId, 0);
    EXPECT_EQ(k.userKind, 0);
    EXPECT_EQ(k.lendDate, 0);
    EXPECT_EQ(k.dueDate, 0);
    EXPECT_EQ(k.lastLendDate, 20240601);
  }
  const QString history = "0,000123,20240610," + kUser + "\r\n0,000124,20240610," + kUser + "\r\n";
  EXPECT_EQ(History('A', 2024, 6), history);
  EXPECT_EQ(History('B', 2024, 6), history);
  EXPECT_EQ(KasiinfoI16(2024, 4), 8);
  EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 2);
  EXPECT_EQ(KasiinfoI32(2024, 0), 100);
  EXPECT_EQ(UserkasiWord(kUser, 1), 0);
  EXPECT_EQ(Text("LXBASEDAT/hukuhon/HUKU12.txt"),
            "a,12\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,125,0,5,1,0,0\r\n2,124,0,6,1,0,0\r\n");

  EXPECT_EQ(Logged("201135"), QStringList({"1|201135|返却処理：通常処理|2"}));
  EXPECT_EQ(Logged("201136"), QStringList({"1|201136|返却処理：複本処理|1"}));
  EXPECT_TRUE(Logged("201137").isEmpty());
  EXPECT_EQ(Logged("201103"),
            QStringList({"9|201103|処理：データ 1|000124 /星の王子さま", "9|201103|処理：データ 0|000123 /はらぺこあおむし"}));
  EXPECT_EQ(Logged("201104"), QStringList({"9|201104|貸出記録結果|0"}));
  EXPECT_EQ(Logged("201106"), QStringList({"9|201106|貸出記録結果(副本)|0"}));
  EXPECT_EQ(Logged("201105"), QStringList({"9|201105|貸出残変更:返却|1"}));
  EXPECT_EQ(Logged("201109"), QStringList({"9|201109|貸出残変更:返却(副本)|0"}));
  EXPECT_EQ(Logged("201121"), QStringList({"9|201121|貸INFO更新:返却|0"}));
  EXPECT_EQ(Logged("201122"), QStringList({"8|201122|返却処理：終了|2"}));
}

TEST_F(ReturnTest, ItemNotOnLoanIsRefusedAndAStaleBorrowerCleared) {
  // Not lent, but the record still names a borrower.
  PutKasi(0, 5, Kasi{0, 0, 1, 3, 0, kUserId, 20240601, 20240615, 20240601, 0, 0});
  const ReturnSetResult a = ScanReturn(123, 0, 5, "はらぺこあおむし");
  EXPECT_FALSE(a.added);
  EXPECT_EQ(a.Lhenuserinfo, QStringLiteral("未貸出の資料です！(kf=0)"));
  EXPECT_TRUE(desk.CLBhensiryou.isEmpty());
  EXPECT_EQ(Record(0, 5).userId, 0);
  EXPECT_EQ(Logged("201023"), QStringList({"1|201023|貸出データエラー・IDあり未貸出|0"}));
  // No lending file at all.
  const ReturnSetResult b = ScanReturn(300, 4, 1, "ぐりとぐら");
  EXPECT_EQ(b.Lhenuserinfo, QStringLiteral("未貸出の資料です！(kf=-1)"));
  EXPECT_EQ(Logged("201021"), QStringList({"1|201021|貸出データリードエラー|300"}));
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_4"));
}

// Another counter (a second process of this test program): it takes the lock of KASI_0, waits until a
// terminal waits for it, and then lends record 5 to the other pupil, as a lend commit writes it.
TEST(ReturnOtherTerminal, DISABLED_LendsWhileTheReturnPageWaits) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_RETURN_OTHER_TERMINAL"), 0) << "started by the repair test";
  frame::Session session = lending::testing::OtherCounterSession(30);
  frame::ScopedHaitaLock lock(session, QStringLiteral("counter0"), frame::kLockFull);
  ASSERT_TRUE(lock.held());
  printf("OTHER HELD\n");
  fflush(stdout);
  ASSERT_TRUE(lending::testing::AnotherTerminalWaitsFor(QStringLiteral("counter0"), 60000));
  lending::testing::WriteLoanRecord(0, 5, {1, 1012240009, 20240610, 20240624});
}

// The return page finds a damaged record (a borrower without the lent flag) and repairs it under the lock;
// another counter lent the item while the page waited for that lock: the new loan stays.
TEST_F(ReturnTest, TheRepairOfADamagedRecordLeavesALoanWrittenMeanwhile) {
  PutKasi(0, 5, Kasi{0, 0, 1, 3, 0, kUserId, 20240601, 20240615, 20240601, 0, 0});
  session.lockWait = 30;
  platform::SetRunningTestClock(platform::Now());  // the wait for the other terminal's lock really waits
  platform::TestTerminal other;
  ASSERT_TRUE(other.Start(QStringLiteral("ReturnOtherTerminal.DISABLED_LendsWhileTheReturnPageWaits"),
                          QStringLiteral("LX_RETURN_OTHER_TERMINAL"), "OTHER HELD"));

  const ReturnSetResult a = ScanReturn(123, 0, 5, "はらぺこあおむし");
  ASSERT_TRUE(other.Finish());
  EXPECT_FALSE(a.added);
  const lending::KasiRecord k = Record(0, 5);
  EXPECT_EQ(k.lent, 1);
  EXPECT_EQ(k.userId, 1012240009);
  EXPECT_EQ(k.lendDate, 20240610);
  EXPECT_EQ(Logged("201023"), QStringList({"1|201023|貸出データエラー・IDあり未貸出|1"}));
}

// Another counter's lend commit, cut in two: under the lock of KASI_0 it writes the lending record, then waits
// until another terminal waits for the lock (5 seconds at most) before it counts the loan in the summaries.
TEST(ReturnOtherTerminal, DISABLED_CommitsALendSlowly) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_LEND_OTHER_TERMINAL"), 0) << "started by the test below";
  platform::SetRunningTestClock(QDateTime(QDate(2024, 6, 10), QTime(10, 0)));
  frame::Session session = lending::testing::OtherCounterSession(30);
  lending::LendingContext ctx(session);
  frame::ScopedHaitaLock lock(session, QStringLiteral("counter0"), frame::kLockFull);
  ASSERT_TRUE(lock.held());
  lending::testing::WriteLoanRecord(0, 6, {1, kUserId, 20240610, 20240624});
  printf("OTHER HELD\n");
  fflush(stdout);
  lending::testing::AnotherTerminalWaitsFor(QStringLiteral("counter0"), 5000);
  lending::KasiinfoChange one;
  one.loans = 1;
  ASSERT_EQ(lending::WriteKasiinfo(ctx, one), 0);
  ASSERT_EQ(lending::WriteUserkasiOnLend(ctx, 1, kUser, 0, 9, 2), 0);
}

// The start-up count check of a counter runs while another counter is between a loan's record and its
// counts: it waits for that commit, so neither the school's items out nor the pupil's are left one off.
TEST_F(ReturnTest, TheStartUpCountCheckNeverOverwritesACommitInProgress) {
  PutKasiinfo(2024, 100, 1, 0, 20);
  Lent(0, 5);
  SetUserkasiWord(kUser, 1, 1);
  session.lockWait = 30;
  platform::SetRunningTestClock(platform::Now());  // the wait for the other terminal's lock really waits
  platform::TestTerminal other;
  ASSERT_TRUE(other.Start(QStringLiteral("ReturnOtherTerminal.DISABLED_CommitsALendSlowly"), QStringLiteral("LX_LEND_OTHER_TERMINAL"),
                          "OTHER HELD"));

  const lending::LoanCountResult check = lending::VerifyLoanCounts(lending);
  ASSERT_TRUE(other.Finish());
  EXPECT_EQ(check.writeResult, 0);
  EXPECT_EQ(check.itemsOut, 2);
  EXPECT_FALSE(check.itemsOutCorrected);
  EXPECT_EQ(KasiinfoI16(2024, 4), 2);
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
}

TEST_F(ReturnTest, BorrowerWithoutAUserFileIsShownAsUnreadable) {
  // The previous borrower's name must not appear on this line.
  Lent(0, 5);
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  PutKasi(0, 6, Kasi{1, 0, 1, 3, 0, 1012240077, 20240601, 20240615, 20240601, 0, 0});
  const ReturnSetResult a = ScanReturn(124, 0, 6, "ぐりとぐら");
  ASSERT_TRUE(a.added);
  EXPECT_EQ(a.line, "000124//ぐりとぐら//913//年組席･利用者情報を取得できません！,1012240077,0,6,,");
}

TEST_F(ReturnTest, HeldItemShowsItsHolderAndIsNotAdded) {
  PutKasi(0, 5, Kasi{0, 2, 1, 1, 1, 1012240009, 20240607, 20240614, 20240501, 0, 0});
  const ReturnSetResult a = ScanReturn(123, 0, 5, "はらぺこあおむし");
  EXPECT_FALSE(a.added);
  EXPECT_EQ(a.Lhenuserinfo, QStringLiteral("予約引当の資料です！  1012240009\n2年1組4席・佐藤　一郎//期限：20240614"));
}

TEST_F(ReturnTest, FreeItemAwaitedByAReserverOffersTheHoldDialog) {
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt",
            "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n9," + kOther + ",2年1組4席・佐藤　一郎\r\n");
  const QByteArray before = Bytes("LXBASEDAT/KASIDASI/KASI_0");
  const ReturnSetResult a = ScanReturn(123, 0, 5, "はらぺこあおむし");
  EXPECT_TRUE(a.askHold);
  EXPECT_FALSE(a.added);
  const HoldDialogRequest no = AnswerReturnHoldQuestion(desk, a, false);
  EXPECT_TRUE(no.data.Lhfnm.isEmpty());
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), before);
  const HoldDialogRequest yes = AnswerReturnHoldQuestion(desk, a, true);
  EXPECT_EQ(yes.readResult, 1);
  EXPECT_EQ(yes.Lsiryounum, QStringLiteral("資料番号："));
  EXPECT_EQ(yes.Lhikiatesiryounum, QStringLiteral("123"));
  EXPECT_EQ(yes.Lznum, 123);
  EXPECT_EQ(yes.Lzfni, 0);
  EXPECT_EQ(yes.Lzdni, 5);
  EXPECT_EQ(yes.data.Lhikiateuserid, kOther);
  // A missing list opens the dialog all the same.
  QFile::remove(Path("LXBASEDAT/YOYAKU/Y000123.txt"));
  EXPECT_EQ(AnswerReturnHoldQuestion(desk, a, true).readResult, -1);
}

TEST_F(ReturnTest, ReservedItemIsReturnedInTheReservationPassAndGoesToTheHoldDialog) {
  Lent(0, 5, kUserId, 1);
  Lent(1, 2);
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt",
            "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n9," + kOther + ",2年1組4席・佐藤　一郎\r\n");
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  ASSERT_TRUE(ScanReturn(300, 1, 2, "ぐりとぐら").added);
  EXPECT_TRUE(desk.CLBhensiryou.front().endsWith(",予約あり"));

  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 2);
  // The normal line is written in pass 1 although it is the later one.
  EXPECT_EQ(History('A', 2024, 6), "0,000300,20240610," + kUser + "\r\n0,000123,20240610," + kUser + "\r\n");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].notice, kItemReservedNotice);
  EXPECT_EQ(opened[0].Lsiryounum, QStringLiteral("登録番号："));
  EXPECT_EQ(opened[0].Lhikiatesiryounum, QStringLiteral("000123"));
  EXPECT_EQ(opened[0].readResult, 1);
  EXPECT_EQ(opened[0].Lzfni, 0);
  EXPECT_EQ(opened[0].Lzdni, 5);
  EXPECT_EQ(Record(0, 5).mark, 1);  // the hold dialog decides
  EXPECT_EQ(KasiinfoI16(2024, 4), 8);  // lowered once per item
  EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 2);
  EXPECT_EQ(Logged("201137"), QStringList({"1|201137|返却処理：予約処理|1"}));
  EXPECT_EQ(Logged("201110"), QStringList({"9|201110|貸出記録結果(予約)|8"}));
}

// While the hold dialog waits for the operator, another terminal takes the lending file's lock over (this
// counter stood still past the take-over age): the lines after it in that file are left, not written under
// that terminal's lock, and its lock stays: the dialog's line made its history lines before the wait, and
// its counts go under their own locks.
TEST_F(ReturnTest, ALendingLockTakenOverWhileTheHoldDialogWaitsLeavesTheLinesAfter) {
  Lent(0, 5, kUserId, 1);
  Lent(0, 6, kUserId, 1);
  for (const char* n : {"123", "124"})
    WriteText(QStringLiteral("LXBASEDAT/YOYAKU/Y000%1.txt").arg(n),
              "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4," + QString::fromLatin1(n) + "\r\n5,本\r\n6,0\r\n7,5\r\n9," + kOther +
                  ",2年1組4席・佐藤　一郎\r\n");
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  ASSERT_TRUE(ScanReturn(124, 0, 6, "ぐりとぐら").added);
  const QByteArray other = "2\r\npc02\r\n4711\r\n2024/06/10 10:00:00\r\n";
  const QString lock = Path("LXBASEGYO/HAITA/counter0_H.txt");
  const ReturnCommitResult r = CommitReturnBatch(desk, [&](const HoldDialogRequest& req) {
    opened.push_back(req);
    QFile f(lock);
    if (f.open(QIODevice::WriteOnly)) f.write(other);
  });
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(Record(0, 5).lent + Record(0, 6).lent, 1);  // one of the two still lent
  QFile f(lock);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), other);
}

TEST_F(ReturnTest, ReservedItemWithoutItsListIsReturnedAndItsMarkCleared) {
  Lent(0, 5, kUserId, 1);
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(r.messages, QStringList({kItemReservedNotice, kReservationFileMissingText}));
  EXPECT_EQ(Record(0, 5).mark, 0);
  EXPECT_EQ(Record(0, 5).lent, 0);
  EXPECT_EQ(Logged("201112"), QStringList({"1|201112|予約ファイル不在エラー|000123"}));
  EXPECT_EQ(History('A', 2024, 6), "0,000123,20240610," + kUser + "\r\n");  // one line: the clearing writes none
}

TEST_F(ReturnTest, CopyOfAReservedGroupGoesToTheHoldDialogWithTheGroupsList) {
  Lent(3, 7, kUserId, 0, 12, 2);
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nc,k\r\nd,y\r\ne,0\r\n1,125,0,5,1,0,0\r\n2,124,0,6,1,k,0\r\n");
  WriteText("LXBASEDAT/YOYAKU/H000012.txt",
            "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,12\r\n5,星の王子さま\r\n6,-1\r\n7,-1\r\n9," + kOther + ",2年1組4席・佐藤　一郎\r\n");
  const ReturnSetResult a = ScanReturn(124, 3, 7, "星の王子さま", 12, 2);
  ASSERT_TRUE(a.added);
  EXPECT_EQ(a.line, "000124//星の王子さま//913//2年3組15席･山田　花子,1012240005,3,7,,予約あり,複本/12/2");
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].notice, kCopyReservedNotice);
  EXPECT_EQ(opened[0].Lsiryounum, QStringLiteral("複本番号："));
  EXPECT_EQ(opened[0].Lhikiatesiryounum, QStringLiteral("12"));
  EXPECT_EQ(opened[0].Lhgri, 12);
  EXPECT_EQ(opened[0].Lhnumi, 2);
  EXPECT_EQ(opened[0].Lhyzan, 1);
  EXPECT_EQ(opened[0].Lznum, 124);
  EXPECT_TRUE(Text("LXBASEDAT/hukuhon/HUKU12.txt").contains("2,124,0,6,1,0,0"));
  EXPECT_EQ(Logged("201138"), QStringList({"1|201138|返却処理：複本予約処理|1"}));
}

// The same item scanned twice on the return page: one return, and the repeat is dropped without being taken
// for a change on another terminal.
TEST_F(ReturnTest, ARepeatedScanIsReturnedOnceAndNotLoggedAsAChangeElsewhere) {
  Lent(0, 5);
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(desk.CLBhensiryou.isEmpty());
  EXPECT_EQ(KasiinfoI16(2024, 4), 9);
  EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 1);
  EXPECT_EQ(UserkasiWord(kUser, 1), 1);
  // Nothing is written for the second line, no history line.
  EXPECT_EQ(Logged("201104"), QStringList({"9|201104|貸出記録結果|0"}));
  EXPECT_TRUE(Logged("201145").isEmpty());
  EXPECT_EQ(r.refused, 0);
  EXPECT_TRUE(r.messages.isEmpty());
  EXPECT_EQ(History('A', 2024, 6).count(QStringLiteral("\r\n")), 1);
}

TEST_F(ReturnTest, MalformedAndShortLinesAndTitlesWithBlanks) {
  Lent(0, 5);
  desk.CLBhensiryou << "000123//The Very Hungry Caterpillar//933//2年3組15席･山田　花子,1012240005,0,5,,"
                    << "000124//本//913//一般･x,3012000001,,7,,"
                    << "000125//本,1012240005,3";
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(Record(0, 5).lent, 0);
  EXPECT_EQ(desk.CLBhensiryou, QStringList({"000125//本,1012240005,3"}));  // fewer than four fields: it stays
  EXPECT_EQ(r.messages, QStringList({kReturnLeftOverText}));
  EXPECT_EQ(History('A', 2024, 6), "0,000123,20240610," + kUser + "\r\n");
}

TEST_F(ReturnTest, LockHeldByAnotherTerminalLeavesItsLines) {
  session.lockWait = 1;
  Lent(0, 5);
  Lent(1, 2);
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  ASSERT_TRUE(ScanReturn(300, 1, 2, "ぐりとぐら").added);
  Write("LXBASEGYO/HAITA/counter0_H.txt", "2\r\n");
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.messages, QStringList({kReturnLeftOverText}));
  EXPECT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(Record(1, 2).lent, 0);
  EXPECT_EQ(Logged("201139"), QStringList({"1|201139|返却処理：未処理あり|1"}));
}

// The history's lock, which every return line writes under, held by another terminal past the lock wait: the
// line stays with nothing of it written, not a record cleared whose history line and counts then wait.
TEST_F(ReturnTest, AHistoryLockHeldElsewhereLeavesTheLineUnwritten) {
  session.lockWait = 1;
  Lent(0, 5);
  ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
  const QByteArray loan = KasiAt(0, 5);
  Write("LXBASEGYO/HAITA/kasikirokuA_H.txt", "2\r\n");
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.messages, QStringList({kReturnLeftOverText}));
  EXPECT_EQ(KasiAt(0, 5), loan);
  EXPECT_TRUE(History('B', 2024, 6).isEmpty());
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 0);
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  EXPECT_EQ(Logged("201139"), QStringList({"1|201139|返却処理：未処理あり|1"}));
  EXPECT_EQ(Text("LXBASEGYO/HAITA/kasikirokuA_H.txt"), "2\r\n");  // the other terminal's lock stays
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/counter0_H.txt"));
}

TEST_F(ReturnTest, LendingRecordThatCannotBeWrittenKeepsItsLineAndCountsNothing) {
  Write("LXBASEDAT/KASIDASI/KASI_0", QByteArray(100, '\x01'));
  desk.CLBhensiryou << "000123//本//913//2年3組15席･山田　花子,1012240005,0,5,,";
  const ReturnCommitResult r = CommitReturnBatch(desk, Opener());
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.messages, QStringList({kReturnLeftOverText}));
  EXPECT_EQ(desk.CLBhensiryou.size(), 1);
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), QByteArray(100, '\x01'));
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  EXPECT_TRUE(History('A', 2024, 6).isEmpty());
}

TEST_F(ReturnTest, EmptyListWritesNothing) {
  EXPECT_EQ(CommitReturnBatch(desk, Opener()).returned, 0);
  EXPECT_EQ(Events(), QStringList({"201102"}));
}

TEST_F(ReturnTest, SingleItemReturnWritesOneReturnAtOnce) {
  Lent(0, 5, kUserId, 1, 12, 2);
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nc,k\r\nd,0\r\ne,0\r\n2,124,0,6,1,k,0\r\n");
  EXPECT_EQ(ExecuteReturn(desk, 1, 0, 5, kUserId, QStringLiteral("124")), 0);
  const lending::KasiRecord k = Record(0, 5);
  EXPECT_EQ(k.lent, 0);
  EXPECT_EQ(k.mark, 1);  // a reservation mark stays
  EXPECT_EQ(History('A', 2024, 6), "0,000124,20240610," + kUser + "\r\n");
  EXPECT_TRUE(Text("LXBASEDAT/hukuhon/HUKU12.txt").contains("2,124,0,6,1,0,0"));
  EXPECT_EQ(UserkasiWord(kUser, 1), 1);
  EXPECT_EQ(KasiinfoI16(2024, 4), 9);
  EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 1);
  EXPECT_EQ(Events().mid(0, 1), QStringList({"201068"}));
  EXPECT_EQ(Logged("201073"), QStringList({"8|201073|返却処理実行:終了|5"}));

  // Returned meanwhile elsewhere: nothing more is counted.
  EXPECT_EQ(ExecuteReturn(desk, 1, 0, 5, kUserId, QStringLiteral("124")), 0);
  EXPECT_EQ(UserkasiWord(kUser, 1), 1);
  EXPECT_EQ(KasiinfoI16(2024, 4), 9);

  EXPECT_EQ(RegistrationNumberOf(QStringLiteral("000124")), QStringLiteral("000124"));
  EXPECT_EQ(RegistrationNumberOf(QStringLiteral("0012000124")), QStringLiteral("000124"));
  EXPECT_EQ(RegistrationNumberOf(QStringLiteral("124")), QStringLiteral("000124"));
}

// Any lock the return writes under held by another terminal past the lock wait (the lending file's, the
// history's written after the record, the totals' written last): nothing of the return is written, not a
// record cleared whose history line and counts then wait, and the other terminal's lock stays.
TEST_F(ReturnTest, SingleItemReturnRefusedByALockOrAFailedWriteCountsNothing) {
  session.lockWait = 1;
  Lent(0, 5);
  const QByteArray before = Bytes("LXBASEDAT/KASIDASI/KASI_0");
  for (const char* held : {"counter0", "kasikirokuA", "kasiinfo2024"}) {
    SCOPED_TRACE(held);
    const QString lockFile = QStringLiteral("LXBASEGYO/HAITA/%1_H.txt").arg(QLatin1String(held));
    Write(lockFile, "2\r\n");
    EXPECT_EQ(ExecuteReturn(desk, 1, 0, 5, kUserId, QStringLiteral("123")), -999);
    EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), before);
    EXPECT_TRUE(History('A', 2024, 6).isEmpty());
    EXPECT_TRUE(History('B', 2024, 6).isEmpty());
    EXPECT_EQ(KasiinfoI16(2024, 4), 10);
    EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 0);
    EXPECT_EQ(UserkasiWord(kUser, 1), 2);
    EXPECT_EQ(Text(lockFile), "2\r\n");
    for (const char* own : {"counter0", "kasikirokuA", "kasikirokuB", "kasiinfo2024"}) {
      if (qstrcmp(own, held) == 0) continue;
      EXPECT_FALSE(Exists(QStringLiteral("LXBASEGYO/HAITA/%1_H.txt").arg(QLatin1String(own))));
    }
    QFile::remove(Path(lockFile));
  }

  Write("LXBASEDAT/KASIDASI/KASI_0", QByteArray(100, '\x01'));
  EXPECT_EQ(ExecuteReturn(desk, 1, 0, 5, kUserId, QStringLiteral("123")), -3);
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  EXPECT_TRUE(History('A', 2024, 6).isEmpty());
}

// The single return stands still past the lease while another terminal takes the lending file's lock over:
// before its record, it returns nothing and leaves that terminal's lock; after its record, with the item lent
// again meanwhile, the return is counted and its history line left out, the other loan's line standing last.
TEST_F(ReturnTest, ASingleReturnUnderALockTakenOverMeanwhileWritesNothingOrLeavesItsLineOut) {
  const QByteArray other = "2\r\npc02\r\n4711\r\n2024/06/10 10:00:09\r\n";
  const QString lockFile = Path("LXBASEGYO/HAITA/counter0_H.txt");
  const auto standStill = [&](const char* event, const std::function<void()>& meanwhile) {
    auto stood = std::make_shared<bool>(false);
    lending.log.detail = [this, event, meanwhile, stood](int, const QString& ev, const QString&, const QString&) {
      if (ev != QLatin1String(event) || *stood) return;
      *stood = true;
      platform::SetTestClock(platform::Now().addSecs(frame::kShortLockSeconds + 1));
      meanwhile();
    };
    return stood;
  };

  Lent(0, 5);
  const QByteArray before = Bytes("LXBASEDAT/KASIDASI/KASI_0");
  auto stood = standStill("201069", [&] { Write("LXBASEGYO/HAITA/counter0_H.txt", other); });  // before the record is read
  EXPECT_EQ(ExecuteReturn(desk, 1, 0, 5, kUserId, QStringLiteral("123")), -999);
  EXPECT_TRUE(*stood);
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), before);
  EXPECT_TRUE(History('A', 2024, 6).isEmpty());
  EXPECT_EQ(ReadPath(lockFile), other);
  QFile::remove(lockFile);

  stood = standStill("201070", [&] {  // the record written: another terminal takes over and lends the item
    QFile::remove(lockFile);
    Lent(0, 5, qint64(1012240009));
    Write("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt", platform::ToUtf16Le("1,000123,20240610," + kOther + "\r\n"));
  });
  EXPECT_EQ(ExecuteReturn(desk, 1, 0, 5, kUserId, QStringLiteral("123")), 0);
  EXPECT_TRUE(*stood);
  EXPECT_EQ(Record(0, 5).userId, 1012240009);
  EXPECT_EQ(History('A', 2024, 6), "1,000123,20240610," + kOther + "\r\n");
  EXPECT_EQ(UserkasiWord(kUser, 1), 1);  // the return counted
  EXPECT_FALSE(QFileInfo::exists(lockFile));
}

// On a share the return line and the borrower's summary are held back to go side by side. When the terminal
// stands still past the take-over age before they are made, and another terminal takes its locks over and
// lends meanwhile, the return is finished under its locks taken again: its line follows the other
// terminal's (or is left out when that terminal lent the item itself again, so the history's last line says
// what the record says), and the summary counts the return from the figure that terminal left.
TEST_F(ReturnTest, OnAShareALineAndCountHeldBackUnderALockTakenOverAreMadeAgainUnderTheLockTakenAgain) {
  const struct Case {
    const char* name;
    int otherItem;  // the item the other terminal lends the pupil
  } cases[] = {{"another item lent", 124}, {"the item lent again", 123}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.lanes = std::make_shared<platform::CallLanes>();
    Lent(0, 5);
    SetUserkasiWord(kUser, 1, 2);
    for (const char* tree : {"A", "B"}) Write(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-%1/2024/6.txt").arg(tree), {});
    ASSERT_TRUE(ScanReturn(123, 0, 5, "はらぺこあおむし").added);
    const QString otherLine = QStringLiteral("1,%1,20240610,").arg(c.otherItem, 6, 10, QLatin1Char('0')) + kUser + "\r\n";
    int historyLogs = 0;
    lending.log.detail = [&](int, const QString& event, const QString&, const QString&) {
      if (event != QLatin1String("201125") || ++historyLogs != 2) return;  // the return line appended
      TakeOverAndAppendHistory(otherLine);  // the other terminal's loan, counted below
      if (c.otherItem == 123) Lent(0, 5);
      SetUserkasiWord(kUser, 1, 3);
    };
    MakeSlow(*session.lanes);
    const ReturnCommitResult r = CommitReturnBatch(desk, {});
    lending.log.detail = {};
    ASSERT_EQ(historyLogs, 2);
    EXPECT_EQ(r.returned, 1);
    const QString returnLine = c.otherItem == 123 ? QString() : "0,000123,20240610," + kUser + "\r\n";
    for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')})
      EXPECT_EQ(History(tree, 2024, 6), otherLine + returnLine) << qPrintable(QString(tree));
    EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  }
}

}  // namespace
}  // namespace lx::circulation
