/*
 * Checks the text clean-up routines for web pages in three ways. A table pins exact results for
 * single inputs, random short texts compare the one-pass routines with plain loops that search
 * again from the beginning after every change, and a run over megabytes of marks holds the time
 * down. The plain loops are the reference for the result: a routine may be made faster, but it
 * must still give their text, including where one deletion forms the next match.
 */
#include <QElapsedTimer>

#include <random>

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {
namespace {

// One row of the table: `fn` applied to `in` must give `out`, and `name` tells which row failed.
struct Case {
  const char* name;
  QString (*fn)(const QString&);
  QString in, out;
};

// The table holds pointers to functions of one argument, so each mode of CleanWebHtmlText and of
// NormalizeFieldSeparators needs a small function that fixes it.
QString Mode2(const QString& t) { return CleanWebHtmlText(t, 2); }
QString Mode3(const QString& t) { return CleanWebHtmlText(t, 3); }
QString Mode4(const QString& t) { return CleanWebHtmlText(t, 4); }
QString Mode5(const QString& t) { return CleanWebHtmlText(t, 5); }
QString Mode9(const QString& t) { return CleanWebHtmlText(t, 9); }
QString Sep0(const QString& t) { return NormalizeFieldSeparators(0, t); }
QString Sep1(const QString& t) { return NormalizeFieldSeparators(1, t); }
// BlankMarkCharacters changes its argument in place, so it works on a copy.
QString Marks(const QString& t) {
  QString c = t;
  BlankMarkCharacters(c);
  return c;
}
QString Url(const QString& t) { return QString::fromLatin1(EncodeUrlUtf8(t)); }
QString RemoveAb(const QString& t) { return RemoveAllText(t, QStringLiteral("ab")); }
QString Separator(const QString& t) { return CleanSeparatorMarkup(t); }

TEST(WebTextTest, CleanUpTable) {
  platform::TestRoots roots;
  // Some rows pin results that are easy to break by tidying up. The blanks left by
  // StripLayoutChars do not grow with the run: 5 leave one, 10 leave two, 13 leave one. Mode 3
  // changes nothing unless the text has "&lt;", mode 5 drops the middle part when both separators
  // are present, and the URL encoding writes the digit 1 as %31 while the letter a passes.
  const Case cases[] = {
      {"tokens: references vanish", StripHtmlTokens, QStringLiteral("&#034;本&#034;&nbsp;の題"), QStringLiteral("本の題")},
      {"tokens: simple tags", StripHtmlTokens, QStringLiteral("<strong>A</strong> <span>B</span>"), QStringLiteral("A B")},
      {"tokens: link ends", StripHtmlTokens, QStringLiteral("x </A>y</a>z<br />&rsquo;"), QStringLiteral("xyz")},
      {"layout: ten blanks", StripLayoutChars, QString(10, u' '), QString(2, u' ')},
      {"layout: five blanks", StripLayoutChars, QString(5, u' '), QStringLiteral(" ")},
      {"layout: thirteen blanks", StripLayoutChars, QString(13, u' '), QStringLiteral(" ")},
      {"layout: quotes and breaks", StripLayoutChars, QStringLiteral("\"a\r\n\tb'c\f\""), QStringLiteral("abc")},
      {"mode 2", Mode2, QStringLiteral("a---b"), QStringLiteral("a－-b")},
      {"mode 3 without &lt; keeps tags", Mode3, QStringLiteral("x<br />&nbsp;"), QStringLiteral("x<br />&nbsp;")},
      {"mode 3", Mode3, QStringLiteral("A&lt;B&gt;"), QStringLiteral("A　B")},
      {"mode 3 runs the tail", Mode3, QStringLiteral("&lt;x<br />"), QStringLiteral("　x")},
      {"mode 4", Mode4, QStringLiteral("<strong>a<span class=font16>b<span class=font10>c"), QStringLiteral("a<>b::c")},
      {"mode 5", Mode5, QStringLiteral("X;&nbsp;Y :&nbsp;Z"), QStringLiteral("X／Z")},
      {"mode 5 only b", Mode5, QStringLiteral("X;&nbsp;Y;"), QStringLiteral("X／Y")},
      {"mode 9", Mode9, QStringLiteral("  <tr><td>a   b c</td></tr>\n"), QStringLiteral("ab c")},
      {"fold", FoldFullWidthAlnum, QStringLiteral("ＩＳＢＮ４－１２"), QStringLiteral("ISBN4-12")},
      {"fold commas and blanks", FoldFullWidthAlnum, QStringLiteral("a,b c"), QStringLiteral("a，b　c")},
      {"fold keeps full-width colon", FoldFullWidthAlnum, QStringLiteral("（：）＠"), QStringLiteral("（：）＠")},
      {"half to full width", FoldHalfWidthToFullWidth, QStringLiteral("ﾊﾘｰ･ﾎﾟｯﾀｰ, 1 (ＮＨＫ)"),
       QStringLiteral("ハリー・ポッター，　1　（ＮＨＫ）")},
      {"half to full width: a lone mark", FoldHalfWidthToFullWidth, QStringLiteral("ｱﾞ-a/b"), QStringLiteral("ア゛－a／b")},
      {"separators mode 0", Sep0, QStringLiteral("1, 2 3"), QStringLiteral("123")},
      {"separators mode 1", Sep1, QStringLiteral("A ; B, C,D E"), QStringLiteral("A；B；C，D　E")},
      {"mark characters", Marks, QStringLiteral("山田_太郎;著"), QStringLiteral("山田 太郎 著")},
      {"mark characters none", Marks, QStringLiteral("山田太郎"), QStringLiteral("山田太郎")},
      {"url", Url, QStringLiteral("図書 館"), QStringLiteral("%E5%9B%B3%E6%9B%B8+%E9%A4%A8")},
      {"url digits", Url, QStringLiteral("a1*-._@&"), QStringLiteral("a%31*-._@%26")},
      {"isbn 13", NormalizeIsbnText, QStringLiteral("978-4-00-000000-0"), QStringLiteral("9784000000000")},
      {"isbn 10 lowercase x", NormalizeIsbnText, QStringLiteral("400000000x"), QStringLiteral("400000000X")},
      {"isbn empty", NormalizeIsbnText, QString(), QString()},
      {"remove formed again", RemoveAb, QStringLiteral("aabb"), QString()},
      {"remove not contained", RemoveAb, QStringLiteral("xyz"), QStringLiteral("xyz")},
      {"separator markup", Separator, QStringLiteral("A <div class=separater><hr /></div> B"), QStringLiteral("A；B")},
  };
  // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.name;
  // J and K count; full stops, blanks and katakana do not.
  EXPECT_EQ(CountAsciiLetters(QStringLiteral("J. K. ローリング")), 2);
  // The replacement contains the text searched for, so repeating the search would never end. Each
  // occurrence of the input is replaced once.
  EXPECT_EQ(ReplaceAllText(QStringLiteral("aXa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaXaa"));
}

// The deletions and replacements that repeat until nothing is left, as they read: the first occurrence,
// then again from the beginning. The one-pass routines must give the same text for every input.
QString NaiveReplaceAll(QString t, const QString& what, const QString& with) {
  // The guard ends the loop when a replacement keeps forming the searched text. The replacements
  // used below do not contain "ab", but can form it with what follows: "abb" with "ba" becomes
  // "bab", then "bba".
  for (int guard = 0; guard < 10000; ++guard) {
    const qsizetype i = t.indexOf(what);
    if (i < 0) break;
    t.replace(i, what.size(), with);
  }
  return t;
}

// Takes out one x and one y per round, each at its first place in the whole text. What remains of
// a run of blanks thus depends on the runs before it: "b    c" (four blanks) keeps one, but "a   b
// c" ends as "abc", because the first run uses up the three-blank step and the second loses two
// blanks twice.
QString NaivePairLoop(QString t, const QString& x, const QString& y) {
  for (;;) {
    const qsizetype i = t.indexOf(x);
    if (i >= 0) t.remove(i, x.size());
    const qsizetype j = t.indexOf(y);
    if (j >= 0) t.remove(j, y.size());
    if (i < 0 && j < 0) return t;
  }
}

// `alphabet` must not be empty, since its size is the divisor.
QString RandomText(std::mt19937& rng, const QString& alphabet, int length) {
  QString t;
  for (int i = 0; i < length; ++i) t += alphabet[static_cast<qsizetype>(rng() % alphabet.size())];
  return t;
}

TEST(WebTextTest, OnePassRoutinesGiveWhatRepeatedSearchesGive) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(13);
  for (int round = 0; round < 3000; ++round) {
    // Four letters and at most 23 characters make matches, overlaps and newly formed matches
    // frequent.
    const QString t = RandomText(rng, QStringLiteral("ab x"), static_cast<int>(rng() % 24));
    // "aba" can overlap itself: "ababa" loses its first three characters and leaves "ba".
    for (const char* what : {"ab", "aba", "aab", "a"})
      ASSERT_EQ(RemoveAllText(t, what), NaiveReplaceAll(t, what, {})) << t.toStdString() << " " << what;
    for (const char* with : {"b", "bx", "ba", ""})
      ASSERT_EQ(ReplaceAllText(t, "ab", with), NaiveReplaceAll(t, "ab", with)) << t.toStdString() << " " << with;
    // The runs of blanks of the table clean-up: "   " and "  " in turn.
    const QString trimmed = t.trimmed();
    // The trim goes first in both, because blanks at the ends would otherwise take part in the
    // alternation and change what the inner runs keep. The alphabet has no tags, so nothing else
    // in mode 9 applies.
    ASSERT_EQ(CleanWebHtmlText(t, 9), NaivePairLoop(trimmed, "   ", "  ")) << t.toStdString();
  }
}

TEST(WebTextTest, MegabytesOfMarksAreCleanedInOnePass) {
  const QString tags = QStringLiteral("<strong></strong><span></span>").repeated(70000);  // about 2 MB
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(StripHtmlTokens(tags), QString());
  // Each deletion at the middle joins the next a and b, 1,048,576 times in all. Searching from the
  // beginning each time would pass over half a million characters on average, which the time limit
  // below rules out.
  EXPECT_EQ(RemoveAllText(QStringLiteral("a").repeated(1 << 20) + QStringLiteral("b").repeated(1 << 20),
                          QStringLiteral("ab")),
            QString());
  // Each run of six blanks loses three, then two.
  EXPECT_EQ(CleanWebHtmlText(QStringLiteral("x      ").repeated(300000), 9),
            QStringLiteral("x ").repeated(299999) + QStringLiteral("x"));
  EXPECT_LT(timer.elapsed(), 3000);  // one pass each: well under a second, even on a busy machine
}

}  // namespace
}  // namespace lx::weblookup
