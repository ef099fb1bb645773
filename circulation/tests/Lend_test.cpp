// The lend set and the lend commit, end to end on hand-built files.
#include "circulation/CounterLog.h"
#include "circulation/ItemLookup.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReservationCommit.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/SingleReturn.h"
#include "circulation/WorkLines.h"
#include "circulation/tests/DeskFixture.h"
#include "frame/HaitaLock.h"
#include "overdue/LoanReaders.h"
#include "platform/CallLanes.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/ReservationFiles.h"
#include "store/users/MypageFile.h"

#include <chrono>
#include <thread>
#include <tuple>

namespace lx::circulation {
namespace {

namespace lending = store::lending;
using testing::DeskTest;
using testing::Kasi;
using testing::MakeSlow;

const QString kUser = QStringLiteral("1012240005");   // 2年3組15席 山田　花子
const QString kOther = QStringLiteral("1012240009");
const QString kThird = QStringLiteral("1012240011");

class LendTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    PutKasiinfo(2024, 100, 10, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子", "abc");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    PutPupil(kThird, "3", "2", "8", "鈴木　次郎");
    Serve(kUser);
  }
  // The lending page shows the user, with the account and the user's line.
  void Serve(const QString& id) {
    ShowUser(id);
    desk.userAccount = counter.user.account;
    desk.Lkasiuserinfo = QStringLiteral("2年3組15席・") + counter.user.name;
  }
  lending::KasiRecord Record(int file, int index) const { return lending::DecodeKasiRecord(KasiAt(file, index)); }
  static QString HoldList(const QString& holder, const QStringList& waiting) {
    QString t = QStringLiteral("0,0\r\n1,%1\r\n").arg(waiting.size());
    t += holder.isEmpty() ? QStringLiteral("2,0\r\n3,0\r\n")
                          : QStringLiteral("2,%1,2年3組15席・山田　花子\r\n3,20240614\r\n").arg(holder);
    t += QStringLiteral("4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n");
    for (const QString& w : waiting) t += QStringLiteral("9,%1,2年1組4席・佐藤　一郎\r\n").arg(w);
    return t;
  }
};

// A school whose class table names its classes "1組", "2組", "3組": a user file's class field of digits is
// the class number, a name is looked up. The counter and the simple counter count the loan under that class
// in the day's statistics, and the overdue lists show the same class.
TEST_F(LendTest, TheClassOfALoanIsTheClassNumberOfTheUserFileWithAClassTableOfNames) {
  WriteText("LXBASEGYO/LXI/KUMI.csv", "1,1組,\r\n2,2組,\r\n3,3組,\r\n");
  const QString named = QStringLiteral("1012240012");
  PutPupil(named, "4", "2組", "3", "田中　三郎");
  counter.classes = store::reservations::LoadCounterClassList();
  const auto classByte = [this](int grade, int klass) {
    return Bytes("LXBASEGYO/KASITOUKEI/2024/Ktoukei").at((165 - 1) * 13112 + 44 + 9 * 1188 + (grade - 1) * 99 + klass - 1);
  };
  struct Loan {
    bool simpleCounter;
    QString id;
    int material, grade, klass;
  } loans[] = {{false, kUser, 123, 2, 3},  // class field "3"
               {true, named, 124, 4, 2}};  // class field "2組"
  for (const Loan& l : loans) {
    desk.simpleEdition = l.simpleCounter;
    Serve(l.id);
    EXPECT_EQ(counter.user.classNumber, l.klass);
    Scan(l.material, 0, l.material - 118, "はらぺこあおむし", "913");
    ASSERT_TRUE(SetLendItem(desk, l.material).added);
    ASSERT_EQ(CommitLendBatch(desk).written, 1);
    EXPECT_EQ(classByte(l.grade, l.klass), 1) << l.material;
    EXPECT_EQ(classByte(l.grade, 1), 0) << l.material;
  }

  const overdue::ClassTable classes = overdue::LoadClassTable();
  struct Case {
    QString id, gradeClassSeat;
  } cases[] = {{kUser, "20315"}, {named, "40203"}, {kOther, "20104"}};
  for (const Case& c : cases) {
    overdue::LoanUser u;
    ASSERT_EQ(overdue::ReadLoanUser(1, c.id, classes, u), 0);
    EXPECT_EQ(u.gradeClassSeat, c.gradeClassSeat) << qPrintable(c.id);
  }
  // A name that is not in the table is class 1.
  EXPECT_EQ(store::users::ClassNumberOfField(classes, QStringLiteral("4組")), 1);
  EXPECT_EQ(store::users::ClassNumberOfField({}, QStringLiteral("0")), 1);
}

TEST_F(LendTest, BatchOfANormalItemAndACopyIsLentWithEveryRecord) {
  // The user keeps reading records on his my page.
  Write(QStringLiteral("LXBASEMYPG/97/abc") + kUser,
        store::users::EncodeMypageLines({"0,1", "1," + kUser + ",abc,x", "2,abc"}));
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,125,0,5,1,0,0\r\n2,124,0,6,1,0,0\r\n");
  SetUserkasiWord(kUser, 1, 1);  // one item already out
  desk.userLoanCount = lending::ReadUserkasi(lending, 1, kUser, 0);
  ASSERT_EQ(desk.userLoanCount, 1);

  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  Scan(124, 3, 7, "星の王子さま", "489", 12, 2);
  const LendSetResult b = SetLendItem(desk, 124);
  ASSERT_TRUE(a.added && b.added);
  EXPECT_FALSE(a.heldLend);
  EXPECT_EQ(desk.CLBkasisiryou.texts(),
            QStringList({"000123//はらぺこあおむし//913,0,5,,", "000124//星の王子さま//489,3,7,,,複本/12/2"}));
  EXPECT_EQ(desk.userLoanCount, 3);
  EXPECT_TRUE(desk.Ekasisiryoubar.isEmpty());
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_0"));  // nothing is lent before the commit

  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.written, 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_TRUE(r.message.isEmpty());
  EXPECT_TRUE(desk.CLBkasisiryou.isEmpty());

  // Lending records: lent to the user today, due in 14 days (a Monday), copy fields for the copy only.
  const lending::KasiRecord k0 = Record(0, 5);
  EXPECT_EQ(k0.lent, 1);
  EXPECT_EQ(k0.userId, kUser.toLongLong());
  EXPECT_EQ(k0.userKind, 1);
  EXPECT_EQ(k0.timesLent, 1);
  EXPECT_EQ(k0.lendDate, 20240610);
  EXPECT_EQ(k0.lastLendDate, 20240610);
  EXPECT_EQ(k0.dueDate, 20240624);
  EXPECT_EQ(k0.copyGroup, 0);
  const lending::KasiRecord k3 = Record(3, 7);
  EXPECT_EQ(k3.lent, 1);
  EXPECT_EQ(k3.copyGroup, 12);
  EXPECT_EQ(k3.copyNumber, 2);
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0").size(), 1001 * 32);

  // Both history trees, the normal pass first.
  const QString history = "1,000123,20240610," + kUser + "\r\n1,000124,20240610," + kUser + "\r\n";
  EXPECT_EQ(History('A', 2024, 6), history);
  EXPECT_EQ(History('B', 2024, 6), history);

  // Lending summary: kasirui, items out, loans of the year, today's loans (day slot 5 x 31 + 10 = 165).
  EXPECT_EQ(KasiinfoI32(2024, 0), 102);
  EXPECT_EQ(KasiinfoI16(2024, 4), 12);
  EXPECT_EQ(KasiinfoI16(2024, 8), 22);
  EXPECT_EQ(KasiinfoI16(2024, 14 + 165 * 2), 2);
  EXPECT_EQ(lending.itemsOutShown, 12);

  // The borrower's summary: loans, items out, class groups 9 and 4, grade 2 in June.
  EXPECT_EQ(UserkasiWord(kUser, 0), 2);
  EXPECT_EQ(UserkasiWord(kUser, 1), 3);
  EXPECT_EQ(UserkasiWord(kUser, 2 + 9), 1);
  EXPECT_EQ(UserkasiWord(kUser, 2 + 4), 1);
  EXPECT_EQ(UserkasiWord(kUser, 12 * 2 + 6), 2);
  EXPECT_EQ(desk.userLoanCount, 3);

  // Yearly statistics of the day: pupils, group 9, grade 2, class 3; per-item statistics in June.
  const QByteArray ktoukei = Bytes("LXBASEGYO/KASITOUKEI/2024/Ktoukei");
  ASSERT_EQ(ktoukei.size(), 373 * 13112);
  EXPECT_EQ(ktoukei.at((165 - 1) * 13112 + 44 + 9 * 1188 + 1 * 99 + 2), 1);
  EXPECT_EQ(ktoukei.at((165 - 1) * 13112 + 44 + 4 * 1188 + 1 * 99 + 2), 1);
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2024/ttk0").at(5 * 12 + 5), 1);
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2024/ttk3").at(7 * 12 + 5), 1);

  // The copy is lent in its group file.
  EXPECT_EQ(Text("LXBASEDAT/hukuhon/HUKU12.txt"),
            "a,12\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,125,0,5,1,0,0\r\n2,124,0,6,1,k,0\r\n");

  // Reading records on the my page, in the page's own field order.
  QStringList page;
  ASSERT_EQ(store::users::LoadMypageFile(QStringLiteral("\\LXBASEMYPG\\97\\abc") + kUser, page), 0);
  EXPECT_EQ(page.mid(3), QStringList({"9,2024/6/10,000123,はらぺこあおむし", "9,2024/6/10,000124,星の王子さま"}));

  // The log: set, then the commit's passes normal and copy, its results and its close.
  EXPECT_EQ(Logged("201016").size(), 2);
  EXPECT_EQ(Logged("201019").size(), 2);
  EXPECT_EQ(Logged("201074"), QStringList({"8|201074|④貸出処理：開始|2"}));
  EXPECT_EQ(Logged("201131"), QStringList({"1|201131|貸出処理：通常処理|2"}));
  EXPECT_EQ(Logged("201132"), QStringList({"1|201132|貸出処理：副本処理|1"}));
  EXPECT_TRUE(Logged("201133").isEmpty());
  EXPECT_EQ(Logged("201075"),
            QStringList({"9|201075|処理：データ 1|000124 /星の王子さま", "9|201075|処理：データ 0|000123 /はらぺこあおむし"}));
  EXPECT_EQ(Logged("201076"), QStringList({"9|201076|貸出記録結果|0"}));
  EXPECT_EQ(Logged("201081"), QStringList({"9|201081|貸出記録結果(副本)|0"}));
  EXPECT_EQ(Logged("201077"), QStringList({"9|201077|利用者統計記録結果|0//1/165/9/2/3"}));
  EXPECT_EQ(Logged("201083"), QStringList({"9|201083|図書統計記録結果(副本)|0//3/7"}));
  EXPECT_EQ(opLogged.filter("201079"), QStringList({"9|201079|マイページ記録|0//0/5"}));
  EXPECT_EQ(Logged("201085"), QStringList({"9|201085|マイページ記録(副本)|0//3/7"}));
  EXPECT_EQ(Logged("201098"), QStringList({"9|201098|貸INFO更新:貸出|0"}));
  EXPECT_EQ(Logged("201099"), QStringList({"9|201099|USERkasi記録:貸出|0"}));
  EXPECT_EQ(Logged("201100").size(), 1);
  EXPECT_EQ(Logged("201101"), QStringList({"1|201101|貸出処理：終了|"}));
  EXPECT_TRUE(Logged("201140").isEmpty());

  // The user's loans as the return page lists them.
  PutSentory(0, 5, 123);
  PutSentory(3, 7, 124);
  const UserLoanList loans = ListUserLoans(desk, kUser);
  EXPECT_EQ(loans.LBkozinkasi, QStringList({"123//はらぺこあおむし," + kUser + ",0,5", "124//星の王子さま," + kUser + ",3,7"}));
  EXPECT_TRUE(loans.LBsrerr.isEmpty());
}

// On a share every take and release of a lock is a round trip: a commit takes each lock it needs once and
// holds it across all the writes of the commit (two items of two lending files lent, then returned).
TEST_F(LendTest, ACommitTakesEachOfItsLocksOnce) {
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  ASSERT_TRUE(SetLendItem(desk, 123).added);
  Scan(124, 3, 7, "星の王子さま", "489");
  ASSERT_TRUE(SetLendItem(desk, 124).added);
  testing::LockTakes lendTakes(Path(QStringLiteral("LXBASEGYO/HAITA")));
  ASSERT_EQ(CommitLendBatch(desk).written, 2);
  const QMap<QString, int> lend = lendTakes.Takes();
  EXPECT_EQ(lend.keys(), QStringList({"counter0", "counter3", "kasiinfo2024", "kasikirokuA", "kasikirokuB",
                                      "kasitoukei2024", "userkasiS24"}));
  for (auto it = lend.begin(); it != lend.end(); ++it) EXPECT_EQ(it.value(), 1) << qPrintable(it.key());

  for (const auto& [material, file, index] : {std::tuple{123, 0, 5}, std::tuple{124, 3, 7}}) {
    Scan(material, file, index, "x", "913");
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
    ASSERT_TRUE(SetReturnItem(desk, material).added);
  }
  testing::LockTakes returnTakes(Path(QStringLiteral("LXBASEGYO/HAITA")));
  ASSERT_EQ(CommitReturnBatch(desk, {}).returned, 2);
  const QMap<QString, int> returned = returnTakes.Takes();
  EXPECT_EQ(returned.keys(), QStringList({"counter0", "counter3", "kasiinfo2024", "kasikirokuA", "kasikirokuB",
                                          "userkasiS24"}));
  for (auto it = returned.begin(); it != returned.end(); ++it) EXPECT_EQ(it.value(), 1) << qPrintable(it.key());
  frame::WaitForLocksLetGo();  // the commit lets its locks go on the lanes after it returns
  EXPECT_TRUE(QDir(Path(QStringLiteral("LXBASEGYO/HAITA"))).entryList({"*_H.txt"}, QDir::Files).isEmpty());
}

TEST_F(LendTest, CommitWritesItsLinesIntoTheDailyLog) {
  WriteText("LXBASEGYO/LXI/logenv.txt", "201,貸出,11111,1\r\n");
  ReadLogSettingsAtCounter(session);
  CounterLog log(session);
  log.detailedSwitch = true;
  InstallCounterLog(lending, log);
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  CommitLendBatch(desk);
  const QStringList lines = Text("LXBASEGYO/LXLGS/20240610.log").split("\r\n", Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.contains("10:00:00,201,③貸出処理セット：開始,201016,123,,"));
  EXPECT_TRUE(lines.contains("10:00:00,201,④貸出処理：開始,201074,1,,"));
  EXPECT_TRUE(lines.contains("10:00:00,201,貸出処理：通常処理,201131,1,,"));
  EXPECT_TRUE(lines.contains("10:00:00,201,貸出記録結果,201076,0,,"));
  EXPECT_TRUE(lines.contains("10:00:00,201,貸出処理：終了,201101,,,"));
  EXPECT_EQ(lines.filter("201101").size(), 1);  // each line once, though both writers admit it
}

TEST_F(LendTest, EmptyBatchOnlyStopsTheCountdown) {
  StartPrivacyTimer(desk.privacy, 1);
  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.written, 0);
  EXPECT_FALSE(desk.privacy.enabled);
  EXPECT_EQ(desk.privacy.pageMark, 0);
  EXPECT_EQ(Events(), QStringList({"201074"}));
  EXPECT_EQ(KasiinfoI32(2024, 0), 100);
}

