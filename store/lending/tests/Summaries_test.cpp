// Lending statistics, the lending summary and the users' lending summaries: counted into the right day,
// month and year, into the files as they are on disk.
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/Userkasi.h"
#include "store/lending/tests/LendingFixture.h"

namespace lx::store::lending {
namespace {

using testing::LendingTest;

constexpr int kKtk = 13112;

TEST_F(LendingTest, StatisticsCountIntoTheDaySlotAndTheMonth) {
  SetDay(2017, 4, 1);  // day slot 94, school year 2017
  EXPECT_EQ(OpenKtoukei(ctx), 0);
  const QString ktoukei = "LXBASEGYO/KASITOUKEI/2017/Ktoukei";
  ASSERT_EQ(Bytes(ktoukei), QByteArray(373 * kKtk, '\0'));  // 4,890,776 bytes of zeros
  // A pupil of grade 3, class 2 borrows an item classified 913.
  EXPECT_EQ(AddKtoukeiLoan(ctx, 1, 9, 3, 2), 0);
  QByteArray expected(373 * kKtk, '\0');
  expected[93 * kKtk + 44 + 9 * 1188 + 2 * 99 + 1] = 1;  // byte 1,219,416 + 10,935
  EXPECT_EQ(Bytes(ktoukei), expected);
  // Staff and general users by group; a group outside 0..10 counts as 10; a staff member with grade 0 counts.
  EXPECT_EQ(AddKtoukeiLoan(ctx, 2, 4, 0, 0), 0);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 3, 12, 0, 0), 0);
  Put16(expected, 93 * kKtk + 2 * 4, 1);
  Put16(expected, 93 * kKtk + 22 + 2 * 10, 1);
  EXPECT_EQ(Bytes(ktoukei), expected);
  // Pupils need a grade 1..12 and a class 1..99; nothing is counted otherwise.
  EXPECT_EQ(AddKtoukeiLoan(ctx, 1, 1, 0, 1), -2);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 1, 1, 13, 1), -2);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 1, 1, 1, 100), -3);
  // Both out of range: the class check, the later one, gives the code, and the log line says so.
  logged.clear();
  EXPECT_EQ(AddKtoukeiLoan(ctx, 1, 1, 0, 0), -3);
  EXPECT_TRUE(logged.contains("9|201047|年度別貸出統計：記録失敗|1/1/0/0/-3")) << logged.join('\n').toStdString();
  EXPECT_EQ(Bytes(ktoukei), expected);

  // The next day (and past midnight) counts into its own slot (a departure, listed in docs/ARCHITECTURE.md:
  // ruling "Stale dates"); January counts into the school year before.
  SetDay(2017, 4, 2);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 2, 0, 0, 0), 0);
  EXPECT_EQ(Get16(Bytes(ktoukei), 94 * kKtk), 1);
  SetDay(2018, 1, 10);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 2, 0, 0, 0), 0);
  EXPECT_EQ(Get16(Bytes(ktoukei), 9 * kKtk), 1);  // slot 10 of school year 2017

  // The item at record 999 of lending-record file 4, lent in January, and a counter at 255.
  EXPECT_EQ(AddTtkLoan(ctx, 4, 999), 0);
  QByteArray ttk(12000, '\0');
  ttk[11988] = 1;
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2017/ttk4"), ttk);
  ttk[11988 + 1] = static_cast<char>(255);
  Write("LXBASEGYO/KASITOUKEI/2017/ttk4", ttk);
  SetDay(2018, 2, 1);
  logged.clear();
  EXPECT_EQ(AddTtkLoan(ctx, 4, 999), 0);
  ttk[11988 + 1] = 1;
  EXPECT_EQ(Bytes("LXBASEGYO/KASITOUKEI/2017/ttk4"), ttk);
  EXPECT_TRUE(logged.contains("0|201047|図書統計：ＯＦ|4/999/255"));
  EXPECT_EQ(AddTtkLoan(ctx, 4, 1000), -5);
}

