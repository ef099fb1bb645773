// The overdue program's rules on hand-built files: the loan-status scan, the totals, the batch return,
// the print data and the dates.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "overdue/BatchReturn.h"
#include "DetailCheck.h"
#include "KasiRecordView.h"
#include "ReservationFiles.h"
#include "SeisanRules.h"
#include "C_tien.h"
#include "overdue/LoanReaders.h"
#include "overdue/LoanStatusScan.h"
#include "overdue/LoanTotals.h"
#include "overdue/PrintData.h"
#include "overdue/tests/LoanFixture.h"
#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/TestTerminal.h"
#include "platform/TwoPcShare.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/tests/OtherCounter.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.128 2017/01/09";

namespace lx::tien {
namespace {

using namespace lx::overdue::testing;

struct LogLine {
  int kind;
  QString event, message, detail;
};

class TienData : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    Collection();
    program.session.terminalNumber = 1;
    program.session.lockWait = 1;
    frame::ReadLogSettings(program.session, 202);
    program.LoadSettings();
  }
  void TearDown() override { platform::ClearTestClock(); }
  ScanResult Scan(bool withReservations) {
    ScanInput in;
    in.today = kToday;
    in.withReservations = withReservations;
    in.log = [this](int kind, const QString& e, const QString& m, const QString& d) { log.append({kind, e, m, d}); };
    return CollectLoanStatus(in);
  }
  const LoanStatusRow* RowOf(const ScanResult& s, const QString& material) {
    for (const LoanStatusRow& r : s.table)
      if (r[col::kMaterialNumber] == material) return &r;
    return nullptr;
  }

  platform::TestRoots roots;
  CTien program;
  QList<LogLine> log;
};

TEST_F(TienData, TheScanListsEveryLoanWithItsStateAsOfToday) {
  const ScanResult s = Scan(false);
  struct Case {
    const char* material;
    const char* state;  // nullptr: not listed
  } cases[] = {
      {"000042", "貸出"},                // due in ten days
      {"000043", "貸出"},                // due today: not overdue
      {"000044", "貸出/遅延/予約"},      // due yesterday and reserved
      {"000045", nullptr},               // held, not lent: listed only with reservations shown
      {"000046", nullptr},               // returned earlier
      {"廃棄破棄", "貸出"},              // its place was discarded
      {"77", "貸出/遅延"},               // borrowed item, due 1 June
      {"78", nullptr},                   // a finished loan file ("sumi")
  };
  for (const Case& c : cases) {
    const LoanStatusRow* r = RowOf(s, QString::fromUtf8(c.material));
    if (!c.state) {
      EXPECT_EQ(r, nullptr) << c.material;
      continue;
    }
    ASSERT_NE(r, nullptr) << c.material;
    EXPECT_EQ((*r)[col::kState], QString::fromUtf8(c.state)) << c.material;
  }
  ASSERT_EQ(s.table.size(), 5);
  const LoanStatusRow& first = s.table[0];
  EXPECT_EQ(first[col::kRowNumber], "0001");
  EXPECT_EQ(first[col::kTitle], "ぐりとぐら");
  EXPECT_EQ(first[col::kUserId], "1001250001");
  EXPECT_EQ(first[col::kUserClass], "1年2組15席");
  EXPECT_EQ(first[col::kUserName], "山田　太郎");
  EXPECT_EQ(first[col::kLendDate], "2025/06/01");
  EXPECT_EQ(first[col::kDueDate], "2025/06/20");
  EXPECT_EQ(first[col::kGradeClassSeat], "10215");
  EXPECT_EQ(first[col::kClassification], "913");
  EXPECT_EQ(first[col::kFileNumber], "0");
  EXPECT_EQ(first[col::kFileIndex], "1");
  EXPECT_EQ(first[col::kPriceInTax], "990");
  EXPECT_EQ(s.table[1][col::kTitle], "はらぺこ_あおむし");
  EXPECT_EQ(s.table[1][col::kClassification], "　");
  EXPECT_EQ(s.table[2][col::kUserClass], "職員");
  EXPECT_EQ(s.table[2][col::kGradeClassSeat], "88888");
  const LoanStatusRow& borrowed = s.table[4];
  EXPECT_EQ(borrowed[col::kRowNumber], "5");
  EXPECT_EQ(borrowed[col::kTitle], "(*他館)よそのとしょかんの本");
  EXPECT_EQ(borrowed[col::kSource], "3");
  EXPECT_EQ(borrowed[col::kClassification], "000");
  EXPECT_EQ(s.currentLoanCount, 5);  // four lent records and the borrowed item, as the summary counts items out
  EXPECT_EQ(s.reservationCount, 1);
  EXPECT_EQ(s.holdCount, 1);
  EXPECT_EQ(s.heldItemList, QStringList{"45"});
  // The discarded place gives one log line; the pupil's three loans one line of the user index.
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0].message, "貸出資料廃棄破棄資料:sf/zn=");
  EXPECT_EQ(log[0].detail, "0/6");
  ASSERT_EQ(s.index.Lines().size(), 2);
  EXPECT_EQ(s.index.Lines()[0].Text(), "10215,1001250001,01,02,25");
  EXPECT_EQ(s.index.Lines()[1].Text(), "88888,2001250002,03,04");
}

TEST_F(TienData, BorrowedLoansOfTheNewerProgramAreListedButNotReturnedOnes) {
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\79.txt",
      Crlf({"79", "2", "1", "0", "2001250002", "職員 鈴木", "2", "20250701", "2025/06/02", "20250615"}));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\79-20250601101010.txt",
      Crlf({"79", "1", "1", "0", "2001250002", "職員 鈴木", "2", "20250701", "2025/05/02", "20250515"}));
  const ScanResult s = Scan(false);
  const LoanStatusRow* r = RowOf(s, "79");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ((*r)[col::kUserId], "2001250002");
  EXPECT_EQ((*r)[col::kLendDate], "2025/06/02");
  EXPECT_EQ((*r)[col::kDueDate], "2025/06/15");
  EXPECT_EQ((*r)[col::kState], "貸出");
  EXPECT_EQ(s.table.size(), 6);
}

