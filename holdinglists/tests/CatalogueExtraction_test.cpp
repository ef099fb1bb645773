// The catalogue's extraction through the entry slots and through the statistics records, and its orders, on
// a hand-built collection.
#include <gtest/gtest.h>

#include <QFile>

#include "holdinglists/CatalogueExtraction.h"
#include "holdinglists/CatalogueOrder.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"

namespace lx::holdinglists {
namespace {

using test::Material;
using test::Toukei;

// Each test starts from the same nine materials and a request that takes them all, narrows the
// request and compares the numbers listed. Most cases run through both extraction ways, since the
// two read different files and should agree; where only one way is checked, the case depends on
// something that way alone is asked to show.
class Catalogue : public ::testing::Test {
 protected:
  // The tables are written before the Load calls read them, and the kind and acceptance lists are
  // loaded before ApplyCatalogueSettings needs their sizes.
  void SetUp() override {
    test::WriteTable("SIRYOU.csv", {"1,図書", "2,AV資料", "3,雑誌", "4,紙芝居"});
    test::WriteTable("SYUBETU.csv", {"1,購入", "2,寄贈"});
    test::WriteTable("HIMOKU.csv", {"1,図書費", "2,学級費", "単独"});
    // Chosen for their gaps: 3 and 4 are withdrawn and missing, 5 has no holding fields at all, 7
    // gives budget item, kind and acceptance by name without a code, and 8 lacks only the kind.
    // 1001 lies in the second set of files, so a test can damage those and lose just that one.
    const Material ms[] = {
        {1, 0, 0, 1, ",$Y1:図書費,$u2014/1/5,$q1:図書,$y1:購入,$G10,$c900,$d990", ",$T1本一,$b913,$C1000,$p2010",
         Toukei(2014, 1, 5, 1, 1, 1, 0)},
        {2, 0, 1, 1, ",$Y2:学級費,$u2014/3/1,$q2:AV資料,$y2:寄贈,$G2", ",$T1本二,$b007,$p1999.12",
         Toukei(2014, 3, 1, 2, 2, 2, 0)},
        {3, 0, 2, 2, ",$Y1:図書費,$u2015/4/1,$q1:図書,$y1:購入,$U1", ",$T1除籍本", Toukei(2015, 4, 1, 1, 1, 1, 1)},
        {4, 0, 3, 3, ",$Y1:図書費,$u2015/4/2,$q1:図書,$y1:購入,$U2", ",$T1不明本", Toukei(2015, 4, 2, 1, 1, 1, 2)},
        {5, 0, 4, 1, "", ",$T1未設定本", Toukei(0, 0, 0, 0, 0, 0, 0)},
        {6, 0, 5, 1, ",$Y1:図書費,$u2016/1/1,$q4:紙芝居,$y1:購入", ",$T1紙芝居本", Toukei(2016, 1, 1, 4, 1, 1, 0)},
        {7, 0, 6, 1, ",$Y図書費,$qAV資料,$y購入", ",$T1名前だけ", Toukei(0, 0, 0, 2, 1, 60, 0)},
        {8, 0, 7, 1, ",$Y1:図書費,$u2014/5/5,$y1:購入", ",$T1種別なし", Toukei(2014, 5, 5, 0, 1, 1, 0)},
        {1001, 1, 0, 1, ",$Y1:図書費,$u2014/2/1,$q3:雑誌,$y1:購入", ",$T1雑誌本", Toukei(2014, 2, 1, 3, 1, 1, 0)},
    };
    for (const Material& m : ms) test::AddMaterial(session, m);
    LoadHimokuItems(request.budgetItems);
    LoadSiryouItems(request.kindItems);
    LoadSyubetuItems(request.acceptItems);
    // Equals the highest number above, so that the default run reaches material 1001.
    request.lastNumber = 1001;
    ApplyCatalogueSettings(kDefaultCatalogueSettings, int(request.kindItems.size()),
                           int(request.acceptItems.size()), request.modes);
  }

  // The registration numbers the run lists (as numbers), or the negative code as the only element.
  QList<int> Run(bool entrySlots) {
    // -100 marks a selection that could not be built and is kept apart from the codes the
    // extractions return.
    CatalogueSelection s;
    if (BuildCatalogueSelection(request, s) != 0) return {-100};
    QList<CatalogueHit> hits;
    const int rc = entrySlots ? ExtractCatalogueByNumber(s, hits) : ExtractCatalogueByToukei(s, hits);
    // A failed run gives its code alone, even if hits were collected; the test that needs those
    // hits calls the extraction directly.
    if (rc < 0) return {rc};
    EXPECT_EQ(rc, hits.size());
    QList<int> numbers;
    for (const CatalogueHit& h : hits) numbers.append(h[0].toInt());
    return numbers;
  }
  // Compares the order as well as the numbers.
  void Both(const QList<int>& expected) {
    EXPECT_EQ(Run(true), expected) << "entry slots";
    EXPECT_EQ(Run(false), expected) << "statistics records";
  }

