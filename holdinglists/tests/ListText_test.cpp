// List text normalisers, registration-number texts, date checks and field decoding.
#include <gtest/gtest.h>

#include "holdinglists/ListText.h"
#include "holdinglists/RecordFields.h"
#include "platform/Clock.h"

namespace lx::holdinglists {
namespace {

// Fixes the exact results of the small text functions and of the two record parsers, mostly
// through tables of input and expected output. Record texts are runs of ",$" items, a code letter
// followed by its value, closed by ",$$". Both parsers write into one RecordFieldSet, so the order
// of the calls decides which record's value stays.
TEST(ListText, SeparatorsAndSlashes) {
  EXPECT_EQ(UnderscoreSeparators(u"a b\u3000c"_qs), u"a_b\u3000c"_qs);
  EXPECT_EQ(NormalizeSlashes(u"snake_case,2011/04/01,Ａ／Ｂ"_qs), u"snake case,2011 04 01,Ａ\u3000Ｂ"_qs);
}

TEST(ListText, DateAndYearForms) {
  // Three-part dates are padded to yyyy/mm/dd; two parts or an era year stay as typed. A month "x"
  // becomes 00, and "123" keeps its last two digits, 23.
  const std::pair<const char*, const char*> dates[] = {
      {"20110401", "2011/04/01"}, {"2011/4/1", "2011/04/01"}, {"2011.4.1", "2011/04/01"},
      {"2011/4", "2011/4"},       {"H23.4.1", "H23.4.1"},     {"2011/x/1", "2011/00/01"},
      {"2011/123/1", "2011/23/01"}, {"", ""}};
  for (const auto& [in, out] : dates) EXPECT_EQ(FormatDateText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  // The day is dropped and an empty month counts as 00.
  const std::pair<const char*, const char*> years[] = {
      {"2011", "2011"}, {"2011/4", "2011.04"}, {"2011.4.1", "2011.04"}, {"2011.", "2011.00"}, {"H23.4", "H23.4"}};
  for (const auto& [in, out] : years)
    EXPECT_EQ(FormatYearMonthText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(ListText, RegistrationNumberText) {
  EXPECT_EQ(RegNumberText("1234567"), "234567");
  EXPECT_EQ(RegNumberText("000123"), "123");
  EXPECT_EQ(RegNumberText("12ab"), "12");
  EXPECT_EQ(RegNumberText(""), "");
  EXPECT_EQ(RegNumberText("ab"), "0");
  EXPECT_EQ(RegNumberText("99999999999999999999"), "999999");  // no overflow on long scans
}

TEST(RecordFields, CheckDateText) {
  // Empty text gives 0 and an unaccepted form -1, so callers can tell them apart. Otherwise the
  // parts are combined: 2014*10000 + 13*100 + 40 = 20141340.
  const std::pair<const char*, int> cases[] = {
      {"", 0},           {"20140105", 20140105}, {"2014/1/5", 20140105}, {"2014/12/5", 20141205},
      {"2014.10.25", 20141025}, {"14/1/5", -1},  {"2014/1", -1},         {"2014-01-05", -1},
      {"2014/13/40", 20141340}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CheckDateText(QString::fromUtf8(in)), out) << in;
}

TEST(RecordFields, DecodesBothRecords) {
  RecordFieldSet f;
  f.title = "old";
  ClearRecordFields(f);
  EXPECT_TRUE(f.title.isEmpty());
  ParseHoldingFields(u",$v12,$Y1:図書費,$y1:購入,$q2:AV資料,$G0001,$u2014/1/5,$M3:丸善,$c1000,$d1100,$f"
                     u"エ,$B参考,$b900,$U1,$U3,$u2015/2/2,$$"_qs, f);
  // Codes are case-sensitive: the later $y item leaves the $Y value alone.
  EXPECT_EQ(f.budgetItem, u"1:図書費"_qs);
  EXPECT_EQ(f.acceptDate, "2015/2/2");  // a later item wins
  EXPECT_EQ(f.status, u"除籍"_qs);       // 3 leaves it as it was
  EXPECT_EQ(f.classification, "900");
  // The set isn't cleared in between, so 900 from the holding record is there to be replaced.
  ParseBasicFields(u",$v12,$T1はらぺこ_あおむし,$T2二つ目,$t1ハラペコ,$A1カール,$A2別人,$a2カ-ル,$P偕成社?東京,"
                   u"$Sシリーズ,$h1,$p1976.5,$b933,$g32p,$z22cm,$C1200,$i978,$j491,$N内容,$$"_qs, f);
  EXPECT_EQ(f.title, u"はらぺこ_あおむし"_qs);
  EXPECT_EQ(f.author, u"カール"_qs);
  EXPECT_EQ(f.authorReading, u"カ-ル"_qs);
  EXPECT_EQ(f.publisher, u"偕成社"_qs);
  EXPECT_EQ(f.classification, "933");  // the basic record's value is kept
  EXPECT_EQ(f.publicationYear, "1976.5");
  RecordFieldSet g;
  ParseBasicFields(u",$A4四番目,$P出版社,$$"_qs, g);
  // The 1 of $A1 is dropped as a sequence digit, but this 4 stays in the name.
  EXPECT_EQ(g.author, u"4四番目"_qs);
  EXPECT_EQ(g.publisher, u"出版社"_qs);
  ParseHoldingFields(u",$U2,$$"_qs, g);
  EXPECT_EQ(g.status, u"不明"_qs);
}

TEST(RecordFields, TodayText) {
  platform::SetTestClock(QDateTime(QDate(2017, 4, 6), QTime(9, 0)));
  EXPECT_EQ(MakeTodayText(), "2017/4/6");
  // The test clock is set outside any object, so it must be cleared here or later tests would see
  // the fixed date.
  platform::ClearTestClock();
}

}  // namespace
}  // namespace lx::holdinglists
