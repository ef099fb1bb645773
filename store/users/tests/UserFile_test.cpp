/*
 * Writes user files byte by byte, runs the user-store calls on them and compares the bytes, grid
 * cells and return codes that come out. The first tests read files into a UserGrid, scan folders
 * for a free number and build new files. The later ones change or create single files under the
 * user's lock, with two writers at once in two of them. File access depends on the data root that
 * a TestRoots or TwoPcShare object sets up, so that object has to stand before the first file call
 * of a test.
 */
#include "platform/TestNeeds.h"
#include "store/users/UserFile.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/users/UserPaths.h"
#include "store/users/tests/TestFiles.h"

using namespace lx::store::users;
using lx::frame::Session;
using lx::platform::TestRoots;
using lx::store::users::test::Exists;
using lx::store::users::test::ReadRaw;
using lx::store::users::test::WriteRaw;

namespace {

// 山田　太郎 in CP932.
const QByteArray kYamadaTaro("\x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59");
// "2,未更新" as the start menu writes it at the start of a school year, in CP932.
const QByteArray kStateNotUpdated("2,\x96\xa2\x8d\x58\x90\x56");

// A pupil file with every code the suite writes, by hand: state, ID, 2, kind, grade, class, seat, name,
// address and contact (absent for pupils in practice, here to see that they are read), typed name,
// the carried counters and an account line.
QByteArray PupilFile(const QByteArray& state, const QByteArray& id, const QByteArray& grade) {
  return "0," + state + "\r\n1," + id + "\r\n2,0\r\n3,1\r\n4," + grade + "\r\n5,2\r\n6,15\r\n7," + kYamadaTaro +
         "\r\n8,\r\n9,\r\n10," + kYamadaTaro + "\r\n11,0\r\n12,0\r\n13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n81,abc\r\n";
}

QString Folder(const char* name) { return UserFolderPath(QString::fromLatin1(name)); }

// Prefix and year make up the first six characters of the fixtures' pupil IDs: 1005 and 17 lead to
// 1005170001. Classes and seats keep their defaults, which the tests for free numbers rely on.
UserFolderContext PupilContext(int folderGrade) {
  UserFolderContext c;
  c.idPrefix = "1005";
  c.yearText = "17";
  c.folderGrade = folderGrade;
  return c;
}

TEST(UserPaths, AUserFileByKindTakesTheYearFromTheTenCharacterPlaces) {
  // The year is the pair of characters that opens the last six: 17 in 1005170012, 00 in
  // 2005000003, and 17 again in the short form 170012.
  EXPECT_EQ(UserFilePathOfKind(1, "1005170012"), "\\LXBASEGYO\\KASIDASI\\S17\\1005170012");
  EXPECT_EQ(UserFilePathOfKind(2, "2005000003"), "\\LXBASEGYO\\KASIDASI\\T00\\2005000003");
  EXPECT_EQ(UserFilePathOfKind(3, "170012"), "\\LXBASEGYO\\KASIDASI\\E17\\170012");
  // Kinds 0 and 4 have no folder and give an empty path. So do an ID of five characters and one
  // that has the full ten but contains path separators.
  for (const auto& [kind, id] : {std::pair{0, "1005170012"}, {4, "1005170012"}, {1, "70012"}, {1, "..\\x\\17001"}})
    EXPECT_TRUE(UserFilePathOfKind(kind, id).isEmpty()) << kind << " " << id;
}

TEST(UserFile, ReadsAHandBuiltPupilFileIntoARow) {
  TestRoots roots;
  WriteRaw(Folder("S17") + "\\1005170001", PupilFile("1", "1005170001", "3"));
  QStringList lines;
  ASSERT_EQ(LoadUserFile(UserFilePathOfId("1005170001"), lines), 0);
  ASSERT_EQ(lines.size(), 16);
  UserGrid grid;
  // The result is the row filled plus one, which is also the number of users listed so far when
  // there are no gaps.
  EXPECT_EQ(ReadUserFile(lines, PupilContext(3), grid, 0), 1);
  const QString name = QString::fromUtf8("山田　太郎");
  const UserGrid::Row& r = grid.row(0);
  EXPECT_EQ(r[0], "1");
  EXPECT_EQ(r[1], "1005170001");
  EXPECT_EQ(r[2], name);
  EXPECT_EQ(r[3], "3");
  EXPECT_EQ(r[4], "2");
  EXPECT_EQ(r[5], "15");
  // State 1 with the folder's own grade 3 earns no mark. The cell then holds one full-width blank
  // and not an empty string.
  EXPECT_EQ(r[6], "　");
  EXPECT_EQ(r[7], "abc");  // the account before the contact
  EXPECT_EQ(r[12], name);
  EXPECT_EQ(r[13], name);
  EXPECT_EQ(r[14], "abc");

  // A half-width blank in the name line is removed before the line is split.
  lines[7] = QString::fromUtf8("7,山田 太郎");
  // The last argument is 0 again, yet row 0 is left alone: the user goes to the first free row,
  // here row 1, and 2 comes back.
  EXPECT_EQ(ReadUserFile(lines, PupilContext(3), grid, 0), 2);
  EXPECT_EQ(grid.cell(1, 2), QString::fromUtf8("山田太郎"));
}

TEST(UserFile, NotUpdatedMarksCompareTheGradeWithTheFolder) {
  struct Case { const char* state; const char* grade; const char* mark; };
  // The folder's grade is 3. State 1 with another grade gives the star, state 2 with the same
  // grade the question mark, and state 2 with another grade the plain mark. State 7 gets the blank
  // although its grade 1 differs, so the grade alone does not cause a mark.
  const Case cases[] = {{"1", "2", "*未更新"}, {"2,未更新", "3", "?未更新"}, {"2", "2", "未更新"},
                        {"1", "3", "　"},      {"7", "1", "　"}};
  for (const Case& c : cases) {
    UserGrid grid;
    // Codes 2, 5 and 6 are left out on purpose: lines are recognised by their code and not by
    // their position.
    const QStringList lines{QStringLiteral("0,") + QString::fromUtf8(c.state), "1,1005170001", "3,1",
                            QStringLiteral("4,") + c.grade, "7,x"};
    ASSERT_EQ(ReadUserFile(lines, PupilContext(3), grid, 0), 1);
    EXPECT_EQ(grid.cell(0, 6), QString::fromUtf8(c.mark)) << c.state << " " << c.grade;
  }
  UserGrid grid;
  EXPECT_EQ(ReadUserFile({"0,1", "1,1005170002", "3,1", "7,x"}, PupilContext(3), grid, 0), 1);
  EXPECT_EQ(grid.cell(0, 6), "");  // no grade line, no mark
  // State 0 means deleted. Such a user takes no row, and the call gives back 0 even though row 0
  // of this grid is already filled.
  EXPECT_EQ(ReadUserFile({"0,0", "1,1005170003", "3,1", "4,3"}, PupilContext(3), grid, 0), 0);
}

TEST(UserFile, StaffAndGeneralUsersFillTheirColumns) {
  UserFolderContext c;
  // Each entry is a number, a colon and a text. A bare 3 in the file is completed to the entry
  // 3:理科, a value that already has its text stays as it is, and 9, which has no entry, is shown as
  // the bare number.
  c.affiliations = QStringList{"0:教科不明（未設定）", "1:国語", "2:算数", "3:理科"};
  UserGrid grid;
  ASSERT_EQ(ReadUserFile({"0,1", "1,2005000001", "3,2", "4,3:理科", "7,x"}, c, grid, 0), 1);
  ASSERT_EQ(ReadUserFile({"0,1", "1,2005000002", "3,2", "4,3", "7,y"}, c, grid, 0), 2);
  ASSERT_EQ(ReadUserFile({"0,1", "1,2005000003", "3,2", "4,9", "7,z"}, c, grid, 0), 3);
  EXPECT_EQ(grid.cell(0, 3), "3:理科");
  EXPECT_EQ(grid.cell(1, 3), "3:理科");
  EXPECT_EQ(grid.cell(2, 3), "9");
  // For a general user column 6 carries the address, where a pupil has the not-updated mark. The
  // account acc takes column 7 although a contact, 0123, is present too.
  ASSERT_EQ(ReadUserFile({"0,1", "1,3005000001", "3,3", "7,w", "8,addr", "9,0123", "81,acc"}, c, grid, 0), 4);
  EXPECT_EQ(grid.cell(3, 6), "addr");
  EXPECT_EQ(grid.cell(3, 7), "acc");
}

TEST(UserFile, NewUserFilesAreWrittenInCp932WithCrLf) {
  TestRoots roots;
  QDir().mkpath(lx::platform::MapPath(Folder("S17")));
  NewUser u;
  u.kind = 1;
  u.id = "1005170001";
  u.grade = "3";
  u.className = "2";
  u.seat = "15";
  u.name = QString::fromUtf8("山田　太郎");
  u.nameAsTyped = u.name;
  ASSERT_EQ(SaveUserFile(UserFilePathOfId(u.id), NewUserLines(u)), 0);
  // Thirteen lines: a pupil gets no address and contact lines, so code 10 follows directly on 7.
  // The comparison is by bytes because other programs read the same file, and line ends and code
  // page count.
  EXPECT_EQ(ReadRaw(UserFilePathOfId(u.id)),
            "0,1\r\n1,1005170001\r\n2,0\r\n3,1\r\n4,3\r\n5,2\r\n6,15\r\n7," + kYamadaTaro + "\r\n10," + kYamadaTaro +
                "\r\n11,0\r\n12,0\r\n13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n");
  NewUser staff;
  staff.kind = 2;
  staff.id = "2005000001";
  staff.grade = "1:国語";
  staff.name = "x";
  EXPECT_EQ(NewUserLines(staff).size(), 10);  // registered at the counter: no typed name
  staff.nameAsTyped = "x";
  EXPECT_EQ(NewUserLines(staff).size(), 11);
  NewUser general;
  general.kind = 3;
  general.nameAsTyped = "y";
  // Only kind and typed name are set, yet twelve lines come back, so a general user's unset fields
  // are written as lines too.
  EXPECT_EQ(NewUserLines(general).size(), 12);
}

TEST(UserFile, ScanFindsTheFirstFreeNumber) {
  TestRoots roots;
  UserGrid grid;
  // A missing folder has its own code. An existing but empty folder gives 1, the first number, so
  // the two cases cannot be mixed up.
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid), kScanNoFolder);
  QDir().mkpath(lx::platform::MapPath(Folder("S17")));
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid), 1);
  for (const char* n : {"1005170001", "1005170002", "1005170004"})
    WriteRaw(Folder("S17") + "\\" + n, PupilFile("1", n, "3"));
  // This file shares the folder with the user files. It must take neither a row nor a number.
  WriteRaw(Folder("S17") + "\\userkasi.lxi", QByteArray(512, '\0'));
  WriteRaw(Folder("S17") + "\\1005170003.bak", PupilFile("1", "1005170003", "3"));
  int shown = 0;
  // Numbers 1, 2 and 4 are taken by file names, so the first gap, 3, is returned and not the
  // number after the highest.
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid, &shown), 3);
  EXPECT_EQ(shown, 4);  // the .bak copy is listed as the Part's pattern says, but does not hold number 3
  EXPECT_EQ(grid.cell(0, 1), "1005170001");
  EXPECT_EQ(grid.cell(3, 1), "1005170004");
  // Four rows are listed, so the new user gets place 5. This counts rows and has nothing to do
  // with the free number 3 found above.
  EXPECT_EQ(PrepareNewUserRow(grid, 1, 0), 5);

  // A deleted user gets no row but keeps its number.
  WriteRaw(Folder("S17") + "\\1005170003", "0,0\r\n1,1005170003\r\n");
  QFile::remove(lx::platform::MapPath(Folder("S17") + "\\1005170003.bak"));
  // Starts from an empty list, so that the three rows counted below come from this scan alone.
  grid.Clear();
  // The file of number 3 now exists with state 0. Numbers 1 to 4 are therefore all held and 5 is
  // the first free one, while only three users are shown.
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid, &shown), 5);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(grid.CountListed(), 3);
}