  // Declared first on purpose: members are built in this order and destroyed in reverse, so the
  // roots are in place for the whole life of the session.
  platform::TestRoots roots;
  frame::Session session;
  CatalogueRequest request;
};

// Withdrawn, missing and unset materials all count under the default settings. The full comparison
// of hit 0 pins the position of each field in a row, on which the order keys and the output forms
// depend.
TEST_F(Catalogue, DefaultsTakeEverythingAndFillTheRow) {
  Both({1, 2, 3, 4, 5, 6, 7, 8, 1001});
  CatalogueSelection s;
  BuildCatalogueSelection(request, s);
  QList<CatalogueHit> hits;
  ExtractCatalogueByNumber(s, hits);
  ASSERT_EQ(hits[0].size(), kCatalogueHitFields);
  EXPECT_EQ(hits[0], (QStringList{"000001", "本一", "", "", "", "", "2010", "913", "", "", "", "1000", "1000",
                                  "1:図書費", "2014/1/5", "", "1:購入", "1:図書", "10", ""}));
  EXPECT_EQ(hits[4][16], "1:購入");  // unset kinds count as 購入 and 図書 (switches 71, 72)
  EXPECT_EQ(hits[4][17], "1:図書");
}

TEST_F(Catalogue, WithdrawnAndMissingLeftOut) {
  // Removes exactly 3 and 4; material 5, which has no status, stays.
  request.modes.takeWithdrawn = false;
  Both({1, 2, 5, 6, 7, 8, 1001});
}

// The two bounds are written differently, with slashes and as eight digits, to show that both
// forms are read. The range takes the four materials dated 2014.
TEST_F(Catalogue, DateRange) {
  request.dateOn = true;
  request.startDate = "2014/1/1";
  request.endDate = "20141231";
  Both({1, 2, 8, 1001});
  request.endDate = "";  // end bound 0: only materials without a date
  request.startDate = "";
  Both({5, 7});
}

// Bounds in the wrong order are swapped, so 6 and 2 take 2 to 6. An empty end number already fails
// while the selection is built.
TEST_F(Catalogue, NumberRangeAndItsErrors) {
  request.numberOn = true;
  request.startNumber = "6";
  request.endNumber = "2";  // exchanged
  Both({2, 3, 4, 5, 6});
  request.endNumber = "";
  CatalogueSelection s;
  EXPECT_EQ(BuildCatalogueSelection(request, s), -1);
  // The number range is switched off again so that the selection succeeds and the extractions
  // themselves meet the last number 0. The two ways answer with different codes.
  request.numberOn = false;
  request.lastNumber = 0;
  EXPECT_EQ(Run(true), QList<int>{-2});
  EXPECT_EQ(Run(false), QList<int>{-1});
}

// The changes to the request add up from step to step, so the order of the checks matters.
TEST_F(Catalogue, MaterialKinds) {
  request.modes.allKinds = false;
  request.modes.tosyo = true;
  request.modes.kindIndex = -1;
  // 5 and 8 have no kind and count as 図書; 7 is AV資料 by name only.
  Both({1, 3, 4, 5, 8});
  request.modes.av = true;
  EXPECT_EQ(Run(true), (QList<int>{1, 2, 3, 4, 5, 7, 8}));  // 7 found by name in the kind table
  request.modes.switch71 = false;
  request.modes.takeUnset = false;
  EXPECT_EQ(Run(true), (QList<int>{1, 2, 3, 4}));
  request.modes.takeUnset = true;
  EXPECT_EQ(Run(true), (QList<int>{1, 2, 3, 4, 5, 7, 8}));
  // A further kind chosen alone.
  request.modes.tosyo = request.modes.av = false;
  // Index 5 selects the fourth row of the kind table, so two entries stand ahead of the rows. Only
  // material 6 has that kind.
  request.modes.kindIndex = 5;
  request.modes.takeUnset = false;
  Both({6});
}

// Index 1 is the first table row and index 0 means no item is chosen. Material 2 is the one with
// another budget item, so it shows whether a choice really filters.
TEST_F(Catalogue, BudgetItems) {
  request.budgetIndex = 1;  // 1,図書費
  request.modes.takeUnset = false;
  // 5 has no budget item and 7 only a name, so matching by code finds neither.
  EXPECT_EQ(Run(true), (QList<int>{1, 3, 4, 6, 8, 1001}));
  EXPECT_EQ(Run(false), (QList<int>{1, 3, 4, 6, 8, 1001}));
  request.modes.entrySlots = true;
  request.modes.budgetMatch = 1;  // by name also finds the item written without code
  EXPECT_EQ(Run(true), (QList<int>{1, 3, 4, 6, 7, 8, 1001}));
  request.modes.takeUnset = true;  // unset ones join, other budget items never
  EXPECT_EQ(Run(true), (QList<int>{1, 3, 4, 5, 6, 7, 8, 1001}));
  request.budgetIndex = 0;
  request.modes.takeUnset = false;
  // With no item chosen and unset ones refused, only material 5 is left out.
  EXPECT_EQ(Run(true), (QList<int>{1, 2, 3, 4, 6, 7, 8, 1001}));
  // Statistics way: code 60 counts as 50, so choosing no item takes it, choosing 1 does not.
  request.budgetIndex = 0;
  EXPECT_EQ(Run(false), (QList<int>{1, 2, 3, 4, 6, 7, 8, 1001}));
}

TEST_F(Catalogue, MissingAndShortFilesAreSkipped) {
  // A short entry file (no whole slot) and a short statistics file are passed over.
  ASSERT_TRUE(platform::WriteFileAtomic(platform::MapPath(store::ZentoryPath(1)), QByteArray(4, '\0')));
  // One file for each way is cut short, both of the second set, so 1001 disappears from either run
  // while 1 to 8 remain.
  ASSERT_TRUE(platform::WriteFileAtomic(platform::MapPath(store::ZtoukeiPath(1)), QByteArray(7, '\1')));
  Both({1, 2, 3, 4, 5, 6, 7, 8});
  // A record file missing: its materials are skipped.
  QFile::remove(platform::MapPath(store::BsyosiPath(0)));
  Both({});
}

// Each entry file covers 1000 numbers: slot 999 of file 999 is 999 * 1000 + 999 + 1 = 1000000, the
// first number with seven digits. The other slots of the file give no hit, so the run gets as far
// as the last one.
TEST_F(Catalogue, NumberBeyondSixDigitsStopsTheRun) {
  QByteArray block;
  for (int i = 0; i < 1000; ++i) block += QByteArray::fromHex(i == 999 ? "0000000001000000" : "ffffffff00000000");
  ASSERT_TRUE(platform::WriteFileAtomic(platform::MapPath(store::ZentoryPath(999)), block));
  request.numberOn = true;
  request.startNumber = "1000";
  request.endNumber = "1000000";
  CatalogueSelection s;
  BuildCatalogueSelection(request, s);
  QList<CatalogueHit> hits;
  // The code does not clear the list: 1001, found before the stop, is still there.
  EXPECT_EQ(ExtractCatalogueByNumber(s, hits), -5);
  ASSERT_EQ(hits.size(), 1);
  EXPECT_EQ(hits[0][0], "001001");
}

// The second argument holds the chosen entries, separated by "/". The result is 1 for a kind that
// is chosen, 0 for one that is in the items but not chosen, and -1 for one the items do not have.
// The name matches with or without its code.
TEST(CatalogueKinds, LookupByName) {
  const QStringList items = {"全資料", "------------------", "1,図書", "2,AV資料", "3,雑誌", "11,図書館資料"};
  EXPECT_EQ(LookupKindName(items, "1,図書/2,AV資料", "AV資料"), 1);
  EXPECT_EQ(LookupKindName(items, "1,図書", "2:AV資料"), 0);
  EXPECT_EQ(LookupKindName(items, "1,図書", "0:なし"), -1);
  EXPECT_EQ(LookupKindName(items, "1,図書", "9:未設定"), -1);
  EXPECT_EQ(LookupKindName(items, "11,図書館資料", "図書"), 0);  // whole entries: "1,図書" is not chosen
}

// Positions count from 0 and registration numbers from 1, so position 4 gets "000005". All fields
// but these two stay empty.
CatalogueHit HitWith(int position, int field, const QString& value) {
  CatalogueHit h(kCatalogueHitFields);
  h[0] = QStringLiteral("%1").arg(position + 1, 6, 10, QLatin1Char('0'));
  h[field] = value;
  return h;
}

TEST(CatalogueOrder, KeysOfTheFiveFields) {
  EXPECT_EQ(CatalogueKeyValue(kKeyClassification, "913.6"), 913600000);
  EXPECT_EQ(CatalogueKeyValue(kKeyClassification, "913"), 913000000);
  EXPECT_EQ(CatalogueKeyValue(kKeyClassification, "91"), 910000000);
  EXPECT_EQ(CatalogueKeyValue(kKeyClassification, "K913"), 91300000);
  EXPECT_EQ(CatalogueKeyValue(kKeyClassification, "E"), 0);
  EXPECT_EQ(CatalogueKeyValue(kKeyPublicationYear, "2010"), 2010);
  // A year with a month gives a larger number than a plain year, so 1999.12 sorts after 2010.
  EXPECT_EQ(CatalogueKeyValue(kKeyPublicationYear, "1999.12"), 199912);
  // Four spellings of one day must give one key, or equal dates would be ordered by how they were
  // typed.
  for (const char* d : {"2014/1/5", "2014/01/05", "20140105", "2014.1.5"})
    EXPECT_EQ(CatalogueKeyValue(kKeyAcceptDate, d), 20140105) << d;
  EXPECT_EQ(CatalogueKeyValue(kKeyAcceptDate, "2014/10/5"), 20141005);
  EXPECT_EQ(CatalogueKeyValue(kKeyAcceptDate, "H26"), 0);
}

// Hit 1 has no classification and hit 4 no date; each is missing from the listing by that field.
// The ledger numbers run from 50 down to 10, so their ascending order is the reverse of the
// positions.
TEST(CatalogueOrder, TenOrders) {
  QList<CatalogueHit> hits;
  const char* classes[] = {"913", "", "007", "913.6", "91"};
  for (int i = 0; i < 5; ++i) {
    CatalogueHit h = HitWith(i, kKeyClassification, QString::fromUtf8(classes[i]));
    h[kKeyLedger] = QString::number(50 - i * 10);
    h[kKeyAcceptDate] = i == 4 ? QString() : QStringLiteral("2014/%1/1").arg(5 - i);
    // Alternates 2010 and 2011 to create equal keys: those hits keep ascending positions in both
    // directions, so descending is not simply the ascending list reversed.
    h[kKeyPublicationYear] = QStringLiteral("20%1").arg(10 + i % 2);
    hits.append(h);
  }
  EXPECT_EQ(ListCatalogueHits(hits, kKeyNumber, false), (QList<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyNumber, true), (QList<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyClassification, false), (QList<int>{2, 4, 0, 3}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyClassification, true), (QList<int>{3, 0, 4, 2}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyLedger, false), (QList<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyLedger, true), (QList<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyAcceptDate, false), (QList<int>{3, 2, 1, 0}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyAcceptDate, true), (QList<int>{0, 1, 2, 3}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyPublicationYear, false), (QList<int>{0, 2, 4, 1, 3}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyPublicationYear, true), (QList<int>{1, 3, 0, 2, 4}));
  // The output writes the left-out hits after the listed ones, in position order.
  EXPECT_EQ(CatalogueOutputOrder(ListCatalogueHits(hits, kKeyClassification, false), 5),
            (QList<int>{2, 4, 0, 3, 1}));
}

TEST(CatalogueOrder, EqualKeysKeepPositionValue) {
  // Hits at positions 2 and 10 share a date. Ordered by the position's value, 2 comes before 10 in both
  // directions (the listing by the position's text put 10 first).
  QList<CatalogueHit> hits;
  // Eleven hits are needed to reach a position with two digits. The other nine have no date and
  // are left out.
  for (int i = 0; i < 11; ++i) hits.append(HitWith(i, kKeyAcceptDate, i == 2 || i == 10 ? "2014/1/5" : ""));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyAcceptDate, false), (QList<int>{2, 10}));
  EXPECT_EQ(ListCatalogueHits(hits, kKeyAcceptDate, true), (QList<int>{2, 10}));
}

// The bookshop table: missing (-1, the list left as it was), empty (-2, the list emptied), loaded (0).
TEST_F(Catalogue, TheBookshopTableIsLoadedWhole) {
  // The row put in beforehand shows the difference between a list left alone and one that was
  // emptied.
  QStringList lines{"残る"};
  EXPECT_EQ(LoadMiseList(lines), -1);
  EXPECT_EQ(lines, QStringList{"残る"});
  test::WriteTable("MISE.csv", {});
  EXPECT_EQ(LoadMiseList(lines), -2);
  EXPECT_TRUE(lines.isEmpty());
  test::WriteTable("MISE.csv", {"1,みどり書店,0,1:切り捨て,1:切り捨て,", "2,駅前ブックセンター,5,1:切り捨て,1:切り捨て,"});
  EXPECT_EQ(LoadMiseList(lines), 0);
  EXPECT_EQ(lines.size(), 2);
}

}  // namespace
}  // namespace lx::holdinglists
