// The kiosk's search engine on a hand-built index and collection: kana variants and match rates, narrowing,
// titles of hits; the kiosk's detail fillers and result-list rows.
#include <gtest/gtest.h>

#include "search/KioskRecords.h"
#include "search/KioskSearch.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

// Five records and three index files, chosen so that kana forms, shared hits, a discarded item and
// an item without holding text each occur. GoogleTest builds a new fixture object for each test,
// so the search state starts fresh.
class KioskSearchTest : public test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    AddItem(1, 0, 0, QStringLiteral(",$T1ガイドブック"), QStringLiteral(",$T1ガイド ブック,$b290"));
    AddItem(2, 0, 1, QStringLiteral(",$T1ｶﾞｲﾄﾞ"), QStringLiteral(",$T1ｶﾞｲﾄﾞ,本"));
    AddItem(3, 0, 2, QStringLiteral(",$T1図書館ガイド"), QStringLiteral(",$T1図書館ガイド"));
    // State 4 marks the item as discarded; its hit shows 廃棄資料 in place of the title.
    AddItem(4, 0, 3, QStringLiteral(",$T1古い図書"), QStringLiteral(",$T1古い図書"), 4);
    // With an empty holding text there is no title to read, so the hit gets the padded "title
    // unknown" text.
    AddItem(5, 0, 4, QStringLiteral(",$T1図書"), QString());
    AppendIndexLines(QStringLiteral("ガイ"), {QStringLiteral("1,ガイドブック,1"), QStringLiteral("3,図書館ガイド,1")});
    // The half-width voiced mark is a character of its own, so this index key has three characters
    // where ガイ has two.
    AppendIndexLines(QStringLiteral("ｶﾞｲ"), {QStringLiteral("1,ｶﾞｲﾄﾞﾌﾞｯｸ,1"), QStringLiteral("2,ｶﾞｲﾄﾞ,1")});
    // Material 5 is listed twice on purpose: one word must count once for it.
    AppendIndexLines(QStringLiteral("図書"), {QStringLiteral("3,図書館,1"), QStringLiteral("4,図書,1"),
                                              QStringLiteral("5,図書,1"), QStringLiteral("5,図書,1")});
  }
  KioskSearchState state;
};

TEST_F(KioskSearchTest, AWordAndItsKanaFormsFindTheirRecordsWithTheirRates) {
  // A katakana word is also sought in its half-width form; a kanji word has no second form.
  EXPECT_EQ(KioskWordList(QStringLiteral("ガイド")), QStringList({QStringLiteral("ガイド"), QStringLiteral("ｶﾞｲﾄﾞ")}));
  EXPECT_EQ(KioskWordList(QStringLiteral("図書")), QStringList({QStringLiteral("図書")}));
  SearchReport report;
  // The two forms share a full rate of 1000, so each adds 500. Record 1 is in both index files and
  // gets 1000; records 2 and 3 are in one each and get 500.
  EXPECT_EQ(SearchByKeyword(state, QStringLiteral("ガイド"), &report), 3);
  EXPECT_EQ(state.data, QStringList({QStringLiteral("000001/1000/ガイド/ブック"), QStringLiteral("000002/0500/ｶﾞｲﾄﾞ:本"),
                                     QStringLiteral("000003/0500/図書館ガイド")}));
  EXPECT_EQ(report.filesRead, 2);

  // A single word carries the whole 1000, and the double line of material 5 does not raise its
  // rate.
  EXPECT_EQ(SearchByKeyword(state, QStringLiteral("図書"), &report), 3);
  EXPECT_EQ(state.data, QStringList({QStringLiteral("000003/1000/図書館ガイド"), QStringLiteral("000004/1000/廃棄資料"),
                                     QStringLiteral("000005/1000/タイトル不明　　　　　　　　")}));
}

TEST_F(KioskSearchTest, NothingFoundKeepsTheHitsAndOneCharacterFindsNothing) {
  ASSERT_EQ(SearchByKeyword(state, QStringLiteral("図書"), nullptr), 3);
  EXPECT_EQ(SearchByKeyword(state, QStringLiteral("図"), nullptr), 0);
  EXPECT_TRUE(state.data.isEmpty());
  // After such a search data and zn no longer match in length, so zn must not be used to count the
  // lines shown.
  EXPECT_EQ(state.zn.size(), 3) << "the hit entries of the last search stay";
  EXPECT_EQ(SearchByKeyword(state, QString(), nullptr), -1);
}

TEST_F(KioskSearchTest, NarrowingKeepsTheHitsTheNewWordAlsoFinds) {
  ASSERT_EQ(SearchByKeyword(state, QStringLiteral("図書"), nullptr), 3);
  // A word without any hit of its own returns 0 like an empty overlap, but leaves the list;
  // compare the last step of this test.
  EXPECT_EQ(RefineByKeyword(state, QStringLiteral("ロボット"), nullptr), 0);
  EXPECT_EQ(state.data.size(), 3) << "a word that finds nothing keeps the list";
  EXPECT_EQ(RefineByKeyword(state, QStringLiteral("ガイド"), nullptr), 1);
  // Only record 3 is in both searches. Narrowing writes its rate as 0000.
  EXPECT_EQ(state.data, QStringList({QStringLiteral("000003/0000/図書館ガイド")}));
  // Starting from the half-width form finds the same three records as the full-width one.
  ASSERT_EQ(SearchByKeyword(state, QStringLiteral("ｶﾞｲﾄﾞ"), nullptr), 3);
  EXPECT_EQ(RefineByKeyword(state, QStringLiteral("図書"), nullptr), 1);
  // The search is run again because the narrowing before it cut the list to one hit.
  ASSERT_EQ(SearchByKeyword(state, QStringLiteral("ｶﾞｲﾄﾞ"), nullptr), 3);
  AppendIndexLines(QStringLiteral("辞典"), {QStringLiteral("9,辞典,1")});
  EXPECT_EQ(RefineByKeyword(state, QStringLiteral("辞典"), nullptr), 0);
  EXPECT_TRUE(state.data.isEmpty()) << "a word that finds none of the hits empties the list";
}