// Writes many fixture files straight into the native folder (the mapping of a new name lists the folder).
void WriteMany(const QString& native, int count, const std::function<QByteArray(const QByteArray&)>& content) {
  QDir().mkpath(native);
  for (int n = 1; n <= count; ++n) {
    // Adding 10000 and keeping the last four digits pads with zeros: 7 becomes 10007 and then
    // 0007. This gives distinct IDs up to 9999.
    const QByteArray id = "100517" + QByteArray::number(10000 + n).right(4);
    QFile f(native + "/" + QString::fromLatin1(id));
    // A failed ASSERT leaves just this helper and not the test that called it; the test goes on
    // with fewer files.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content(id));
  }
}

TEST(UserFile, AFullFolderHasNoFreeNumber) {
  TestRoots roots;
  // Numbers 1..5000 all taken, by deleted users so that the grid stays empty.
  WriteMany(roots.data() + "/LXBASEGYO/KASIDASI/S17", 5000, [](const QByteArray&) { return QByteArray("0,0\r\n"); });
  UserGrid grid;
  // The files contain nothing but a state line, so the taken numbers can come only from the file
  // names. With all 5000 held the answer is 0, not 5001.
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid), 0);
  UserFolderContext wide = PupilContext(3);
  wide.classes = 8;
  wide.seats = 700;  // 5600 numbers
  EXPECT_EQ(ScanUserFolders(Folder("S17"), wide, grid), 5001);
  // The limit is classes times seats, kept between 5000 and 9999: 100 times 200 would be 20000 but
  // four digits end at 9999, and 0 times 0 is raised to 5000.
  EXPECT_EQ(FreeNumberLimit(100, 200), 9999);
  EXPECT_EQ(FreeNumberLimit(0, 0), 5000);
}