// A school with more loans than the Part's 5000 grid rows: the program's scan lists every one of them and the
// borrowed item after them, so none is left out of the list, its reminders and its batch return.
TEST_F(TienData, TheProgramsScanListsLoansPastTheFiveThousandthRow) {
  QList<Kasi> lent;
  for (int i = 0; i < 1000; ++i) lent.append(Kasi{1, 0, 0, 1, 1, 0, 1001250001, 20250601, 20250620, 20250601, 0, 0});
  for (int n = 1; n <= 5; ++n) Put(QStringLiteral("\\LXBASEDAT\\KASIDASI\\KASI_%1").arg(n), KasiFile(lent));
  program.Scan();
  ASSERT_EQ(program.scan.table.size(), 4 + 5000 + 1);
  EXPECT_EQ(program.scan.table[5003][col::kRowNumber], "5004");
  EXPECT_EQ(program.scan.table[5003][col::kFileNumber], "5");
  EXPECT_EQ(program.scan.table[5003][col::kFileIndex], "999");
  EXPECT_EQ(program.scan.table.last()[col::kMaterialNumber], "77");
  EXPECT_EQ(program.scan.table.last()[col::kRowNumber], "5005");
  EXPECT_FALSE(program.scan.truncated);
  EXPECT_EQ(DataRowCount(program.grid), 5005);
}

// "全て選択" ticks every loan of the list and the hand-off to registration takes every ticked one, also past
// the 4999th row (the list holds every loan).
TEST_F(TienData, SelectingAllTicksEveryLoanOfALongList) {
  program.grid = LoanGrid(1, QStringList(25));
  for (int r = 1; r <= 5001; ++r) {
    QStringList row(25);
    row[col::kRowNumber] = QString::number(r);
    row[col::kMaterialNumber] = QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0'));
    program.grid.append(row);
  }
  program.TickAll(true);
  EXPECT_EQ(CountTickedRows(program.grid), 5001);
  ASSERT_EQ(program.WriteSyosiHandoff(), 0);
  const QStringList lines = platform::FromCp932(Read(kSyosiHandoffPath)).split("\r\n", Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 5001);
  EXPECT_EQ(lines.last(), "005001");
}

TEST_F(TienData, ReservedAndHeldItemsAreListedOnRequest) {
  const ScanResult s = Scan(true);
  const LoanStatusRow* held = RowOf(s, "000045");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ((*held)[col::kState], "未貸/引当");
  EXPECT_EQ((*held)[col::kDueDate], "2025/06/12");
  EXPECT_EQ(RowOf(s, "000046"), nullptr);
  EXPECT_EQ(s.holdCount, 1);
}

TEST_F(TienData, TheUserGridShowsLoansSideBySideWithTheOverdueOnesMarked) {
  program.Scan();
  const QList<QStringList> rows = program.OverdueUserRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].mid(1, 6), (QStringList{"1", "1001250001", "1年2組15席", "山田　太郎", "3", "1"}));
  EXPECT_EQ(rows[0].mid(7), (QStringList{"000042/ぐりとぐら/913", "000043/はらぺこ_あおむし/　",
                                         "+((*他館)よそのとしょかんの本)"}));
}

TEST_F(TienData, TheListIsFilteredAndSortedByTheChoices) {
  const ScanResult s = Scan(false);
  auto numbers = [](const QList<LoanStatusRow>& rows) {
    QStringList n;
    for (const LoanStatusRow& r : rows) n << r[col::kRowNumber];
    return n;
  };
  LoanFilter f;
  f.schoolYear2 = 25;
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 0, true)), (QStringList{"0001", "0002", "0003", "0004", "5"}));
  // Latest due date first; the borrowed item (due 1 June) last.
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 5, false)), (QStringList{"0001", "0004", "0002", "0003", "5"}));
  f.source = 1;
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 0, true)), (QStringList{"0001", "0002", "0003", "0004"}));
  f.source = 3;
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 0, true)), QStringList{"5"});
  f.source = 0;
  f.user = 2;
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 0, true)), (QStringList{"0003", "0004"}));
  // Grade 1 (admission year 25): the pupil's own loans; grade 8 does not take the staff's "88888".
  f.user = UserFilterOfChoice("    1年生", 2, 25);
  EXPECT_EQ(f.user, 25);
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 0, true)), (QStringList{"0001", "0002", "5"}));
  f.user = UserFilterOfChoice("    8年生", 9, 25);
  EXPECT_TRUE(FilterLoanList(s.table, f, 0, true).isEmpty());
  f.user = 0;
  f.materialKind = 2;
  EXPECT_EQ(numbers(FilterLoanList(s.table, f, 0, true)), QStringList{"0002"});
  f.materialKind = 5;  // a kind past the fourth keeps its own loans only (none here), not every loan
  EXPECT_TRUE(FilterLoanList(s.table, f, 0, true).isEmpty());
  EXPECT_TRUE(UserShownInOverdueList("1001250001", 25));
  EXPECT_FALSE(UserShownInOverdueList("1001240001", 25));
  EXPECT_FALSE(UserShownInOverdueList("2001250002", 1));
}

