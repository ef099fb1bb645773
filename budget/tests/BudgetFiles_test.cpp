// The budget files: fiscal years, the code tables' reading rules, the year files' reading and their
// write under the lock that keeps another terminal's lines, and the targets.
#include <gtest/gtest.h>

#include <QDir>

#include "budget/BudgetTables.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

// Runs the budget files through real reads and writes under test roots, and the allocation rules
// on tables in memory. The file tests put down contents as another terminal would leave them, call
// the function, and compare either the cells or the whole file text. PrintTo makes QString values
// readable in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace lx::budget {
namespace {

// Creates the folders and writes the text in code page 932, the encoding Read undoes; line ends
// must be given as \r\n.
void Put(const QString& suitePath, const QString& text) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteFileAtomic(path, platform::ToCp932(text));
}

QString Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

// The fiscal year turns between 31 March and 1 April. Year 0 has a folder and file name of its
// own.
TEST(BudgetFiles, FiscalYears) {
  EXPECT_EQ(FiscalYearOf(QDate(2017, 3, 31)), 2016);
  EXPECT_EQ(FiscalYearOf(QDate(2017, 4, 1)), 2017);
  EXPECT_EQ(YearFilePath(YearFile::Mise, 0), "\\LXBASEGYO\\KAIKEI\\0\\mise0.csv");
  EXPECT_EQ(YearFileLock(YearFile::Yosan, 2016), "yosan2016");
}

TEST(BudgetFiles, CodeTablesAndYearFilesAsTheWindowPlacesThem) {
  platform::TestRoots roots;
  // The third item has an empty name and the second shop line no code; the expectations below show
  // that the first keeps its code and the second leaves an empty entry.
  Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", "1,図書費,\r\n2,学級費,\r\n3,,予備,\r\n");
  Put("\\LXBASEGYO\\LXI\\MISE.csv", "1,中央書店,10,1,0\r\nx\r\n5,書店 A\r\n");
  BudgetTables t;
  InitTables(t);
  ASSERT_EQ(LoadItemTable(t.items), 0);
  ASSERT_EQ(LoadShopTable(t.shops), 0);
  // Departure: read by the code tables' own reader, "3,,予備," is code 3 with an empty name ("3,").
  EXPECT_EQ(t.items, (QStringList{"1,図書費", "2,学級費", "3,"}));
  EXPECT_EQ(t.shops, (QStringList{"1,中央書店", "", "5,書店"}));
  QStringList lines;
  // A missing file and an empty one are told apart: -1 here, -2 once the empty file exists.
  EXPECT_EQ(ReadYearFile(YearFile::Yosan, 2016, lines), -1);
  Put(YearFilePath(YearFile::Yosan, 2016), "");
  EXPECT_EQ(ReadYearFile(YearFile::Yosan, 2016, lines), -2);
  // The lines cover a plain item, an item with an extra comma, a line with too few fields, an item
  // that replaces the table's name, and the unidentified row.
  Put(YearFilePath(YearFile::Yosan, 2016), "1,図書費,100000,1500,98500,3\r\n2,学級費,,50000,0,50000,0\r\n"
                                           "x,y,1,2\r\n4,備品,1,0,1,0\r\n　費目不明,0,700,-700,1\r\n");
  ASSERT_EQ(ReadYearFile(YearFile::Yosan, 2016, lines), 0);
  PlaceCodeTables(t);
  // Old numbers in row 0 show whether clearing really starts at the first row.
  t.himoku[0][1] = "stale";
  t.bunrui[0][1] = "stale";
  ClearYearNumbers(t);  // row 0 too
  EXPECT_EQ(t.himoku[0][1], "");
  EXPECT_EQ(t.bunrui[0][1], "");
  PlaceYosan(t, lines);
  EXPECT_EQ(t.himoku[0], (QStringList{"1,図書費", "   100,000", "     1,500", "    98,500", "     3", "", ""}));
  // A line saved with the table's trailing comma in its item reads as it was meant.
  EXPECT_EQ(t.himoku[1], (QStringList{"2,学級費", "    50,000", "         0", "    50,000", "     0", "", ""}));
  EXPECT_EQ(t.himoku[2][0], "3,");  // the line of four fields leaves row 2 as it was
  EXPECT_EQ(t.himoku[3][0], "4,備品");
  EXPECT_EQ(t.hhumei[2], "       700");
  t.selectedYear = 2016;
  UpdateBudgetTotals(t, 2016);
  // 100,000 + 50,000 + 1 from the items, with 0 from the unidentified row; that row does count in
  // the executed total, 1,500 + 700 = 2,200.
  EXPECT_EQ(t.hkei[1], "   150,001");
  EXPECT_EQ(t.hkei[2], "     2,200");
  EXPECT_EQ(t.hkei[4], "     4");
  // A remaining budget below zero.
  ASSERT_EQ(ApplyBudgetEntry(t, "2,学級費", "1000", "2500"), 1);
  // 1,000 - 2,500 leaves -1,500, which is kept and not raised to zero.
  EXPECT_EQ(t.himoku[1][3], "    -1,500");
  EXPECT_EQ(ApplyBudgetEntry(t, "9,ない", "1", "1"), -1);
  // Writing strips the padding and the thousands commas again, so the line equals the one that was
  // read.
  EXPECT_EQ(YosanLines(t).first(), "1,図書費,100000,1500,98500,3");
  EXPECT_EQ(YosanLines(t).last(), "　費目不明,0,700,-700,1");
}