TEST(UserFile, AFolderOfMoreUsersThanTheGridIsRefusedWhole) {
  TestRoots roots;
  WriteMany(roots.data() + "/LXBASEGYO/KASIDASI/S17", UserGrid::kUserRows + 1,
            [](const QByteArray& id) { return "0,1\r\n1," + id + "\r\n3,1\r\n4,3\r\n7,x\r\n"; });
  UserGrid grid;
  // Starts at -1 so that the 0 expected below proves the scan sets the count even when it refuses
  // the folder.
  int shown = -1;
  // One user too many leaves the grid empty instead of holding the first 2000, so a caller cannot
  // take a cut-off list for the whole folder.
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid, &shown), kScanOverCapacity);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(grid.CountListed(), 0);
  // Exactly 2000 fit.
  QFile::remove(lx::platform::MapPath(Folder("S17") + "\\1005172001"));
  // The list is full but the numbers are not: 2000 users are shown and 2001 is still free, since
  // the number limit is separate from the grid's capacity.
  EXPECT_EQ(ScanUserFolders(Folder("S17"), PupilContext(3), grid, &shown), 2001);
  EXPECT_EQ(shown, 2000);
  UserEntry e;
  e.id = "1005172001";
  // No free user row is left, so adding is refused with -1.
  EXPECT_EQ(AddUserRowFromForm(1, e, grid), -1);
}