TEST_F(LendingTest, StatisticsOverflowsStartAgainAtOne) {
  SetDay(2017, 5, 10);
  const int slot = 4 * 31 + 10;
  QByteArray file(373 * kKtk, '\0');
  Put16(file, (slot - 1) * kKtk + 2 * 3, 201);           // staff, group 3
  Put16(file, (slot - 1) * kKtk + 22 + 2 * 3, 50);       // general, group 3: at the limit, not past it
  file[(slot - 1) * kKtk + 44 + 3 * 1188 + 0 * 99 + 0] = 101;  // pupils, grade 1, class 1
  Write("LXBASEGYO/KASITOUKEI/2017/Ktoukei", file);
  logged.clear();
  EXPECT_EQ(AddKtoukeiLoan(ctx, 2, 3, 0, 0), 0);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 3, 3, 0, 0), 0);
  EXPECT_EQ(AddKtoukeiLoan(ctx, 1, 3, 1, 1), 0);
  const QByteArray after = Bytes("LXBASEGYO/KASITOUKEI/2017/Ktoukei");
  EXPECT_EQ(Get16(after, (slot - 1) * kKtk + 2 * 3), 1);
  EXPECT_EQ(Get16(after, (slot - 1) * kKtk + 22 + 2 * 3), 51);
  EXPECT_EQ(static_cast<quint8>(after[(slot - 1) * kKtk + 44 + 3 * 1188]), 1);
  EXPECT_TRUE(logged.contains("9|201999|年度別貸出統計：職員ＯＦ|2/3/0/0/201"));
  EXPECT_TRUE(logged.contains("9|201999|年度別貸出統計：生徒ＯＦ|1/3/1/1/101"));
  // Each loan logs the group's counters as written; a staff member has no pupil's counter.
  EXPECT_TRUE(logged.contains("9|201047|KTK[].Tkt[bun]|1"));
  EXPECT_TRUE(logged.contains("9|201047|KTK[].Gkt[bun]|51"));
  EXPECT_TRUE(logged.contains("9|201047|KTK[].Skt[bun][gr-1][cl-1]|3/0/0//"));
  EXPECT_TRUE(logged.contains("9|201047|KTK[].Skt[bun][gr-1][cl-1]|3/1/1//1"));
}

// A departure, listed in docs/ARCHITECTURE.md (ruling "Lost updates"): each loan is counted into the file as it is.
TEST_F(LendingTest, TwoTerminalsCountingTheSameDayKeepBothLoans) {
  frame::Session other;
  other.terminalNumber = 2;
  other.lockMode = 3;
  session.lockMode = 3;
  LendingContext second(other);
  EXPECT_EQ(OpenKtoukei(ctx), 0);
  EXPECT_EQ(OpenKtoukei(second), 0);  // both loaded the day at start
  EXPECT_EQ(AddKtoukeiLoan(ctx, 2, 1, 0, 0), 0);
  EXPECT_EQ(AddKtoukeiLoan(second, 2, 1, 0, 0), 0);
  EXPECT_EQ(AddTtkLoan(ctx, 0, 5), 0);
  EXPECT_EQ(AddTtkLoan(second, 0, 5), 0);
  const int slot = 2 * 31 + 5;
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASITOUKEI/2016/Ktoukei"), (slot - 1) * kKtk + 2), 2);
  EXPECT_EQ(static_cast<quint8>(Bytes("LXBASEGYO/KASITOUKEI/2016/ttk0")[5 * 12 + 2]), 2);
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/kasitoukei2016_H.txt"));
}

QByteArray Kasiinfo(qint64 kasirui, int ckasi, int cyoyaku, int nkasi) {
  QByteArray b(2416, '\0');
  testing::LendingTest::Put32(b, 0, kasirui);
  testing::LendingTest::Put16(b, 4, ckasi);
  testing::LendingTest::Put16(b, 6, cyoyaku);
  testing::LendingTest::Put16(b, 8, nkasi);
  return b;
}

