// Year tables from the statistics records, their views, the tally items and the free tally.
#include <gtest/gtest.h>

#include <QFile>

#include "FreeTally.h"
#include "KoumokuRules.h"
#include "YearViews.h"
#include "ZtoukeiTallies.h"
#include "ZtoukeiFixture.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace lx::ztoukei {
namespace {

using namespace testing;

// Bunrui is read by year index, month and class, Himoku by year index, month and cost item. Years
// 1951 to 2049 use their last two digits as the index, and 100 holds 年度不明. A school year starts in
// April, so record 1, dated March 2012, lands at index 11.
TEST(ZtoukeiTallies, SchoolYearsBucketsAndNormalisation) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\ZTOUKEI\\Ztoukei0",
      ZtoukeiFile({{1, 2012, 3, 9, 3},      // 31 March 2012: school year 2011
                   {2, 2012, 4, 9, 3},      // school year 2012
                   {3, 2012, 13, 12, 60},   // month 13 -> 0 (2011), class 12 -> 10, cost 60 -> 50
                   {4, 1950, 5, -1, -3},    // bucket 50, class 10, cost 0
                   {5, 2050, 5, 0, 1},      // 2050 -> 年度不明
                   {6, 2012, 5, 1, 1, 1, 1},  // withdrawn
                   {7, 2012, 5, 2, 1, 1, 7},  // state 7 counts
                   {0, 2012, 5, 2, 1}}));    // empty slot
  // A short second file gives its whole records.
  Put("\\LXBASEDAT\\ZTOUKEI\\Ztoukei3", ZtoukeiFile({{3001, 2049, 6, 5, 49, 5}}, 1).append("xyz"));
  // The second file holds one 20-byte record and three stray bytes, which must neither count nor
  // spoil the record before them.
  YearTables t;
  // Numbers 1 to 7 without the withdrawn 6 make six, and 3001 from the second file makes seven.
  // The slot numbered 0 is no material, even though its other fields are filled.
  EXPECT_EQ(LoadZtoukeiTallies(t, 0, false), 7);
  EXPECT_EQ(t.Bunrui(11, 3, 9), 1);
  EXPECT_EQ(t.Bunrui(12, 4, 9), 1);
  // Record 3 checks three corrections at once. Month 13 becomes 0, month 0 lies before April and
  // so moves the record from 2012 to 2011, and class 12 falls into the last class, 10.
  EXPECT_EQ(t.Bunrui(11, 0, 10), 1);
  EXPECT_EQ(t.Himoku(11, 0, 50), 1);
  EXPECT_EQ(t.Bunrui(50, 5, 10), 1);
  EXPECT_EQ(t.Himoku(50, 5, 0), 1);
  EXPECT_EQ(t.Bunrui(100, 5, 0), 1);
  EXPECT_EQ(t.Bunrui(12, 5, 1), 0);
  EXPECT_EQ(t.Bunrui(12, 5, 2), 1);
  EXPECT_EQ(t.Bunrui(49, 6, 5), 1);
  EXPECT_EQ(t.lastMaterialNumber, 3001);

  EXPECT_EQ(LoadZtoukeiTallies(t, 0, true), 8);
  EXPECT_EQ(t.Bunrui(12, 5, 1), 1);
  // Kind 5 only: one counted, yet the last number comes from every record that passed the state rule.
  EXPECT_EQ(LoadZtoukeiTallies(t, 5, false), 1);
  EXPECT_EQ(t.lastMaterialNumber, 3001);
  EXPECT_EQ(LoadZtoukeiTallies(t, 3, false), 0);
  EXPECT_EQ(t.lastMaterialNumber, 3001);
}

// Forty full files of 1000 records give 40000, more than the 32767 a signed 16-bit counter can
// hold. Each file repeats the numbers 1 to 1000, so the result also shows that equal numbers in
// different files are counted separately.
TEST(ZtoukeiTallies, CountersGoPastSixteenBits) {
  platform::TestRoots roots;
  QList<Z> many;
  for (int i = 0; i < 1000; ++i) many.append({i + 1, 2015, 4, 9, 1});
  for (int f = 0; f < 40; ++f) Put("\\LXBASEDAT\\ZTOUKEI\\Ztoukei" + QString::number(f), ZtoukeiFile(many));
  YearTables t;
  EXPECT_EQ(LoadZtoukeiTallies(t, 0, false), 40000);
  EXPECT_EQ(t.Bunrui(15, 4, 9), 40000);
  TallyGrid g(kYearGridRows, kYearGridCols);
  ShowBunruiTable(g, t, 0);
  EXPECT_EQ(g.at(1, 12), "40000");
}