TEST(UserFile, AddsATypedUserToTheFirstFreeRow) {
  UserGrid grid;
  // An ID in column 1 is enough to make a row count as taken; the other cells of row 0 stay empty.
  grid.row(0)[1] = "1005170001";
  UserEntry e;
  e.id = "3005000002";
  e.name = "n";
  e.address = "addr";
  e.contact = "tel";
  e.nameAsTyped = "typed";
  // Row 1 is filled and its number counted from 1 is returned. The same 2 is written to column 0.
  EXPECT_EQ(AddUserRowFromForm(3, e, grid), 2);
  EXPECT_EQ(grid.cell(1, 0), "2");
  EXPECT_EQ(grid.cell(1, 6), "addr");
  EXPECT_EQ(grid.cell(1, 7), "tel");
  EXPECT_EQ(grid.cell(1, 13), "typed");
  // With no user listed the result is 0 and not 1, unlike the filled list in the scan test, where
  // four rows gave 5.
  EXPECT_EQ(PrepareNewUserRow(UserGrid(), 1, 0), 0);
}

TEST(UserFile, GapsInTheListAreClosed) {
  UserGrid grid;
  // Row 2009 lies beyond the 2000 user rows but still belongs to the grid, so closing the gaps has
  // to reach it as well.
  for (int r : {0, 2, 5, 2009}) {
    grid.row(r)[1] = QString::number(r);
    grid.row(r)[2] = "n" + QString::number(r);
  }
  grid.CopyGridRow();
  EXPECT_EQ(grid.CountListed(), 4);
  EXPECT_EQ(grid.cell(1, 1), "2");
  EXPECT_EQ(grid.cell(1, 2), "n2");
  // The whole row moves, so the name must arrive together with its ID.
  EXPECT_EQ(grid.cell(3, 0), "4");
  // Column 0 is numbered anew by position: the user from row 2009 is now fourth. The old places
  // are emptied, or the same user would be listed twice.
  EXPECT_EQ(grid.cell(3, 1), "2009");
  EXPECT_EQ(grid.cell(5, 1), "");
  EXPECT_EQ(grid.cell(2009, 2), "");
}

