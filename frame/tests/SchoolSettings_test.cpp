/*
 * Checks the readers of the school settings, the bookshop table and the code tables, each fed from
 * small files in the LXI folder. A missing file gives -1; for the two kinds of table an empty file
 * gives -2, and their lists still hold the built-in entries after a failure.
 */
#include "frame/SchoolSettings.h"

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::WriteRaw;

namespace {

QString Lxi(const lx::platform::TestRoots& r, const char* name) { return r.data() + "/LXBASEGYO/LXI/" + name; }
QByteArray Sjis(const char* utf8) { return lx::platform::ToCp932(QString::fromUtf8(utf8)); }

// Code 7 has no value and code 99 is not kept; neither disturbs the lines around it. The separate
// presence flags tell whether a code had a line, as with the web address, which has none here.
TEST(SchoolSettings, ReadsTheCodesItKeeps) {
  lx::platform::TestRoots roots;
  WriteRaw(Lxi(roots, "school.txt"),
           Sjis("0,012\r\n1,県立 図書館\r\n2,3\r\n7\r\n11,1\r\n12,ID9\r\n14,北部\r\n15,1\r\n99,x\r\n"));
  Session s;
  EXPECT_EQ(ReadSchoolSettings(s), 0);
  // The number is kept as written and as an integer, since "012" would lose its zero in the
  // latter.
  EXPECT_EQ(s.school.schoolNumberText, "012");
  EXPECT_EQ(s.school.schoolNumber, 12);
  EXPECT_EQ(s.school.schoolName, QString::fromUtf8("県立"));  // a blank ends the value
  EXPECT_EQ(s.school.webMode, "1");
  EXPECT_TRUE(s.school.webIdPresent);
  EXPECT_EQ(s.school.webId, "ID9");
  EXPECT_FALSE(s.school.webAddressPresent);
  EXPECT_TRUE(s.school.groupNamePresent);
  EXPECT_EQ(s.school.groupName, QString::fromUtf8("北部"));
  EXPECT_EQ(s.school.webConfirm, 1);
  lx::platform::TestRoots empty;
  Session t;
  EXPECT_EQ(ReadSchoolSettings(t), -1);
}

TEST(SchoolSettings, BookshopTable) {
  lx::platform::TestRoots roots;
  MiseTable t;
  // The sevens are markers: they show whether loading wrote to the entry of shop 3 or left it
  // alone.
  t.discountComputation[3] = 7;
  t.taxComputation[3] = 7;
  EXPECT_EQ(LoadMiseTable(t), -1);
  EXPECT_EQ(t.list, QStringList{QString::fromUtf8("0:書店未設定")});
  // Shop 5 has no name field and is left out of the list. For shop 4, "2:四捨五入" is stored as its
  // leading number, 2.
  WriteRaw(Lxi(roots, "MISE.csv"), Sjis("3,A書店,15\r\n4,B書店,10,2:四捨五入,1:四捨五入,\r\n5\r\n600,遠い,5,1,1,\r\n"));
  EXPECT_EQ(LoadMiseTable(t), 0);
  EXPECT_EQ(t.list, (QStringList{QString::fromUtf8("0:書店未設定"), QString::fromUtf8("3:A書店"),
                                 QString::fromUtf8("4:B書店"), QString::fromUtf8("600:遠い")}));
  EXPECT_EQ(t.discountRate[3], 15);
  EXPECT_EQ(t.discountComputation[3], 7);  // no comma after the rate: left as it was
  EXPECT_EQ(t.taxComputation[3], 7);
  EXPECT_EQ(t.discountRate[4], 10);
  EXPECT_EQ(t.discountComputation[4], 2);
  EXPECT_EQ(t.taxComputation[4], 1);
  WriteRaw(Lxi(roots, "MISE.csv"), "3,A,15,\r\n");
  EXPECT_EQ(LoadMiseTable(t), 0);
  EXPECT_EQ(t.discountComputation[3], 0);  // a comma after the rate: the next field is present and empty
  WriteRaw(Lxi(roots, "MISE.csv"), "");
  EXPECT_EQ(LoadMiseTable(t), -2);
}

TEST(SchoolSettings, CodeTableLists) {
  lx::platform::TestRoots roots;
  QStringList list;
  WriteRaw(Lxi(roots, "kyouka.csv"), Sjis("7,国語,\r\n"));  // found whatever its case
  EXPECT_EQ(LoadCodeTables(5, list), 0);
  // Table 5 starts with two built-in entries, and the rows of the file follow. The first has a
  // semicolon where the others have a colon.
  EXPECT_EQ(list, (QStringList{QString::fromUtf8("0a;図書館・開架"), QString::fromUtf8("0b:図書館・閉架"),
                               QString::fromUtf8("7:国語")}));
  WriteRaw(Lxi(roots, "SYUBETU.csv"), "");
  EXPECT_EQ(LoadCodeTables(1, list), -2);
  // The rows of the table loaded before are gone, so a failed load does not leave another table's
  // entries in the list.
  EXPECT_EQ(list, QStringList{QString::fromUtf8("0:未設定")});
  EXPECT_EQ(LoadCodeTables(2, list), -1);
  EXPECT_EQ(LoadCodeTables(7, list), -1);
  ASSERT_NE(CodeTableByNumber(9), nullptr);
  EXPECT_STREQ(CodeTableByNumber(9)->lock, "tiiki");
  // A number without a table gives null, so callers must test the result before using it.
  EXPECT_EQ(CodeTableByNumber(10), nullptr);
}

}  // namespace