// A school year of 0 accepts a date from any year. Two refusals share the code -1: the two-digit
// year leaves the fields at zero, while a valid date outside the wanted school year still fills
// them. The number is year * 10000 + month * 100 + day, so 2012.3.31 gives 20120331.
TEST(ZtoukeiTallies, ParseUkeireDate) {
  struct Case {
    const char* text;
    int schoolYear, rc, year, month, day, fy, number;
  } cases[] = {
      {"2011/5/1", 0, 0, 2011, 5, 1, 2011, 20110501},
      {"2012.3.31", 0, 0, 2012, 3, 31, 2011, 20120331},
      {"11/5/1", 0, -1, 0, 0, 0, 0, 0},
      {"2011-05-01", 0, -2, 0, 0, 0, 0, 0},
      {"2011/05/01", 2012, -1, 2011, 5, 1, 2011, 20110501},
      {"2011/05/01", 2011, 0, 2011, 5, 1, 2011, 20110501},
      {"2011/05/", 0, -2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps the zeros expected after a refusal from being mixed up with
    // values of the case before.
    UkeireDate d;
    EXPECT_EQ(ParseUkeireDate(QString::fromUtf8(c.text), c.schoolYear, d), c.rc) << c.text;
    EXPECT_EQ(d.year, c.year) << c.text;
    EXPECT_EQ(d.month, c.month) << c.text;
    EXPECT_EQ(d.day, c.day) << c.text;
    EXPECT_EQ(d.schoolYear, c.fy) << c.text;
    EXPECT_EQ(d.dateNumber, c.number) << c.text;
  }
}

// In the overall view row 1 is the grand total, row 2 the unknown year, and year index i stands in
// row i + 3: index 1 (2001) in row 4, index 99 (1999) in row 102. Class c stands in column c + 1
// and the row total in column 12.
TEST(YearViews, OverallAndOneYearViews) {
  YearTables t;
  t.Bunrui(1, 5, 2) = 2;     // 2001
  t.Bunrui(99, 4, 9) = 1;    // 1999
  t.Bunrui(100, 0, 10) = 4;  // 年度不明
  t.Bunrui(12, 0, 3) = 3;    // 2012, unknown month
  t.Bunrui(12, 1, 3) = 1;    // January 2013 = school year 2012
  t.Himoku(12, 6, 49) = 5;
  t.Himoku(12, 6, 50) = 7;
  TallyGrid g(kYearGridRows, kYearGridCols);
  WriteBunruiHeadings(g);
  ShowBunruiTable(g, t, 0);
  EXPECT_EQ(g.at(0, 12), "　合計");
  EXPECT_EQ(g.at(4, 0), "2001年");
  EXPECT_EQ(g.at(4, 3), "2");
  EXPECT_EQ(g.at(102, 0), "1999年");
  EXPECT_EQ(g.at(102, 10), "1");
  EXPECT_EQ(g.at(102, 12), "1");
  EXPECT_EQ(g.at(2, 0), "年度不明");
  EXPECT_EQ(g.at(2, 11), "4");
  EXPECT_EQ(g.at(1, 0), "通算総計");
  EXPECT_EQ(g.at(1, 4), "4");
  // All classes and years together: 2 + 1 + 4 + 3 + 1 = 11.
  EXPECT_EQ(g.at(1, 12), "11");

  // The same grid is drawn again as one school year. Rows run from April in row 1 to March in row
  // 12, which puts January in row 10, and row 13 is the total.
  ShowBunruiTable(g, t, 2012);
  EXPECT_EQ(g.at(1, 0), "4月");
  EXPECT_EQ(g.at(10, 0), "1月");
  EXPECT_EQ(g.at(10, 4), "1");
  EXPECT_EQ(g.at(13, 0), "合計");
  EXPECT_EQ(g.at(13, 4), "4");  // the unknown month counts only here
  EXPECT_EQ(g.at(13, 12), "4");
  EXPECT_EQ(g.at(102, 0), "");  // the overall rows are gone

  TallyGrid h(kYearGridRows, kYearGridCols);
  // The last line has no number or comma and must not disturb the headings around it. Cost item n
  // stands in column n + 2, with its number in row 0 and the name alone in row 104.
  WriteHimokuHeadings(h, {"1,図書費,", "7,消耗品費,", "壊れた行"});
  EXPECT_EQ(h.at(0, 9), "7:消耗品費");
  EXPECT_EQ(h.at(104, 9), "消耗品費");
  ShowHimokuTable(h, t, 2012);
  // June is the third month of the school year, hence row 3. Items 49 and 50 stand in columns 51
  // and 52, and column 1 holds their sum, 5 + 7 = 12.
  EXPECT_EQ(h.at(3, 51), "5");
  EXPECT_EQ(h.at(3, 52), "7");
  EXPECT_EQ(h.at(3, 1), "12");
  EXPECT_EQ(h.at(13, 1), "12");
  ShowHimokuTable(h, t, 0);
  EXPECT_EQ(h.at(1, 52), "7");
  EXPECT_EQ(h.at(1, 1), "12");
  // Drawing both views must leave the second line of headings in row 104 alone.
  EXPECT_EQ(h.at(104, 9), "消耗品費");
}

TEST(KoumokuRules, ValueRules) {
  // Two measurements give 7 whether they are joined by * or x; a single one is sorted by its
  // height.
  EXPECT_EQ(SizeRule("20*25"), 7);
  EXPECT_EQ(SizeRule("18"), 3);
  EXPECT_EQ(SizeRule("26"), 6);
  EXPECT_EQ(SizeRule(""), 0);
  EXPECT_EQ(SizeRule("15"), 2);
  EXPECT_EQ(SizeRule("22x30"), 7);
  EXPECT_EQ(SubjectRule("0b:閉架"), 1);
  EXPECT_EQ(SubjectRule("12:国語"), 13);
  EXPECT_EQ(SubjectRule("5"), 5);
  EXPECT_EQ(SubjectRule("0a"), 0);
  // Classes 0 to 9 come from the leading digit of the number. Empty text and 1200 fit no class and
  // go to 10, while a number starting with E counts as 0.
  EXPECT_EQ(ClassRule("E726.6"), 0);
  EXPECT_EQ(ClassRule(""), 10);
  EXPECT_EQ(ClassRule("0"), 0);
  EXPECT_EQ(ClassRule("913.6"), 9);
  EXPECT_EQ(ClassRule("1200"), 10);
  // The two year indexes differ by one. Acceptance years use year - 1950 and send everything
  // outside 1951 to 2049 to 0; publication years keep index 1 for 1950 and earlier, so 1951 gives
  // 2.
  EXPECT_EQ(AcceptYearIndex(1951), 1);
  EXPECT_EQ(AcceptYearIndex(1950), 0);
  EXPECT_EQ(AcceptYearIndex(2050), 0);
  EXPECT_EQ(PubYearIndex(0), 0);
  EXPECT_EQ(PubYearIndex(1900), 1);
  EXPECT_EQ(PubYearIndex(1951), 2);
  EXPECT_EQ(PubYearIndex(2049), 100);

  KoumokuValues v;
  // The cost item 75 is cut to 50 and the March date belongs to school year 2011, as with the
  // statistics records.
  ASSERT_TRUE(ReadKoumokuValues("0000/0001,$v123,$T題名,$Y75:費目,$o5,$z20*25,$u2012/3/31,$d1080,$$", {}, v));
  EXPECT_EQ(v.materialNumber, 123);
  EXPECT_EQ(v.costItem, 50);
  EXPECT_EQ(v.lendable, 0);
  EXPECT_EQ(v.size, 7);
  EXPECT_EQ(v.acceptSchoolYear, 2011);
  EXPECT_EQ(v.dateNumber, 20120331);
  EXPECT_EQ(v.Price(2), 1080);
  EXPECT_TRUE(v.hasTitle);
  // The filter decides whether the same record is taken: $U9 needs the withdrawn flag, and number
  // 600 lies outside 100 to 500. A range of 0 and 0 sets no limit.
  EXPECT_FALSE(ReadKoumokuValues("0000/0001,$v5,$U9,$T題名", {}, v));
  EXPECT_TRUE(ReadKoumokuValues("0000/0001,$v5,$U9,$T題名", {0, 0, true}, v));
  EXPECT_FALSE(ReadKoumokuValues("0000/0001,$v600,$T題名", {100, 500, false}, v));
}

TEST(KoumokuAxis, LabelsLineUpWithTheirCounts) {
  platform::TestRoots roots;
  Put("\\LXBASEGYO\\LXI\\SYUBETU.csv", Crlf({"1,購入,", "寄贈", "3,交換,"}));
  TallyGrid g(kFreeGridSize, kFreeGridSize);
  // Kind n stands at position n + 2, after the total at 1 and 不明 at 2. The second line lacks its
  // number, so position 4 stays empty and 交換 keeps position 5 instead of moving up under the wrong
  // count.
  EXPECT_EQ(SetKoumokuAxis(g, kKoumokuAcceptKind, false, {}), 3);
  EXPECT_EQ(g.at(1, 0), "  合計");
  EXPECT_EQ(g.at(2, 0), "0,不明");
  EXPECT_EQ(g.at(3, 0), "1,購入");
  EXPECT_EQ(g.at(4, 0), "");
  EXPECT_EQ(g.at(5, 0), "3,交換");
  // No shelf table: no label at all.
  EXPECT_EQ(SetKoumokuAxis(g, kKoumokuShelf, true, {}), -1);
  EXPECT_EQ(g.at(0, 1), "");
  // Publication years: year y counts at index PubYearIndex(y), position index + 2, where y is labelled.
  SetKoumokuAxis(g, kKoumokuPubYear, true, {});
  EXPECT_EQ(g.at(0, PubYearIndex(1951) + 2), "1951");
  EXPECT_EQ(g.at(0, PubYearIndex(2049) + 2), "2049");
  EXPECT_EQ(g.at(0, PubYearIndex(1900) + 2), "1950年以前");
  EXPECT_EQ(g.at(0, PubYearIndex(0) + 2), "年度不明");
  SetKoumokuAxis(g, kKoumokuAcceptYear, false, {});
  EXPECT_EQ(g.at(AcceptYearIndex(2011) + 2, 0), "2011");
}

// Five items in the first record file cover the cases that decide whether an item counts. With
// default options items 1, 2 and 5 count, 3 is withdrawn and 4 has no title. The roots exist
// before SetUp runs, so Put can already write there.
class FreeTallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0",
        SyosiFile({Stamp(0, 0) + ",$v1,$T本一,$b913,$Y3:図書費,$d1000,$u2012/3/31,$U0,$$",
                   Stamp(0, 1) + ",$v2,$T本二,$b913.6,$Y3:図書費,$d500,$u2011/4/1,$$",
                   Stamp(0, 2) + ",$v3,$T本三,$b210,$Y1,$d300,$U9,$u2011/5/1,$$",
                   Stamp(0, 3) + ",$v4,$b913,$Y3,$d700,$u2011/5/1,$$",  // no title: never counted
                   Stamp(0, 4) + ",$v5,$T本五,$b913,$Y3,$d200,$$"},       // no date
                  1024));
    // The scan's pauses advance this clock instead of waiting.
    platform::SetTestClock(kStart);
  }
  void TearDown() override { platform::ClearTestClock(); }
  const QDateTime kStart{QDate(2017, 3, 15), QTime(9, 0)};
  platform::TestRoots roots;
};