TEST(UserFile, ValuesByCodeForTheReadingPrograms) {
  // Code 4 stands twice and the later line wins. The line with code x is no obstacle, and a 5
  // without a comma does not count as a value, so has(5) is false.
  const UserValues v({"0,1", "1,2005000001", "4,3:理科,x", "7,山田　太郎", "13,0,0,0,0,0", "4,1:国語", "x,9", "5"});
  EXPECT_EQ(v.value(4), "1:国語");
  // The code itself is not among the fields: 13 is followed by five zeros.
  EXPECT_EQ(v.fields(13).size(), 5);
  EXPECT_TRUE(v.has(7));
  EXPECT_FALSE(v.has(5));
  EXPECT_FALSE(v.deleted());
  EXPECT_TRUE(UserValues({"0,0"}).deleted());
}

TEST(UserFile, DeletingKeepsTheFile) {
  TestRoots roots;
  const QString path = UserFilePathOfId("1005170001");
  EXPECT_EQ(DeleteUserFile(path), 0);  // missing: nothing happens
  // The state line carries a text after its 2. Deleting replaces the line as a whole, so the text
  // must be gone from the 0,0 checked below, while the other fifteen lines stay.
  WriteRaw(path, PupilFile(kStateNotUpdated, "1005170001", "3"));
  ASSERT_EQ(DeleteUserFile(path), 0);
  QStringList lines;
  LoadUserFile(path, lines);
  EXPECT_EQ(lines[0], "0,0");
  EXPECT_EQ(lines.size(), 16);
  // Without a state line there is no place to record the deletion. The file itself is removed
  // then, and the result is still 0.
  WriteRaw(path, "1,1005170001\r\n7,x\r\n");
  ASSERT_EQ(DeleteUserFile(path), 0);
  EXPECT_FALSE(Exists(path));
}

// Common ground for the tests that change one user's file: a fixed clock, a session on terminal 4
// and the folder for lock files. The lock member is the path a test writes to when it plays
// another terminal.
class MarkUpdated : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 4, 6), QTime(9, 0)));
    // Mode 3 makes the calls take the user's lock; with 2 or less the lock checks in these tests
    // would prove nothing.
    session.lockMode = 3;
    session.lockWait = 2;
    session.terminalNumber = 4;
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  }
  // The test clock is global, so it is cleared here to keep the fixed time out of the tests that
  // follow.
  void TearDown() override { lx::platform::ClearTestClock(); }
  TestRoots roots;
  Session session;
  const QString path = UserFilePathOfId("1005170001");
  // The lock file is named after the user's ID, so terminals block each other per user and not per
  // folder.
  const QString lock = "\\LXBASEGYO\\HAITA\\1005170001_H.txt";
};