// Three versions meet in a write: the lines seen at the last read, the lines to save and the lines
// now in the file. The window's line is used where the window changed it; elsewhere the file's
// line stays.
TEST(BudgetFiles, AWriteKeepsTheLinesAnotherTerminalChanged) {
  platform::TestRoots roots;
  // The lock files live in this folder, as the lock put down further below shows.
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  frame::Session session;
  session.lockMode = 2;
  session.lockWait = 0;
  const QStringList seen{"1,図書費,1000,0,1000,0", "2,学級費,500,0,500,0", "　費目不明,0,0,0,0"};
  // Another terminal changed item 2 and added item 3 since this window read the file.
  Put(YearFilePath(YearFile::Yosan, 2016), "1,図書費,1000,0,1000,0\r\n2,学級費,900,0,900,0\r\n3,備品,5,0,5,0\r\n"
                                           "　費目不明,0,0,0,0\r\n");
  // Only item 1 differs from what was seen. Item 2 still has the old 500, which must not overwrite
  // the 900 in the file.
  const QStringList mine{"1,図書費,2000,0,2000,0", "2,学級費,500,0,500,0", "　費目不明,0,0,0,0"};
  ASSERT_EQ(WriteYearFile(session, YearFile::Yosan, 2016, mine, seen), 0);
  EXPECT_EQ(Read(YearFilePath(YearFile::Yosan, 2016)), "1,図書費,2000,0,2000,0\r\n2,学級費,900,0,900,0\r\n"
                                                       "3,備品,5,0,5,0\r\n　費目不明,0,0,0,0\r\n");
  // An empty set of lines is refused and does not empty the file.
  EXPECT_EQ(WriteYearFile(session, YearFile::Yosan, 2016, {}, seen), -2);
  // A lock file of another terminal blocks the write: it has to return -999 and leave the file as
  // it was.
  Put("\\LXBASEGYO\\HAITA\\yosan2016_H.txt", "5\r\n");
  const QString before = Read(YearFilePath(YearFile::Yosan, 2016));
  EXPECT_EQ(WriteYearFile(session, YearFile::Yosan, 2016, mine, seen), -999);
  EXPECT_EQ(Read(YearFilePath(YearFile::Yosan, 2016)), before);
}

