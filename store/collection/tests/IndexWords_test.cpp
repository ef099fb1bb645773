#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/collection/IndexWords.h"

namespace lx::store {
namespace {

QStringList Sorted(QStringList l) {
  std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  return l;
}

TEST(IndexWords, FoldAndMarkBreaks) {
  EXPECT_EQ(FoldAsciiCase("ＡＢＣ，１２"), "abc，12");
  EXPECT_EQ(FoldAsciiCase("Hello, World"), "hello， world");
  EXPECT_EQ(FoldAsciiCase("ｘ．Ｙ"), "x.y");

  IndexWordCutter cut;
  EXPECT_EQ(cut.MarkWordBreaks("はらぺこ あおむし（改訂版）", false), "はらぺこ／あおむし／改訂版／");
  EXPECT_TRUE(cut.words().isEmpty());
  cut.MarkWordBreaks("はらぺこ あおむし（改訂版）", true);
  EXPECT_EQ(cut.words(), QStringList({"はらぺこあおむし改訂版"}));
  EXPECT_EQ(cut.MarkWordBreaks("don't stop", false), "dont／stop");
  EXPECT_EQ(cut.MarkWordBreaks("『本』", false), "本");
  EXPECT_EQ(cut.MarkWordBreaks(QStringLiteral("a\U00020B9Fb"), false), "ab");
  EXPECT_EQ(cut.MarkWordBreaks("", true), "");
}

TEST(IndexWords, SegmentsAndCutting) {
  IndexWordCutter cut;
  cut.SplitSegments("あい／／うえ");
  cut.SplitSegments("");
  EXPECT_EQ(cut.segments(), QStringList({"", "", "あい", "うえ"}));
  cut.CutSegments();
  EXPECT_EQ(cut.segments(), QStringList({"", "あい", "うえ"}));  // empty entries go, an empty first one stays
  EXPECT_TRUE(cut.words().isEmpty());

  cut.Clear();
  cut.SplitSegments("日本／日本の歴史／");
  cut.CutSegments();
  EXPECT_EQ(cut.segments(), QStringList({"", "日本の歴史"}));  // a prefix of the next entry goes
  EXPECT_EQ(Sorted(cut.words()), Sorted({"日本の", "歴史"}));

  const struct {
    QString segment;
    QStringList words;
  } cases[] = {
      {"2016年3月の本", {"2016年", "3月"}},
      {"第3章", {"3章"}},
      {"美しい日本", {"日本"}},
      {"日本ハム", {"日本"}},
      {"カタカナだけ", {}},
      {"3人", {}},
      {"１００円", {"１００円"}},
      {"東京都の地図と歴史", {"東京都の", "地図と", "歴史"}},
  };
  for (const auto& c : cases) {
    IndexWordCutter one;
    one.CutSegmentWords(c.segment);
    EXPECT_EQ(Sorted(one.words()), Sorted(c.words)) << c.segment.toStdString();
  }
}

TEST(IndexWords, AddIndexWordAndPhrases) {
  IndexWordCutter cut;
  cut.AddIndexWord("あ");
  cut.AddIndexWord("ア");
  cut.AddIndexWord("ｱ");
  EXPECT_TRUE(cut.words().isEmpty());
  cut.AddIndexWord("*abc");
  EXPECT_EQ(cut.words(), QStringList({"c"}));
  cut.Clear();
  cut.AddIndexWord(QString(20, u'本'));
  EXPECT_EQ(cut.words(), QStringList({QString(13, u'本')}));
  cut.Clear();
  cut.AddIndexWord(QString(12, u'本') + QStringLiteral("\U00020B9F"));  // the pair is not cut
  EXPECT_EQ(cut.words(), QStringList({QString(12, u'本')}));

  const struct {
    QString text;
    QStringList words;
  } phrases[] = {
      {"本「あいうえお」です", {"あいうえお"}},
      {"「" + QString(15, u'あ') + "」", {}},
      {"「ひらけ」ごま「とじろ", {"ひらけ"}},
      {"「あ」「い」「う", {"あ", "い"}},
      {"「A『B』C」", {"A_B"}},
      {"「」", {}},
      {"」閉じ「開き」", {"開き"}},
  };
  for (const auto& p : phrases) {
    IndexWordCutter one;
    one.AddPhraseWords(p.text);
    EXPECT_EQ(Sorted(one.words()), Sorted(p.words)) << p.text.toStdString();
  }
  IndexWordCutter dict;
  dict.SetFixedWords({"はらぺこ", "あおむし"});
  dict.AddPhraseWords("「はらぺこ」あおむし");
  EXPECT_EQ(dict.words(), QStringList({"あおむし", "はらぺこ", "はらぺこ"}));
}

TEST(IndexWords, Dictionaries) {
  platform::TestRoots roots;
  const QString lxi = roots.data() + "/LXBASEGYO/LXI/";
  QDir().mkpath(lxi);
  IndexWordCutter cut;
  EXPECT_EQ(cut.LoadKanaZisyo(), -1);
  EXPECT_EQ(cut.LoadHukugougoZisyo(), -1);
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(lxi + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // Three words, the lowest beginning the second, and two words that sort below all three.
  write("kana_zisyo.txt", platform::ToCp932("あいう,あい\r\nか b\r\na,\"\"\r\n"));
  write("chkana.txt", platform::ToCp932("ちくわ\r\n"));
  EXPECT_EQ(cut.LoadKanaZisyo(), 0);
  EXPECT_EQ(cut.fixedWords(), QStringList({"か", "あいう"}));
  write("kana_zisyo.txt", "");
  EXPECT_EQ(cut.LoadKanaZisyo(), -1);
  EXPECT_TRUE(cut.fixedWords().isEmpty());
  QFile::remove(lxi + "kana_zisyo.txt");
  write("chkana.txt", platform::ToCp932("a\r\nb\r\nちくわ\r\n"));
  EXPECT_EQ(cut.LoadKanaZisyo(), 0);
  EXPECT_EQ(cut.fixedWords(), QStringList({"ちくわ"}));

  write("del_zisyo.txt", QByteArray("\xEF\xBB\xBF") + QStringLiteral("a,b,の本,について").toUtf8());
  EXPECT_EQ(cut.LoadDelZisyo(), 0);
  EXPECT_EQ(cut.exclusionWords(), QStringList({"の本", "について"}));
  cut.SplitSegments("昆虫について／");
  cut.CutSegments();
  EXPECT_EQ(cut.segments(), QStringList({"", "昆虫"}));
}

}  // namespace
}  // namespace lx::store