TEST_F(TienData, TheScanCorrectsTheTotalsUnderTheirLockAndKeepsAMissingFileMissing) {
  // Reservations now are the reservation lists, as the counter counts them, not the marks the scan shows.
  Put("\\LXBASEDAT\\YOYAKU\\Y000044.txt", Crlf({"0,0"}));
  Put("\\LXBASEDAT\\YOYAKU\\H12.txt", Crlf({"0,0"}));
  ASSERT_EQ(program.ShowTotals(0), 0);
  EXPECT_EQ(program.TotalsTexts(), (QStringList{"1200", "300", "9", "0"}));
  program.Scan();
  EXPECT_EQ(program.scan.reservationCount, 1);
  // Items out now: the four lent records and the borrowed item 77.
  EXPECT_EQ(program.TotalsTexts(), (QStringList{"1200", "300", "5", "2"}));
  const QByteArray b = Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025");
  ASSERT_EQ(b.size(), 2416);
  EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 4), 5);
  EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 6), 2);

  // Out-of-range totals are repaired once, with a log line each.
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025", Kasiinfo(1000000, 4, 1, -3));
  TotalsState t;
  QStringList messages;
  ASSERT_EQ(ShowKasiinfoTotals(program.session, t, 0,
                               [&](int, const QString&, const QString& m, const QString&) { messages << m; }),
            0);
  EXPECT_EQ(messages, (QStringList{"通算貸出累計", "年度内貸出累計"}));
  EXPECT_EQ(t.record.kasirui, 0);
  EXPECT_EQ(t.record.nkasi, 0);
  EXPECT_EQ(qFromLittleEndian<qint32>(Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025").constData()), 0);

  // A change of the totals that cannot be written (another terminal keeps the lock) is reported, not lost
  // in silence.
  program.session.lockMode = 3;
  program.session.lockWait = 0;
  Put("\\LXBASEGYO\\HAITA\\kasiinfo2025_H.txt", "5\r\n");
  messages.clear();
  EXPECT_EQ(ShowKasiinfoTotals(program.session, t, 1,
                               [&](int, const QString&, const QString& m, const QString&) { messages << m; }),
            -3);
  EXPECT_EQ(messages, QStringList{"貸出情報ファイル書込"});
  EXPECT_EQ(program.ShowTotals(1), -3);
  EXPECT_TRUE(program.totalsWriteFailed);
  QFile::remove(platform::MapPath("\\LXBASEGYO\\HAITA\\kasiinfo2025_H.txt"));
  program.session.lockMode = 0;

  // Without a summary file nothing is written from the scan's counts.
  QFile::remove(platform::MapPath("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025"));
  TotalsState none;
  EXPECT_EQ(ShowKasiinfoTotals(program.session, none, 0, {}), -1);
  EXPECT_EQ(CorrectKasiinfoTotals(program.session, none, Scan(false), {}), -1);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025")));
}

TEST_F(TienData, ABatchReturnClearsTheTickedLoansAndWritesThemBack) {
  program.ShowTotals(0);
  program.Scan();
  ASSERT_EQ(DataRowCount(program.grid), 5);
  program.ToggleTick(1);  // 000042, through its entry slot
  program.ToggleTick(4);  // 廃棄破棄, through its record place
  program.ToggleTick(5);  // the borrowed item 77
  EXPECT_EQ(CountTickedRows(program.grid), 3);
  EXPECT_EQ(program.ToggleTick(50), 3);  // a row without a row number is not ticked
  const QByteArray before = Read("\\LXBASEDAT\\KASIDASI\\KASI_0");

  EXPECT_EQ(program.BatchReturn(), 3);

  const QByteArray after = Read("\\LXBASEDAT\\KASIDASI\\KASI_0");
  ASSERT_EQ(after.size(), before.size());
  // Record 1: lent flag, re-lend byte, kind, user and dates cleared; counts and last lend date kept.
  Kasi cleared{0, 0, 0, 0, 5, 0, 0, 0, 0, 20250601, 0, 0};
  EXPECT_EQ(after.mid(32, 32), KasiBytes(cleared));
  EXPECT_EQ(after.mid(6 * 32, 32), KasiBytes(Kasi{0, 0, 0, 0, 1, 0, 0, 0, 0, 20250602, 0, 0}));
  EXPECT_EQ(after.mid(2 * 32, 4 * 32), before.mid(2 * 32, 4 * 32));  // the others untouched
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\KASIDASI\\SOUGO\\77.txt")));
  // History lines in both trees, from the bottom of the list upward.
  const QString expected = "14,77,20250610,1001250001\r\n10,廃棄破棄,20250610,2001250002\r\n10,000042,20250610,1001250001\r\n";
  EXPECT_EQ(platform::FromUtf16Le(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2025\\6.txt")), expected);
  EXPECT_EQ(platform::FromUtf16Le(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2025\\6.txt")), expected);
  // The pupil's items out now went from 3 to 1; the staff folder has no summary file and gets none.
  EXPECT_EQ(qFromLittleEndian<qint16>(Read("\\LXBASEGYO\\KASIDASI\\S25\\userkasi.lxi").constData() + 512 + 2), 1);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEGYO\\KASIDASI\\T25\\userkasi.lxi")));
  // Today's returns counted, the rescan shows the two loans left.
  const QByteArray info = Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025");
  EXPECT_EQ(qFromLittleEndian<qint16>(info.constData() + 814 + 2 * program.dates.dayOfYear), 3);
  EXPECT_EQ(qFromLittleEndian<qint16>(info.constData() + 4), 2);
  EXPECT_EQ(DataRowCount(program.grid), 2);
  EXPECT_EQ(CountTickedRows(program.grid), 0);
  // The success lines of kind 9 are written whatever the log level says.
  const QString opLog = platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\20250610.log"));
  EXPECT_EQ(opLog.count(QStringLiteral("一括返却：成功,202020,42,")), 1);
  EXPECT_EQ(opLog.count(QStringLiteral("一括返却：成功,202020,0,")), 1);
  EXPECT_EQ(opLog.count(QStringLiteral("一括返却：成功,202020,77,")), 1);
}

// Another terminal (a second process of this test program, started by the test below): it returns item
// 000042 and lends it to the teacher, and takes back the borrowed item 77 and lends it to the teacher,
// under the locks a counter takes.
TEST(TienOtherTerminal, DISABLED_LendsTheListedItemsAgain) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_TIEN_OTHER_TERMINAL"), 0) << "started by the test below";
  frame::Session session = store::lending::testing::OtherCounterSession(10);
  {
    frame::ScopedHaitaLock lock(session, QStringLiteral("counter0"), frame::kLockFull);
    ASSERT_TRUE(lock.held());
    store::lending::testing::WriteLoanRecord(0, 1, {2, 2001250002, 20250610, 20250624});
  }
  frame::ScopedHaitaLock lock(session, QStringLiteral("sougokasi"), frame::kLockFull);
  ASSERT_TRUE(lock.held());
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\77.txt",
      Crlf({"77", "1", "0", "2001250002", "x", "2", "x", "20250610", "20250624"}));
  printf("OTHER TERMINAL DONE\n");
}

// The list shows 000042 and 77 lent to the pupil; before the batch return another terminal returns both and
// lends them to the teacher. The batch return leaves both rows and says so: the teacher's loans stay, no
// return line names the pupil, the pupil's items out and the school's totals are unchanged.
TEST_F(TienData, ABatchReturnLeavesLoansChangedOnAnotherTerminalSinceTheListWasRead) {
  program.session.lockMode = 3;
  program.Scan();
  program.ToggleTick(1);  // 000042, the pupil's
  program.ToggleTick(5);  // 77, the pupil's borrowed item
  ASSERT_EQ(program.grid[1][col::kMaterialNumber], QStringLiteral("000042"));
  ASSERT_EQ(program.grid[5][col::kMaterialNumber], QStringLiteral("77"));
  const QByteArray totalsBefore = Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025");

  platform::TestTerminal other;
  ASSERT_TRUE(other.Start(QStringLiteral("TienOtherTerminal.*"), QStringLiteral("LX_TIEN_OTHER_TERMINAL")));
  ASSERT_TRUE(other.Finish());
  ASSERT_TRUE(other.said().contains("OTHER TERMINAL DONE"));
  const QByteArray lent = Read("\\LXBASEDAT\\KASIDASI\\KASI_0");
  const QByteArray sougo = Read("\\LXBASEDAT\\KASIDASI\\SOUGO\\77.txt");

  const BatchReturnResult r = ReturnSelectedItems(program.session, false, program.grid, {});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.changed, (QStringList{"77", "000042"}));
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), lent);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\SOUGO\\77.txt"), sougo);
  EXPECT_TRUE(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2025\\6.txt").isEmpty());
  EXPECT_EQ(qFromLittleEndian<qint16>(Read("\\LXBASEGYO\\KASIDASI\\S25\\userkasi.lxi").constData() + 512 + 2), 3);
  EXPECT_EQ(Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025").mid(814), totalsBefore.mid(814));
  EXPECT_TRUE(BatchChangedMessage(r.changed).endsWith(QStringLiteral("資料番号：77\n資料番号：000042")));
  // The program's batch return says so and shows the list as it is now; the rows still lent as listed are
  // returned.
  EXPECT_EQ(program.BatchReturn(), 0);
  EXPECT_EQ(program.batchChanged, (QStringList{"77", "000042"}));
  EXPECT_EQ(program.grid[1][col::kUserId], QStringLiteral("2001250002"));
  program.ToggleTick(2);  // 000043
  EXPECT_EQ(program.BatchReturn(), 1);
  EXPECT_TRUE(program.batchChanged.isEmpty());
}

TEST_F(TienData, ALendingFileLockedElsewhereReturnsNothing) {
  program.session.lockMode = 3;
  program.Scan();
  Put("\\LXBASEGYO\\HAITA\\counter0_H.txt", Crlf({"7"}));
  program.ToggleTick(1);
  const QByteArray before = Read("\\LXBASEDAT\\KASIDASI\\KASI_0");
  EXPECT_EQ(ClearKasiLoanAt(program.session, false, {0, 1}), 7);
  EXPECT_EQ(program.BatchReturn(), 0);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), before);
  EXPECT_TRUE(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2025\\6.txt").isEmpty());
  EXPECT_EQ(qFromLittleEndian<qint16>(Read("\\LXBASEGYO\\KASIDASI\\S25\\userkasi.lxi").constData() + 512 + 2), 3);
  // Once the other terminal lets go, the same rows are returned.
  QFile::remove(platform::MapPath("\\LXBASEGYO\\HAITA\\counter0_H.txt"));
  EXPECT_EQ(program.BatchReturn(), 1);
}

TEST_F(TienData, ALendingRecordIsShownNormalisedAndWrittenFromThePanel) {
  Put("\\LXBASEDAT\\KASIDASI\\KASI_3",
      KasiFile({Kasi{5, 3, 2, 9, 4, 1, 1001250001, 20250601, 20250620, 20250601, 12, 2},
                Kasi{2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}}));
  KasiRecordView v;
  ASSERT_EQ(ReadKasiRecordView(false, {3, 0}, v), 0);
  EXPECT_EQ(v.lent, 0);
  EXPECT_EQ(v.mark, 0);
  EXPECT_EQ(v.relend, 0);
  EXPECT_EQ(v.userKind, 0);
  EXPECT_EQ(v.userId, "1001250001");
  EXPECT_EQ(v.dueDate, "20250620");
  ASSERT_EQ(ReadKasiRecordView(false, {3, 1}, v), 0);
  EXPECT_EQ(LentFlagItems()[v.lent], "データ不正");
  EXPECT_EQ(ReadKasiRecordView(false, {4, 0}, v), -1);

  KasiRecordView seen;
  ASSERT_EQ(ReadKasiRecordView(false, {3, 0}, seen), 0);
  KasiRecordView edit;
  edit.lent = 1;
  edit.mark = 3;
  edit.relend = 0;
  edit.userKind = 2;
  edit.timesLent = "8";
  edit.userId = "";
  edit.dueDate = "20250701";
  ASSERT_EQ(WriteKasiRecordView(program.session, false, {3, 0}, edit, seen), 0);
  const QByteArray b = Read("\\LXBASEDAT\\KASIDASI\\KASI_3").left(32);
  EXPECT_EQ(b, KasiBytes(Kasi{1, 3, 0, 2, 8, 0, 0, 0, 20250701, 0, 12, 2}));  // copy group and number kept
  program.session.lockMode = 3;
  Put("\\LXBASEGYO\\HAITA\\counter3_H.txt", Crlf({"7"}));
  EXPECT_EQ(WriteKasiRecordView(program.session, false, {3, 0}, KasiRecordView{}, edit), 7);
  EXPECT_EQ(Read("\\LXBASEDAT\\KASIDASI\\KASI_3").left(32), b);
}

TEST_F(TienData, ReservationFilesAreListedAndRead) {
  Put("\\LXBASEDAT\\YOYAKU\\H000012.txt", Crlf({"0,0", "1,1", "2,0", "3,0", "4,0", "5,0", "8,0", "9,1001250001,1年2組・山田　太郎"}));
  Put("\\LXBASEDAT\\YOYAKU\\Y000044.txt",
      Crlf({"0,1", "1,2", "2,1001250001,1年2組,山田　太郎", "3,20250612", "4,44", "5,日本の歴史", "6,0", "7,3",
            "9,1001250001,1年2組・山田　太郎,x", "9,1001250003,1年3組・佐藤　花子,x", "x"}));
  EXPECT_EQ(ListReservationFiles(false), (QStringList{"Y000044.txt", "H000012.txt"}));
  ReservationView v;
  ASSERT_EQ(LoadReservationFile(false, "Y000044.txt", v), 0);
  EXPECT_TRUE(v.stopped);
  EXPECT_EQ(v.count, "2");
  EXPECT_EQ(v.heldId, "1001250001");
  EXPECT_EQ(v.heldInfo, "1年2組,山田　太郎");
  EXPECT_EQ(v.title, "日本の歴史");
  EXPECT_EQ(v.entries.size(), 2);
  EXPECT_FALSE(v.copyHoldShown);
  ASSERT_EQ(LoadReservationFile(false, "H000012.txt", v), 0);
  EXPECT_EQ(v.heldId, "----");
  EXPECT_EQ(v.title, "----");
  EXPECT_EQ(v.copyHoldNumber, "--");
  EXPECT_TRUE(v.copyHoldShown);
  EXPECT_EQ(ReservationFileNumber("H000012.txt"), 12);
  EXPECT_EQ(LoadReservationFile(false, "..", v), -1);
  EXPECT_TRUE(DeleteReservationFile(false, "H000012.txt"));
  EXPECT_EQ(ListReservationFiles(false), QStringList{"Y000044.txt"});
}

TEST_F(TienData, TheDetailCheckShowsABlockAsSymbols) {
  Put("\\LXBASEDAT\\KASIDASI\\KASI_2", KasiFile({Kasi{2, 5, 0, 0}, Kasi{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 1}}));
  Put("\\LXBASEDAT\\hukuhon\\HUKU12.txt", Crlf({"d,y", "1,300"}));
  Put("\\LXBASEDAT\\YOYAKU\\Y000044.txt", Crlf({"0,0"}));
  Put("\\LXBASEDAT\\YOYAKU\\H000012.txt", Crlf({"0,0"}));
  const QList<DetailGroup> groups = RunDetailCheck(false, 0);
  ASSERT_EQ(groups.size(), 2);  // KASI_0, then KASI_2 in the second group (KASI_1 is missing)
  EXPECT_EQ(groups[1].fileNumber, 2);
  const DetailGroup& g = groups[0];
  EXPECT_EQ(g.rows[0].mid(0, 4), (QStringList{"-", "42", "43", "44"}));
  EXPECT_EQ(g.rows[1].mid(0, 5), (QStringList{"□", "■", "■", "■", "□"}));
  EXPECT_EQ(g.rows[2].mid(0, 5), (QStringList{"○", "○", "○", "●", "◎"}));
  EXPECT_EQ(g.rows[3].mid(0, 5), (QStringList{"◇", "◇", "◇", "◆", "◇"}));
  EXPECT_EQ(groups[1].rows[1][0], "×");
  EXPECT_EQ(groups[1].rows[2][0], "×");
  EXPECT_EQ(groups[1].rows[2][1], "★");
  EXPECT_EQ(groups[1].rows[3][1], "◆");
  EXPECT_TRUE(RunDetailCheck(false, 1).isEmpty());
  EXPECT_EQ(DetailBlockCaption(1), "10001-20000");
  EXPECT_EQ(PlaceEntryNumber(0, 3), 44);
}

TEST_F(TienData, TheSettlementPricesTheChosenBorrowersLoans) {
  program.Scan();
  program.RebuildUserGrid();
  program.ToggleUserMark(1);
  QStringList sortFields;
  for (const UserLoanLine& l : program.scan.index.Lines()) sortFields << l.gradeClassSeat;
  const QStringList rows = BuildSeisanRows(program.userGrid, sortFields);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0],
            "10215,1001250001,1年2組15席,山田　太郎,3,1,000042/ぐりとぐら/913/:1000/:900/:990,"
            "000043/はらぺこ_あおむし/　/:1200/:1100/:1210,+((*他館)よそのとしょかんの本)/:0/:0/:0");
  const QList<QStringList> grid = FillSeisanGrid(rows, 0, 25);
  ASSERT_EQ(grid.size(), 1);
  EXPECT_TRUE(FillSeisanGrid(rows, 2, 25).isEmpty());
  EXPECT_EQ(FillSeisanGrid(rows, 25, 25).size(), 1);
  const auto totals = SeisanRowTotals(grid[0], 2, 50);
  EXPECT_EQ(totals.first, 3);
  EXPECT_EQ(totals.second, 495 + 605);
  QList<QStringList> statement{{"番号", "利用者ID", "所属", "氏名", "貸出残", "遅延数"}};
  statement[0].prepend(QStringLiteral("*"));
  statement << grid[0];
  const QStringList lines = SeisanStatementLines(statement, 0, false, 0, 100, "青葉小学校", "2025/6/10");
  EXPECT_EQ(lines.join("\n").toStdString(), (QStringList{"2,0,", "青葉小学校,2025/6/10", "",
                                "番号,利用者ID,所属,氏名,貸出残,遅延数,精算額合計,精算資料（貸出残を繰り返す）",
                                " 1,1001250001,1年2組15席,山田　太郎,3,1,2200,000042,ぐりとぐら,1000,000043,はらぺこ_あおむし,1200,,,"}).join("\n").toStdString());
}