TEST_F(LendTest, ItemStillOnLoanIsReturnedForItsBorrowerFirst) {
  PutKasi(0, 5, Kasi{1, 0, 1, 3, 0, kOther.toLongLong(), 20240520, 20240603, 20240520, 0, 0});
  SetUserkasiWord(kOther, 1, 1);
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  EXPECT_TRUE(a.added);
  EXPECT_EQ(a.implicitReturn, 0);
  EXPECT_EQ(Logged("201017"), QStringList({"9|201017|未返却返却処理|0"}));
  // The return was written for the other user, with the registration number from the item field.
  EXPECT_EQ(History('A', 2024, 6), "0,000123,20240610," + kOther + "\r\n");
  EXPECT_EQ(UserkasiWord(kOther, 1), 0);
  EXPECT_EQ(KasiinfoI16(2024, 4), 9);
  EXPECT_EQ(KasiinfoI16(2024, 814 + 165 * 2), 1);

  CommitLendBatch(desk);
  const lending::KasiRecord k = Record(0, 5);
  EXPECT_EQ(k.lent, 1);
  EXPECT_EQ(k.userId, kUser.toLongLong());
  EXPECT_EQ(k.timesLent, 4);
  EXPECT_EQ(History('B', 2024, 6), "0,000123,20240610," + kOther + "\r\n1,000123,20240610," + kUser + "\r\n");
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
}

