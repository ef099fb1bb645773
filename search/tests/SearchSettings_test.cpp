#include <gtest/gtest.h>

#include "search/SearchSettings.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

class SearchSettingsTest : public test::SearchTest {
 protected:
  QString File() { return Local("LX4LENV/ltanmatu.txt"); }
};

TEST_F(SearchSettingsTest, LoadDefaultsAndAllowedValues) {
  SearchSettingsTable t;
  SearchOptions o;
  EXPECT_EQ(LoadSkensakuTerminalSettings(t, o), -1);

  PutLines(File(), {QStringLiteral("0,7,"), QStringLiteral("19,1,"), QStringLiteral("45,1,"), QStringLiteral("41,200,"),
                    QStringLiteral("42,66,")});
  ASSERT_EQ(LoadSkensakuTerminalSettings(t, o), 0);
  EXPECT_EQ(o.terminalNumber, 7);
  EXPECT_EQ(o.touchMode, 1);
  EXPECT_EQ(o.maxHits, 1000);  // 200 is not offered
  EXPECT_EQ(o.threshold, 66);
  EXPECT_TRUE(o.fullTextStart);  // no line 43
  EXPECT_FALSE(o.synonyms);
  EXPECT_TRUE(o.holdingRecords);
  EXPECT_TRUE(o.kanaDictionary);
  EXPECT_TRUE(o.compoundDictionary);
  EXPECT_FALSE(o.singleKanjiDictionary);
  EXPECT_FALSE(o.kanaExtension);
  EXPECT_EQ(ShowSearchModes(t), QStringLiteral("全文検索/個別館/"));

  SearchSettingsTable t2;
  SearchOptions o2;
  PutLines(File(), {QStringLiteral("0,1,"), QStringLiteral("43,0,"), QStringLiteral("44,1,"), QStringLiteral("46,1,"),
                    QStringLiteral("45,0,1,0,1,1,")});
  ASSERT_EQ(LoadSkensakuTerminalSettings(t2, o2), 0);
  EXPECT_EQ(o2.maxHits, 0);
  EXPECT_EQ(o2.threshold, 0);
  EXPECT_FALSE(o2.fullTextStart);
  EXPECT_EQ(ShowSearchModes(t2), QStringLiteral("ｲﾝﾃﾞｯｸｽ検索/類語検索/自動区切り/単語辞書/単漢字辞書/カナ拡張/"));
}

TEST_F(SearchSettingsTest, SaveKeepsOtherLinesAndWritesTheSwitches) {
  PutLines(File(), {QStringLiteral("0,3,"), QStringLiteral("12,a,,b,"), QStringLiteral("45,1,"), QStringLiteral("46,1,"),
                    QStringLiteral("48,1,"), QStringLiteral("250,other,"), QStringLiteral("30,1,2,3,4,5,6,7,8,9,10,11,")});
  SearchSettingsTable t;
  SearchOptions o;
  ASSERT_EQ(LoadSkensakuTerminalSettings(t, o), 0);
  o.oneCharWords = false;
  // Meanwhile the terminal settings program changes the terminal number and the touch mode.
  PutLines(File(), {QStringLiteral("0,4,"), QStringLiteral("12,a,,b,"), QStringLiteral("45,1,"), QStringLiteral("46,1,"),
                    QStringLiteral("48,1,"), QStringLiteral("250,other,"), QStringLiteral("30,1,2,3,4,5,6,7,8,9,10,11,"),
                    QStringLiteral("19,1,")});
  ASSERT_EQ(SaveSkensakuTerminalSettings(session_, t, o), 0);
  // The codes the save changed are rewritten in place or appended; every other line stays as it is now.
  EXPECT_EQ(GetLines(File()),
            (QStringList{QStringLiteral("0,4,"), QStringLiteral("12,a,,b,"), QStringLiteral("45,1,"),
                         QStringLiteral("46,1,"), QStringLiteral("48,0,0,"), QStringLiteral("250,other,"),
                         QStringLiteral("30,1,2,3,4,5,6,7,8,9,10,11,"), QStringLiteral("19,1,"), QStringLiteral("41,0,"),
                         QStringLiteral("42,0,"), QStringLiteral("43,1,"), QStringLiteral("44,0,"), QStringLiteral("47,0,0,")}))
      << GetLines(File()).join('|').toStdString();

  session_.readOnly = true;
  EXPECT_EQ(SaveSkensakuTerminalSettings(session_, t, o), -1);
}

}  // namespace
}  // namespace lx::search
