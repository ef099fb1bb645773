// Sums of the day statistics, the overflow limit, and the rankings of titles and users.
#include "StatisticsFixture.h"
#include "store/lending/KtoukeiSums.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/OverflowSetting.h"
#include "store/lending/PlaceRankings.h"
#include "store/lending/UserRankings.h"

namespace lx::store::lending {
namespace {

using testing::StatisticsTest;

// Unlike Rebuild, it adds no SetUp, so a test has to write the number, record and user files it
// relies on itself.
class Sums : public StatisticsTest {};

// Day slots give each month 31 places: 5 April is 3 x 31 + 5 = 98 and 31 December is 11 x 31 + 31
// = 372. The group argument picks who is summed: 0 is all, 1 general users, 2 staff, and a grade
// is its number plus 3.
TEST_F(Sums, DayRangesUserGroupsAndShortFiles) {
  QByteArray k = EmptyKtoukei();
  PutStaff(k, 1, 9, 2);       // 1 January
  PutGeneral(k, 98, 9, 3);    // 5 April
  PutPupil(k, 98, 9, 1, 2, 4);
  PutPupil(k, 372, 0, 3, 4, 5);  // 31 December, grade 3 class 4
  PutPupil(k, 372, 0, 3, 5, 7);  // class 5 of a school of 4 classes: not counted
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2016/Ktoukei"), k);
  const QString path = KtoukeiPath(2016);
  const SchoolShape shape{3, 4};
  ClassGroupTable t;
  EXPECT_EQ(SumKtoukeiDays(path, 0, 1, 372, shape, {}, t), 0);
  // Staff 2, general 3 and pupils 4 make 9 for group 9. The 5 from class 4 of grade 3 brings the
  // grand total to 14, and the 7 from class 5 stays out.
  EXPECT_EQ(t.cells[9][0], 9);
  EXPECT_EQ(t.cells[0][0], 5);
  const ClassTableView all = ClassTableOf(t, 0, shape);
  ASSERT_EQ(all.rows.size(), 1u);
  EXPECT_EQ(all.grandTotal, 14);
  EXPECT_EQ(SumKtoukeiDays(path, 1, 1, 372, shape, {}, t), 0);
  EXPECT_EQ(t.cells[9][0], 3);
  EXPECT_EQ(SumKtoukeiDays(path, 2, 1, 31, shape, {}, t), 0);  // January
  EXPECT_EQ(t.cells[9][0], 2);
  EXPECT_EQ(SumKtoukeiDays(path, 6, 372, 372, shape, {}, t), 0);  // grade 3
  const ClassTableView g3 = ClassTableOf(t, 6, shape);
  ASSERT_EQ(g3.rows.size(), 4u);
  EXPECT_EQ(g3.rows[3].counts[0], 5);
  EXPECT_EQ(g3.rows[3].total, 5);
  EXPECT_EQ(ClassTableHeadings(6, shape), (QStringList{"1 組", "2 組", "3 組", "4 組"}));
  EXPECT_EQ(SumKtoukeiDays(path, 7, 1, 372, shape, {}, t), 0);  // grade 4 of a 3-grade school: zeros
  EXPECT_EQ(ClassTableOf(t, 7, shape).grandTotal, 0);
  // A range running backwards reads nothing; a file ending inside the range adds what it holds.
  EXPECT_EQ(SumKtoukeiDays(path, 0, 335, 31, shape, {}, t), -3);
  // The cut leaves slot 100 five bytes short. The call reports -3, yet slots 1 and 98 are whole
  // and still give 2 + 3 + 4 = 9, so a caller may find usable sums beside an error code.
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2016/Ktoukei"), k.left(100 * kKtkSize - 5));
  EXPECT_EQ(SumKtoukeiDays(path, 0, 1, 372, shape, {}, t), -3);
  EXPECT_EQ(t.cells[9][0], 9);
  EXPECT_EQ(SumKtoukeiDays(KtoukeiPath(2015), 0, 1, 372, shape, {}, t), -1);
  int first = 0, last = 0;
  DayRangeOfMonth(1, first, last);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 31));
  DayRangeOfMonth(12, first, last);
  // Slots are calendar based, with no allowance for short months: December starts at 11 x 31 + 1 =
  // 342.
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(342, 372));
}