TEST_F(LendTest, HeldItemLentToItsHolderClearsTheHoldAndItsNotice) {
  PutKasi(0, 5, Kasi{0, 2, 1, 1, 1, kUser.toLongLong(), 20240607, 20240614, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", HoldList(kUser, {kOther, kThird}));
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt",
            "000123,はらぺこあおむし," + kUser + ",2年3組15席,山田　花子,20240614\r\n"
            "000157,ぐりとぐら," + kOther + ",2年1組4席,佐藤　一郎,20240614\r\n");
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  ASSERT_TRUE(a.added);
  EXPECT_TRUE(a.heldLend);
  EXPECT_EQ(desk.CLBkasisiryou.texts(), QStringList({"000123//はらぺこあおむし//913,0,5,,引当"}));
  // The set leaves the hold's entries to the commit's clean-up.
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), HoldList(kUser, {kOther, kThird}));

  CommitLendBatch(desk);
  EXPECT_EQ(Logged("201133"), QStringList({"1|201133|貸出処理：引当処理|1"}));
  EXPECT_EQ(Logged("201087"), QStringList({"9|201087|貸出記録結果(引当)|0"}));
  const lending::KasiRecord k = Record(0, 5);
  EXPECT_EQ(k.lent, 1);
  EXPECT_EQ(k.userId, kUser.toLongLong());
  EXPECT_EQ(k.mark, 1);  // two others still wait
  const QString list = Text("LXBASEDAT/YOYAKU/Y000123.txt");
  EXPECT_TRUE(list.contains("\r\n2,0\r\n3,0\r\n"));
  EXPECT_TRUE(list.contains("9," + kOther) && list.contains("9," + kThird));
  // Only the fulfilled notice goes ("000157" is not the notice of 123 for this user).
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"), "000157,ぐりとぐら," + kOther + ",2年1組4席,佐藤　一郎,20240614\r\n");
}

