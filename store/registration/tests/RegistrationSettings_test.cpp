// The simple edition's settings readers and its web data range writer.
#include "store/registration/RegistrationSettings.h"

#include <QDir>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using namespace lx;

// The ASSERT here ends only this helper, not the calling test, so after a failed save the test
// runs on with the previous file contents.
void Put(const QString& path, const QStringList& lines) {
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\LXI"));
  ASSERT_EQ(platform::SaveTextLines(platform::MapPath(path), lines), 0);
}
QStringList Lines(const QString& path) {
  QStringList lines;
  platform::LoadTextLines(path, lines);
  return lines;
}

TEST(SimpleEditionSettings, SystemAndSchoolSettings) {
  platform::TestRoots roots;
  store::RegistrationSettings s;
  QString message;
  // Must run before the first Put: -1 is the result while no lsysenv.txt exists.
  EXPECT_EQ(store::ReadRegistrationSettings(s, &message, true), -1);
  // The mode -2 reads back as 0, the empty field after it as 5 retries, and range 6,4 as depth 0.
  // The x,1 line does not fail the read.
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,-2,", "4,1,7,1,1,2,3,5,6,", "6,4", "7,1", "10,3", "x,1"});
  EXPECT_EQ(store::ReadRegistrationSettings(s, &message, true), 0);
  EXPECT_EQ(s.lockMode, 0);
  EXPECT_EQ(s.lockRetry, 5);
  EXPECT_EQ(s.webSearchDepth, 0);
  EXPECT_TRUE(s.makerWebOff);
  EXPECT_EQ(s.tosyoMode, 0);  // type 10 is not the edition's
  EXPECT_EQ(s.numberModeText, "標準7桁モード");
  // One empty format field still passes, two do not; "6,9" is the third entry.
  s = {};
  // The 50 retries read back as 30, while lock mode 2 is kept as written.
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,2,50", "4,0,10,1,,2,3,5,6,", "6,9"});
  EXPECT_EQ(store::ReadRegistrationSettings(s, &message, true), 0);
  EXPECT_EQ(s.lockMode, 2);
  EXPECT_EQ(s.lockRetry, 30);
  EXPECT_EQ(s.webSearchDepth, 2);
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"4,0,10,1,,2,,5,6,"});
  EXPECT_EQ(store::ReadRegistrationSettings(s, &message, true), -2);
  EXPECT_EQ(message, store::kNumberFormatIncompleteText);
  // Every format field is filled here, so -3 comes from number mode 4 and not from an empty field
  // as above.
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"4,4,10,1,1,2,3,5,6,"});
  EXPECT_EQ(store::ReadRegistrationSettings(s, &message, true), -3);
  EXPECT_EQ(message, store::kCustomNumberMissingText);

  int school = 0;
  QString text;
  EXPECT_EQ(store::ReadSchoolSettingsSimple(&school, &text), -1);
  // No line has key 0, so the read succeeds and the school stays 0. The non-numeric key is not
  // taken for key 0, which would give 9.
  Put("\\LXBASEGYO\\LXI\\school.txt", {"1,青葉小学校", "名前,9"});
  EXPECT_EQ(store::ReadSchoolSettingsSimple(&school, &text), 0);
  EXPECT_EQ(school, 0);
  // With two lines of key 0 the later one wins: 123, not 12.
  Put("\\LXBASEGYO\\LXI\\school.txt", {"0,12", "1,青葉小学校", "0,123"});
  EXPECT_EQ(store::ReadSchoolSettingsSimple(&school, &text), 0);
  EXPECT_EQ(school, 123);
  EXPECT_EQ(text, "123");
}

TEST(SimpleEditionSettings, WebDataRangeIsSavedUnderTheLock) {
  platform::TestRoots roots;
  frame::Session session;
  session.lockMode = 2;
  session.lockWait = 1;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  EXPECT_EQ(store::SaveWebDataRange(session, 1), -2);
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,2,5", "x,6", "", "4,0,10"});
  // Without a line of key 6 the range is appended. The 6 in "x,6" is no key, and the blank line
  // survives.
  EXPECT_EQ(store::SaveWebDataRange(session, 3), 0);
  EXPECT_EQ(Lines("\\LXBASEGYO\\LXI\\lsysenv.txt"), (QStringList{"3,2,5", "x,6", "", "4,0,10", "6,3"}));
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"6,1", "4,0,10", "6,2,"});
  // The 7 is stored as 0, and both lines of key 6 are rewritten in place.
  EXPECT_EQ(store::SaveWebDataRange(session, 7), 0);
  EXPECT_EQ(Lines("\\LXBASEGYO\\LXI\\lsysenv.txt"), (QStringList{"6,0", "4,0,10", "6,0"}));
  // The lock stays held through the save, which returns -999 and leaves the file's lines
  // unchanged.
  regtest::HoldLock(roots.data(), QStringLiteral("lsysenv"));
  const int rc = store::SaveWebDataRange(session, 2);
  EXPECT_EQ(rc, -999);
  EXPECT_EQ(Lines("\\LXBASEGYO\\LXI\\lsysenv.txt"), (QStringList{"6,0", "4,0,10", "6,0"}));
  EXPECT_TRUE(store::WebDataRangeNotSavedText(rc).startsWith("Web検索の取得範囲を保存できませんでした！"));
}

}  // namespace