TEST_F(TienData, EntrySlotsGiveTheRecordPlace) {
  RecordPlace p;
  EXPECT_EQ(ReadZentorySlotOverdue(44, p), 1);
  EXPECT_EQ(p.file, 0);
  EXPECT_EQ(p.record, 3);
  Put("\\LXBASEDAT\\ZENTORY\\Zentory1", ZentoryFile({{1001, 2, 7, 1}, {1002, 2, 8, 4}}));
  EXPECT_EQ(ReadZentorySlotOverdue(1001, p), 1);
  EXPECT_EQ(p.file, 2);
  EXPECT_EQ(p.record, 7);
  EXPECT_EQ(ReadZentorySlotOverdue(1002, p), -4);
  EXPECT_EQ(p.file, -1);
  EXPECT_EQ(ReadZentorySlotOverdue(5001, p), -3);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory5")));
}

LoanGrid HandGrid() {
  auto row = [](const QString& tick, const QString& no, const QString& mat, const QString& title, const QString& user,
                const QString& cls, const QString& name, const QString& state) {
    QStringList c;
    for (int k = 0; k < kGridColumns; ++k) c << QString();
    c[0] = tick;
    c[1] = no;
    c[2] = mat;
    c[3] = title;
    c[4] = user;
    c[5] = cls;
    c[6] = name;
    c[7] = state;
    c[8] = "2025/06/01";
    c[16] = "913";
    return c;
  };
  return {LoanGridHeader(),
          row("", "0001", "000042", "ぐりとぐら", "1001250001", "1年2組15席", "山田　太郎", "貸出"),
          row("ﾚ", "0002", "000043", "とても長いタイトルの本のなまえです１２３", "1001250001", "1年2組15席", "山田　太郎", "貸出/遅延"),
          row("ﾚ", "0003", "000044", "日本の歴史", "1001250001", "1年2組15席", "山田　太郎", "貸出"),
          row("ﾚ", "0004", "000045", "ゾロリ", "2001250002", "職員", "鈴木　先生", "貸出/遅延"),
          row("ﾚ", "0005", "000046", "本", "1001250001", "1年2組15席", "山田　太郎", "貸出"),
          row("", "", "", "", "", "", "", "")};
}

