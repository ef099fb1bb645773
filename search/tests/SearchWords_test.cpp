/*
 * Checks how a search text becomes the word list of a search. Most tests drive the stages one by
 * one on a SearchState: the automatic split and the cleaning work on index2, the test copies that
 * into keyList, and the count, the kana variants and the single-kanji filter then change keyList
 * in place. Others call the builders that fill keyList in one go, for the index search and for the
 * full scan. The dictionary test needs the fixture's data folder; the rest run on PlainState with
 * no files.
 */
#include <gtest/gtest.h>

#include "search/IndexSearch.h"
#include "search/SearchWords.h"
#include "search/WordDictionaries.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

using test::PlainState;
using test::SearchTest;

struct SplitCase {
  const char* text;
  // Decides whether a kanji word keeps its hiragana ending: 走る人 gives 走る when false and 走 when
  // true.
  bool wordSplit;
  QStringList expected;  // the words after splitting and cleaning, one-character words on
};

TEST(SearchWords, SplitsByCharacterClass) {
  // Hiragana between words, ー, ―, ・ and ※ end a word and are dropped, so アイスコーヒー leaves アイスコ and
  // ヒ. 𠮷 takes two UTF-16 units and must not be cut in half.
  const SplitCase cases[] = {
      {"図書館の本", true, {QStringLiteral("図書館"), QStringLiteral("本")}},
      {"走る人", false, {QStringLiteral("人"), QStringLiteral("走る")}},
      {"走る人", true, {QStringLiteral("人"), QStringLiteral("走")}},
      {"2012年12月", true, {QStringLiteral("12月"), QStringLiteral("2012年"), QStringLiteral("月"), QStringLiteral("年")}},
      {"2012年3月", true, {QStringLiteral("2012年3月"), QStringLiteral("年"), QStringLiteral("月")}},
      {"アイスコーヒー", true, {QStringLiteral("アイスコ"), QStringLiteral("ヒ")}},
      {"宇宙―地球※", true, {QStringLiteral("宇宙"), QStringLiteral("地球")}},
      {"𠮷野家の本", true, {QStringLiteral("𠮷野家"), QStringLiteral("本")}},
      {"ハリー・ポッターと賢者の石", true,
       {QStringLiteral("ハリ"), QStringLiteral("ポッタ"), QStringLiteral("石"), QStringLiteral("賢者")}},
  };
  for (const SplitCase& c : cases) {
    SearchState s = PlainState();
    SplitWordsAuto(s, QString::fromUtf8(c.text), c.wordSplit);
    CleanWordList(s);
    s.keyList = s.index2;
    // Without this the count would remove 本, 人 and 年, which the table expects.
    s.switches.oneCharWords = true;
    CountSearchWords(s);
    QStringList got = s.keyList;
    QStringList want = c.expected;
    // Both sides are sorted, so the table checks which words come out and not their order.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.text;
  }
}

TEST(SearchWords, CountDropsShortWordsAndDuplicates) {
  SearchState s = PlainState();
  SplitWordsAuto(s, QStringLiteral("2012年12月"), true);
  CleanWordList(s);
  s.keyList = s.index2;
  EXPECT_EQ(CountSearchWords(s), 2);
  EXPECT_EQ(s.keyList, (QStringList{QStringLiteral("12月"), QStringLiteral("2012年")}));

  // Emptied so that no word of the first date can reach the second count.
  s.index2.clear();
  SplitWordsAuto(s, QStringLiteral("2012年3月"), true);
  CleanWordList(s);
  s.keyList = s.index2;
  EXPECT_EQ(CountSearchWords(s), 1);
  EXPECT_EQ(s.keyList, QStringList{QStringLiteral("2012年3月")});

  // The repeated 図書, the empty entry and the one-character 本 all go, which leaves one word.
  s.keyList = {QStringLiteral("図書"), QStringLiteral("図書"), QString(), QStringLiteral("本")};
  EXPECT_EQ(CountSearchWords(s), 1);
}

TEST(SearchWords, SeparatorSplittingKeepsTheFirstShortWordOnly) {
  SearchState s = PlainState();
  s.switches.autoSplit = false;
  BuildIndexKeyList(s, QStringLiteral("ab"), false);
  EXPECT_EQ(s.keyList, QStringList{QStringLiteral("ab")});
  BuildIndexKeyList(s, QStringLiteral("ab cd"), false);
  EXPECT_EQ(s.keyList, QStringList{QStringLiteral("ab")});
  // Blanks and slashes only: no usable word, the search says so.
  EXPECT_LT(PrepareSearch(s, QStringLiteral(" / ／ "), false), 0);
}

// A voiced kana becomes two half-width units, so ガイド grows from three units to five, and the way
// back must join them again. ヶ, ・ and ヰ come back unchanged. A word without kana gains no variant,
// but the hyphen of A-1 also gives a form with ー.
TEST(SearchWords, KanaFolding) {
  EXPECT_EQ(ToHalfWidthKana(QStringLiteral("ガイド")), QStringLiteral("ｶﾞｲﾄﾞ"));
  EXPECT_EQ(ToFullWidthKana(QStringLiteral("ｶﾞｲﾄﾞ")), QStringLiteral("ガイド"));
  EXPECT_EQ(ToHalfWidthKana(QStringLiteral("パン")), QStringLiteral("ﾊﾟﾝ"));
  EXPECT_EQ(ToHalfWidthKana(QStringLiteral("ヶ・ヰ")), QStringLiteral("ヶ・ヰ"));
  struct Case { const char* word; QStringList variants; };
  const Case cases[] = {
      {"ガイド", {QStringLiteral("ガイド"), QStringLiteral("ｶﾞｲﾄﾞ")}},
      {"ｶﾞｲﾄﾞ", {QStringLiteral("ガイド"), QStringLiteral("ｶﾞｲﾄﾞ")}},
      {"図書", {QStringLiteral("図書")}},
      {"A-1", {QStringLiteral("A-1"), QStringLiteral("Aー1")}},
  };
  for (const Case& c : cases) {
    SearchState s = PlainState();
    s.keyList = {QString::fromUtf8(c.word)};
    AddKanaVariants(s);
    QStringList got = s.keyList, want = c.variants;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.word;
  }
}