TEST_F(MarkUpdated, SetsStateAndGradeUnderTheUsersLock) {
  WriteRaw(path, PupilFile(kStateNotUpdated, "1005170001", "3"));
  ASSERT_EQ(MarkUserUpdatedWithGrade(session, "1005170001", "4"), 0);
  QStringList lines;
  LoadUserFile(path, lines);
  EXPECT_EQ(lines[0], "0,1");
  EXPECT_EQ(lines[4], "4,4");
  EXPECT_EQ(lines.size(), 16);
  EXPECT_FALSE(Exists(lock));  // released

  // The variant without a grade changes the state line alone; grade 3 has to survive.
  WriteRaw(path, PupilFile("2", "1005170001", "3"));
  ASSERT_EQ(MarkUserUpdated(session, "1005170001"), 0);
  LoadUserFile(path, lines);
  EXPECT_EQ(lines[0], "0,1");
  EXPECT_EQ(lines[4], "4,3");
}

TEST_F(MarkUpdated, NothingIsWrittenWithoutTheLock) {
  const QByteArray before = PupilFile("2", "1005170001", "3");
  WriteRaw(path, before);
  WriteRaw(lock, "9\r\n");  // another terminal edits this user
  // The wait for the lock ends without success and gives -999. The file must keep its exact bytes,
  // and the other terminal's lock file must not be removed or rewritten.
  EXPECT_EQ(MarkUserUpdated(session, "1005170001"), -999);
  EXPECT_EQ(ReadRaw(path), before);
  EXPECT_EQ(ReadRaw(lock), "9\r\n");
  // Lock modes up to 2 take no user lock.
  session.lockMode = 2;
  // The foreign lock file is still in place, and the update succeeds all the same because mode 2
  // does not look at it.
  EXPECT_EQ(MarkUserUpdated(session, "1005170001"), 0);
}

TEST_F(MarkUpdated, MissingOrDoubledLinesAreNeverWritten) {
  const QByteArray noGrade = "0,2\r\n1,1005170001\r\n3,1\r\n7,x\r\n";
  WriteRaw(path, noGrade);
  // The state line could have been changed, but with the grade line missing neither is: an update
  // is done completely or not at all.
  EXPECT_EQ(MarkUserUpdatedWithGrade(session, "1005170001", "4"), -2);
  EXPECT_EQ(ReadRaw(path), noGrade);
  const QByteArray twoStates = "0,2\r\n1,1005170001\r\n0,2\r\n4,3\r\n";
  WriteRaw(path, twoStates);
  EXPECT_EQ(MarkUserUpdatedWithGrade(session, "1005170001", "4"), -2);
  // Here the doubled state line is itself the one to change, so the variant without a grade
  // refuses as well.
  EXPECT_EQ(MarkUserUpdated(session, "1005170001"), -2);
  EXPECT_EQ(ReadRaw(path), twoStates);
  // A missing file gives -1, which keeps it apart from a file with unsuitable lines, -2.
  EXPECT_EQ(MarkUserUpdated(session, "1005170099"), -1);
  // A refused update must give this user's lock back too, or the next terminal would have to wait.
  EXPECT_FALSE(Exists(lock));
}