TEST_F(TienData, PrintDataFilesAreWrittenByteForByte) {
  ListHead head;
  head.todayText = "2025/6/10";
  head.totals[0] = "1200";
  head.totals[1] = "300";
  head.totals[2] = "4";
  head.totals[3] = "1";
  head.sourceText = "全ての貸出状況";
  head.userText = "全利用者";
  head.kindText = "全資料";
  head.sortText = "ソートしない";
  ASSERT_EQ(WriteListFile(kTienPrintDataPath, OverdueListLines(HandGrid(), head, 0, true, true)), 0);
  const QString list =
      "0,1,\r\n2025/6/10\r\n貸出累計：,年度内貸出累計：,貸出残：,予約数：\r\n1200,300,4,1\r\n全ての貸出状況\r\n"
      "全利用者\r\n全資料\r\nソートしない 昇順\r\n\r\n"
      "0002,000043,とても長いタイトルの本のなまえで,913,1001250001,1年2組15席,山田　太郎,2025/06/01,貸出/遅延\r\n"
      "0003,000044,日本の歴史,913,1001250001,1年2組15席,山田　太郎,2025/06/01,貸出\r\n"
      "0004,000045,ゾロリ,913,2001250002,職員,鈴木　先生,2025/06/01,貸出/遅延\r\n"
      "0005,000046,本,913,1001250001,1年2組15席,山田　太郎,2025/06/01,貸出\r\n";
  EXPECT_EQ(Read(kTienPrintDataPath), platform::ToCp932(list));

  // A file keeps titles whole and starts the table with its header row.
  const QStringList file = OverdueListLines(HandGrid(), head, 1, false, false);
  EXPECT_EQ(file[0], "貸出・遅延図書一覧");
  EXPECT_EQ(file[9], "番号,資料番号,タイトル,分類番号,利用者ID,所属,利用者名,貸出日,状態");
  EXPECT_EQ(file[11].section(',', 2, 2), "とても長いタイトルの本のなまえです１２３");
  // A file for people keeps a title with a comma in one quoted field; print data keep it as it stands.
  LoanGrid commas = HandGrid();
  commas[1][col::kTitle] = "ぐり,ぐら";
  EXPECT_EQ(OverdueListLines(commas, head, 1, false, false)[10].section(',', 2, 3), "\"ぐり,ぐら\"");
  EXPECT_EQ(OverdueListLines(commas, head, 0, false, false)[10].section(',', 2, 3), "ぐり,ぐら");

  // Letters: the pupil's rows 2-3 make one line, the staff's row 4 one, the pupil's row 5 another.
  ASSERT_EQ(WriteListFile(kTokuPrintDataPath, TokusokuLines(HandGrid(), "青葉小学校", "2025/6/10", false)), 0);
  const QString letters =
      "1,0,\r\n青葉小学校,2025/6/10\r\n\r\n"
      "0002,1001250001,1年2組15席,山田　太郎,1,1,000043,とても長いタイトルの本のなまえです１２３,913,000044,日本の歴史,913\r\n"
      "0004,2001250002,職員,鈴木　先生,1,1,000045,ゾロリ,913\r\n"
      "0005,1001250001,1年2組15席,山田　太郎,1,1,000046,本,913\r\n";
  EXPECT_EQ(Read(kTokuPrintDataPath), platform::ToCp932(letters));
}

