/*
 * Checks the text form of the basic and holding records, in which each field starts with ",$" and
 * a letter and the text ends with ",$$". Values are cleaned so that none can open a field, the
 * builder joins them, and the parser must read the same items back. Further tests cover the length
 * limits, counted in UTF-16 units, the state code changed inside a finished text, and the stamp
 * and line end around it.
 */
#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/RecordText.h"
#include "store/collection/TextUnits.h"

namespace lx::store {
namespace {

const QString kSurrogate = QStringLiteral("\U00020B9F");  // one kanji outside the BMP: two units

struct ParseCase {
  const char* name;
  RecordKind kind;
  QString text;
  QList<std::pair<QString, QString>> expect;  // item, value ("" with a missing item: not present)
  // Items that must not exist at all, which catches a value stored under the wrong name, such as a
  // third author landing in A1.
  QStringList absent;
};

TEST(RecordTextParse, TableOfCases) {
  platform::TestRoots roots;
  // A field is complete only when the next ",$" follows, hence the title lost without an end
  // marker. A digit after a numbered letter is its index: "$A3X" puts X in A3. In a holding record
  // T has no index, so "$T1Q84" is the title 1Q84. A second $b goes to b2 in a basic record but
  // replaces the first in a holding one.
  const QList<ParseCase> cases = {
      {"blank record", RecordKind::Basic, QStringLiteral("0012/0005") + QString(30, u' ') + "\r\n", {}, {"v", "T1"}},
      {"index digits", RecordKind::Basic, ",$v12,$T1本,$T2副,$t1ホン,$A3三人目,$$",
       {{"v", "12"}, {"T1", "本"}, {"T2", "副"}, {"t1", "ホン"}, {"A3", "三人目"}}, {"A1", "A2"}},
      {"unnumbered fills first empty", RecordKind::Basic, ",$A1一,$A二,$A三,$A四,$A五,$$",
       {{"A1", "一"}, {"A2", "二"}, {"A3", "三"}, {"A4", "四"}}, {}},
      {"unnumbered value beginning with a digit is numbered", RecordKind::Basic, ",$A3X,$$", {{"A3", "X"}}, {"A1"}},
      {"missing end marker loses the last field", RecordKind::Basic, ",$v1,$T1題", {{"v", "1"}}, {"T1"}},
      {"end marker closes the last field", RecordKind::Basic, ",$v1,$T1題,$$", {{"v", "1"}, {"T1", "題"}}, {}},
      {"two subjects joined", RecordKind::Basic, ",$K昆虫,$K絵本,$k コンチュウ,$$",
       {{"K", "昆虫／絵本"}, {"k", " コンチュウ"}}, {}},
      {"second classification", RecordKind::Basic, ",$b913,$b913.6,$$", {{"b", "913"}, {"b2", "913.6"}}, {}},
      {"later field replaces", RecordKind::Holding, ",$b913,$b914,$$", {{"b", "914"}}, {"b2"}},
      {"state digit", RecordKind::Basic, ",$v5,$U2,$T1x,$$", {{"U", "2"}, {"T1", "x"}}, {}},
      {"holding title with leading digit read whole", RecordKind::Holding, ",$v5,$T1Q84,$$", {{"T", "1Q84"}}, {"T1"}},
      {"stamp before the first field ignored", RecordKind::Basic, "0000/0001,$v7,$$\r\n", {{"v", "7"}}, {}},
      {"note keeps line breaks", RecordKind::Basic, ",$D一行目\r\n二行目,$$", {{"D", "一行目\r\n二行目"}}, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordItems items = RecordItems::Parse(c.text, c.kind);
    for (const auto& [item, value] : c.expect) EXPECT_EQ(items.value(item), value) << item.toStdString();
    for (const QString& item : c.absent) EXPECT_FALSE(items.contains(item)) << item.toStdString();
  }
  EXPECT_EQ(RecordItems::Parse(",$v5,$U2,$T1x,$$", RecordKind::Basic).stateCode(), 2);
  // -1 tells a record without a state field from one whose state is 0.
  EXPECT_EQ(RecordItems::Parse(",$v5,$T1x,$$", RecordKind::Basic).stateCode(), -1);
}

TEST(RecordTextClean, TextCodeAndListModes) {
  // Text values turn a comma followed by a space into "；" and a lone comma into "，". Code values
  // lose commas and spaces. List items keep their commas, except one before "$", which is widened
  // because ",$" would start a new field.
  const struct {
    QString in, text, code, item;
  } cases[] = {
      {"a, b", "a；b", "ab", "a, b"},
      {"a ; b", "a；b", "a;b", "a ; b"},
      {"1,500", "1，500", "1500", "1,500"},
      {"a,$Tb", "a，$Tb", "a$Tb", "a，$Tb"},  // no value can open a field
      {"全角，；　", "全角，；　", "全角，；　", "全角，；　"},
      {QString::fromUtf16(u"x\0y", 3), "xy", "xy", "xy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanTextValue(c.in), c.text) << c.in.toStdString();
    EXPECT_EQ(CleanCodeValue(c.in), c.code) << c.in.toStdString();
    EXPECT_EQ(CleanListItem(c.in), c.item) << c.in.toStdString();
  }
}

TEST(RecordTextBuild, BuildsAndReadsBack) {
  RecordTextBuilder b(RecordKind::Basic);
  b.AddNumber(123);
  b.AddState(1);
  b.AddText(u"T1", "はらぺこ, あおむし");
  b.AddText(u"T2", "");
  b.AddCode(u"C", "1,500");
  b.AddItem(u"q", "0:一般 図書,$Tx");
  b.AddText(u"D", "一行目\r\n二行目");
  const QString text = b.Finish();
  // The empty T2 leaves no field behind, and the comma before "$Tx" is widened so that it stays
  // part of q.
  EXPECT_EQ(text, QStringLiteral(",$v123,$U1,$T1はらぺこ；あおむし,$C1500,$q0:一般　図書，$Tx,$D一行目\r\n二行目,$$"));
  const RecordItems items = RecordItems::Parse(text, RecordKind::Basic);
  EXPECT_EQ(items.value("q"), "0:一般　図書，$Tx");
  EXPECT_FALSE(items.contains("T"));
  EXPECT_EQ(items.value("D"), "一行目\r\n二行目");
  EXPECT_EQ(items.stateCode(), 1);
}

TEST(RecordTextCapacity, LimitsAndSurrogatesNeverCut) {
  const auto textOf = [](int units) {
    QString t = QStringLiteral(",$v1,$T1");
    // Taking off the 3 units of the closing ",$$" makes the whole text exactly as long as asked:
    // for 2035, 8 units of opening, 2024 of filling and 3 of ending.
    t += QString(units - t.size() - 3, u'あ');
    return t + ",$$";
  };
  EXPECT_TRUE(RecordTextFits(RecordKind::Basic, textOf(2035)));
  EXPECT_FALSE(RecordTextFits(RecordKind::Basic, textOf(2036)));
  EXPECT_TRUE(RecordTextFits(RecordKind::Holding, textOf(499)));
  EXPECT_FALSE(RecordTextFits(RecordKind::Holding, textOf(500)));
  // A text over the limit gives an empty record instead of a shortened one, which would lose its
  // end marker.
  EXPECT_TRUE(AssembleBsyosiRecord(0, 0, textOf(2036)).isEmpty());
  EXPECT_TRUE(AssembleLsyosiRecord(0, 0, textOf(500)).isEmpty());

  // A surrogate pair at the capacity boundary: the text is refused whole, not cut to a lone high surrogate.
  QString t = textOf(2035 - 2);
  // The pair goes in before ",$$", so the text stays well formed: 2033 units plus 2 reach the
  // limit of 2035, and the single "x" after that exceeds it.
  t.insert(t.size() - 3, kSurrogate);
  EXPECT_EQ(t.size(), 2035);
  EXPECT_TRUE(RecordTextFits(RecordKind::Basic, t));
  t.insert(t.size() - 3, QStringLiteral("x"));
  EXPECT_FALSE(RecordTextFits(RecordKind::Basic, t));

  // Three units would split the pair, so the result stops at two.
  EXPECT_EQ(LeftUnits(QStringLiteral("ab") + kSurrogate, 3), "ab");
  EXPECT_EQ(LeftUnits(QStringLiteral("ab") + kSurrogate, 4), QStringLiteral("ab") + kSurrogate);
  EXPECT_EQ(LeftCharacters(kSurrogate + QStringLiteral("xy"), 1), kSurrogate);
  EXPECT_EQ(MidUnits(QStringLiteral("a") + kSurrogate + QStringLiteral("b"), 3, 2), "b");
}

TEST(RecordTextState, DiscardAndInventoryMarks) {
  QString withU = ",$v1,$U1,$T1x,$$";
  // An existing state digit is replaced where it stands; a record without one gets the field put
  // in front of its first field.
  ASSERT_EQ(SetRecordStateCode(withU, 9, RecordKind::Basic), 0);
  EXPECT_EQ(withU, ",$v1,$U9,$T1x,$$");
  QString without = ",$v1,$T1x,$$";
  ASSERT_EQ(SetRecordStateCode(without, 9, RecordKind::Basic), 0);
  EXPECT_EQ(without, ",$U9,$v1,$T1x,$$");
  EXPECT_EQ(RecordStateCode(without), 9);

  QString full = ",$v1,$T1" + QString(499 - 11, u'x') + ",$$";
  ASSERT_EQ(full.size(), 499);
  // The text is already at the holding limit of 499, and a new ",$U2" needs 4 more units. The call
  // refuses and must leave the caller's text as it was.
  EXPECT_EQ(SetRecordStateCode(full, 2, RecordKind::Holding), kRecordTextRefused);
  EXPECT_EQ(full.size(), 499);
}

TEST(RecordTextBody, StampAndLineEndRemoved) {
  EXPECT_EQ(RecordBody("0001/0002,$v3,$$\r\n"), ",$v3,$$");
  // A blank holding record has only its stamp and padding, so nothing remains.
  EXPECT_EQ(RecordBody("0001/0002/      \r\n"), "");
}

// A list item as the registration writes it: the code before the colon of the code-table line chosen.
TEST(RecordTextListItem, TheCodeOfAChosenLine) {
  const std::pair<QString, int> cases[] = {
      {QStringLiteral("1:図書費"), 1}, {QStringLiteral("12:学級文庫"), 12}, {QStringLiteral("0:未設定"), 0},
      {QStringLiteral("1"), 1},        {QStringLiteral("図書費"), 0},       {QString(), 0},
  };
  // 0 stands both for a line with code 0 and for a value without a leading code, so the result
  // alone cannot tell them apart.
  for (const auto& [value, code] : cases) EXPECT_EQ(ListItemCode(value), code) << value.toStdString();
}

}  // namespace
}  // namespace lx::store