TEST_F(FreeTallyTest, OneItemTallyAndRanges) {
  FreeTallyOptions o;
  Koumoku1Result r;
  // Items 1, 2 and 5 are all class 9, which stands in row 11, and their prices add up to 1000 +
  // 500 + 200 = 1700.
  EXPECT_EQ(TallyKoumoku1(kKoumokuClass, o, r), 3);
  TallyGrid g(kFreeGridSize, kFreeGridSize);
  ShowKoumoku1Table(g, kKoumokuClass, r);
  EXPECT_EQ(g.at(11, 1), "3");
  EXPECT_EQ(g.at(11, 2), "1700");
  EXPECT_EQ(g.at(1, 1), "3");
  EXPECT_EQ(g.at(1, 2), "1700");
  o.filter.includeWithdrawn = true;
  EXPECT_EQ(TallyKoumoku1(kKoumokuClass, o, r), 4);
  // The school year 2011 by dates: 31 March 2012 in, the undated item out.
  o.dateRange = true;
  o.dateStart = 20110401;
  o.dateEnd = 20120331;
  // Item 2 is dated on the first day and item 1 on the last, so both limits are inclusive. The
  // withdrawn item 3 is the third hit, because that flag is still set.
  EXPECT_EQ(TallyKoumoku1(kKoumokuClass, o, r), 3);
  o.dateRange = false;
  // Limits given in the wrong order are exchanged to 2 and 5, which leaves items 2, 3 and 5. An
  // empty second limit switches the range off.
  SetNumberRange(o, "5", "2");
  EXPECT_EQ(o.filter.numberStart, 2);
  EXPECT_EQ(TallyKoumoku1(kKoumokuClass, o, r), 3);
  SetNumberRange(o, "5", "");
  EXPECT_EQ(o.filter.numberStart, 0);
}