TEST(TienPrintData, ThePerUserPageAsListAndAsReminderLetters) {
  const QStringList header{"ﾚ選択", "番号", "利用者ID", "所属", "氏名", "貸出残", "遅延数"};
  const QList<QStringList> rows{
      header,
      {"ﾚ", "1", "1001250001", "1年2組15席", "山田　太郎", "3", "1", "000042/ぐり,ぐら/913", "+000043/はらぺこ/　",
       "(よその本)"},
      {"", "2", "2001250002", "職員", "鈴木　先生", "1", "0", "000044/日本/210"},
      {"ﾚ", "3", "2001250003", "職員", "田中　先生", "1", "0", "000045/歴史/210"},
      {"", "", "", "", "", "", ""}};
  const QStringList list = OverdueByUserLines(rows, 1, false, false, "青葉小学校", "2025/6/10");
  EXPECT_EQ(list, (QStringList{"利用者別貸出遅延図書一覧", "青葉小学校,2025/6/10", "", "番号,利用者ID,所属,氏名,貸出残,遅延数",
                               "1,1001250001,1年2組15席,山田　太郎,3,1,000042,ぐりぐら,913,+000043,はらぺこ,　,(よその本)",
                               "3,2001250003,職員,田中　先生,1,0,000045,歴史,210"}));
  const QStringList letters = OverdueByUserLines(rows, 0, true, true, "青葉小学校", "2025/6/10");
  EXPECT_EQ(letters, (QStringList{"1,1,", "青葉小学校,2025/6/10", "", "1,1001250001,1年2組15席,山田　太郎,3,1,000043,はらぺこ,　"}));
  EXPECT_EQ(CleanItemText("a,/b,c", 1), "a/b,c");
}

