/*
 * Fills lookup results by hand, runs NormalizeWebResult on them in place and reads the fields
 * back, with no server involved. The author helpers CompareAuthorNames and MarkAuthorSeparator are
 * also called directly. Candidate lists and raw texts go in, and the cleaned fields and joined
 * memos come out of the same object, so a comparison needs a copy taken beforehand. The first
 * three tests pass no style, while the last runs both styles on copies of one input. Each test
 * holds a TestRoots before its first call.
 */
#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "weblookup/Normalize.h"

namespace lx::weblookup {
namespace {

TEST(NormalizeTest, AuthorComparisonAndDuplicates) {
  platform::TestRoots roots;
  // The order of the arguments matters: an empty first name gives 2, an empty second name gives 0.
  EXPECT_EQ(CompareAuthorNames(QString(), QStringLiteral("a")), 2);
  EXPECT_EQ(CompareAuthorNames(QStringLiteral("a"), QString()), 0);
  EXPECT_EQ(CompareAuthorNames(QStringLiteral("山田太郎"), QStringLiteral("鈴木一")), 1);  // shorter has 3
  // Four characters on each side is past the short-name rule, so two names with nothing in common
  // are different people.
  EXPECT_EQ(CompareAuthorNames(QStringLiteral("山田太郎"), QStringLiteral("佐藤花子")), 0);
  EXPECT_EQ(CompareAuthorNames(QStringLiteral("宮沢賢治研究会"), QStringLiteral("宮沢賢治研究")), 1);

  WebSyosiResult r;
  // Both names have seven characters and share none, so they stay apart. The last slot repeats the
  // second across an empty one, and it must be emptied, not moved up into the gap.
  r.Author = {QStringLiteral("宮沢賢治研究会"), QStringLiteral("芥川龍之介記念"), QString(), QStringLiteral("芥川龍之介記念")};
  NormalizeWebResult(r);
  EXPECT_EQ(r.Author[1], u"芥川龍之介記念");
  EXPECT_TRUE(r.Author[2].isEmpty());
  EXPECT_TRUE(r.Author[3].isEmpty());

  WebSyosiResult moved;
  moved.Author[1] = QStringLiteral("芥川龍之介記念");
  moved.CreatorText1 = QStringLiteral("エリック・カール 作");
  NormalizeWebResult(moved);
  EXPECT_EQ(moved.Author[0], u"芥川龍之介記念");
  EXPECT_EQ(moved.Author[1], u"エリック・カール 作");  // the creator statement takes the free slot
  EXPECT_TRUE(moved.CreatorText1.isEmpty());

  // One separator is marked per name: once "／" has become "，", the later blank stays a blank, and
  // after "‖" the "/" stays too.
  EXPECT_EQ(MarkAuthorSeparator(QStringLiteral("山田／太郎 他")), u"山田，太郎 他");
  EXPECT_EQ(MarkAuthorSeparator(QStringLiteral("a‖b/c")), u"a，b/c");
}

TEST(NormalizeTest, FieldForms) {
  platform::TestRoots roots;
  // A price ends as bare digits: sign, commas and whatever follows the amount go, and a text
  // without digits gives "0", not an empty field.
  const std::pair<QString, QString> prices[] = {
      {QStringLiteral("￥1,500"), QStringLiteral("1500")}, {QStringLiteral("なし"), QStringLiteral("0")},
      {QStringLiteral("1500"), QStringLiteral("1500")},    {QStringLiteral("１，２００円"), QStringLiteral("1200")},
      {QStringLiteral("1500円+税"), QStringLiteral("1500")}};
  for (const auto& [in, out] : prices) {
    WebSyosiResult r;
    r.Price = in;
    NormalizeWebResult(r);
    EXPECT_EQ(r.Price, out) << in.toStdString();
  }
  WebSyosiResult r;
  // The same comma means different things by field: a further page sequence becomes "+", a second
  // dimension becomes "×".
  r.Pages = QStringLiteral("231p, 15p");
  r.Size = QStringLiteral("22,30cm");
  // The entity is decoded and the letters and digits fold to half width, but the full-width blank
  // stays.
  r.Title = QStringLiteral("Ａ&amp;Ｂ　２");
  r.AltTitle = QStringLiteral("Hungry caterpillar");
  // The stray closing tag has to go before the headings are compared. Only then do the two slots
  // match and leave one heading.
  r.SubjectList[0] = QStringLiteral("絵本--アメリカ</rdf:value>");
  r.SubjectList[1] = QStringLiteral("絵本--アメリカ");
  r.SubjectCount = 2;
  r.TableOfContents = QStringLiteral("月曜日／火曜日／");
  NormalizeWebResult(r);
  EXPECT_EQ(r.Pages, u"231p+15p");
  EXPECT_EQ(r.Size, u"22×30cm");
  EXPECT_EQ(r.Title, u"A&B　2");
  EXPECT_TRUE(r.AltTitle.isEmpty());
  EXPECT_EQ(r.Subjects, u"絵本-アメリカ/");  // joined, then folded
  EXPECT_EQ(r.IncludedWorks, u"月曜日/火曜日/");
}

TEST(NormalizeTest, MemosPickTheBestTextAndDoNotAccumulate) {
  platform::TestRoots roots;
  WebSyosiResult r;
  // Of the two candidates long enough, the eight-character text wins over the six-character one.
  r.SummaryCandidates = {QStringLiteral("12345"), QStringLiteral("123456"), QStringLiteral("あいうえおかきく"), QString()};
  r.NoteList[0] = QStringLiteral("しかけ絵本です。");
  r.NoteList[1] = QStringLiteral("しかけ絵本です。");
  r.NoteCount = 2;
  // The works text comes first and the table of contents follows on a new line. With a table
  // alone, as in FieldForms, no separator is written.
  r.WorksCandidates[0] = QStringLiteral("ちいさなたまご／");
  r.TableOfContents = QStringLiteral("月曜日／火曜日");
  // Slot 0 is left empty on purpose: a later candidate must still be found.
  r.AuthorDetailCandidates[1] = QStringLiteral("1929年生まれの絵本作家。");
  NormalizeWebResult(r);
  EXPECT_EQ(r.ContentsNote, u"あいうえおかきく//");  // the 5-character candidate 0 is dropped
  EXPECT_EQ(r.GeneralNote, u"しかけ絵本です。/");
  EXPECT_EQ(r.IncludedWorks, u"ちいさなたまご/////\r\n月曜日/火曜日");
  EXPECT_EQ(r.AuthorDetails, u"1929年生まれの絵本作家。");
  // Normalising again must rebuild the memos, not append to them; the contents note, for one, may
  // not gain a second "//".
  const WebSyosiResult once = r;
  NormalizeWebResult(r);
  EXPECT_EQ(r.ContentsNote, once.ContentsNote);
  EXPECT_EQ(r.IncludedWorks, once.IncludedWorks);
  EXPECT_EQ(r.GeneralNote, once.GeneralNote);
}

// The counter's clean-up folds only its number-like fields and empties the author details; the
// registration's folds every text field. Both count authors as one by their shared characters.
TEST(NormalizeTest, TheCountersCleanUpAgainstTheRegistrations) {
  platform::TestRoots roots;
  WebSyosiResult in;
  in.Title = QStringLiteral("ＡＢＣ&amp;えほん");
  in.Series = QStringLiteral("ＮＨＫシリーズ");
  in.OriginalTitle = QStringLiteral("Ｔｈｅ　ｂｏｏｋ");
  in.Author = {QStringLiteral("Ｃａｒｌｅ Ｅｒｉｃ"), QStringLiteral("林 一"), QStringLiteral("森 二"), QString()};
  in.Pages = QStringLiteral("２３１ｐ，　１５ｐ");
  in.Price = QStringLiteral("￥１，５００");
  in.PubDate = QStringLiteral("２０１６．９");
  in.Size = QStringLiteral("２２，３０ｃｍ");
  in.NoteList[0] = QStringLiteral("しかけ絵本（３さいから）");
  in.NoteCount = 1;
  in.SummaryCandidates[0] = QStringLiteral("あおむしが１週間食べるお話");
  in.AuthorDetailCandidates[0] = QStringLiteral("1929年生まれの絵本作家。");
  in.TableOfContents = QStringLiteral("月曜日／火曜日");

  // Both styles start from their own copy, because the clean-up overwrites its input.
  WebSyosiResult reg = in, counter = in;
  NormalizeWebResult(reg, NormalizeStyle::Registration);
  NormalizeWebResult(counter, NormalizeStyle::Counter);
  struct Row {
    const char* field;
    // A pointer to member lets one row read the same field from both results.
    QString WebSyosiResult::*member;
    const char16_t* registration;
    const char16_t* counter;
  };
  // Entities are decoded in both styles; only the width fold differs. The note's closing mark
  // follows the fold ("/" against "／"), while the "//" after the contents is half-width in both.
  const Row rows[] = {
      {"title", &WebSyosiResult::Title, u"ABC&えほん", u"ＡＢＣ&えほん"},
      {"series", &WebSyosiResult::Series, u"NHKシリーズ", u"ＮＨＫシリーズ"},
      {"original title", &WebSyosiResult::OriginalTitle, u"The　book", u"Ｔｈｅ　ｂｏｏｋ"},
      {"pages", &WebSyosiResult::Pages, u"231p+15p", u"231p+15p"},
      {"price", &WebSyosiResult::Price, u"1500", u"1500"},
      {"publication date", &WebSyosiResult::PubDate, u"2016.9", u"2016.9"},
      {"size", &WebSyosiResult::Size, u"22×30cm", u"22×30cm"},
      {"notes", &WebSyosiResult::GeneralNote, u"しかけ絵本（3さいから）/", u"しかけ絵本（３さいから）／"},
      {"contents", &WebSyosiResult::ContentsNote, u"あおむしが1週間食べるお話//", u"あおむしが１週間食べるお話//"},
      {"included works", &WebSyosiResult::IncludedWorks, u"月曜日/火曜日", u"月曜日／火曜日"},
      {"author details", &WebSyosiResult::AuthorDetails, u"1929年生まれの絵本作家。", u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(reg.*row.member, QString::fromUtf16(row.registration)) << row.field;
    EXPECT_EQ(counter.*row.member, QString::fromUtf16(row.counter)) << row.field;
  }
  // Authors: the counter marks the half-width blank as the separator (the registration's fold has turned it
  // into a full-width blank first). Both count names by their shared characters: two short co-authors
  // (林，一 and 森，二, three characters each) count as one with each other and with the first author (a name
  // of three characters or fewer always does), so only the first author stays.
  EXPECT_EQ(counter.Author[0], u"Ｃａｒｌｅ，Ｅｒｉｃ");
  EXPECT_EQ(reg.Author[0], u"Carle　Eric");
  EXPECT_TRUE(counter.Author[1].isEmpty());
  EXPECT_TRUE(counter.Author[2].isEmpty());
  EXPECT_TRUE(reg.Author[2].isEmpty());
}

}  // namespace
}  // namespace lx::weblookup