TEST_F(FreeTallyTest, TwoItemCrossTable) {
  FreeTallyOptions o;
  Koumoku2Result r;
  // An item cannot be crossed with itself, and -1 tells this apart from a tally with no hits.
  EXPECT_EQ(TallyKoumoku2(kKoumokuClass, kKoumokuClass, o, r), -1);
  ASSERT_EQ(TallyKoumoku2(kKoumokuClass, kKoumokuCost, o, r), 3);
  TallyGrid g(kFreeGridSize, kFreeGridSize);
  ShowKoumoku2Table(g, r, 10, 50, true);
  EXPECT_EQ(g.at(9 + 2, 3 + 2), "3");
  EXPECT_EQ(g.at(9 + 2, 1), "3");
  EXPECT_EQ(g.at(1, 3 + 2), "3");
  EXPECT_EQ(g.at(1, 1), "3");
  ShowKoumoku2Table(g, r, 10, 50, false);
  EXPECT_EQ(g.at(9 + 2, 3 + 2), "1700");
  EXPECT_EQ(g.at(1, 1), "1700");
}

// 5 ms for each of the 999 file numbers without a holding file that opens (one there that cannot be read
// too), then the hits are handed on to be shown and a second passes with the bar full; a refused two-item
// tally does not scan and does not pause.
TEST_F(FreeTallyTest, ScanPausesForMissingFilesAndWithTheBarFull) {
  // Listed, but gone when it is opened.
  ASSERT_TRUE(QFile::link(platform::MapPath("\\LXBASEDAT\\ZLDATA\\gone"), platform::MapPath("\\LXBASEDAT\\ZLDATA\\LSYOSI7")));
  FreeTallyOptions o;
  Koumoku1Result r1;
  Koumoku2Result r2;
  int steps = 0;
  QList<std::pair<int, qint64>> shown;
  // Reading the clock inside the callback proves the order: hits arrive at 4995 ms, before the
  // closing second has passed.
  const TallyHits show = [&](int hits) { shown.append({hits, kStart.msecsTo(platform::Now())}); };
  EXPECT_EQ(TallyKoumoku1(kKoumokuClass, o, r1, [&](int) { ++steps; }, {}, show), 3);
  EXPECT_EQ(steps, 1000);
  EXPECT_EQ(kStart.msecsTo(platform::Now()), 999 * 5 + 1000);
  EXPECT_EQ(shown, (QList<std::pair<int, qint64>>{{3, 999 * 5}}));
  const QDateTime before = platform::Now();
  EXPECT_EQ(TallyKoumoku2(kKoumokuClass, kKoumokuClass, o, r2), -1);
  EXPECT_EQ(before.msecsTo(platform::Now()), 0);
  EXPECT_EQ(TallyKoumoku2(kKoumokuClass, kKoumokuCost, o, r2, {}, TallyPauses{1, 7}), 3);
  EXPECT_EQ(before.msecsTo(platform::Now()), 999 + 7);
}

// This list follows the statistics rules, not those of the free tally: item 4 appears without a
// title, and item 3 appears despite $U9.
TEST_F(FreeTallyTest, CellItems) {
  // School year 2011, class 9, March: item 1 only; April: item 2.
  EXPECT_EQ(ListBunruiCellItems(2011, 3, 9, 5, 0, false), QStringList{"000001:本一 "});
  EXPECT_EQ(ListBunruiCellItems(2011, 4, 9, 5, 0, false), QStringList{"000002:本二 "});
  EXPECT_EQ(ListBunruiCellItems(2011, 5, 9, 5, 0, false), QStringList{"000004: "});
  // Only withdrawn (1) and missing (2) are left out here.
  EXPECT_EQ(ListBunruiCellItems(2011, 5, 2, 5, 0, false), QStringList{"000003:本三 "});
}

}  // namespace
}  // namespace lx::ztoukei