TEST_F(LendTest, HeldItemWithNobodyElseWaitingEndsItsList) {
  PutKasi(0, 5, Kasi{0, 2, 1, 1, 1, kUser.toLongLong(), 20240607, 20240614, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", HoldList(kUser, {}) + "9," + kUser + ",2年3組15席・山田　花子\r\n");
  WriteText("LXBASEDAT/YOYAKU/Y000200.txt", HoldList(QString(), {kOther}));
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  CommitLendBatch(desk);
  EXPECT_EQ(Record(0, 5).mark, 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000123.txt"));
  EXPECT_EQ(lending.reservationsNowShown, 1);
  EXPECT_EQ(KasiinfoI16(2024, 6), 1);  // reservations now: the one list left
}

TEST_F(LendTest, CleanUpRemovesTheHoldersOwnReservationAndKeepsTheOthers) {
  PutKasi(0, 5, Kasi{0, 2, 1, 1, 1, kUser.toLongLong(), 20240607, 20240614, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt",
            HoldList(kUser, {kOther}) + "9," + kUser + ",2年3組15席・山田　花子\r\n");
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  CommitLendBatch(desk);
  const QString list = Text("LXBASEDAT/YOYAKU/Y000123.txt");
  EXPECT_TRUE(list.contains("\r\n2,0\r\n3,0\r\n"));
  EXPECT_TRUE(list.contains("9," + kOther));
  EXPECT_FALSE(list.contains("9," + kUser));
  EXPECT_EQ(Record(0, 5).mark, 1);
}

TEST_F(LendTest, ItemHeldForSomebodyElseIsRefused) {
  const Kasi held{0, 2, 1, 1, 1, kOther.toLongLong(), 20240607, 20240614, 20240501, 0, 0};
  PutKasi(0, 5, held);
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", HoldList(kOther, {kThird}));
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  EXPECT_FALSE(a.added);
  EXPECT_TRUE(a.askRefusal);
  EXPECT_EQ(kLendRefusalQuestion.left(22), QStringLiteral("この資料は予約引当者以外には貸し出せません！"));
  EXPECT_TRUE(Logged("201019").isEmpty());

  // No: nothing stored changes; the item field is emptied.
  const LendRefusalResult no = AnswerLendRefusal(desk, false);
  EXPECT_FALSE(no.toReservationPage);
  EXPECT_TRUE(desk.CLBkasisiryou.isEmpty());
  EXPECT_EQ(KasiAt(0, 5), KasiBytes(held));
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), HoldList(kOther, {kThird}));
  EXPECT_TRUE(desk.Ekasisiryoubar.isEmpty());
}

TEST_F(LendTest, RefusalAnsweredYesCommitsThePendingItemsAndHandsTheItemToTheReservationPage) {
  Scan(300, 1, 2, "ぐりとぐら", "913");
  SetLendItem(desk, 300);
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", HoldList(QString(), {kOther}));
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  ASSERT_TRUE(SetLendItem(desk, 123).askRefusal);
  const QString field = desk.Ekasisiryoubar;

  const LendRefusalResult yes = AnswerLendRefusal(desk, true);
  EXPECT_TRUE(yes.committed);
  EXPECT_EQ(yes.commit.written, 1);
  EXPECT_EQ(Record(1, 2).lent, 1);
  EXPECT_TRUE(yes.toReservationPage);
  EXPECT_EQ(desk.page, kPageReservation);
  EXPECT_EQ(desk.privacy.pageMark, 3);
  EXPECT_EQ(counter.Eyoyakuuserbar, kUser);
  EXPECT_EQ(counter.Lyoyakuuserinfo, desk.Lkasiuserinfo);
  EXPECT_EQ(desk.Eyoyakusiryoubar, field);
  EXPECT_FALSE(desk.scan.keyGuard);
}

TEST_F(LendTest, ReservedItemWhoseFirstReservationIsTheUsersIsLentAndLeavesTheList) {
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  const QString list = HoldList(QString(), {}) + "9," + kUser + ",2年3組15席・山田　花子\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  lending.reservationsNowShown = 1;
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  ASSERT_TRUE(a.added);
  EXPECT_TRUE(a.heldLend);
  // The scan writes nothing: the reservation stays until the commit.
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_EQ(Record(0, 5).mark, 1);
  CommitLendBatch(desk);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000123.txt"));
  EXPECT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(Record(0, 5).mark, 0);
  EXPECT_EQ(KasiinfoI16(2024, 6), 0);  // reservations now recounted from the folder
}

// The lend stands still once its record is written, past the lease, while another terminal takes the
// reservation list's lock over and lets it go: the loan is finished, its history line written and the list
// changed under the list's lock taken again (the queue left by its first reserver, or a hold fulfilled and
// the others left waiting), and the operator is told the commit stopped.
TEST_F(LendTest, AListChangedAfterTheRecordUnderALockTakenOverIsChangedUnderTheLockTakenAgain) {
  const Kasi reserved{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0};
  const Kasi held{0, 2, 1, 1, 1, kUser.toLongLong(), 20240607, 20240614, 20240501, 0, 0};
  const struct Case {
    const char* name;
    Kasi record;
    QString list;
    int markAfter;
  } cases[] = {
      {"the queue left", reserved, HoldList(QString(), {}) + "9," + kUser + ",2年3組15席・山田　花子\r\n", 0},
      {"a hold fulfilled", held, HoldList(kUser, {kOther, kThird}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutKasi(0, 5, c.record);
    WriteText("LXBASEDAT/YOYAKU/Y000123.txt", c.list);
    Scan(123, 0, 5, "はらぺこあおむし", "913");
    ASSERT_TRUE(SetLendItem(desk, 123).added);
    bool stood = false;
    lending.log.detail = [&](int, const QString& event, const QString&, const QString&) {
      if (event != QLatin1String("201125") || stood) return;
      stood = true;
      platform::SetTestClock(platform::Now().addSecs(frame::kShortLockSeconds + 1));
      QFile::remove(Path("LXBASEGYO/HAITA/yoyakuY000123_H.txt"));
    };
    const LendCommitResult r = CommitLendBatch(desk);
    lending.log.detail = {};
    ASSERT_TRUE(stood);
    EXPECT_EQ(r.written, 1);
    EXPECT_TRUE(r.refusals.contains(frame::kLockLostText));
    EXPECT_EQ(Record(0, 5).lent, 1);
    EXPECT_EQ(Record(0, 5).mark, c.markAfter);
    EXPECT_TRUE(History(QLatin1Char('A'), 2024, 6).endsWith("1,000123,20240610," + kUser + "\r\n"));
    if (c.markAfter == 0) {
      EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000123.txt"));  // nobody else waited
    } else {
      const QString list = Text("LXBASEDAT/YOYAKU/Y000123.txt");
      EXPECT_TRUE(list.contains("\r\n2,0\r\n3,0\r\n")) << qPrintable(list);
      EXPECT_TRUE(list.contains("9," + kOther) && list.contains("9," + kThird));
    }
    EXPECT_TRUE(QDir(Path("LXBASEGYO/HAITA")).entryList({"*_H.txt"}, QDir::Files).isEmpty());
    Serve(kUser);
  }
}

// A reservation whose list is written while another terminal takes the lending file's lock over (its
// holder stood still past the lease) writes no mark under that terminal's lock: the list written, the mark is
// written once the lock is this terminal's again (here the other terminal's lock stands unchanged past the
// take-over age and is taken over), into the record as the file holds it then.
TEST_F(LendTest, AReservationMarkIsNotWrittenUnderALockAnotherTerminalTookOver) {
  session.lockWait = 1;
  const Kasi lent{1, 0, 1, 3, 0, kOther.toLongLong(), 20240601, 20240615, 20240601, 0, 0};
  PutKasi(0, 5, lent);
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  counter.Eyoyakuuserbar = kUser;
  counter.Lyoyakuuserinfo = QStringLiteral("2年3組15席・山田　花子");
  counter.Lyoyakusiryouinfo = counter.Mlsyosi;
  counter.copyGroup = counter.copyNumber = 0;
  store::reservations::ListYoyakuEntries(counter, 123, store::reservations::kYoyakuItemKind);
  const QByteArray other = "2\r\npc02\r\n4711\r\n2024/06/10 10:00:09\r\n";
  bool stood = false;
  lending.log.detail = [&](int, const QString& event, const QString&, const QString&) {
    if (event != QLatin1String("201123") || stood) return;  // the list written
    stood = true;
    platform::SetTestClock(platform::Now().addSecs(frame::kShortLockSeconds + 1));
    Write("LXBASEGYO/HAITA/counter0_H.txt", other);
  };
  EXPECT_EQ(CommitReservation(desk, 123, 0), kReservationWritten);
  EXPECT_TRUE(stood);
  // The commit waited the take-over age of the other terminal's lock (the test clock moves with the waits).
  EXPECT_GE(QDateTime(QDate(2024, 6, 10), QTime(10, 0)).secsTo(platform::Now()), 2 * frame::kShortLockSeconds);
  EXPECT_EQ(Record(0, 5).mark, 1);
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/counter0_H.txt"));
}

TEST_F(LendTest, ReservedItemWhoseFileIsLockedElsewhereStaysInTheBatch) {
  session.lockWait = 1;
  const Kasi reserved{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0};
  PutKasi(0, 5, reserved);
  const QString list = HoldList(QString(), {}) + "9," + kUser + ",2年3組15席・山田　花子\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Write("LXBASEGYO/HAITA/counter0_H.txt", "2\r\n");
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  ASSERT_TRUE(SetLendItem(desk, 123).added);
  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.written, 0);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.message, kLendLeftOverText);
  EXPECT_EQ(KasiAt(0, 5), KasiBytes(reserved));
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
}

TEST_F(LendTest, ReservationMarkWithoutAListIsStale) {
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  const LendSetResult a = SetLendItem(desk, 123);
  EXPECT_TRUE(a.added);
  EXPECT_TRUE(a.heldLend);
  CommitLendBatch(desk);
  EXPECT_EQ(Record(0, 5).mark, 0);
  EXPECT_EQ(Record(0, 5).lent, 1);
}

TEST_F(LendTest, CopyOfAReservedGroupIsCheckedAgainstTheGroupsList) {
  // The copy was lent before and returned: its record keeps the group and copy number.
  PutKasi(3, 7, Kasi{0, 0, 0, 2, 0, 0, 0, 0, 20240501, 12, 2});
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nc,0\r\nd,y\r\ne,0\r\n1,125,0,5,1,k,0\r\n2,124,0,6,1,0,0\r\n");
  WriteText("LXBASEDAT/YOYAKU/H000012.txt",
            "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,12\r\n5,星の王子さま\r\n6,-1\r\n7,-1\r\n9," + kOther + ",2年1組4席・佐藤　一郎\r\n");
  Scan(124, 3, 7, "星の王子さま", "489", 12, 2);
  EXPECT_TRUE(SetLendItem(desk, 124).askRefusal);
  EXPECT_EQ(Logged("201018"), QStringList({"9|201018|複本の貸出状況検査|1"}));

  // The reserver himself gets it: a held copy, committed in the copy-group hold pass.
  AnswerLendRefusal(desk, false);
  Serve(kOther);
  Scan(124, 3, 7, "星の王子さま", "489", 12, 2);
  const LendSetResult b = SetLendItem(desk, 124);
  ASSERT_TRUE(b.added);
  EXPECT_EQ(b.line, "000124//星の王子さま//489,3,7,,引当,複本/12/2");
  EXPECT_TRUE(Exists("LXBASEDAT/YOYAKU/H000012.txt"));  // taken off by the commit
  CommitLendBatch(desk);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/H000012.txt"));
  EXPECT_EQ(Logged("201134"), QStringList({"1|201134|貸出処理：複本引当処理|1"}));
  EXPECT_EQ(Record(3, 7).lent, 1);
  EXPECT_EQ(Record(3, 7).mark, 0);
  EXPECT_TRUE(Text("LXBASEDAT/hukuhon/HUKU12.txt").contains("2,124,0,6,1,k,0"));
}

TEST_F(LendTest, LoanLimitWarnsAndStillAdds) {
  lending.conditions.limits = {0, 2, 5, 99, 3};
  for (int m = 1; m <= 3; ++m) {
    Scan(m, 0, m, "本", "913");
    const LendSetResult a = SetLendItem(desk, m);
    EXPECT_TRUE(a.added);
    EXPECT_EQ(a.limitReached, m == 3) << m;
  }
  EXPECT_TRUE(desk.Pkasiover);
  EXPECT_EQ(desk.CLBkasisiryou.size(), 3);
  // The vacation limit applies while the vacation flag is on; 0 means no limit.
  desk.vacationPeriod = 1;
  Scan(4, 0, 4, "本", "913");
  EXPECT_FALSE(SetLendItem(desk, 4).limitReached);
  lending.conditions.limits = {0, 0, 0, 0, 0};
  Scan(5, 0, 6, "本", "913");
  desk.vacationPeriod = 0;
  EXPECT_FALSE(SetLendItem(desk, 5).limitReached);
}

TEST_F(LendTest, TitlesHoldingMarkWordsStayInTheNormalPass) {
  Scan(123, 0, 5, "予約引当の複本", "913");
  SetLendItem(desk, 123);
  CommitLendBatch(desk);
  EXPECT_EQ(Logged("201076"), QStringList({"9|201076|貸出記録結果|0"}));
  EXPECT_TRUE(Logged("201087").isEmpty());
  EXPECT_TRUE(Logged("201132").isEmpty());
  EXPECT_EQ(Record(0, 5).lent, 1);
}

TEST_F(LendTest, LockHeldByAnotherTerminalLeavesItsLineAndWritesTheOthers) {
  session.lockWait = 1;
  Write("LXBASEGYO/HAITA/counter0_H.txt", "2\r\n");
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  Scan(300, 1, 2, "ぐりとぐら", "913");
  SetLendItem(desk, 300);
  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.written, 1);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.message, kLendLeftOverText);
  EXPECT_EQ(desk.CLBkasisiryou.texts(), QStringList({"000123//はらぺこあおむし//913,0,5,,"}));
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_0"));
  EXPECT_EQ(Record(1, 2).lent, 1);
  EXPECT_EQ(History('A', 2024, 6), "1,000300,20240610," + kUser + "\r\n");
  EXPECT_EQ(KasiinfoI16(2024, 4), 11);
  EXPECT_EQ(Logged("201140"), QStringList({"1|201140|貸出処理：未処理あり|1"}));
  EXPECT_EQ(Text("LXBASEGYO/HAITA/counter0_H.txt"), "2\r\n");  // the other terminal's lock stays
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/counter1_H.txt"));     // ours is released
}