TEST_F(LendingTest, ANewSchoolYearStartsItsSummaryFromTheLastOne) {
  QByteArray last = Kasiinfo(5000, 120, 7, 900);
  Put16(last, 10, 30);
  Put16(last, 14 + 2 * 60, 12);
  Put16(last, 814 + 2 * 60, 11);
  Put16(last, 1614 + 2 * 60, 2);
  Write("LXBASEGYO/KASIDASI/kasiinfo.2016", last);
  SetDay(2017, 4, 10);
  EXPECT_EQ(ReadKasiinfo(ctx), 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2017"), Kasiinfo(5000, 0, 0, 0));
  EXPECT_EQ(ctx.itemsOutShown, 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2016"), last);

  // A lend, a return and a reservation, each added to the file as it is.
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.loans = 2}), 0);
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.returns = 1}), 0);
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.reservations = 1}), 0);
  QByteArray expected = Kasiinfo(5002, 1, 1, 2);
  const int slot = 3 * 31 + 10;
  Put16(expected, 10, 1);
  Put16(expected, 14 + 2 * slot, 2);
  Put16(expected, 814 + 2 * slot, 1);
  Put16(expected, 1614 + 2 * slot, 1);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2017"), expected);
  EXPECT_EQ(ctx.itemsOutShown, 1);
  EXPECT_EQ(ctx.todayLoansShown, 2);
  EXPECT_EQ(ctx.reservationsNowShown, 1);

  // A terminal started before these changes still adds its own loan to them.
  frame::Session other;
  other.terminalNumber = 2;
  LendingContext second(other);
  second.kasiinfo = DecodeKasiinfo(Kasiinfo(5000, 0, 0, 0));
  EXPECT_EQ(WriteKasiinfo(second, KasiinfoChange{.loans = 1}), 0);
  EXPECT_EQ(Get32(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2017"), 0), 5003);
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2017"), 4), 2);

  // The summary lock of the year held elsewhere: nothing is written.
  session.lockMode = 3;
  Write("LXBASEGYO/HAITA/kasiinfo2017_H.txt", "9\r\n");
  const QByteArray before = Bytes("LXBASEGYO/KASIDASI/kasiinfo.2017");
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.loans = 1}), -999);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2017"), before);
}