TEST_F(KioskSearchTest, SlotLookupAndHitNumbers) {
  SearchSlot slot;
  EXPECT_EQ(ReadKioskSlot(3, slot), 1);
  // The place is file * 1000 + record, here file 0 and record 2.
  EXPECT_EQ(slot.place, 2);
  EXPECT_EQ(ReadKioskSlot(4, slot), -4);
  // The collection ends at number 5, so there is no entry file for 2500.
  EXPECT_EQ(ReadKioskSlot(2500, slot), -1);
  EXPECT_EQ(KioskHitNumber(QStringLiteral("000123/0500/本")), 123);
  EXPECT_EQ(KioskHitNumber(QStringLiteral("本")), -1);
  EXPECT_EQ(SlashSeparators(QStringLiteral("a b,c　d")), QStringLiteral("a/b/c　d"));
}

TEST(KioskRecordsTest, DetailFieldsOfTheBasicRecord) {
  KioskDetail d;
  EXPECT_EQ(ShowBsyosiDetail(QStringLiteral("本"), d), -1);
  // A field runs up to the next ",$", and the digit after the letter tells first from second.
  ASSERT_EQ(ShowBsyosiDetail(QStringLiteral(",$T1宇宙,$T2うちゅう2,$t1ウチュウ,$A1山田/ヤマダ;川,$A3訳者,$Aだれか,$Sシリーズ,"
                                            "$z21cm,$N中身\r\n"),
                             d),
            0);
  EXPECT_EQ(d.fields.value(QStringLiteral("EbookN")), QStringLiteral("宇宙"));
  EXPECT_EQ(d.fields.value(QStringLiteral("Ebook2N")), QStringLiteral("うちゅう2"));
  EXPECT_EQ(d.fields.value(QStringLiteral("EbookY")), QStringLiteral("ウチュウ"));
  EXPECT_EQ(d.fields.value(QStringLiteral("EwriterN")), QStringLiteral("だれか")) << "later plain A overwrites; A3 ignored";
  EXPECT_EQ(d.author, QStringLiteral("山田/ヤマダ;川")) << "authors are not split";
  EXPECT_EQ(d.title, QStringLiteral("宇宙"));
  // The record has a $z size, yet no Esize field is filled from it.
  EXPECT_FALSE(d.fields.contains(QStringLiteral("Esize")));
  EXPECT_EQ(d.contents, QStringLiteral("中身"));
  ShelvingCodes codes;
  // The first $B wins: the later $B3 does not replace 2, unlike the plain $A of the detail above.
  EXPECT_EQ(ReadShelvingCodes(QStringLiteral(",$B2,$b913,$q1,$B3"), codes), 0);
  EXPECT_EQ(codes.betu, QStringLiteral("2"));
  EXPECT_EQ(codes.bunrui, QStringLiteral("913"));
  EXPECT_EQ(codes.kind, QStringLiteral("1"));
}

TEST(KioskRecordsTest, ResultRowsFromTheRecordTexts) {
  // Mode 0 fills the row from the basic record and mode 1 takes only the $u date of the holding
  // record. -1 means a text without fields, -2 one without a title. $T2 is used only where $T1 is
  // missing, as 月の本 shows. Nothing is taken after an empty $S, and mode 1 takes the date only if
  // another field follows it.
  const struct {
    const char* text;
    int mode, result;
    QStringList cells;  // columns 2..7
  } cases[] = {
      {",$T1星,$T2月,$A1山田,$A2川,$Sシリーズ,$b440,$p2020\r\n", 0, 0,
       {"星", "シリーズ", "山田", "440", "2020", ""}},
      {",$T2月の本,$A1谷", 0, 0, {"月の本", "", "谷", "", "", ""}},
      {",$A1谷,$S海", 0, -2, {"", "海", "谷", "", "", ""}},
      {",$T1a,b,$p2001", 0, 0, {"a/b", "", "", "", "2001", ""}},
      {"題名だけ", 0, -1, {"", "", "", "", "", ""}},
      {",$T1星,$S,$p1999", 0, 0, {"星", "", "", "", "", ""}},
      {",$T1星,$u20200401,$b1", 1, 0, {"", "", "", "", "", "20200401"}},
      {",$T1星,$u20200401", 1, 0, {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    QStringList row;
    EXPECT_EQ(AddItiranRow(c.mode, QString::fromUtf8(c.text), &row), c.result) << c.text;
    // The cells are compared on failure too: the row without a title still holds its author and
    // series.
    EXPECT_EQ(row.mid(2, 6), c.cells) << c.text;
  }
  // A null row is allowed; the caller then gets just the result code.
  EXPECT_EQ(AddItiranRow(0, QStringLiteral(",$T1星"), nullptr), 0);
}

}  // namespace
}  // namespace lx::search