TEST_F(MarkUpdated, IdsThatWouldLeaveTheFolderAreRefused) {
  // A file outside the user folders that a crafted ID would reach.
  WriteRaw("\\LXBASEGYO\\KASIDASI\\S17\\..\\victim", "0,2\r\n4,3\r\n");
  // The IDs fail by path steps, a separator within ten characters, kind 4, eleven and nine digits,
  // a letter or being empty. 2005000001 is well formed and gets the same -1 because it has no
  // file.
  for (const char* id : {"..", "100517/../victim", "10051700\\1", "4005170001", "10051700011", "100517001",
                         "2005000001", "1005170a01", ""})
    EXPECT_EQ(MarkUserUpdated(session, id), -1) << id;
  EXPECT_EQ(ReadRaw("\\LXBASEGYO\\KASIDASI\\victim"), "0,2\r\n4,3\r\n");
  EXPECT_EQ(UserFilePathOfId("3005000001"), "\\LXBASEGYO\\KASIDASI\\E00\\3005000001");
  // This function takes plain file names as well as IDs, as userkasi.lxi below shows, so it
  // refuses by path steps in either argument and not by the form of an ID.
  EXPECT_EQ(UserFilePathIn("S17", ".."), "");
  EXPECT_EQ(UserFilePathIn("../S17", "1005170001"), "");
  EXPECT_EQ(UserFilePathIn("S17", "userkasi.lxi"), "\\LXBASEGYO\\KASIDASI\\S17\\userkasi.lxi");
}

}  // namespace