// Without a file the load reports -1 but still fills in the default targets, so the array is
// usable either way.
TEST(BudgetFiles, TargetsAndPlannedNumber) {
  platform::TestRoots roots;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  std::array<int, 10> t{};
  EXPECT_EQ(LoadHaibunFile(t), -1);
  EXPECT_EQ(t, kDefaultTargets);
  frame::Session session;
  session.lockMode = 2;
  // The empty fifth cell is saved as 0 and also comes back as 0.
  QStringList cells{"10", "10", "10", "10", "", "10", "10", "10", "10", "30"};
  ASSERT_EQ(SaveHaibunFile(session, cells, t), 0);
  EXPECT_EQ(Read(kHaibunPath), "10\r\n10\r\n10\r\n10\r\n0\r\n10\r\n10\r\n10\r\n10\r\n30\r\n");
  std::array<int, 10> back{};
  ASSERT_EQ(LoadHaibunFile(back), 0);
  EXPECT_EQ(back[4], 0);
  EXPECT_EQ(back[9], 30);
  // Making the folders for 2016 also makes the one of year 0.
  MakeBudgetFolders(2016);
  EXPECT_TRUE(QFileInfo(platform::MapPath(YearFolder(0))).isDir());
  ASSERT_EQ(SaveKounyuYotei(2016, "120"), 0);
  EXPECT_EQ(Read(KounyuYoteiPath(2016)), "120\r\n");
  EXPECT_EQ(ReadKounyuYotei(2016), "120");
}

// The calls build on one another: targets and holdings feed the allocation, whose share and target
// cells feed the purchase plan.
TEST(BudgetTables, AllocationAndPurchasePlan) {
  BudgetTables t;
  InitTables(t);
  t.currentYear = 2016;
  ShowTargets(t);
  EXPECT_EQ(t.haibun[3][1], "     7");
  t.total = 1000;
  // Column 11 holds the books of unidentified class. They leave the base, so shares are taken of
  // 1000 - 100 = 900.
  t.haibun[1][11] = "   100";
  for (int i = 1; i <= 10; ++i) t.haibun[1][i] = "    90";
  t.haibun[1][4] = "   135";
  // Targets count from 0 and grid columns from 1, so index 3 belongs to column 4. The share there
  // is 135 / 900 = 15.0 percent, and the target number is 11 percent of 900 = 99.
  t.targets[3] = 11;
  ShowTargets(t);
  ASSERT_EQ(ComputeAllocation(t, 0), 0);
  EXPECT_EQ(t.haibun[2][4], "  15.0");
  EXPECT_EQ(t.haibun[4][4], "    99");
  EXPECT_EQ(t.haibun[2][11], "不明を除く");
  // Share 12.3, target 15: the difference and the recommended share, slow and quick.
  t.haibun[2][1] = "  12.3";
  t.haibun[3][1] = "    15";
  ASSERT_EQ(ComputePurchasePlan(t, "100", false), 0);
  // 12.3 - 15 = -2.7. The plan works from the cells set by hand above, not from the targets array.
  EXPECT_EQ(t.haibun[9][1], "   -2.7");
  EXPECT_EQ(t.haibun[10][1], " + 15.4");
  EXPECT_EQ(t.haibun[7][1], "    15");
  ASSERT_EQ(ComputePurchasePlan(t, "100", true), 0);
  // The quick way raises the recommended share from 15.4 to 15.9, yet the planned number out of
  // 100 remains 15 in both cases.
  EXPECT_EQ(t.haibun[10][1], " + 15.9");
  EXPECT_EQ(t.haibun[7][1], "    15");
  // 50 is the smallest number accepted; an empty text is a case of its own and gives 1.
  EXPECT_EQ(ComputePurchasePlan(t, "49", false), -1);
  EXPECT_EQ(ComputePurchasePlan(t, "50", false), 0);
  EXPECT_EQ(ComputePurchasePlan(t, "", false), 1);
  // Every book of an unidentified class: no share is divided by zero.
  t.haibun[1][11] = "  1000";
  // With 1000 of 1000 books unidentified the base is 0, which is reported as -2.
  EXPECT_EQ(ComputeAllocation(t, 0), -2);
  t.total = 0;
  // The total is tested first: column 11 still says 1000 here, but the result is -1.
  EXPECT_EQ(ComputeAllocation(t, 0), -1);
}

}  // namespace
}  // namespace lx::budget
