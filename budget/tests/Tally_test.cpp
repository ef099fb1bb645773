// The acquisition tally over a hand-built collection.
#include <gtest/gtest.h>

#include "budget/AcquisitionTally.h"
#include "budget/BudgetTables.h"
#include "budget/tests/TestCollection.h"
#include "platform/TestRoots.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace lx::budget {
namespace {

TEST(Tally, ClassesDatesAndCodes) {
  const struct {
    const char* value;
    int cls;
  } classes[] = {{"E", 7}, {"913.6", 9}, {"K913", 9}, {"C", 7}, {"絵本", 0}, {"", 10}, {"1234", 10}};
  for (const auto& c : classes) EXPECT_EQ(ClassCodeOf(QString::fromUtf8(c.value)), c.cls) << c.value;
  EXPECT_EQ(AcquisitionFiscalYear("2016/2", true), 2015);
  EXPECT_EQ(AcquisitionFiscalYear("20160415", true), 2016);
  EXPECT_EQ(AcquisitionFiscalYear("2016/2", false), 0);
  EXPECT_EQ(AcquisitionFiscalYear("20160415", false), 0);
  EXPECT_EQ(AcquisitionFiscalYear("2016/2/15", false), 2015);
  EXPECT_EQ(AcquisitionFiscalYear("1949/5/1", true), 0);
  const QStringList items{"1,図書費", "2,学級費", "3,図書"};
  EXPECT_EQ(CodeOfValue("3:図書費", items), 3);
  EXPECT_EQ(CodeOfValue("図書費", items), 1);
  EXPECT_EQ(CodeOfValue("消耗品", items), 0);
}

class TallyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    using test::AddMaterial;
    AddMaterial(session, 1, 0, 0, ",$Y1:図書費,$u2016/5/1,$M1:中央書店,$d1080", ",$T1本一,$b913.6");
    AddMaterial(session, 2, 0, 1, ",$Y2:学級費,$u2016/6/1,$M2:駅前書店,$d540,$bE", ",$T1本二,$b913");
    AddMaterial(session, 3, 0, 2, ",$Y図書費,$M中央書店,$d100", ",$T1日付なし,$b300");
    AddMaterial(session, 4, 0, 3, ",$Y1:図書費,$u2016/7/1,$d100,$U9", ",$T1廃棄");
    AddMaterial(session, 5, 0, 4, ",$Y60:備品,$u2017/1/10,$M150:遠い書店,$d200", ",$T1範囲外の番号");
    AddMaterial(session, 6, 0, 5, ",$Y1:図書費,$u2015/5/1,$M1:中央書店,$d999", ",$T1前年度,$b480");
    store::WriteBsyosiRecord(session, 0, 6, QStringLiteral(",$v7,$U9,$T1除かれる,$$"));
    AddMaterial(session, 8, 0, 7, ",$Y1:図書費,$u2016/8/1,$M1:中央書店,$d10", ",$T1次の本,$b100");
  }
  platform::TestRoots roots;
  frame::Session session;
  const QStringList items{"1,図書費", "2,学級費"};
  const QStringList shops{"1,中央書店", "2,駅前書店"};
};

TEST_F(TallyRun, AYearAndTheWholeCollection) {
  TallyResult r;
  ASSERT_EQ(TallyAcquisitions(2016, items, shops, {}, r), 0);
  EXPECT_EQ(r.counted, 4);  // 1, 2, 5, 8: no date (3) and the discarded (4) are not in the year
  EXPECT_EQ(r.numbers, (QStringList{"1", "2", "5", "8"}));
  EXPECT_EQ(r.items[1].count, 2);
  EXPECT_EQ(r.items[1].amount, 1090);
  EXPECT_EQ(r.items[2].amount, 540);
  // Codes beyond the tables' rows are unidentified (departure: by code range alone, 60 and 150 had no row
  // and were lost from the totals).
  EXPECT_EQ(r.items[0].count, 1);
  EXPECT_EQ(r.unknownItems, QStringList{"5,//60:備品"});
  EXPECT_EQ(r.unknownShops, QStringList{"5,//150:遠い書店"});
  EXPECT_EQ(r.classes[7].count, 1);  // the holding record's class E wins over the basic 913
  EXPECT_EQ(r.classes[9].count, 1);
  EXPECT_EQ(r.classes[1].count, 1);
  EXPECT_EQ(r.unknownClasses, QStringList{"5,//"});
  EXPECT_EQ(r.highestNumber, 8);
  TallyResult all;
  all.highestNumber = 20;  // raised only, never lowered
  ASSERT_EQ(TallyAcquisitions(0, items, shops, {}, all), 0);
  EXPECT_EQ(all.counted, 6);
  EXPECT_EQ(all.unknownDates, QStringList{"3,//"});
  EXPECT_EQ(all.items[1].count, 4);  // 図書費 by name
  EXPECT_EQ(all.shops[1].count, 4);
  EXPECT_EQ(all.highestNumber, 20);
  // Into the window's tables.
  BudgetTables t;
  InitTables(t);
  t.items = items;
  t.shops = shops;
  PlaceCodeTables(t);
  ApplyTally(t, 0, all);
  EXPECT_EQ(t.himoku[0][2], "     2,189");
  EXPECT_EQ(t.himoku[0][4], "     4");
  EXPECT_EQ(t.hhumei[4], "     1");
  EXPECT_EQ(t.bunrui[10][1], "     1");  // 9:文学
  EXPECT_EQ(t.mise[1][1], "     4");
  EXPECT_EQ(t.haibun[1][10], "     1");
  EXPECT_EQ(t.total, 6);
  t.hkei[1] = "kept";
  UpdateBudgetTotals(t, 0);
  EXPECT_EQ(t.hkei[1], "kept");
  EXPECT_EQ(t.hkei[4], "     6");
}

// An empty class field of the holding record gives way to the basic record's class (departure: read as 20
// characters, ",$b,$Y…" took the next field's text and counted class 0).
TEST_F(TallyRun, AnEmptyHoldingClassFallsBackToTheBasicRecord) {
  test::AddMaterial(session, 9, 0, 8, ",$b,$Y1:図書費,$u2018/5/1,$M1:中央書店,$d300", ",$T1分類は基本に,$b913");
  TallyResult r;
  ASSERT_EQ(TallyAcquisitions(2018, items, shops, {}, r), 0);
  EXPECT_EQ(r.counted, 1);
  EXPECT_EQ(r.classes[9].count, 1);
  EXPECT_EQ(r.classes[0].count, 0);
  EXPECT_TRUE(r.unknownClasses.isEmpty());
}

}  // namespace
}  // namespace lx::budget