// A count that is negative or past its limit becomes 1, not 0 or the limit. A pupil counter is
// zeroed when both grade and class lie outside the school's shape; with one of them inside, it is
// treated as a normal count.
TEST_F(Sums, OverflowLimitCleansEachDayBeforeItIsAdded) {
  QByteArray k = EmptyKtoukei();
  PutStaff(k, 10, 1, 20000);
  PutStaff(k, 10, 2, -4);
  PutGeneral(k, 10, 3, 51);
  PutPupil(k, 10, 4, 2, 7, 200);  // grade index 1, class index 6: kept, clamped
  PutPupil(k, 10, 4, 6, 2, 9);    // grade index 5, class index 1: kept
  PutPupil(k, 10, 4, 6, 7, 9);    // grade index 5, class index 6: outside both, becomes 0
  // Slots count from 1, so slot 10 starts at 9 x kKtkSize.
  QByteArray day = k.mid(9 * kKtkSize, kKtkSize);
  QByteArray unlimited = day;
  // With no limit the record stays byte for byte the same, including the -4 and the counter
  // outside the school's shape.
  ClampKtoukeiOverflow(unlimited, kNoOverflowLimit, {3, 4});
  EXPECT_EQ(unlimited, day);
  ClampKtoukeiOverflow(day, 50, {3, 4});
  EXPECT_EQ(Get16(day, 2), 1);
  EXPECT_EQ(Get16(day, 4), 1);
  EXPECT_EQ(Get16(day, ktk::kGkt + 6), 1);
  EXPECT_EQ(static_cast<quint8>(day[ktk::SktOffset(4, 2, 7)]), 1);
  EXPECT_EQ(static_cast<quint8>(day[ktk::SktOffset(4, 6, 2)]), 9);
  EXPECT_EQ(static_cast<quint8>(day[ktk::SktOffset(4, 6, 7)]), 0);
  // The clamp changes its argument in place, so the second limit needs a fresh copy of the slot.
  QByteArray wide = k.mid(9 * kKtkSize, kKtkSize);
  ClampKtoukeiOverflow(wide, 250, {3, 4});
  EXPECT_EQ(Get16(wide, 2), 1);  // above 750
  // The setting file: an unknown value is no limit; a saved value is the file's only line.
  EXPECT_EQ(LoadOverflowSetting(), kNoOverflowLimit);
  Write(QStringLiteral("LXBASEGYO/LXI/kasi_overF.txt"), "75\r\n");
  EXPECT_EQ(LoadOverflowSetting(), kNoOverflowLimit);
  EXPECT_EQ(SaveOverflowSetting(50), 0);
  EXPECT_EQ(Bytes(QStringLiteral("LXBASEGYO/LXI/kasi_overF.txt")), QByteArray("50\r\n"));
  EXPECT_EQ(LoadOverflowSetting(), 50);
  // Summed through the clamp.
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2016/Ktoukei"), k);
  ClassGroupTable t;
  const SchoolShape shape{3, 4};
  EXPECT_EQ(SumKtoukeiDays(KtoukeiPath(2016), 2, 1, 372, shape,
                           [&](QByteArray& r) { ClampKtoukeiOverflow(r, 50, shape); }, t), 0);
  // The callback cleans the record before it is added, so the stored 20000 enters the sum as 1.
  EXPECT_EQ(t.cells[1][0], 1);
  EXPECT_FALSE(SchoolShapeFits({13, 4}));
  EXPECT_FALSE(SchoolShapeFits({6, 100}));
  // A group holds 12 x 99 = 1188 pupil counters, so grade 12 and class 99 are the last that fit.
  EXPECT_TRUE(SchoolShapeFits({12, 99}));
}