// The locks a line writes under after its record, the copy groups' for a copy and the hold notices' for a
// held item, are held before the record too: held by another terminal past the lock wait, the line stays
// with nothing of it written, not a record whose group file or notice is then left unwritten.
TEST_F(LendTest, ACopysOrAHeldItemsLastLockHeldElsewhereLeavesTheLineUnwritten) {
  session.lockWait = 1;
  const Kasi copy{0, 0, 0, 2, 0, 0, 0, 0, 20240501, 12, 2};
  const Kasi held{0, 2, 1, 1, 1, kUser.toLongLong(), 20240607, 20240614, 20240501, 0, 0};
  const QString group = "a,12\r\nc,0\r\nd,y\r\ne,0\r\n1,125,0,5,1,k,0\r\n2,124,0,6,1,0,0\r\n";
  const QString notice = "000123,はらぺこあおむし," + kUser + ",2年3組15席,山田　花子,20240614\r\n";
  struct Case {
    const char* lock;
    bool copy;
  } const cases[] = {{"huku", true}, {"hikiaterenraku", false}};
  PutKasi(3, 7, copy);
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", group);
  PutKasi(0, 5, held);
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", HoldList(kUser, {kOther}));
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", notice);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    const QString lock = QStringLiteral("LXBASEGYO/HAITA/%1_H.txt").arg(QLatin1String(c.lock));
    Write(lock, "2\r\n");
    if (c.copy) Scan(124, 3, 7, "星の王子さま", "489", 12, 2);
    else Scan(123, 0, 5, "はらぺこあおむし", "913");
    ASSERT_TRUE(SetLendItem(desk, c.copy ? 124 : 123).added);
    const LendCommitResult r = CommitLendBatch(desk);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.message, kLendLeftOverText);
    EXPECT_EQ(KasiAt(3, 7), KasiBytes(copy));
    EXPECT_EQ(KasiAt(0, 5), KasiBytes(held));
    EXPECT_EQ(Text("LXBASEDAT/hukuhon/HUKU12.txt"), group);
    EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"), notice);
    EXPECT_EQ(History('A', 2024, 6), QString());
    EXPECT_EQ(KasiinfoI16(2024, 4), 10);
    QFile::remove(Path(lock));
    desk.CLBkasisiryou.clear();
  }
}