namespace {

using MarkUpdatedCounter = MarkUpdated;

TEST_F(MarkUpdatedCounter, UpdateLinesChangesOnlyItsOwnLines) {
  const QByteArray before = "0,2,未更新\r\n1,1005170001\r\n2,0\r\n3,1\r\n4,3\r\n6,15\r\n7,山田　花子\r\n"
                            "10,やまだ\r\n11,2\r\n81,hanako\r\n";
  // The fixture is typed in UTF-8 and has to be converted first, since the update reads and writes
  // CP932.
  WriteRaw(path, lx::platform::ToCp932(QString::fromUtf8(before)));
  // Code 5 has no line yet and is put between 4 and 6, so the file stays in the order of its
  // codes. The state's extra text goes, and lines without a new value, such as 10 and 81, are
  // kept.
  ASSERT_EQ(UpdateUserFileLines(session, "1005170001", {{0, "1"}, {4, "4"}, {5, "2"}, {7, "山田　花"}}), 0);
  EXPECT_EQ(lx::platform::FromCp932(ReadRaw(path)),
            QString::fromUtf8("0,1\r\n1,1005170001\r\n2,0\r\n3,1\r\n4,4\r\n5,2\r\n6,15\r\n7,山田　花\r\n"
                              "10,やまだ\r\n11,2\r\n81,hanako\r\n"));
  EXPECT_FALSE(Exists(lock));
  // Another terminal holds the user: nothing is written.
  const QByteArray now = ReadRaw(path);
  WriteRaw(lock, "9\r\n");
  EXPECT_EQ(UpdateUserFileLines(session, "1005170001", {{0, "2"}}), -999);
  EXPECT_EQ(ReadRaw(path), now);
  // With the lock gone, the codes that follow come from the file and the ID and not from waiting.
  QFile::remove(lx::platform::MapPath(lock));
  // A doubled line is never written over; a missing file or a crafted ID changes nothing.
  WriteRaw(path, "0,2\r\n1,1005170001\r\n7,a\r\n7,b\r\n");
  EXPECT_EQ(UpdateUserFileLines(session, "1005170001", {{7, "c"}}), -2);
  EXPECT_EQ(ReadRaw(path), "0,2\r\n1,1005170001\r\n7,a\r\n7,b\r\n");
  EXPECT_EQ(UpdateUserFileLines(session, "1005170099", {{0, "1"}}), -1);
  EXPECT_EQ(UpdateUserFileLines(session, "../victim", {{0, "1"}}), -1);
}

// Two terminals (two processes) update different lines of one user at the same time: under the user's lock
// each re-reads the file, so neither change is lost.
TEST_F(MarkUpdatedCounter, TwoProcessesUpdatingOneUserLoseNothing) {
  WriteRaw(path, "0,1\r\n1,1005170001\r\n3,1\r\n4,1\r\n5,1\r\n6,1\r\n7,x\r\n10,y\r\n81,z\r\n");
  constexpr int kRounds = 15;
  pid_t children[2];
  for (int t = 0; t < 2; ++t) {
    children[t] = fork();
    ASSERT_GE(children[t], 0);
    if (children[t] == 0) {
      // The child inherits the fixed clock; it goes back to real time so that time passes while it
      // waits for the other process.
      lx::platform::ClearTestClock();
      Session mine = session;
      // Each child needs its own terminal number, 10 or 11, to count as a different terminal.
      mine.terminalNumber = 10 + t;
      mine.lockWait = 20;
      int failures = 0;
      for (int i = 0; i < kRounds; ++i) {
        failures += UpdateUserFileLines(mine, "1005170001", {{5 + t, QString::number(100 * (t + 1) + i)}}) != 0;
        QThread::msleep(3);
      }
      // Leaves without running destructors or exit handlers, because the test roots still belong
      // to the parent. The status can hold the count, which is at most 15.
      _exit(failures);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Both lines show the last value of their writer, i = 14, and the others are unchanged.
  EXPECT_EQ(ReadRaw(path), QByteArray("0,1\r\n1,1005170001\r\n3,1\r\n4,1\r\n5,114\r\n6,214\r\n7,x\r\n10,y\r\n81,z\r\n"));
  EXPECT_FALSE(Exists(lock));
}

// A lock is a lease: PC 1 updates a line of a user file and its share stalls after it wrote its new copy,
// for longer than the take-over age; PC 2 takes the user's lock over and updates another line. PC 1, going
// on, renames nothing over PC 2's line: it takes the lock again and changes its line in the file as it is
// then.
TEST(UserFileOnTwoPcs, AnUpdateStalledPastTheTakeOverAgeKeepsTheOtherPcsLine) {
  lx::platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString path = UserFilePathOfId("1005170001");
  // Replaces the data root at the front of the mapped path by share.back(), so the test prepares
  // and checks the file there directly.
  const QString native = share.back() + lx::platform::MapPath(path).mid(lx::platform::DataRoot().size());
  QDir().mkpath(share.back() + "/LXBASEGYO/HAITA");
  QDir().mkpath(QFileInfo(native).path());
  QFile f(native);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("0,1\r\n1,1005170001\r\n5,1\r\n6,1\r\n7,x\r\n");
  f.close();
  Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 1;
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      QFileInfo(native).path(), [&] { return UpdateUserFileLines(s, "1005170001", {{5, "111"}}) == 0 ? 0 : 1; },
      [&] {
        s.terminalNumber = 2;
        EXPECT_EQ(UpdateUserFileLines(s, "1005170001", {{6, "222"}}), 0);
      });
  EXPECT_EQ(pc1, 0);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("0,1\r\n1,1005170001\r\n5,111\r\n6,222\r\n7,x\r\n"));
}

TEST_F(MarkUpdatedCounter, CreateNeverReplacesAFile) {
  const QString staff = UserFilePathOfId("2005000004");
  const QStringList lines = NewUserLines(NewUser{2, "2005000004", "3", {}, {}, "鈴木　一", {}, {}, {}});
  ASSERT_EQ(CreateUserFile(session, "2005000004", lines), 0);
  const QByteArray written = ReadRaw(staff);
  EXPECT_EQ(lx::platform::FromCp932(written),
            QString::fromUtf8("0,1\r\n1,2005000004\r\n2,0\r\n3,2\r\n4,3\r\n7,鈴木　一\r\n11,0\r\n12,0\r\n"
                              "13,0,0,0,0,0\r\n14,0,0,0,0,0,0,0,0,0,0,0\r\n"));
  // The lines offered differ from those in the file, so the unchanged bytes prove that nothing was
  // written.
  EXPECT_EQ(CreateUserFile(session, "2005000004", {"0,1"}), kUserFileExists);
  EXPECT_EQ(ReadRaw(staff), written);
  EXPECT_EQ(CreateUserFile(session, "5005000004", lines), -1);
  WriteRaw("\\LXBASEGYO\\HAITA\\2005000005_H.txt", "9\r\n");
  // Creating also needs the user's lock. While another terminal holds it, not even an empty file
  // may appear.
  EXPECT_EQ(CreateUserFile(session, "2005000005", lines), -999);
  EXPECT_FALSE(Exists(UserFilePathOfId("2005000005")));
}

}  // namespace