TEST_F(Sums, TitleRankingRaisesItsThresholdAndOrdersByText) {
  PlaceCountTable counts(1000);
  counts[0].assign(1000, 1);
  counts[1].assign(1000, 2);  // 2000 places with 1 or more and 1000 with 2
  counts[2] = {0, 7, 3};
  counts[10] = {0, 7};
  int threshold = 0;
  // Places with a count number 1000 + 1000 + 2 + 1 = 2003. The threshold rises to 3, which leaves
  // the counts 7, 7 and 3.
  std::vector<PlaceRankEntry> r = RankPlaces(counts, 2000, &threshold);
  EXPECT_EQ(threshold, 3);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(std::make_tuple(r[0].placeFile, r[0].placeRecord), std::make_tuple(10, 1));  // "9993,10" < "9993,2"
  EXPECT_EQ(std::make_tuple(r[1].placeFile, r[1].placeRecord), std::make_tuple(2, 1));
  EXPECT_EQ(r[2].count, 3);
  counts[1].clear();
  r = RankPlaces(counts, 2000, &threshold);
  EXPECT_EQ(threshold, 1);
  // Without file 1, the 1000 ones and the three higher counts fit at threshold 1. Record 0 of file
  // 0 ranks like any other place, while the zeros in files 2 and 10 do not.
  EXPECT_EQ(r.size(), 1003u);
}

TEST_F(Sums, TitleRowsNumberAndLookUpEachPlaceFileOnce) {
  PlaceNumber(101, 0, 1);
  PlaceNumber(102, 0, 2);
  PlaceNumber(104, 0, 4);
  PutRecordText(true, 0, 1, QStringLiteral(",$v101,$T1はらぺこあおむし,$A1カール,$$"));
  PutRecordText(true, 0, 2, QStringLiteral(",$v102,$b913,$$"));
  PutRecordText(true, 0, 4, QStringLiteral(",$v104,$T2ぐりとぐら,$$"));
  // An entry is count, place file, place record. Records 3 and 5 have no material number, which
  // makes them the unknown rows.
  const std::vector<PlaceRankEntry> entries{{9, 0, 1}, {7, 0, 2}, {7, 0, 3}, {7, 0, 4}, {5, 0, 5}};
  const std::vector<TitleRow> known = TitleRowsOf(entries, TitleRowMode::KnownOnly);
  ASSERT_EQ(known.size(), 3u);
  // The character after $T stays in the title: a 1 shows as a blank, a 2 as itself. A record
  // without $T gets the fixed text for missing data.
  EXPECT_EQ(known[0].title, " はらぺこあおむし");
  EXPECT_EQ(known[1].title, "書誌情報なし");
  EXPECT_EQ(known[2].title, "2ぐりとぐら");
  EXPECT_EQ((QStringList{known[0].rank, known[1].rank, known[2].rank}), (QStringList{"1", "2", "2"}));
  const std::vector<TitleRow> dense = TitleRowsOf(entries, TitleRowMode::DenseKnownRows);
  ASSERT_EQ(dense.size(), 5u);
  // Unknown rows keep their place with an empty rank and do not advance the numbering.
  EXPECT_EQ((QStringList{dense[0].rank, dense[1].rank, dense[2].rank, dense[3].rank, dense[4].rank}),
            (QStringList{"1", "2", "", "2", ""}));
  const std::vector<TitleRow> every = TitleRowsOf(entries, TitleRowMode::DenseEveryRow);
  // Here unknown rows are ranked too: counts 9, 7, 7, 7, 5 give ranks 1, 2, 2, 2, 3.
  EXPECT_EQ(every[4].rank, "3");
  EXPECT_EQ(every[2].materialNumber, 0);
}

// A title record is twelve one-byte counters, January first, whereas month items follow the school
// year from April. Item 3 is therefore byte 5 and item 12 is byte 2.
TEST_F(Sums, MonthlyCountersAndTheAllTimeWorkFiles) {
  QByteArray ttk(kTtkRecords * kTtkSize, '\0');
  ttk[5 * kTtkSize + 5] = 4;    // June
  ttk[5 * kTtkSize + 2] = 6;    // March
  ttk[5 * kTtkSize + 0] = static_cast<char>(250);
  ttk[6 * kTtkSize + 3] = 51;   // April: counts in the year, not in the all-time sums
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2016/ttk3"), ttk);
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2015/ttk3"), ttk);
  PlaceCountTable year = TtkYearCounts(2016, 0);
  // 4 + 6; the 250 is left out as too high for a month.
  EXPECT_EQ(year[3][5], 10);
  EXPECT_EQ(year[3][6], 51);
  EXPECT_EQ(TtkYearCounts(2016, 3)[3][5], 4);   // month item 3 is June
  EXPECT_EQ(TtkYearCounts(2016, 12)[3][5], 6);  // month item 12 is March
  EXPECT_TRUE(TtkYearCounts(2016, 0)[2].empty());
  int written = 1;
  const PlaceCountTable sums = RebuildYearSumWorkFiles(session, 2016, &written);
  EXPECT_EQ(written, 0);
  // Both years add 4 + 6, giving 20. The 51 that the year's count accepted is dropped here, so
  // record 6 sums to 0.
  EXPECT_EQ(sums[3][5], 20);
  EXPECT_EQ(sums[3][6], 0);
  const QByteArray ttk2 = Bytes(QStringLiteral("LXBASEGYO/KASITOUKEI/ruikei/ttk2_3"));
  ASSERT_EQ(ttk2.size(), 2000);
  // The work file stores a 16-bit sum per record, which puts record 5 at byte 10.
  EXPECT_EQ(Get16(ttk2, 10), 20);
}