TEST(TienDates, HoldExpiryAndSchoolYear) {
  EXPECT_EQ(AddDaysToDate(2024, 1, 30, 4), 20240203);
  EXPECT_EQ(AddDaysToDate(2024, 12, 30, 4), 20250103);
  EXPECT_EQ(AddDaysToDate(2024, 2, 27, 4), 20240302);
  EXPECT_EQ(AddDaysToDate(2025, 2, 27, 4), 20250303);
  platform::SetTestClock(QDateTime(QDate(2025, 3, 31), QTime(9, 0)));
  EXPECT_EQ(MakeTienDates(4).schoolYear, 2024);
  EXPECT_EQ(MakeTienDates(4).todayText, "2025/3/31");
  platform::SetTestClock(QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
  EXPECT_EQ(MakeTienDates(4).schoolYear, 2025);
  platform::ClearTestClock();
  EXPECT_EQ(UserChoiceEntries(2), (QStringList{"全利用者", "生徒", "    1年生", "    2年生", "職員", "一般"}));
}

TEST(TienReaders, RecordTextsAndUserFiles) {
  const ItemFields a = ParseItemRecord("stamp,$T1一,$T2二,$q2,$b,$C1,$c2,$d3,$R5,$r1,$T1三,$");
  EXPECT_EQ(a.title, "二");
  EXPECT_EQ(a.kindDigit, 2);
  EXPECT_EQ(a.classification, "　");
  EXPECT_EQ(a.copyGroup, 5);
  EXPECT_EQ(ParseItemRecord("stamp,$b913,$").title, "書誌情報なし");
  EXPECT_EQ(ParseItemRecord("stamp,$b913,$").kindDigit, 0);
  EXPECT_EQ(FormatYmdText("2024045"), "2024045");
  EXPECT_EQ(LookupKumiNumber({}, "3"), 3);
  EXPECT_EQ(LookupKumiNumber({{"さくら"}, {"4"}}, "もみじ"), 1);
  EXPECT_EQ(LookupKumiNumber({{"さくら"}, {"4"}}, "さくら"), 4);
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\hukuhon\\HUKU12.txt", Crlf({"a,x", "b,y", "c,k", "d,y", "e,h", "1,100", "2,101"}));
  QStringList copies;
  EXPECT_EQ(ReadHukuhonStatus(false, 12, &copies), 1);
  EXPECT_EQ(copies, (QStringList{"100", "101"}));
  EXPECT_EQ(ReadHukuhonStatus(false, 13), -1);
  LoanUser u;
  EXPECT_EQ(ReadLoanUser(4, "4001250001", {}, u), -1);
  EXPECT_EQ(ReadLoanUser(1, "1001250009", {}, u), 9);
}

// A user file and a copy group's file another PC has just rewritten longer are read whole on this PC, while
// its share client still keeps their old sizes: no name cut inside a character, no copy number cut short.
TEST(TienReadersOnTwoPcs, FilesJustRewrittenOnAnotherPcAreReadWhole) {
  platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString user = QStringLiteral("/LXBASEGYO/KASIDASI/S25/1001250009");
  const QString group = QStringLiteral("/LXBASEDAT/hukuhon/HUKU12.txt");
  const QStringList userLines{"0,1001250009", "1,x", "2,x", "3,x", "4,2", "5,3", "6,10", "7,山田"};
  for (const QString& f : {user, group}) ASSERT_TRUE(QDir().mkpath(QFileInfo(share.back() + f).path()));
  ASSERT_TRUE(platform::WriteFileAtomic(share.mount(1) + user, Crlf(userLines)));
  ASSERT_TRUE(platform::WriteFileAtomic(share.mount(1) + group, Crlf({"a,x", "1,100"})));
  share.BecomePc(2);
  LoanUser u;
  QStringList copies;
  ASSERT_EQ(ReadLoanUser(1, "1001250009", {}, u), 0);
  ASSERT_EQ(ReadHukuhonStatus(false, 12, &copies), 0);
  platform::KeepLookingAt looking({share.mount(2) + user, share.mount(2) + group});
  QStringList longer = userLines;
  longer[1] = "1,xxxx";
  ASSERT_TRUE(platform::WriteFileAtomic(share.mount(1) + user, Crlf(longer)));
  ASSERT_TRUE(platform::WriteFileAtomic(share.mount(1) + group, Crlf({"a,x", "d,y", "1,100", "2,101"})));
  EXPECT_EQ(ReadLoanUser(1, "1001250009", {}, u), 0);
  EXPECT_EQ(u.name, "山田");
  EXPECT_EQ(ReadHukuhonStatus(false, 12, &copies), 1);
  EXPECT_EQ(copies, (QStringList{"100", "101"}));
}

// Two more lending files beside the collection of the tests: pupils of another year, a general user, a pupil
// whose file is missing, a copy of a reserved copy group, an item reserved and not lent; a second borrowed
// item, lent to the staff.
void MoreLoans() {
  const qint64 pupil24 = 1001240003, general = 3001000004, missing = 1001240099, pupil = 1001250001;
  Put("\\LXBASEDAT\\KASIDASI\\KASI_1",
      KasiFile({Kasi{1, 0, 0, 1, 3, 0, pupil24, 20250520, 20250603, 20250520, 0, 0},
                Kasi{1, 0, 0, 3, 1, 0, general, 20250601, 20250615, 20250601, 0, 0},
                Kasi{1, 0, 0, 1, 1, 0, missing, 20250601, 20250605, 20250601, 0, 0},
                Kasi{1, 0, 0, 1, 2, 1, pupil24, 20250602, 20250616, 20250602, 12, 1}}));
  Put("\\LXBASEDAT\\SENTORY\\Sentory1", SentoryFile({1001, 1002, 1003, 1004}));
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI1",
      LsyosiFile({"1000001,$T1星の王子さま,$q1,$b953,$", "1000002,$T1はじめての料理,$q1,$b596,$",
                  "1000003,$T1恐竜ずかん,$q2,$b457,$", "1000004,$T1ことわざ辞典,$q1,$b813,$R12,$r1,$"}));
  Put("\\LXBASEDAT\\KASIDASI\\KASI_2",
      KasiFile({Kasi{0, 1, 0, 0, 4, 2, 0, 0, 0, 20250401, 0, 0},
                Kasi{1, 0, 0, 1, 6, 0, pupil, 20250603, 20250617, 20250603, 0, 0}}));
  Put("\\LXBASEDAT\\SENTORY\\Sentory2", SentoryFile({2001, 2002}));
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI2", LsyosiFile({"2000001,$T1予約の本,$q1,$b913,$", "2000002,$T1図鑑,$q2,$b400,$"}));
  Put("\\LXBASEDAT\\hukuhon\\HUKU12.txt", Crlf({"a,x", "d,y", "1,1004", "2,1005"}));
  Put("\\LXBASEGYO\\KASIDASI\\S24\\1001240003", Crlf(UserLines("1001240003", "2", "1", "7", "佐藤　花子")));
  Put("\\LXBASEGYO\\KASIDASI\\E00\\3001000004", Crlf(UserLines("3001000004", "0", "0", "0", "地域　の人")));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\79.txt",
      Crlf({"79", "x", "x", "2001250002", "x", "x", "x", "20250530", "20250613"}));
  Put("\\LXBASEDAT\\SOUGO\\79.txt", Crlf({"79", "x", "x", "x", "となりまちの本", "x"}));
}

