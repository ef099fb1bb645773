/*
 * Checks how the menu list file becomes the table of programs, the assignment list and the summary
 * files, and how the list itself is rewritten with the builds found on disk. Each test writes a
 * small list, and program files where needed, under temporary roots and then runs one of the
 * readers. Position matters in these lists: the first line carries the date, later lines can add
 * to earlier ones, and a gap can end the reading.
 */
#include "menus/MenuCatalogue.h"

#include <gtest/gtest.h>

#include "menus/BuildMarker.h"
#include "menus/tests/TestFiles.h"
#include "platform/CommaText.h"
#include "platform/TestRoots.h"

namespace lx::menus {
namespace {

using test::PutBytes;
using test::PutLines;
using test::ReadLines;

// The zero bytes put the marker well behind the start of the file, as in a real program.
QByteArray Program(int build) { return QByteArray(5000, '\0') + BuildMarkerBytes() + QByteArray::number(build) + " 2026/12/21"; }

TEST(MenuListDate, FirstLineRule) {
  // The date becomes year * 10000 + month * 100 + day: 2017/01/15 gives 20170115. Text after the
  // day is ignored, and a line that does not start with a date gives -2.
  EXPECT_EQ(MenuListDate(QStringLiteral("2017/01/15,001,スタート")), 20170115);
  EXPECT_EQ(MenuListDate(QStringLiteral("2026/12/21")), 20261221);
  EXPECT_EQ(MenuListDate(QStringLiteral("2017/1/5x")), 20170105);
  EXPECT_EQ(MenuListDate(QStringLiteral("+,001,スタート")), -2);
  EXPECT_EQ(MenuListDate(QStringLiteral("2017/0115")), -2);
  // A year or month no date has is no date, never an overflowed number.
  for (const char* line : {"214749/1/1", "99999999999/1/1", "2017/2147483647/1", "-214749/1/1", "2017/-1/1"})
    EXPECT_EQ(MenuListDate(QString::fromLatin1(line)), -2) << line;
  // Only the number of digits is bounded, not the calendar, so this is the largest value a date
  // can give.
  EXPECT_EQ(MenuListDate(QStringLiteral("9999/99/99")), 99999999);
}

TEST(LoadMenuIndex, FillsTableAssignmentListAndDate) {
  platform::TestRoots roots;
  PutLines(kMenuListPath, {
      QStringLiteral("2026/12/01,,,,,,,"),                                       // date line, eight fields, no file
      QStringLiteral("+,101,書誌登録,lx4ztouroku.exe,258,蔵書を登録します。,258,250,"),
      QStringLiteral(",102,書誌検索,lx4skensaku.exe,,検索,0,0,"),               // empty state mark reads "*"
      QStringLiteral("-,103,蔵書目録資料,lx4siryou.exe,100,,100,100,"),          // suppressed: not assignable
      QStringLiteral("+,201,カウンター,lx4counter.exe,"),                        // five fields: ignored at start
      QStringLiteral("+,101,,lx4ztouroku.exe,260,,,"),                          // later line: non-empty cells win
      QStringLiteral("+,700,範囲外,far.exe,1,,1,1,"),
  });
  PutLines(kMenuIndexPath, {QStringLiteral("本を登録する,101,601")});
  MenuCatalogue c;
  ASSERT_EQ(LoadMenuIndex(c, false), 0);
  EXPECT_EQ(c.listDate, 20261201);
  EXPECT_TRUE(c.purposeIndexLoaded);
  EXPECT_EQ(c.purposeIndex, QStringList{QStringLiteral("本を登録する,101,601")});
  // Two lines name menu 101. The second leaves name, explanation and installed build empty, so
  // those cells keep the first line's values while its 260 replaces 258.
  const ProgramRow& r = c.rows[101];
  EXPECT_EQ(r.number, QStringLiteral("101"));
  EXPECT_EQ(r.name, QStringLiteral("書誌登録"));
  EXPECT_EQ(r.file, QStringLiteral("lx4ztouroku.exe"));
  EXPECT_EQ(r.state, QStringLiteral("+"));
  EXPECT_EQ(r.latestBuild, QStringLiteral("260"));  // the later line's field 4
  EXPECT_EQ(r.installedBuild, QStringLiteral("250"));
  EXPECT_EQ(r.explanation, QStringLiteral("蔵書を登録します。"));
  EXPECT_EQ(c.rows[102].state, QStringLiteral("*"));
  EXPECT_TRUE(c.rows[201].file.isEmpty());
  // The entries come from the lines as they are read, not from the finished table: 101 still shows
  // 258 and appears once, although the row ends up with 260.
  EXPECT_EQ(c.assignmentList, (QStringList{QStringLiteral("101,書誌登録,258,250"), QStringLiteral("700,範囲外,1,1")}));
  // The text starts with the installed build, 250, and not with the latest one. A menu without a
  // line still gives the heading, with nothing behind it.
  EXPECT_EQ(MenuExplanation(c, 101), QStringLiteral("BLD=250\n蔵書を登録します。"));
  EXPECT_EQ(MenuExplanation(c, 0), QStringLiteral("BLD=\n"));
}

TEST(LoadMenuIndex, MissingAndEmptyLists) {
  platform::TestRoots roots;
  MenuCatalogue c;
  // A row filled by hand shows whether the load cleared the table.
  c.rows[101].file = QStringLiteral("x.exe");
  EXPECT_EQ(LoadMenuIndex(c, false), -1);  // missing: table cleared
  EXPECT_FALSE(c.menuListPresent);
  EXPECT_FALSE(c.purposeIndexLoaded);
  EXPECT_TRUE(c.rows[101].file.isEmpty());

  c.rows[101].file = QStringLiteral("x.exe");
  PutLines(kMenuListPath, {});
  EXPECT_EQ(LoadMenuIndex(c, true), -1);  // no lines: table left as it was
  EXPECT_TRUE(c.menuListPresent);
  EXPECT_EQ(c.rows[101].file, QStringLiteral("x.exe"));
}

// A menu list past its bounds (saved into the folder by hand, or from outside) reads as no list for every
// reader, before it is made into lines; the largest list within them is read.
TEST(LoadMenuIndex, AListPastItsBoundsIsNoList) {
  platform::TestRoots roots;
  const QByteArray line = "+,101,書誌登録,lx4ztouroku.exe,258,,258,250,\r\n";
  // Each list breaks one bound: the first has too many bytes, the second too many lines.
  for (const QByteArray& list : {line + QByteArray(kMaxMenuListFileBytes, ','),
                                 line + QByteArray(kMaxMenuListFileLines + 1, '\n')}) {
    PutBytes(kMenuListPath, list);
    MenuCatalogue c;
    EXPECT_EQ(LoadMenuIndex(c, true), -1);
    EXPECT_FALSE(c.menuListPresent);
    // Each reader must apply the bounds itself, since any of them may be the first to open the
    // file.
    EXPECT_EQ(RefreshMenuFiles(c), -1);
    EXPECT_EQ(BuildMenuBuildList(true), -1);
    std::vector<QString> names;
    EXPECT_EQ(LoadProgramNames(names), -1);
    QStringList lines;
    EXPECT_EQ(LoadMenuListLines(lines), -1);
    EXPECT_TRUE(lines.isEmpty());
  }
  // Padded with commas to exactly the allowed size, the same line is accepted, so the bound itself
  // is still inside.
  PutBytes(kMenuListPath, line + QByteArray(kMaxMenuListFileBytes - line.size(), ','));
  MenuCatalogue c;
  EXPECT_EQ(LoadMenuIndex(c, true), 0);
  EXPECT_EQ(c.rows[101].file, QStringLiteral("lx4ztouroku.exe"));
}

TEST(RefreshMenuFiles, MarksPresentProgramsAndWritesSummaries) {
  platform::TestRoots roots;
  PutLines(kMenuListPath, {
      QStringLiteral("2026/12/01,,,,,,,"),  // field 2 empty: reading stops at once
  });
  MenuCatalogue c;
  EXPECT_EQ(RefreshMenuFiles(c), 0);
  EXPECT_TRUE(c.assignmentList.isEmpty());

  PutLines(kMenuListPath, {
      QStringLiteral("+,101,書誌登録,lx4ztouroku.exe,258,登録,258,0,"),
      QStringLiteral("+,201,カウンター,LX4Counter.exe,258,貸出,258,0,"),  // differs in case: absent
      QStringLiteral("+,404,メニュー管理,lx4menu.exe,258,管理,258,0,"),   // absent
      QStringLiteral("+,503,,lx4inport.exe,1,,1,1,"),                     // no name: reading stops
      QStringLiteral("+,502,WEB検索,lx4webkensaku.exe,1,,1,1,"),
  });
  // The programs lie on disk without the ".exe" that the list gives them.
  PutBytes(QStringLiteral("\\LX4\\Bin\\lx4ztouroku"), Program(256));
  PutBytes(QStringLiteral("\\LX4\\Bin\\lx4counter"), Program(250));
  PutBytes(QStringLiteral("\\LX4\\Bin\\lx4webkensaku"), Program(250));
  MenuCatalogue d;
  ASSERT_EQ(RefreshMenuFiles(d), 0);
  // State 2 marks a program that is present, 1 one that is listed but absent, and 0 a menu without
  // a line. The build read from the file, 256, replaces the list's 258; an absent program gets 0.
  EXPECT_EQ(d.rows[101].state, QStringLiteral("2"));
  EXPECT_EQ(d.rows[101].latestBuild, QStringLiteral("256"));
  EXPECT_EQ(d.rows[201].state, QStringLiteral("1"));
  EXPECT_EQ(d.rows[201].latestBuild, QStringLiteral("0"));
  EXPECT_EQ(d.rows[404].state, QStringLiteral("1"));
  // Menu 502 has its program on disk but stands after the line without a name, where reading had
  // already stopped.
  EXPECT_TRUE(d.rows[502].file.isEmpty());
  EXPECT_EQ(d.rows[7].state, QStringLiteral("0"));
  // Only programs that are present can be assigned, while the summary below also lists the absent
  // ones.
  EXPECT_EQ(d.assignmentList, QStringList{QStringLiteral("101,書誌登録,lx4ztouroku.exe")});
  EXPECT_EQ(ReadLines(kSelectedMenuPath), QStringList{QStringLiteral("101,書誌登録,lx4ztouroku.exe")});
  EXPECT_EQ(ReadLines(kMenuIndexSummaryPath),
            (QStringList{QStringLiteral("101,書誌登録,lx4ztouroku.exe,2,登録,256,0"),
                         QStringLiteral("201,カウンター,LX4Counter.exe,1,貸出,0,0"),
                         QStringLiteral("404,メニュー管理,lx4menu.exe,1,管理,0,0")}));
}

TEST(RefreshMenuFiles, MissingList) {
  platform::TestRoots roots;
  MenuCatalogue c;
  EXPECT_EQ(RefreshMenuFiles(c), -1);
  // Without a list nothing is written, so no empty selection file appears.
  EXPECT_FALSE(test::Exists(kSelectedMenuPath));
}

TEST(BuildMenuBuildList, RewritesTheListWithInstalledBuilds) {
  platform::TestRoots roots;
  EXPECT_EQ(BuildMenuBuildList(false), -1);
  PutLines(kMenuListPath, {
      QStringLiteral("2026/12/01,000,日付,,,,,"),
      QStringLiteral("+,101,書誌登録,lx4ztouroku.exe,258,\"登録 と 修正\",0,0,"),
      QStringLiteral("+,201,カウンター,lx4counter.exe,255"),  // five fields: kept and completed
      QStringLiteral("+,202,短い"),                            // fewer than five: dropped
  });
  PutBytes(QStringLiteral("\\LX4\\Bin\\lx4ztouroku"), Program(2581));  // three digits are read: 258
  ASSERT_EQ(BuildMenuBuildList(true), 0);  // read-only: computed, not saved
  // Still the four lines put there above; the rewritten list would have 199.
  EXPECT_EQ(ReadLines(kMenuListPath).size(), 4);
  ASSERT_EQ(BuildMenuBuildList(false), 0);
  const QStringList lines = ReadLines(kMenuListPath);
  // The list is always written with 199 lines, the rest filled with empty ones.
  ASSERT_EQ(lines.size(), 199);
  // Field 6 repeats the build of field 4, or 0 when that is empty; field 7 is the build found on
  // disk, or -1 when there is no such program. For menu 201 this gives 255 and -1.
  EXPECT_EQ(lines[0], QStringLiteral("2026/12/01,000,日付,,,,0,-1,"));
  EXPECT_EQ(lines[2], QStringLiteral("+,201,カウンター,lx4counter.exe,255,,255,-1,"));
  // The short line for 202 was dropped, so the filling starts at this place.
  EXPECT_EQ(lines[3], QStringLiteral(",,,,,,,,"));
  const QStringList f = platform::SplitCommaText(lines[1]);
  // Eight fields and the empty one behind the closing comma.
  ASSERT_EQ(f.size(), 9);
  EXPECT_EQ(f[5], QStringLiteral("登録 と 修正"));  // a blank in a value reads back as one field
  EXPECT_EQ(f[6], QStringLiteral("258"));
  EXPECT_EQ(f[7], QStringLiteral("258"));
  EXPECT_EQ(platform::SplitCommaText(lines[198]).size(), 9);
}

TEST(BuildMenuBuildList, KeepsTheShortHeadLineAsItStands) {
  platform::TestRoots roots;
  PutLines(kMenuListPath, {
      QStringLiteral("2026/12/21,000"),
      QStringLiteral("+,001,スタートメニュー,lx4start.exe,100,説明,0,0,"),
  });
  ASSERT_EQ(BuildMenuBuildList(false), 0);
  const QStringList lines = ReadLines(kMenuListPath);
  ASSERT_EQ(lines.size(), 199);
  // Two fields would be too few for any other line, but the first one carries the date and must
  // survive the rewrite without added commas.
  EXPECT_EQ(lines[0], QStringLiteral("2026/12/21,000"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("+,001,スタートメニュー,lx4start.exe,100,")));
}

TEST(BuildMenuBuildList, KeepsAtMost199Lines) {
  platform::TestRoots roots;
  QStringList list;
  // Of 210 lines the first 199 are kept, so the last one written is menu 199 and the eleven after
  // it are lost.
  for (int i = 1; i <= 210; ++i) list.append(QStringLiteral("+,%1,名前,p%1.exe,1,,1,1,").arg(i));
  PutLines(kMenuListPath, list);
  ASSERT_EQ(BuildMenuBuildList(false), 0);
  const QStringList lines = ReadLines(kMenuListPath);
  ASSERT_EQ(lines.size(), 199);
  EXPECT_TRUE(lines[198].startsWith(QStringLiteral("+,199,")));
}

}  // namespace
}  // namespace lx::menus