TEST_F(LendTest, LendingRecordThatCannotBeWrittenKeepsItsLineAndCountsNothing) {
  // A damaged lending file (too short for record 5) and one that cannot be created (a folder in its place).
  Write("LXBASEDAT/KASIDASI/KASI_0", QByteArray(100, '\x01'));
  QDir().mkpath(Path("LXBASEDAT/KASIDASI/KASI_1"));
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  Scan(300, 1, 2, "ぐりとぐら", "913");
  SetLendItem(desk, 300);
  const LendCommitResult r = CommitLendBatch(desk);
  EXPECT_EQ(r.written, 0);
  EXPECT_EQ(r.failed, 2);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.message, kLendLeftOverText);
  EXPECT_EQ(Logged("201076"), QStringList({"9|201076|貸出記録結果|-2", "9|201076|貸出記録結果|-4"}));
  EXPECT_EQ(Logged("201080"), QStringList({"1|201080|貸出記録失敗|1002", "1|201080|貸出記録失敗|5"}));
  EXPECT_EQ(Bytes("LXBASEDAT/KASIDASI/KASI_0"), QByteArray(100, '\x01'));
  EXPECT_TRUE(History('A', 2024, 6).isEmpty());
  EXPECT_FALSE(Exists("LXBASEGYO/KASITOUKEI/2024/ttk0"));
  EXPECT_EQ(KasiinfoI32(2024, 0), 100);
  EXPECT_EQ(UserkasiWord(kUser, 0), 0);
  EXPECT_EQ(desk.CLBkasisiryou.size(), 2);
}