TEST_F(LendingTest, WithoutAnySummaryNothingIsCreatedUntilTheFirstWrite) {
  EXPECT_EQ(ReadKasiinfo(ctx), 0);
  EXPECT_FALSE(Exists("LXBASEGYO/KASIDASI/kasiinfo.2016"));
  EXPECT_EQ(WriteKasiinfo(ctx, KasiinfoChange{.loans = 1}), 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/kasiinfo.2016").size(), 2416);
}

const QString kS16 = "LXBASEGYO/KASIDASI/S16/userkasi.lxi";

TEST_F(LendingTest, UsersSummaryRecordsByUserNumber) {
  QDir().mkpath(Path("LXBASEGYO/KASIDASI/S16"));
  QDir().mkpath(Path("LXBASEGYO/KASIDASI/T00"));
  // A pupil numbered 0025 of the folder S16: a missing file is created and shows 0.
  EXPECT_EQ(ReadUserkasi(ctx, 1, "1001160025", 0), 0);
  ASSERT_EQ(Bytes(kS16), QByteArray(1024512, '\0'));

  SetDay(2017, 5, 8);
  EXPECT_EQ(WriteUserkasiOnLend(ctx, 1, "1001160025", 0, 9, 3), 0);
  QByteArray file(1024512, '\0');
  const int at = 25 * 512;  // byte 12,800
  Put16(file, at + 0, 1);
  Put16(file, at + 2, 1);
  Put16(file, at + 4 + 2 * 9, 1);
  Put16(file, at + 2 * (12 * 3 + 5), 1);
  EXPECT_EQ(Bytes(kS16), file);
  EXPECT_EQ(ReadUserkasi(ctx, 1, "1001160025", 1), 1);

  // A staff member's lend in May counts in word 12 x 1 + 5 (byte 34).
  EXPECT_EQ(ReadUserkasi(ctx, 2, "2001000007", 0), 0);
  EXPECT_EQ(WriteUserkasiOnReturn(ctx, 2, "2001000007", 0, 1, 0, 0, 5), 1);
  EXPECT_EQ(Get16(Bytes("LXBASEGYO/KASIDASI/T00/userkasi.lxi"), 7 * 512 + 34), 1);

  // Returns: down to 0, never below.
  EXPECT_EQ(WriteUserkasiOnReturn(ctx, 1, "1001160025", 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(WriteUserkasiOnReturn(ctx, 1, "1001160025", 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(ctx.userItemsOutShown, 0);
  EXPECT_EQ(Get16(Bytes(kS16), at), 1);  // loans in all stay

  // A pupil's lend counted through the return routine needs a grade of the school.
  ctx.gradeCount = 6;
  EXPECT_EQ(WriteUserkasiOnReturn(ctx, 1, "1001160025", 0, 1, 0, 7, 5), -3);
  EXPECT_EQ(WriteUserkasiOnReturn(ctx, 1, "1001160025", 0, 1, 0, 6, 5), 1);

  // Bad IDs and kinds.
  EXPECT_EQ(ReadUserkasi(ctx, 1, "100116002", 0), -1);
  EXPECT_EQ(ReadUserkasi(ctx, 1, "1001160000", 0), -1);
  EXPECT_EQ(ReadUserkasi(ctx, 4, "1001160025", 0), -2);
  EXPECT_EQ(ReadUserkasi(ctx, 1, "1001/.0025", 0), -2);
  EXPECT_EQ(WriteUserkasiOnLend(ctx, 3, "3001000001", 0, 0, 0), -3);  // no file: not created on a lend
  EXPECT_FALSE(Exists("LXBASEGYO/KASIDASI/E00/userkasi.lxi"));
}

TEST_F(LendingTest, UserNumbersOf2000OrMoreAreRefusedEverywhere) {
  QDir().mkpath(Path("LXBASEGYO/KASIDASI/S16"));
  EXPECT_EQ(ReadUserkasi(ctx, 1, "1001161999", 0), 0);
  const QByteArray before = Bytes(kS16);
  for (const char* id : {"1001162000", "1001162001", "1001169999"}) {
    EXPECT_EQ(ReadUserkasi(ctx, 1, id, 0), -1) << id;
    EXPECT_EQ(WriteUserkasiOnLend(ctx, 1, id, 0, 1, 1), -1) << id;
    EXPECT_EQ(WriteUserkasiOnReturn(ctx, 1, id, 0, 1, 1, 1, 1), -1) << id;
    EXPECT_EQ(WriteUserkasiOnReturn(ctx, 1, id, 0, 0, 0, 0, 0), -1) << id;
  }
  EXPECT_EQ(Bytes(kS16), before);  // never lengthened
  EXPECT_EQ(WriteUserkasiOnLend(ctx, 1, "1001161999", 0, 1, 1), 0);
  EXPECT_EQ(Bytes(kS16).size(), 1024512);
}

TEST_F(LendingTest, ALendCountsIntoTheUsersRecordAsItIsOnDisk) {
  QDir().mkpath(Path("LXBASEGYO/KASIDASI/S16"));
  session.lockMode = 3;
  frame::Session other;
  other.terminalNumber = 2;
  other.lockMode = 3;
  LendingContext second(other);
  // The user is scanned at both terminals, then each lends one item.
  EXPECT_EQ(ReadUserkasi(ctx, 1, "1001160025", 0), 0);
  EXPECT_EQ(ReadUserkasi(second, 1, "1001160025", 0), 0);
  EXPECT_EQ(WriteUserkasiOnLend(ctx, 1, "1001160025", 0, 1, 2), 0);
  EXPECT_EQ(WriteUserkasiOnLend(second, 1, "1001160025", 0, 1, 2), 0);
  const QByteArray rec = Bytes(kS16).mid(25 * 512, 512);
  EXPECT_EQ(Get16(rec, 0), 2);
  EXPECT_EQ(Get16(rec, 2), 2);
  EXPECT_EQ(Get16(rec, 4 + 2), 2);
  EXPECT_EQ(Get16(rec, 2 * (12 * 2 + 3)), 2);
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/userkasiS16_H.txt"));
  // The lock of the folder held elsewhere: -999 and nothing written.
  Write("LXBASEGYO/HAITA/userkasiS16_H.txt", "5\r\n");
  EXPECT_EQ(WriteUserkasiOnLend(ctx, 1, "1001160025", 0, 1, 2), -999);
  EXPECT_EQ(Get16(Bytes(kS16), 25 * 512), 2);
}

}  // namespace
}  // namespace lx::store::lending
