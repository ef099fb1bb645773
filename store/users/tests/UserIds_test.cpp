/*
 * Checks how user IDs are built, measured and taken apart, from the standard ten characters to a
 * custom form. A layout record fills a UserIdFormat with start places and lengths; for the custom
 * form SplitUserIdByFormat uses it together with the lines of a CustomIdLayout, which
 * LoadCustomIdFormat reads from a file. Formats and parts keep old values where a call gives no
 * new ones, so the order of calls on one object matters.
 */
#include "store/users/UserIds.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/CommaText.h"
#include "platform/TestRoots.h"
#include "store/users/tests/TestFiles.h"

using namespace lx::store::users;
using lx::platform::TestRoots;
using lx::store::users::test::WriteRaw;

namespace {

TEST(UserIds, StandardIdsAreBuiltAndReadBack) {
  EXPECT_EQ(ThreeDigitSchoolNumber(7), "007");
  // Only the last three digits are kept, so the school number has a fixed width in the ID.
  EXPECT_EQ(ThreeDigitSchoolNumber(1234), "234");
  // Kind 1, school 007, year 17 and the number padded to 0012 are joined in that order.
  EXPECT_EQ(MakeStandardUserId(1, "007", "17", 12), "1007170012");
  EXPECT_EQ(MakeStandardUserId(2, "007", "00", 3), "2007000003");
  // The number is cut to its last four digits: 10003 gives the same ID as 3 would, so callers have
  // to stay below 10000.
  EXPECT_EQ(MakeStandardUserId(3, "007", "00", 10003), "3007000003");
  // Kind 5 has no digit of its own here and gets the pupils' 1.
  EXPECT_EQ(IdPrefixOf(5, "007"), "1007");

  struct Case { int mode; const char* id; int next; };
  // The running number at the end plus one: 0012 in modes 0 and 1, 012 in mode 2. A result of 0
  // means that no next number can be told, as for an empty ID, number 0000, letters, or modes 3
  // and 7.
  const Case cases[] = {
      {0, "1007170012", 13}, {0, "", 0}, {0, "1007170000", 0}, {0, "10071700ab", 0},
      {1, "1170012", 13},    {2, "988012", 13}, {3, "1007170012", 0}, {7, "1007170012", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NextUserNumberFromId(1, c.mode, c.id), c.next) << c.mode << " " << c.id;

  UserIdFormat f;
  FillUserIdFormat(lx::platform::SplitCommaText("5,0,10,1,1,1,1,2,3,5,2,7,4,0,"), f);
  // The length must match the ten digits exactly; one character fewer or more gives -1.
  EXPECT_EQ(CheckUserIdLength("1007170012", f), 0);
  EXPECT_EQ(CheckUserIdLength("100717001", f), -1);
  EXPECT_EQ(CheckUserIdLength("10071700123", f), -1);
}

TEST(UserIds, TheLayoutRecordIsReadUpToItsFirstEmptyField) {
  UserIdFormat f;
  // After code, mode and digits come pairs of start and length, counted from 1. For 1007170012 the
  // pair 2,3 gives school 007, 5,2 gives year 17 and 7,4 gives number 0012.
  FillUserIdFormat(lx::platform::SplitCommaText("5,0,10,1,1,1,1,2,3,5,2,7,4,0,"), f);
  EXPECT_EQ(f.mode, 0);
  EXPECT_EQ(f.digits, 10);
  EXPECT_EQ(f.schoolStart, 2);
  EXPECT_EQ(f.numberLength, 4);
  EXPECT_EQ(f.customNumber, "0");
  EXPECT_TRUE(f.digitsFound);
  // A later line wins field by field: fields after an empty one keep their values.
  FillUserIdFormat(lx::platform::SplitCommaText("5,3,8,,9,9"), f);
  EXPECT_EQ(f.mode, 3);
  EXPECT_EQ(f.digits, 8);
  EXPECT_EQ(f.kindStart, 1);
  // Reading on past the empty field would have put a 9 here.
  EXPECT_EQ(f.identStart, 1);
  EXPECT_EQ(UserBarcodeModeLabel(3), "カスタム設定");
  EXPECT_EQ(UserBarcodeModeLabel(4), "");
}

TEST(UserIds, EveryFormSplitsAsItsTableSays) {
  UserIdFormat custom;
  // Eight characters: kind at 1, the letter at 2, school from 3 and year from 6, so 1T005170 gives
  // T, 005 and 17.
  FillUserIdFormat(lx::platform::SplitCommaText("5,3,8,1,1,2,1,3,3,6,2,0,0,12,"), custom);
  CustomIdLayout layout;
  // The line in which the letter stands decides the kind: P in lines[3] gives 1 and T in lines[4]
  // gives 2. G in lines[2] gives 0, just like the unlisted X.
  layout.lines = QStringList{"x", "y", "G,H", "P", "T,S"};

  struct Case { int form; const char* id; int kind; const char* year; const char* school; const char* ident; };
  // A wrong length gives -1 and no parts, but the -2 of form 0 comes with year and school filled
  // in. In form 2 the ID has to begin with 9; the year 88 then stands for kind 2, 89 for kind 3,
  // and another year gives 0.
  const Case cases[] = {
      {0, "1005170012", 1, "17", "005", ""},
      {0, "2005000003", 2, "00", "005", ""},
      {0, "3005000001", -2, "00", "005", ""},
      {0, "100517001", -1, "", "", ""},
      {1, "1170012", 1, "17", "", ""},
      {1, "117001", -1, "", "", ""},
      {2, "988012", 2, "88", "", ""},
      {2, "989001", 3, "89", "", ""},
      {2, "817012", -3, "", "", ""},
      {2, "917012", 0, "17", "", ""},
      {3, "1T005170", 2, "17", "005", "T"},
      {3, "1P005170", 1, "17", "005", "P"},
      {3, "1G005170", 0, "17", "005", "G"},
      {3, "1X005170", 0, "17", "005", "X"},
      {3, "1X00517", -1, "", "", ""},
      {9, "1005170012", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, or parts left from the case before would hide a missing one.
    UserIdParts parts;
    EXPECT_EQ(SplitUserIdByFormat(c.form, c.id, custom, layout, parts), c.kind) << c.form << " " << c.id;
    EXPECT_EQ(parts.year, c.year) << c.id;
    EXPECT_EQ(parts.school, c.school) << c.id;
    EXPECT_EQ(parts.ident, c.ident) << c.id;
  }
  // A part the form does not give keeps the value of the call before.
  UserIdParts parts;
  SplitUserIdByFormat(0, "1005170012", custom, layout, parts);
  SplitUserIdByFormat(1, "1180001", custom, layout, parts);
  EXPECT_EQ(parts.year, "18");
  EXPECT_EQ(parts.school, "005");
}

TEST(UserIds, CustomLayoutFileIsCheckedLineByLine) {
  TestRoots roots;
  // The name part "0051" of school 005 and custom number 1, reordered by the position table.
  const QString name = ReorderCustomFileName("0051");
  EXPECT_EQ(name.size(), 4);
  EXPECT_EQ(CustomIdFormatPath("005", "1"), "\\LXBASEGYO\\LXI\\u" + name + ".txt");
  // Compares the characters without their order: the name may be shuffled, but no digit may be
  // lost or replaced.
  std::multiset<QChar> in{'0', '0', '5', '1'}, out(name.begin(), name.end());
  EXPECT_EQ(in, out);
  EXPECT_EQ(ReorderCustomFileName("0123456789").size(), 10);

  CustomIdLayout layout;
  EXPECT_EQ(LoadCustomIdFormat("005", "1", layout), -1);
  EXPECT_EQ(CustomIdFormatMessage(-1), "カスタム設定ファイルが見つかりません！");
  const QString path = CustomIdFormatPath("005", "1");
  // Exactly five lines are required, so four are refused here and six below, both with -2.
  WriteRaw(path, "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(LoadCustomIdFormat("005", "1", layout), -2);
  EXPECT_EQ(CustomIdFormatMessage(-2), "カスタム設定ファイルが不正です！");
  WriteRaw(path, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
  EXPECT_EQ(LoadCustomIdFormat("005", "1", layout), -2);
  // The count is right but the third line is empty. That has its own code, -4, for which there is
  // no message text.
  WriteRaw(path, "a\r\nb\r\n\r\nd\r\ne\r\n");
  EXPECT_EQ(LoadCustomIdFormat("005", "1", layout), -4);
  EXPECT_EQ(CustomIdFormatMessage(-4), "");
  WriteRaw(path, "head\r\nK,1\r\nG,H\r\nP\r\nT\r\n");
  ASSERT_EQ(LoadCustomIdFormat("005", "1", layout), 0);
  EXPECT_EQ(layout.lines.size(), 5);
  // The first line is not part of parts, so parts[0] comes from the second line, and of K,1 only
  // the text before the comma is kept.
  EXPECT_EQ(layout.parts[0], "K");
  EXPECT_EQ(layout.parts[3], "T");
  // A custom number that would lead out of the settings folder is not a file name.
  EXPECT_EQ(CustomIdFormatPath("005", "..\\x"), "");
  EXPECT_EQ(LoadCustomIdFormat("005", "/../../etc", layout), -1);
}

}  // namespace