// Everything a scan gives, as text, so that two scans can be compared whole.
QStringList ScanText(const ScanResult& s) {
  QStringList t;
  for (const LoanStatusRow& r : s.table) t.append(QStringList(r.field.begin() + 1, r.field.end()).join('|'));
  for (const UserLoanLine& l : s.index.Lines()) t.append(l.Text());
  t.append(QStringLiteral("%1 %2 %3 %4").arg(s.currentLoanCount).arg(s.reservationCount).arg(s.holdCount).arg(s.truncated));
  t.append(s.reservedItemList.join(',') + QLatin1Char('/') + s.heldItemList.join(','));
  return t;
}

// The files the share stand-in at `mount` has opened so far.
qint64 OpensOf(const QString& mount) {
  QFile f(mount + QStringLiteral("/.slowfs-count"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("open ")) return line.mid(5).toLongLong();
  return -1;
}

QList<QStringList> ScanEveryWay() {
  QList<QStringList> all;
  for (const bool simple : {false, true})
    for (const bool withReservations : {false, true}) {
      ScanInput in;
      in.today = kToday;
      in.simpleEdition = simple;
      in.withReservations = withReservations;
      all.append(ScanText(CollectLoanStatus(in)));
    }
  return all;
}

// On a share the scan reads its files side by side, each user's file as soon as a lending file names the user,
// while it makes the rows: the list is the one the same files give on local disk.
TEST(TienScanOnShare, ListsWhatTheSameFilesGiveOnLocalDisk) {
  QList<QStringList> local;
  {
    platform::TestRoots roots;
    Collection();
    MoreLoans();
    local = ScanEveryWay();
  }
  platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  Collection();
  MoreLoans();
  const qint64 before = OpensOf(share.mount(1));
  const QList<QStringList> onShare = ScanEveryWay();
  for (qsizetype k = 0; k < local.size(); ++k) EXPECT_EQ(onShare[k], local[k]) << "scan " << k;
  // Each file once a scan: three lending files with their place and holding files, four users (the fifth
  // has no file), one copy group, two borrowed items' loan and item files.
  EXPECT_EQ(OpensOf(share.mount(1)) - before, 4 * (9 + 4 + 1 + 2 + 2));
}

}  // namespace
}  // namespace lx::tien
