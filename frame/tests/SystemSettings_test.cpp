/*
 * Checks how lsysenv.txt is read, rewritten and created. Each line is a record that starts with
 * its type number. Readers turn records into Session fields or hand out the split fields, and
 * writers change single records under the lsysenv lock and leave the other lines as they are. The
 * results tell the cases apart: -2 for no file, -1 for no such record, -999 when another terminal
 * holds the lock. The last test covers the merge of changed lines on plain lists, without a file.
 */
#include "frame/SystemSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

QString SysFile(const lx::platform::TestRoots& r) { return r.data() + "/LXBASEGYO/LXI/lsysenv.txt"; }

// One settings file with the lock mode and lock wait expected after reading it.
struct LockCase {
  const char* file;
  int mode;
  int wait;
};

// A wait of 0 or none at all becomes 5, 3000 becomes 30, and mode -1 becomes 0. Without a type 3
// line both values stay 0. When the type occurs twice the later line wins field by field: "3,1,7,"
// followed by "3,2" gives mode 2 and keeps the wait of 7.
TEST(SystemSettings, LockModeAndWaitFromType3) {
  const LockCase cases[] = {
      {"3,2,0,\r\n", 2, 5},         {"3,3,3000,\r\n", 3, 30},  {"3,-1\r\n", 0, 5},
      {"1,0,\r\n2,0,\r\n", 0, 0},   {"3,1,7,\r\n3,2\r\n", 2, 7}, {"\r\n3,3,10,\r\n", 3, 10},
      {"x,1\r\n3,1,30\r\n", 1, 30},
  };
  for (const LockCase& c : cases) {
    lx::platform::TestRoots roots;
    WriteRaw(SysFile(roots), c.file);
    Session s;
    EXPECT_EQ(ReadSystemSettings(s), 0) << c.file;
    EXPECT_EQ(s.lockMode, c.mode) << c.file;
    EXPECT_EQ(s.lockWait, c.wait) << c.file;
  }
}

// Type 7 switches the maker's web off and type 9 the build check, each only with the value 1;
// "7,2" changes nothing.
TEST(SystemSettings, MakerWebAndBuildCheckSwitches) {
  struct Case {
    const char* file;
    bool web;
    bool build;
  } cases[] = {
      {"7,1,\r\n", true, false}, {"7,1\r\n", true, false}, {"7,0,\r\n", false, false},
      {"7,2\r\n", false, false}, {"9,1,\r\n7,1\r\n", true, true},
      {"7,1,\r\n7,0,\r\n", true, false},  // a later line never clears the flag
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    WriteRaw(SysFile(roots), c.file);
    Session s;
    ASSERT_EQ(ReadSystemSettings(s), 0);
    EXPECT_EQ(s.makerWebDisabled, c.web) << c.file;
    EXPECT_EQ(s.buildCheckDisabled, c.build) << c.file;
  }
}

TEST(SystemSettings, MissingFileKeepsDefaults) {
  lx::platform::TestRoots roots;
  Session s;
  EXPECT_EQ(ReadSystemSettings(s), -2);
  EXPECT_EQ(s.lockMode, 0);
  // Without a file the wait stays 0; the default of 5 comes from a type 3 line that gives no
  // usable wait.
  EXPECT_EQ(s.lockWait, 0);
  EXPECT_FALSE(s.makerWebDisabled);
  QStringList f;
  EXPECT_EQ(ReadSystemRecord(4, f), -2);
}

TEST(SystemSettings, OtherRecordsAndWebRange) {
  lx::platform::TestRoots roots;
  WriteRaw(SysFile(roots), "4,0,10,1,1,2,3,5,6,0,0,0,0,0\r\n6,4,\r\n");
  QStringList f;
  ASSERT_EQ(ReadSystemRecord(4, f), 0);
  // The type number counts as a field, so the 13 values of record 4 give 14 fields and the first
  // value is f[1].
  EXPECT_EQ(f.size(), 14);
  // The file is there but has no record of type 10, hence -1 and not -2.
  EXPECT_EQ(ReadSystemRecord(10, f), -1);
  ASSERT_EQ(ReadSystemRecord(6, f), 0);
  // The stored value is not the range itself: 4 gives range 0 and 7 gives range 2, while 3 stays
  // 3.
  EXPECT_EQ(WebLookupRange(f[1].toInt()), 0);
  EXPECT_EQ(WebLookupRange(7), 2);
  EXPECT_EQ(WebLookupRange(3), 3);
}