TEST_F(SearchTest, DictionariesLoadAndShapeTheWordList) {
  PutLines(Data("LXBASEGYO/LXI/kana_zisyo.txt"),
           {QStringLiteral("あ,あいさつ"), QStringLiteral("か,かい,かいだん,*ひみつ"), QStringLiteral("かいだん,ぐりとぐら")});
  PutLines(Data("LXBASEGYO/LXI/hukugougo_zisyo.txt"),
           {QStringLiteral("あ,い,図書館/図書/館"), QStringLiteral("宇宙飛行士/宇宙/飛行士")});
  PutLines(Data("LXBASEGYO/LXI/del_zisyo.txt"), {QStringLiteral("あ,い,について,の本")});
  PutLines(Data("LXBASEGYO/LXI/tankanji_zisyo.txt"),
           {QStringLiteral("学"), QStringLiteral("学"), QStringLiteral("校"), QStringLiteral("学")});
  WordDictionaries d;
  LoadWordDictionaries(d);
  // Prefixes (あ, か, かい) and the two lowest words of the sorted pool (*ひみつ, あ) go; a duplicate counts
  // once.
  EXPECT_EQ(d.kanaWords, (QStringList{QStringLiteral("ぐりとぐら"), QStringLiteral("かいだん"), QStringLiteral("あいさつ")}));
  EXPECT_EQ(d.compoundLines, (QStringList{QStringLiteral("宇宙飛行士,宇宙,飛行士"), QStringLiteral("図書館,図書,館")}));
  EXPECT_EQ(d.deletionWords, (QStringList{QStringLiteral("について"), QStringLiteral("の本")}));
  // Only neighbouring repeats are merged: 学,学,校,学 keeps its last 学.
  EXPECT_EQ(d.singleKanji, (QStringList{QStringLiteral("学"), QStringLiteral("校"), QStringLiteral("学")}));

  // Four kana words: only the upper two are taken, in descending order.
  PutLines(Data("LXBASEGYO/LXI/kana_zisyo.txt"), {QStringLiteral("あ,い,う,え")});
  EXPECT_EQ(LoadKanaTangoList(d), 0);
  EXPECT_EQ(d.kanaWords, (QStringList{QStringLiteral("え"), QStringLiteral("う")}));

  // The word list of an index search with the dictionaries on.
  LoadKanaTangoList(d);
  // あ and い are there to be the two lowest words that the loader drops, so that ぐりとぐら stays in the
  // list.
  PutLines(Data("LXBASEGYO/LXI/kana_zisyo.txt"), {QStringLiteral("あ,い,ぐりとぐら,はらぺこ")});
  LoadKanaTangoList(d);
  // Not PlainState, which would switch the kana and compound dictionaries off.
  SearchState s;
  s.dictionaries = d;
  s.switches.synonyms = false;
  s.switches.kanaExtension = false;
  s.switches.oneCharWords = true;
  BuildIndexKeyList(s, QStringLiteral("ぐりとぐらと宇宙飛行士の本と学校"), false);
  // ぐりとぐら from the kana dictionary, の本 deleted, 宇宙飛行士 with its parts, 学校 kept (two units).
  EXPECT_EQ(s.keyList, (QStringList{QStringLiteral("ぐりとぐら"), QStringLiteral("学校"), QStringLiteral("宇宙"),
                                    QStringLiteral("宇宙飛行士"), QStringLiteral("飛行士")}));

  // Missing dictionaries: empty lists, the search runs without them.
  QFile::remove(Data("LXBASEGYO/LXI/kana_zisyo.txt"));
  // A failed load also empties the list, so words of the earlier load do not linger.
  EXPECT_EQ(LoadKanaTangoList(d), -1);
  EXPECT_TRUE(d.kanaWords.isEmpty());
}

// The filter acts although PlainState has the single-kanji switch off, so the switch is not tested
// inside it. Longer words pass without being listed.
TEST(SearchWords, SingleKanjiFilterKeepsOnlyListedKanji) {
  SearchState s = PlainState();
  s.dictionaries.singleKanji = {QStringLiteral("本")};
  s.keyList = {QStringLiteral("図書館"), QStringLiteral("本"), QStringLiteral("人")};
  FilterSingleKanjiWords(s);
  EXPECT_EQ(s.keyList, (QStringList{QStringLiteral("図書館"), QStringLiteral("本")}));
}

TEST(SearchWords, FullScanWordList) {
  SearchState s = PlainState();
  BuildSearchKeyList(s, QStringLiteral("本"));
  EXPECT_EQ(s.keyList, QStringList{QStringLiteral("本")});
  s.switches.autoSplit = false;
  // The full-width blank and the slash both separate. The result replaces the earlier 本 and is in
  // code order, with ら before り.
  BuildSearchKeyList(s, QStringLiteral("$T　ぐり/ぐら"));
  EXPECT_EQ(s.keyList, (QStringList{QStringLiteral("$T"), QStringLiteral("ぐら"), QStringLiteral("ぐり")}));
}

}  // namespace
}  // namespace lx::search
