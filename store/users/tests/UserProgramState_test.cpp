/*
 * Checks how the user program's state is filled from the settings files, the clock and the user
 * folders. Each test takes its own TestRoots, writes raw CP932 bytes where a file is needed, calls
 * a loader and compares the fields of UserProgramState or Session. The loaders' results matter as
 * much as the fields, since some report a missing file and others pass over it. The tests that
 * write settings back compare the whole file, so a change to a neighbouring record shows as well.
 */
#include "store/users/UserProgramState.h"

#include <QDir>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/NameRoutines.h"
#include "store/users/tests/TestFiles.h"

using namespace lx::store::users;
using lx::frame::Session;
using lx::platform::TestRoots;
using lx::store::users::test::ReadRaw;
using lx::store::users::test::WriteRaw;

namespace {

// Holds the test clock at 10:00 on the given day for one scope. The destructor clears it, so a
// check that leaves the scope early does not carry the date into later tests.
class ClockAt {
 public:
  explicit ClockAt(QDate d) { lx::platform::SetTestClock(QDateTime(d, QTime(10, 0))); }
  ~ClockAt() { lx::platform::ClearTestClock(); }
};

TEST(UserProgramState, SchoolSettingsGiveTheIdPrefixes) {
  TestRoots roots;
  UserProgramState s;
  EXPECT_EQ(LoadSchoolSettings(s), -1);
  EXPECT_EQ(s.idPrefixes[0], "");
  // 図書小 in CP932
  WriteRaw(kSchoolFilePath, "0,1234\r\n1,\x90\x7d\x8f\x91\x8f\xac\r\n2,6\r\n3,4\r\n4,35\r\n9,x\r\n");
  ASSERT_EQ(LoadSchoolSettings(s), 0);
  EXPECT_EQ(s.schoolNumberAsRead, "1234");
  // Only the last three digits of the number are kept. Each prefix is a leading digit, one more
  // than its index, before them: index 0 gives 1 + 234 and index 2 gives 3 + 234. That the first
  // equals the school number comes from the 1 in 1234.
  EXPECT_EQ(s.school3, "234");
  EXPECT_EQ(s.schoolName, QString::fromUtf8("図書小"));
  EXPECT_EQ(s.maxGrade, 6);
  EXPECT_EQ(s.classes, 4);
  EXPECT_EQ(s.seats, 35);
  EXPECT_EQ(s.idPrefixes[0], "1234");
  EXPECT_EQ(s.idPrefixes[2], "3234");
  EXPECT_EQ(s.gradeChoices, (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST(UserProgramState, SchoolYearAndFolderChoicesFollowTheClock) {
  TestRoots roots;
  UserProgramState s;
  s.maxGrade = 6;
  {
    // On 31 March 2026 the school year is still 2025. Grade g was admitted in 2025 - (g - 1), so
    // grade 6 is S20, and the year before that, 2019, is the graduation year. Year 19 therefore
    // has no grade and gives 0.
    ClockAt clock(QDate(2026, 3, 31));
    const QStringList choices = ListUserFolderChoices(s);
    EXPECT_EQ(s.schoolYear, 2025);
    EXPECT_EQ(choices, (QStringList{"S25::1年生", "S24::2年生", "S23::3年生", "S22::4年生", "S21::5年生",
                                    "S20::6年生", "T00::職員", "E00::一般"}));
    EXPECT_EQ(s.graduationYear, 2019);
    EXPECT_EQ(s.todayText, "2026/3/31");
    EXPECT_EQ(GradeOfAdmissionYear(s, 25), 1);
    EXPECT_EQ(GradeOfAdmissionYear(s, 20), 6);
    EXPECT_EQ(GradeOfAdmissionYear(s, 19), 0);
    EXPECT_EQ(GradeOfAdmissionYear(s, 0), 0);
  }
  {
    // One day later the school year turns, and the same state must be recalculated: the first
    // grade's admission year moves from 25 to 26.
    ClockAt clock(QDate(2026, 4, 1));
    ListUserFolderChoices(s);
    EXPECT_EQ(s.schoolYear, 2026);
    EXPECT_EQ(s.gradeTable[0], 26);
  }
  {
    // A school of nine grades keeps all nine; a school year early in the century does not go negative.
    ClockAt clock(QDate(2004, 6, 1));
    s.maxGrade = 9;
    const QStringList choices = ListUserFolderChoices(s);
    EXPECT_EQ(choices.size(), 11);
    // Grade 9 was admitted in 2004 - 8 = 1996, shown by its last two digits. The eleven choices
    // are nine grades, staff and general users.
    EXPECT_EQ(choices[8], "S96::9年生");
    EXPECT_EQ(GradeOfAdmissionYear(s, 96), 9);
  }
}

TEST(UserProgramState, SystemSettingsRecords) {
  TestRoots roots;
  struct Case { const char* record3; int mode; int wait; };
  // A missing wait or one of 0 becomes 5, 50 is cut to 30 and 7 is kept; a mode of -1 becomes 0.
  const Case cases[] = {{"3,2", 2, 5}, {"3,2,50", 2, 30}, {"3,-1,0", 0, 5}, {"3,3,7,", 3, 7}};
  for (const Case& c : cases) {
    WriteRaw(kSystemFilePath, QByteArray(c.record3) + "\r\n5,0,10,,1,1\r\n");
    Session session;
    UserProgramState s;
    EXPECT_EQ(LoadSystemSettings(session, s), 0) << c.record3;
    EXPECT_EQ(session.lockMode, c.mode) << c.record3;
    EXPECT_EQ(session.lockWait, c.wait) << c.record3;
    // Record 5 stops at its empty field 3: only mode and digits are taken.
    EXPECT_EQ(s.idFormat.digits, 10);
    EXPECT_EQ(s.idFormat.kindStart, 0);
  }
  WriteRaw(kSystemFilePath, "3,1,5,\r\n7,1\r\n9,1\r\n11,1\r\n");
  Session session;
  UserProgramState s;
  // The flags from the other records are set even though the result is -2, so a caller can't take
  // that result to mean that nothing was loaded.
  EXPECT_EQ(LoadSystemSettings(session, s), -2);  // no digit setting
  EXPECT_TRUE(session.makerWebDisabled);
  EXPECT_TRUE(session.buildCheckDisabled);
  EXPECT_TRUE(s.variantMode);

  QFile::remove(lx::platform::MapPath(kSystemFilePath));
  bool missing = false;
  // A missing file gives the same -2 as a missing digit setting; only the optional flag tells the
  // two apart.
  EXPECT_EQ(LoadSystemSettings(session, s, &missing), -2);
  EXPECT_TRUE(missing);

  // Custom mode loads the layout file and keeps its result.
  WriteRaw(kSystemFilePath, "4,0,10\r\n5,3,8,1,1,2,1,3,3,6,2,0,0,1,\r\n");
  UserProgramState c;
  c.school3 = "005";
  EXPECT_EQ(LoadSystemSettings(session, c), 0);
  // This test writes no layout file. That failure goes into lastResult, while the load itself
  // still returns 0.
  EXPECT_EQ(c.lastResult, -1);
}

TEST(UserProgramState, VariantModeIsWrittenBack) {
  TestRoots roots;
  Session session;
  EXPECT_EQ(SaveIzitaiMode(session, true), -2);
  WriteRaw(kSystemFilePath, "3,0,5,\r\n5,0,10,1,1,1,1,2,3,5,2,7,4,0,\r\n");
  ASSERT_EQ(SaveIzitaiMode(session, true), 0);
  // The first save appends record 11; the second changes it in place. The other records keep their
  // bytes.
  EXPECT_EQ(ReadRaw(kSystemFilePath), "3,0,5,\r\n5,0,10,1,1,1,1,2,3,5,2,7,4,0,\r\n11,1\r\n");
  ASSERT_EQ(SaveIzitaiMode(session, false), 0);
  EXPECT_EQ(ReadRaw(kSystemFilePath), "3,0,5,\r\n5,0,10,1,1,1,1,2,3,5,2,7,4,0,\r\n11,0\r\n");
  // Under another terminal's lock of the settings file nothing is written.
  session.lockMode = 1;
  session.lockWait = 1;
  // The session is terminal 1 and the lock file names 7, so the lock belongs to someone else and
  // the save is refused with -999.
  session.terminalNumber = 1;
  WriteRaw("\\LXBASEGYO\\HAITA\\lsysenv_H.txt", "7\r\n");
  lx::platform::SetTestClock(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
  EXPECT_EQ(SaveIzitaiMode(session, true), -999);
  lx::platform::ClearTestClock();
  EXPECT_EQ(ReadRaw(kSystemFilePath), "3,0,5,\r\n5,0,10,1,1,1,1,2,3,5,2,7,4,0,\r\n11,0\r\n");
}

TEST(UserProgramState, ListsClassesSubjectsAndFolders) {
  TestRoots roots;
  UserProgramState s;
  EXPECT_EQ(LoadSubjectList(s), -1);
  // Without the file the list stays empty; the entry for code 0 is put in front only when the file
  // loads.
  EXPECT_TRUE(s.affiliations.isEmpty());
  WriteRaw(kSubjectListPath, "1:\x8d\x91\x8c\xea\r\n");  // 1:国語
  ASSERT_EQ(LoadSubjectList(s), 0);
  EXPECT_EQ(s.affiliations, (QStringList{"0:教科不明（未設定）", QString::fromUtf8("1:国語")}));
  EXPECT_EQ(LoadClassNames(s), 0);
  EXPECT_TRUE(s.classNames.isEmpty());
  WriteRaw(kClassNamesPath, "1,A,\r\n2\r\n3,C\r\n");
  LoadClassNames(s);
  EXPECT_EQ(s.classNames, (QStringList{"A", "C"}));

  for (const char* d : {"S17", "t00", "E00", "S05", "S2003", "X10", "S100"})
    QDir().mkpath(roots.data() + "/LXBASEGYO/KASIDASI/" + d);
  // t00 is returned in capitals, and X10 and S100 are dropped, while the four-digit year S2003
  // stays. Here T00 and E00 come before the S folders.
  EXPECT_EQ(ListUserFolders(), (QStringList{"T00", "E00", "S05", "S17", "S2003"}));
}

}  // namespace