TEST(SystemSettings, ASessionsReadingsSeeEveryChangeOfTheFile) {
  // One session's readers keep the file between readings: a rewrite of the same size, a rewrite in place, a
  // removal and a new file are each seen at the next reading.
  lx::platform::TestRoots roots;
  WriteRaw(SysFile(roots), "3,2,7,\r\n4,0,10,\r\n");
  Session s;
  QStringList f;
  ASSERT_EQ(ReadSystemSettings(s), 0);
  EXPECT_EQ(s.lockMode, 2);
  ASSERT_EQ(ReadSystemRecord(s, 4, f), 0);
  EXPECT_EQ(f.value(2), QStringLiteral("10"));
  // The change is made through another Session, so the reader has to notice it from the file and
  // not from its own write. "3,2,7," becomes "3,3,7,", which leaves the size as it was.
  Session writer;
  ASSERT_EQ(RewriteSystemRecord(writer, 3, QStringLiteral("3,7,")), 0);
  ASSERT_EQ(ReadSystemSettings(s), 0);
  EXPECT_EQ(s.lockMode, 3);
  // Both records change in one write, and each of the two readers must see its own: type 4 now
  // holds 12, type 3 mode 1.
  WriteRaw(SysFile(roots), "3,1,7,\r\n4,0,12,\r\n");
  ASSERT_EQ(ReadSystemRecord(s, 4, f), 0);
  EXPECT_EQ(f.value(2), QStringLiteral("12"));
  ASSERT_EQ(ReadSystemSettings(s), 0);
  EXPECT_EQ(s.lockMode, 1);
  ASSERT_TRUE(QFile::remove(SysFile(roots)));
  EXPECT_EQ(ReadSystemSettings(s), -2);
  EXPECT_EQ(ReadSystemRecord(s, 4, f), -2);
  WriteRaw(SysFile(roots), "3,2,7,\r\n");
  ASSERT_EQ(ReadSystemSettings(s), 0);
  EXPECT_EQ(s.lockMode, 2);
  // The new file has no type 4 line. An answer of 0 would mean that the record of the removed file
  // was still remembered.
  EXPECT_EQ(ReadSystemRecord(s, 4, f), -1);
}

TEST(SystemSettings, SingleRecordRewriteAppendsAndKeepsUnknownLines) {
  lx::platform::TestRoots roots;
  const QByteArray before = "1,0,\r\n3,0,5,\r\n55,abc,\"x y\",\r\n9,0,\r\n";
  WriteRaw(SysFile(roots), before);
  Session s;
  EXPECT_EQ(RewriteSystemRecord(s, 10, QStringLiteral("2")), 0);
  EXPECT_EQ(ReadRaw(SysFile(roots)), before + "10,2\r\n");
  EXPECT_EQ(RewriteSystemRecord(s, 3, QStringLiteral("3,10")), 0);
  EXPECT_EQ(ReadRaw(SysFile(roots)), QByteArray("1,0,\r\n3,3,10\r\n55,abc,\"x y\",\r\n9,0,\r\n10,2\r\n"));
}

// A rewrite does not create the file: one holding a single record would take the place of the full
// default set.
TEST(SystemSettings, RewriteOfMissingFileWritesNothing) {
  lx::platform::TestRoots roots;
  Session s;
  EXPECT_EQ(RewriteSystemRecord(s, 6, QStringLiteral("2")), -2);
  EXPECT_FALSE(QFile::exists(SysFile(roots)));
}

TEST(SystemSettings, RewriteHoldsTheLockAndRefusesWhenHeldElsewhere) {
  lx::platform::TestRoots roots;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
  WriteRaw(SysFile(roots), "3,1,5,\r\n");
  const QString lockFile = roots.data() + "/LXBASEGYO/HAITA/lsysenv_H.txt";
  WriteRaw(lockFile, "2\r\n");
  Session s;
  s.lockMode = 1;
  s.lockWait = 5;
  s.terminalNumber = 1;
  // With terminal 2 holding the lock the rewrite gives up with -999 before it touches the settings
  // file.
  EXPECT_EQ(RewriteSystemRecord(s, 6, QStringLiteral("3")), -999);
  EXPECT_EQ(ReadRaw(SysFile(roots)), QByteArray("3,1,5,\r\n"));
  EXPECT_EQ(ReadRaw(lockFile), QByteArray("2\r\n"));  // another terminal's lock is left alone
  // With the lock gone the same call succeeds, which shows that the lock alone had stopped it.
  QFile::remove(lockFile);
  EXPECT_EQ(RewriteSystemRecord(s, 6, QStringLiteral("3")), 0);
  EXPECT_EQ(ReadRaw(SysFile(roots)), QByteArray("3,1,5,\r\n6,3\r\n"));
  EXPECT_FALSE(QFile::exists(lockFile));  // released after the write
  lx::platform::ClearTestClock();
}