TEST_F(LendTest, ADayChangeDuringTheRunDatesTheLoanByTheNewDay) {
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  SetLendItem(desk, 123);
  SetDay(2024, 6, 11);  // the counter was left running past midnight
  CommitLendBatch(desk);
  EXPECT_EQ(Record(0, 5).lendDate, 20240611);
  EXPECT_EQ(Record(0, 5).dueDate, 20240625);
  EXPECT_EQ(History('A', 2024, 6), "1,000123,20240611," + kUser + "\r\n");
  EXPECT_EQ(KasiinfoI16(2024, 14 + 166 * 2), 1);
}

// On a share a commit's reads are answered from the records read with its opens, under its locks: with two
// items of one lending file and one of another, each line reads the records the line before it wrote (the
// totals, the borrower's summary, the statistics count every loan and every return), and an item moved on
// another terminal after its scan is refused by its entry slot as it is under the locks.
TEST_F(LendTest, OnAShareEveryLineReadsWhatTheLinesBeforeItWrote) {
  session.lanes = std::make_shared<platform::CallLanes>();
  const std::tuple<int, int, int> items[] = {{123, 0, 5}, {125, 0, 6}, {124, 3, 7}, {126, 0, 8}};
  for (const auto& [material, file, index] : items) {
    Scan(material, file, index, "はらぺこあおむし", "913");
    ASSERT_TRUE(SetLendItem(desk, material).added);
  }
  PutZentory(126, 1, 9, 1);
  MakeSlow(*session.lanes);
  const LendCommitResult lent = CommitLendBatch(desk);
  EXPECT_EQ(lent.written, 3);
  EXPECT_EQ(lent.refused, 1);
  for (const auto& [material, file, index] : items) EXPECT_EQ(Record(file, index).lent, material == 126 ? 0 : 1);
  EXPECT_EQ(KasiinfoI32(2024, 0), 103);
  EXPECT_EQ(KasiinfoI16(2024, 4), 13);
  EXPECT_EQ(KasiinfoI16(2024, 14 + 165 * 2), 3);
  EXPECT_EQ(UserkasiWord(kUser, 0), 3);
  EXPECT_EQ(UserkasiWord(kUser, 1), 3);
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2024/Ktoukei").at((165 - 1) * 13112 + 44 + 9 * 1188 + 1 * 99 + 2), 3);
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2024/ttk0").mid(5 * 12 + 5, 13), QByteArray("\1\0\0\0\0\0\0\0\0\0\0\0\1", 13));

  for (const auto& [material, file, index] : items) {
    if (material == 126) continue;
    Scan(material, file, index, "x", "913");
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
    ASSERT_TRUE(SetReturnItem(desk, material).added);
  }
  MakeSlow(*session.lanes);
  EXPECT_EQ(CommitReturnBatch(desk, {}).returned, 3);
  for (const auto& [material, file, index] : items) EXPECT_EQ(Record(file, index).lent, 0);
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
  EXPECT_EQ(UserkasiWord(kUser, 1), 0);
}

