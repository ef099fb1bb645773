/*
 * Checks the text steps behind index words on fixed strings: folding case and width, cutting a
 * title at its word breaks, collecting bracketed phrases and choosing the dictionary words.
 */
#include <gtest/gtest.h>

#include "store/collection/IndexWords.h"

namespace lx::store {
namespace {

TEST(IndexWords, FoldAndMarkBreaks) {
  // The comma comes out full width whichever width went in, while letters, digits and the full
  // stop come out half width.
  EXPECT_EQ(FoldAsciiCase("ＡＢＣ，１２"), "abc，12");
  EXPECT_EQ(FoldAsciiCase("Hello, World"), "hello， world");
  EXPECT_EQ(FoldAsciiCase("ｘ．Ｙ"), "x.y");

  EXPECT_EQ(MarkWordBreaks("はらぺこ あおむし（改訂版）"), "はらぺこ／あおむし／改訂版／");
  EXPECT_EQ(MarkWordBreaks("ミドリ　ノ　モリ"), "ミドリ／ノ／モリ");
  EXPECT_EQ(MarkWordBreaks("don't stop"), "dont／stop");
  EXPECT_EQ(MarkWordBreaks("『本』"), "本");
  // A character stored as a surrogate pair is dropped whole, leaving no half behind.
  EXPECT_EQ(MarkWordBreaks(QStringLiteral("a\U00020B9Fb")), "ab");
  EXPECT_EQ(MarkWordBreaks(""), "");
}

TEST(IndexWords, BracketPhrases) {
  const struct {
    QString text;
    QStringList phrases;
  } cases[] = {
      {"本「あいうえお」です", {"あいうえお"}},
      {"「" + QString(15, u'あ') + "」", {}},
      {"「ひらけ」ごま「とじろ", {"ひらけ"}},
      {"「あ」「い」「う", {"あ", "い"}},
      {"「A『B』C」", {"A_B"}},
      {"「」", {}},
      {"」閉じ「開き」", {"開き"}},
  };
  // The row of 15 characters in brackets expects no phrase.
  for (const auto& c : cases) EXPECT_EQ(BracketPhrases(c.text), c.phrases) << c.text.toStdString();
}

// Three words, the lowest beginning the second, and two words that sort below all three: the highest, then
// the second.
TEST(IndexWords, TheSearchsDictionaryListDropsPrefixesAndTheTwoLowestWords) {
  EXPECT_EQ(DictionaryList({"あいう", "あい", "か", "b", "a"}), QStringList({"か", "あいう"}));
  EXPECT_EQ(DictionaryList({"ちくわ", "a", "b"}), QStringList({"ちくわ"}));
}

}  // namespace
}  // namespace lx::store