TEST_F(Sums, UserRankingsWithTheirAffiliations) {
  PutUserWord("E00", 3, 0, 7);
  PutUserWord("S24", 7, 0, 7);
  PutUserWord("S24", 8, 0, 4999);
  PutUserWord("S24", 9, 0, 5000);  // damaged: not ranked
  PutUserWord("T00", 1, 0, 2);
  // This user's word 0 stays 0, so the ranking by totals below passes over them and the later one
  // by grade months finds them.
  PutUserWord("S24", 12, userkasi::GradeMonthWord(1, 5), 3);  // May of grade 1
  PutUserWord("S24", 12, userkasi::GradeMonthWord(1, 6), 500);  // damaged month
  PutUserFile("1123240007", {"0,1123240007", "4,1", "5,2", "6,15", "7,山田　花子"});
  PutUserFile("3123000003", {"0,3123000003", "7,佐藤"});
  std::vector<UserFolderRef> folders;
  ASSERT_TRUE(UserRankingFolders(0, 2024, {3, 4}, folders));
  // Three grades in school year 2024 reach back from S24 to S22, beside two further folders.
  ASSERT_EQ(folders.size(), 5u);
  EXPECT_EQ(folders[2].label, "S24");
  EXPECT_EQ(folders[4].label, "S22");
  EXPECT_EQ(folders[4].row, 2);
  EXPECT_FALSE(UserRankingFolders(16, 2024, {3, 4}, folders));
  std::vector<UserRankEntry> entries;
  // Entries are appended, so the three folders end up in one list that must be sorted before rows
  // are made from it.
  for (const auto& f : std::vector<UserFolderRef>{{"E00", 0}, {"S24", 0}, {"T00", 0}}) CollectUserkasiFile(f, 99, entries);
  SortUserEntries(entries);
  const std::vector<UserRow> rows = UserRowsOf(entries, "123", UserPositions::Sequential);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].count, 4999);
  EXPECT_EQ(rows[1].userId, "3123000003");  // E00 before the pupils' folder
  EXPECT_EQ(rows[1].affiliation, "一般");
  // The ID is put together from the kind's digit, the given "123", the folder's year and the
  // four-digit number: 1, 123, 24, 0007.
  EXPECT_EQ(rows[2].userId, "1123240007");
  EXPECT_EQ(rows[2].affiliation, "1年2組15席");
  EXPECT_EQ(rows[2].name, "山田　花子");
  EXPECT_EQ(rows[2].position, "3");
  EXPECT_EQ(rows[3].affiliation, "");  // staff without a user file
  // Counts 4999, 7, 7, 2: the second 7 is third in sequence but shares position 2 in competition
  // ranking.
  EXPECT_EQ(UserRowsOf(entries, "123", UserPositions::Competition)[2].position, "2");
  entries.clear();
  CollectUserkasiFile({"S24", 0}, 88, entries);
  ASSERT_EQ(entries.size(), 1u);
  // The damaged 500 in June is skipped rather than the whole user, so May's 3 remains.
  EXPECT_EQ(entries[0].count, 3);
  EXPECT_EQ(CollectUserkasiFile({"S23", 0}, 88, entries), -1);
}

}  // namespace
}  // namespace lx::store::lending