// On a share the history lines and the day's statistics of a line are held back to go side by side. When the
// terminal stands still past the take-over age before they are made, and another terminal takes its locks
// over and lends meanwhile, the line finishes under its locks taken again: what was held back is counted
// anew into the files as the other terminal left them, never written over them nor lost.
TEST_F(LendTest, OnAShareCountsHeldBackUnderALockTakenOverAreMadeAgainUnderTheLockTakenAgain) {
  session.lanes = std::make_shared<platform::CallLanes>();
  Scan(123, 0, 5, "はらぺこあおむし", "913");
  ASSERT_TRUE(SetLendItem(desk, 123).added);
  const QString otherLine = "1,000999,20240610," + kOther + "\r\n";
  const int cell = (165 - 1) * 13112 + 44 + 9 * 1188 + 1 * 99 + 2;  // group 9, 2年3組, day slot 165
  // The month's history and the year's statistics stand (what the commit writes is opened ahead).
  for (const char* tree : {"A", "B"}) Write(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-%1/2024/6.txt").arg(tree), {});
  Write("LXBASEGYO/KASITOUKEI/2024/Ktoukei", QByteArray(373 * 13112, '\0'));
  Write("LXBASEGYO/KASITOUKEI/2024/ttk0", QByteArray(1000 * 12, '\0'));
  bool stood = false;
  lending.log.detail = [&](int, const QString& event, const QString&, const QString&) {
    if (event != QLatin1String("201077") || stood) return;  // the day's statistics counted
    stood = true;
    TakeOverAndAppendHistory(otherLine);  // the other terminal's loan, counted below
    QByteArray statistics = Bytes("LXBASEGYO/KASITOUKEI/2024/Ktoukei");
    ASSERT_GT(statistics.size(), cell);
    statistics[cell] = static_cast<char>(statistics.at(cell) + 1);
    Write("LXBASEGYO/KASITOUKEI/2024/Ktoukei", statistics);
  };
  MakeSlow(*session.lanes);
  const LendCommitResult r = CommitLendBatch(desk);
  lending.log.detail = {};
  ASSERT_TRUE(stood);
  EXPECT_EQ(r.written, 1);
  EXPECT_TRUE(r.refusals.contains(frame::kLockLostText));
  for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')})
    EXPECT_EQ(History(tree, 2024, 6), otherLine + "1,000123,20240610," + kUser + "\r\n") << qPrintable(QString(tree));
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2024/Ktoukei").at(cell), 2);
  EXPECT_EQ(UserkasiWord(kUser, 0), 1);
  EXPECT_EQ(KasiinfoI16(2024, 4), 11);
}

TEST(WorkLines, CopyGroupReferencesAndLineParts) {
  int g = -1, c = -1;
  EXPECT_EQ(ParseCopyGroupRef(QStringLiteral("1/12/3"), g, c), 0);
  EXPECT_EQ(g, 12);
  EXPECT_EQ(c, 3);
  g = c = -1;
  EXPECT_EQ(ParseCopyGroupRef(QStringLiteral("12/3"), g, c), -1);
  EXPECT_EQ(g, -1);
  EXPECT_EQ(ParseCopyGroupRef(QStringLiteral("複本/12/3/"), g, c), 0);  // a last "/" stays
  EXPECT_EQ(c, 3);
  EXPECT_EQ(WorkLineClassGroup(QStringLiteral("000123//本//913,0,5,,")), 9);
  EXPECT_EQ(WorkLineClassGroup(QStringLiteral("000123//本//007,0,5,,")), 0);
  EXPECT_EQ(WorkLineClassGroup(QStringLiteral("000123//本//---,0,5,,")), 0);
  EXPECT_EQ(WorkLineClassGroup(QStringLiteral("000123//本,0,5,,")), 10);
  EXPECT_EQ(WorkLineLogHead(QStringLiteral("000123//本//913,0,5,,")), QStringLiteral("000123 /本"));
  EXPECT_EQ(WorkLineLogHead(QStringLiteral("000123//本,0,5,,")), QStringLiteral("000123"));
  EXPECT_EQ(WorkLineLogHead(QStringLiteral("000123,0,5,,")), QString());
  EXPECT_EQ(BuildMypageNote(QStringLiteral("000123//本//913,0,5,,")), QStringLiteral("本,000123"));
  EXPECT_EQ(BuildMypageNote(QStringLiteral("000123,0,5")), QStringLiteral("000123,0,5,--"));
  EXPECT_EQ(BuildMypageNote(QStringLiteral("000123//本,0,5")), QStringLiteral("000123//本,0,5,000123"));
}

}  // namespace
}  // namespace lx::circulation
