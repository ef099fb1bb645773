/*
 * Checks how user names and roster lines are cleaned, how variant characters are replaced by a
 * standard one, and how the last used ID is found for an import. The text routines run on literals
 * alone. The tests that save the variant table or look for user files first create a TestRoots,
 * and the paths they write and read back belong to that test.
 */
#include "store/users/NameRoutines.h"

#include <QDir>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/IzitaiTable.h"
#include "store/users/tests/TestFiles.h"

using namespace lx::store::users;
using lx::platform::TestRoots;
using lx::store::users::test::ReadRaw;
using lx::store::users::test::WriteRaw;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(NameRoutines, NamesAreTidied) {
  struct Case { const char* in; const char* out; };
  // Only the first blank inside the name is widened: in the last case two blanks become one
  // full-width and one plain blank, and the trailing tab goes. A leading blank counts as that
  // first one, so the blank after 山田 then stays narrow.
  const Case cases[] = {
      {"山田　太郎 ", "山田　太郎"}, {"山田 太郎", "山田　太郎"}, {"山田太郎", "山田太郎"},
      {" 山田 太郎", "　山田 太郎"}, {"山田  太郎\t", "山田　 太郎"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeNameBlanks(U(c.in)), U(c.out)) << c.in;
}

TEST(NameRoutines, RosterNamesOfTheSimpleRegistration) {
  EXPECT_EQ(TrimFullWidthBlanks(U("　山田　太郎 ")), U("山田　太郎"));
  // Unlike NormalizeNameBlanks, the leading blank is removed first, so the widening falls on the
  // blank after the family name.
  EXPECT_EQ(TrimFullWidthBlanks(U(" 山田 太 郎")), U("山田　太 郎"));
  EXPECT_EQ(CutAtTripleBlank("abc   def"), "abc");
  // Two blanks at the end are dropped too, while two between letters stay.
  EXPECT_EQ(CutAtTripleBlank("abc  "), "abc");
  EXPECT_EQ(CutAtTripleBlank("ab  c"), "ab  c");
  EXPECT_EQ(CutAtTripleBlank(""), "");
}

TEST(NameRoutines, RosterLinesAreCleaned) {
  // The first four lines are dropped. In the rest, a pair of blanks at the start of a field
  // becomes one full-width blank, and blanks between plain letters or digits vanish.
  QStringList lines{"", "1,,,,x", "1,0,0,0,2", "*skip", "  山田,1", "a b,c", "1,  x", "1,2  x"};
  CleanImportLines(lines);
  EXPECT_EQ(lines, (QStringList{U("　山田,1"), "ab,c", U("1,　x"), "1,2x"}));
}

TEST(NameRoutines, VariantsAndMatchKeys) {
  // The first character of an entry is the standard for those after it. 埼 is a variant in one
  // entry and the standard in another, and still becomes 崎.
  const IzitaiTable table(QStringList{U("崎,埼,碕,﨑"), U("高,髙"), U("埼,x")});
  EXPECT_EQ(ReplaceVariantCharacters(table, U("山埼 碕子　﨑,崎")), U("山崎 崎子　崎,崎"));
  EXPECT_EQ(ReplaceVariantCharacters(IzitaiTable(), U("山埼")), U("山埼"));
  const QString key = U("髙崎太郎").replace(U("髙"), U("高"));
  EXPECT_EQ(NameMatchKey(table, U("髙埼　太郎")), key);
  EXPECT_EQ(NameMatchKey(table, U("高崎 太郎")), key);
  EXPECT_EQ(NameMatchKey(table, U("高崎,太郎")), key);
  EXPECT_EQ(NameMatchKey(table, U("高崎　太郎　次")), key);
  EXPECT_EQ(NameMatchKey(table, U("　高崎　太郎")), key);
}

// A character beyond the basic plane (two UTF-16 units) is one character: a table read from a file with a
// byte-order mark may hold 𠮷 as a variant of 吉, and no other character sharing a unit with it changes.
TEST(NameRoutines, VariantsBeyondTheBasicPlaneAreWholeCharacters) {
  const IzitaiTable table(QStringList{U("吉,𠮷"), U("𠀋,丈")});
  // 𠮷 and 𠮟 both begin with the unit D842, so replacing single units would damage 𠮟. 丈 grows from
  // one unit to two here.
  EXPECT_EQ(ReplaceVariantCharacters(table, U("𠮷田　𠮟る丈")), U("吉田　𠮟る𠀋"));
  EXPECT_EQ(NameMatchKey(table, U("𠮷田　一")), U("吉田一"));
  EXPECT_EQ(IzitaiEntryFromText(U("吉𠮷")), U("吉,𠮷"));
}

TEST(NameRoutines, TheVariantTableIsTidiedAndSaved) {
  TestRoots roots;
  EXPECT_EQ(IzitaiEntryFromText(U("崎埼碕﨑")), U("崎,埼,碕,﨑"));
  // The asterisk ends the entry, so 碕 is left out.
  EXPECT_EQ(IzitaiEntryFromText(U("崎埼*碕")), U("崎,埼"));
  EXPECT_EQ(IzitaiEntryFromText(""), "");
  QStringList lines{U("崎,埼,碕"), U("崎,埼,碕,﨑"), U("崎"), "", U("高,髙")};
  EXPECT_EQ(TidyIzitaiTable(lines), 2);
  EXPECT_TRUE(lines.contains(U("崎,埼,碕,﨑")));
  EXPECT_TRUE(lines.contains(U("高,髙")));
  EXPECT_TRUE(LoadIzitaiTable().empty());
  QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\LXI"));
  ASSERT_EQ(SaveIzitaiTable(QStringList{U("高,髙")}), 0);
  // The file holds CP932 bytes, 8D82 for 高 and FBFC for 髙, with a CRLF after the entry.
  EXPECT_EQ(ReadRaw(kIzitaiPath), "\x8d\x82,\xfb\xfc\r\n");
  EXPECT_EQ(LoadIzitaiTable().StandardOf(QChar(0x9AD9)), QChar(0x9AD8));
}

TEST(NameRoutines, FamilyAndGivenNameOfAUserFile) {
  QString f, g;
  EXPECT_EQ(SplitUserFileName({"0,1", "1,1005170001"}, f, g), -2);
  EXPECT_EQ(SplitUserFileName({"0,1", U("7,山田")}, f, g), 0);
  EXPECT_EQ(f, U("山田"));
  EXPECT_EQ(g, "");
  EXPECT_EQ(SplitUserFileName({U("7,山田　太郎"), U("7,別人")}, f, g), 0);
  EXPECT_EQ(g, U("太郎"));
  EXPECT_EQ(SplitUserFileName({U("7,山田 太郎")}, f, g), 0);  // the blank splits the line: field 2 joins
  EXPECT_EQ(f, U("山田"));
  EXPECT_EQ(g, U("太郎"));
  // With nothing before the blank, the remaining part becomes the family name.
  EXPECT_EQ(SplitUserFileName({U("7,　太郎")}, f, g), 0);
  EXPECT_EQ(f, U("太郎"));
  EXPECT_EQ(SplitUserFileName({"7,"}, f, g), -2);
}

TEST(NameRoutines, LastRegisteredUserForTheImport) {
  TestRoots roots;
  int start = 0;
  // Kind 1 gives the leading 2, then come school 005, year 00 and a four-digit number. With no
  // user found the number is 0000 and the start is 1.
  EXPECT_EQ(MakeImportUserId(1, "00", "005", &start), "2005000000");
  EXPECT_EQ(start, 1);
  for (const char* n : {"2005000001", "2005000002", "2005000003", "2005000600"})
    WriteRaw(QString("\\LXBASEGYO\\KASIDASI\\T00\\") + n, "0,1\r\n");
  WriteRaw("\\LXBASEGYO\\KASIDASI\\E00\\3005000007", "0,1\r\n");
  // The file numbered 0600 does not count: the last number is 0003, so the import starts at 4.
  EXPECT_EQ(MakeImportUserId(1, "00", "005", &start), "2005000003");
  EXPECT_EQ(start, 4);
  EXPECT_EQ(MakeImportUserId(2, "00", "005", &start), "3005000007");
  EXPECT_EQ(start, 8);
  EXPECT_EQ(MakeImportUserId(0, "..", "005", &start), "1005..0000");  // no folder reached, nothing found
  EXPECT_EQ(start, 1);

  QStringList files = ListMatchingUserFiles("\\LXBASEGYO\\KASIDASI\\T00\\200500000?");
  files.sort();
  EXPECT_EQ(files, (QStringList{"2005000001", "2005000002", "2005000003"}));
  // The pattern *.* also matches names without a dot, so all four files are listed.
  EXPECT_EQ(ListMatchingUserFiles("\\LXBASEGYO\\KASIDASI\\T00\\*.*").size(), 4);
  EXPECT_TRUE(ListMatchingUserFiles("\\LXBASEGYO\\KASIDASI\\NONE\\*").isEmpty());
}

}  // namespace