// The first call creates the file and answers 0. The second finds it there and answers 1.
TEST(SystemSettings, DefaultSetIsWrittenExactlyOnce) {
  lx::platform::TestRoots roots;
  EXPECT_EQ(WriteSystemSettingsDefault(), 0);
  EXPECT_EQ(ReadRaw(SysFile(roots)),
            QByteArray("1,0,\r\n2,0,\r\n3,0,5,\r\n4,0,10,1,1,2,3,5,6,0,0,0,0,0\r\n5,0,10,1,1,1,1,2,3,5,2,7,4,0,\r\n"
                       "6,2,\r\n7,0,\r\n9,0,\r\n"));
  EXPECT_EQ(WriteSystemSettingsDefault(), 1);
}

}  // namespace

namespace {

TEST(SystemSettings, ASaveChangesOnlyTheTypesTheProgramEdited) {
  lx::platform::TestRoots roots;
  QDir().mkpath(roots.data() + "/LXBASEGYO/LXI");
  // A line ends at the first empty value, so the "9" after the gap is dropped. If the first value
  // is already empty there is no line at all. The optional last argument limits the number of
  // values: 2 keeps "1" and "2" of three.
  EXPECT_EQ(FormatSettingsLine(4, {"0", "10", "", "9"}), "4,0,10,");
  EXPECT_EQ(FormatSettingsLine(4, {"", "10"}), QString());
  EXPECT_EQ(FormatSettingsLine(1, {"1", "2", "3"}, 2), "1,1,2,");
  Session s;
  // A missing file gets every record the program has.
  EXPECT_EQ(SaveSystemSettings(s, {}, {{9, {"1"}}, {3, {"2", "5"}}, {5, {""}}, {100, {"x"}}}), 0);
  // The records come out in ascending order of type, as the map holds them. Type 5 is missing
  // because its first value is empty, and type 100 is not written either.
  EXPECT_EQ(ReadRaw(SysFile(roots)), QByteArray("3,2,5,\r\n9,1,\r\n"));
  // Read at start: 3, 9. Meanwhile another terminal sets type 7 and changes type 9.
  WriteRaw(SysFile(roots), "3,2,5,\r\n9,0,\r\n7,1,\r\n");
  // What the program read at its start. A save compares its own values with these, not with the
  // file, to find out what it changed.
  const QMap<int, QStringList> loaded{{3, {"2", "5"}}, {9, {"1"}}};
  // This program changes type 3 only, and adds type 6.
  EXPECT_EQ(SaveSystemSettings(s, loaded, {{3, {"1", "5"}}, {9, {"1"}}, {6, {"2"}}}), 0);
  // Type 9 is "1" both in the loaded values and in the saved ones, so it counts as unchanged and
  // the other terminal's 0 stays. Type 7 is unknown to this program and stays too. Type 6 is new
  // and goes to the end.
  EXPECT_EQ(ReadRaw(SysFile(roots)), QByteArray("3,1,5,\r\n9,0,\r\n7,1,\r\n6,2,\r\n"));
  // Under another terminal's lock nothing is written.
  s.lockMode = 1;
  s.lockWait = 0;
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/lsysenv_H.txt", "2\r\n");
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  EXPECT_EQ(SaveSystemSettings(s, loaded, {{3, {"0", "5"}}}), -999);
  lx::platform::ClearTestClock();
  EXPECT_EQ(ReadRaw(SysFile(roots)), QByteArray("3,1,5,\r\n9,0,\r\n7,1,\r\n6,2,\r\n"));
}

// The merge takes the lines now in the file, those the program read and those it wants. Only
// differences between the last two are applied to the first. In the third case key 2 was read but
// is no longer wanted, so it goes; keys 1 and 3 were never read by the program, so they stay.
TEST(SettingsRewrite, MergeKeepsEveryLineTheProgramDidNotChange) {
  struct Case {
    QStringList current, before, after, expected;
  } cases[] = {
      // unchanged: the file as it is now
      {{"1,a", "2,b"}, {"1,x"}, {"1,x"}, {"1,a", "2,b"}},
      // a changed key replaces its first line, later lines of the key go
      {{"1,a", "2,b", "1,c"}, {"1,x"}, {"1,y"}, {"1,y", "2,b"}},
      // a removed key loses its lines; a new key is appended in the program's order
      {{"1,a", "2,b", "3,c"}, {"2,b"}, {"5,e", "4,d"}, {"1,a", "3,c", "5,e", "4,d"}},
      // lines without a key stay
      {{"", "1,a"}, {"1,a"}, {"1,b"}, {"", "1,b"}},
      // keys are compared as written, blanks trimmed ("00" is not "0")
      {{"0,a", " 00,b"}, {"00,b"}, {"00,c"}, {"0,a", "00,c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeChangedLines(c.current, c.before, c.after), c.expected) << c.expected.join('|').toStdString();
}

}  // namespace
