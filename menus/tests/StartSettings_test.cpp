/*
 * Checks the reading of the school settings and the system settings at the start. The school
 * settings come first, because the system settings are read together with them: record 4 can widen
 * the school number text, and the school's web kind takes part in the decision about the maker's
 * web. Missing files and files without usable records give negative results, while the system
 * settings otherwise return a count of records.
 */
#include "menus/StartSettings.h"

#include <gtest/gtest.h>

#include "menus/tests/TestFiles.h"
#include "platform/TestRoots.h"

namespace lx::menus {
namespace {

using test::PutLines;

TEST(StartSchoolSettings, ReadsCodesAndFormsTheSchoolNumberText) {
  platform::TestRoots roots;
  StartSchoolValues s;
  EXPECT_EQ(LoadStartSchoolSettings(s), -1);
  PutLines(kStartSchoolSettingsPath, {});
  // A missing file gives -1, but an empty one is accepted and leaves the number at "000".
  EXPECT_EQ(LoadStartSchoolSettings(s), 0);  // exists without lines
  EXPECT_EQ(s.schoolNumberText, QStringLiteral("000"));
  EXPECT_EQ(s.webKind, 0);
  PutLines(kStartSchoolSettingsPath, {QStringLiteral("0,7"), QStringLiteral("1,みどり小学校"), QStringLiteral("2,6"),
                                      QStringLiteral("11,1"), QStringLiteral("13,http://example.invalid/"),
                                      QStringLiteral("14"), QStringLiteral("99,x")});
  StartSchoolValues t;
  ASSERT_EQ(LoadStartSchoolSettings(t), 0);
  // The number 7 is filled up to three digits here. A greater width comes only with the system
  // settings.
  EXPECT_EQ(t.schoolNumberText, QStringLiteral("007"));
  EXPECT_EQ(t.schoolName, QStringLiteral("みどり小学校"));
  EXPECT_EQ(t.grades, 6);
  EXPECT_EQ(t.webKind, 1);
  EXPECT_TRUE(t.webAddressPresent);
  EXPECT_FALSE(t.groupPresent);  // a line of one field is skipped
}

TEST(StartSystemSettings, CountsRecordsAndWidensTheSchoolNumber) {
  platform::TestRoots roots;
  StartSchoolValues school;
  StartSystemValues sys;
  EXPECT_EQ(LoadStartSystemSettings(school, sys), -2);
  PutLines(kStartSystemSettingsPath, {QStringLiteral("5,0,10,1"), QStringLiteral("6,2,")});
  // Having lines is not enough: a file with none but these two records has to be set up anew.
  EXPECT_LT(LoadStartSystemSettings(school, sys), 0);  // only records 5 and 6: missing

  PutLines(kStartSystemSettingsPath, {QStringLiteral("1,1,"), QStringLiteral("2,-3,"), QStringLiteral("3,2,45,"),
                                      QStringLiteral("4,0,10,1,4,"), QStringLiteral("7,0,"), QStringLiteral("15,1,")});
  school.schoolNumberText = QStringLiteral("007");
  StartSystemValues s;
  // The result is a count and not a plain success code, so callers should test its sign.
  EXPECT_EQ(LoadStartSystemSettings(school, s), 5);
  EXPECT_EQ(s.authentication, 1);
  // The value -3 is out of range and becomes 0.
  EXPECT_EQ(s.duplicateMode, 0);
  EXPECT_EQ(s.lockMode, 2);
  // The file asks for 45, and the number is held at 30.
  EXPECT_EQ(s.lockRetries, 30);
  // The last value of record 4 is the width, so 007 becomes 0007 in the school values passed in.
  EXPECT_EQ(school.schoolNumberText, QStringLiteral("0007"));
  EXPECT_EQ(s.scheduleAtStart, 0);  // no alarm list
  EXPECT_TRUE(s.MakerWebPermitted());

  PutLines(kAlarmListPath, {QStringLiteral("x")});
  PutLines(kStartSystemSettingsPath, {QStringLiteral("1,0,"), QStringLiteral("7,1,"), QStringLiteral("15,1,")});
  StartSchoolValues web;
  web.webKind = 1;
  StartSystemValues w;
  EXPECT_EQ(LoadStartSystemSettings(web, w), 2);
  EXPECT_EQ(w.lockMode, 0);  // no record 3
  EXPECT_EQ(w.lockRetries, 0);
  EXPECT_EQ(w.scheduleAtStart, 1);
  // Record 7 switches the maker's web off while the school's web kind 1 needs it. The web kind
  // wins, and the conflict is flagged.
  EXPECT_TRUE(w.webConflict);
  EXPECT_TRUE(w.MakerWebPermitted());
}

TEST(StartSystemSettings, WidenRule) {
  EXPECT_EQ(WidenSchoolNumber(QStringLiteral("007"), 4), QStringLiteral("0007"));
  EXPECT_EQ(WidenSchoolNumber(QStringLiteral("007"), 6), QStringLiteral("000007"));
  // Widths 4 and 6 widen the number, while 7 and 1 leave it as it is, so a number is never cut.
  EXPECT_EQ(WidenSchoolNumber(QStringLiteral("007"), 7), QStringLiteral("007"));
  EXPECT_EQ(WidenSchoolNumber(QStringLiteral("007"), 1), QStringLiteral("007"));
  EXPECT_EQ(StartLockModeText(0), QString());
  EXPECT_EQ(StartLockModeText(3), QStringLiteral("排他制御有効"));
  EXPECT_EQ(DuplicateModeText(2), QStringLiteral("排他制御メニューのみ重複起動許可"));
}

}  // namespace
}  // namespace lx::menus
