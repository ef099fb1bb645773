// The lending conditions file: reading it into the settings and the dialog, and saving the dialog.
#include "platform/SettingsText.h"
#include "store/lending/Kasienv.h"
#include "store/lending/tests/LendingFixture.h"

namespace lx::store::lending {
namespace {

using testing::LendingTest;

// The path is relative to the fixture's data root, which starts without this file, so a test that
// wants one writes it first.
const char* kCondFile = "LXBASEGYO/KASIDASI/KASIENV.csv";

TEST_F(LendingTest, WithoutAFileTheLimitsInForceAreShownAndSaved) {
  KasienvSettings s;
  KasienvChoices c;
  // Loading returns 1 when there is no file and the defaults are used, and 0 once a file has been
  // read.
  EXPECT_EQ(LoadKasienvSettings(s, c), 1);
  EXPECT_EQ(s.limits[1], 5);
  EXPECT_EQ(s.limits[2], 99);
  EXPECT_EQ(s.limits[3], 99);
  EXPECT_EQ(s.limits[4], 3);
  EXPECT_EQ(s.periodPupils, 14);
  EXPECT_EQ(s.holdDays, 4);
  EXPECT_EQ(s.privacySteps, 300);
  EXPECT_EQ(s.expiredHoldMode, 1);
  EXPECT_TRUE(s.lendUnregistered && s.registerUnregistered && s.startSougo);
  EXPECT_FALSE(s.saturdayOpen);
  EXPECT_EQ(c.text[1], "5 冊");
  EXPECT_EQ(c.text[3], "99 冊");
  EXPECT_EQ(c.text[9], "12 日");
  EXPECT_EQ(c.text[11], "21 日");

  // A first save keeps what the counter ran with (a departure from the presets "3 冊", "10 冊", "0 冊", listed in
  // docs/ARCHITECTURE.md).
  ASSERT_EQ(SaveKasienvSettings(session, c), 0);
  // Codes 1 to 11 are saved as the bare number without the unit, so "5 冊" becomes 1,5. Codes 14
  // and 15 are stored inverted: lendUnregistered and registerUnregistered are true here, yet both
  // lines hold 0. Codes 16 and 19 are stored directly, so a closed Saturday is 0 and startSougo is
  // 1.
  EXPECT_EQ(Bytes(kCondFile),
            "1,5\r\n2,99\r\n3,99\r\n4,3\r\n5,14\r\n6,14\r\n7,14\r\n8,4\r\n9,12\r\n10,12\r\n11,21\r\n12,0\r\n"
            "13,0\r\n14,0\r\n15,0\r\n16,0\r\n17,6\r\n18,1\r\n19,1\r\n");
  // Fresh objects make sure the values compared below come from the saved file and not from the
  // first load.
  KasienvSettings again;
  KasienvChoices againChoices;
  ASSERT_EQ(LoadKasienvSettings(again, againChoices), 0);
  EXPECT_EQ(again.limits, s.limits);
  EXPECT_EQ(again.privacySteps, 300);
  EXPECT_EQ(KasienvLines(againChoices), KasienvLines(c));
}

// The check is a plain function pointer, so the lambdas in the case list must not capture
// anything.
struct LoadCase {
  const char* file;
  void (*check)(const KasienvSettings&, const KasienvChoices&);
};

class KasienvLoadTest : public LendingTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(KasienvLoadTest, ReadsEachCode) {
  Write(kCondFile, GetParam().file);
  KasienvSettings s;
  KasienvChoices c;
  // Even the malformed cases below return 0, because bad lines do not make the load fail.
  ASSERT_EQ(LoadKasienvSettings(s, c), 0);
  GetParam().check(s, c);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KasienvLoadTest,
    ::testing::Values(
        LoadCase{"5,21\r\n",
                 [](const KasienvSettings& s, const KasienvChoices& c) {
                   EXPECT_EQ(s.periodPupils, 21);
                   EXPECT_EQ(c.text[5], "21 日");
                   // Codes missing from the file keep their defaults, here 14 days and a limit of
                   // 5.
                   EXPECT_EQ(s.periodStaff, 14);
                   EXPECT_EQ(s.limits[1], 5);
                   EXPECT_EQ(s.timerChoice, 0);  // no code 17: the timer is not used
                   // An existing file without code 17 gives 0 steps, whereas no file at all gives
                   // 300.
                   EXPECT_EQ(s.privacySteps, 0);
                 }},
        LoadCase{"1,0\r\n2,\r\n3,\r\n4,7\r\n",
                 [](const KasienvSettings& s, const KasienvChoices& c) {
                   EXPECT_EQ(s.limits[1], 0);
                   EXPECT_EQ(c.text[1], "0 制限しない");
                   // An empty value is not handled alike for each code: code 2 falls back to 5,
                   // not to the 99 used without a file, while code 3 becomes 0. The dialog text of
                   // code 2 keeps only the unit.
                   EXPECT_EQ(s.limits[2], 5);
                   EXPECT_EQ(c.text[2], " 冊");
                   EXPECT_EQ(s.limits[3], 0);
                   EXPECT_EQ(s.limits[4], 7);
                   EXPECT_EQ(c.text[4], "7 冊");
                 }},
        LoadCase{"8,\r\n9,20\r\n10,\r\n",
                 [](const KasienvSettings& s, const KasienvChoices& c) {
                   // An empty code 8 restores 4 in both the setting and the dialog, unlike code
                   // 10, whose text is left with the unit alone.
                   EXPECT_EQ(s.holdDays, 4);
                   EXPECT_EQ(c.text[8], "4 日");
                   EXPECT_EQ(c.text[9], "20 日");
                   EXPECT_EQ(c.text[10], " 日");
                 }},
        LoadCase{"17,12\r\n18,2\r\n",
                 [](const KasienvSettings& s, const KasienvChoices&) {
                   // A value of 12 for code 17 is not accepted as a timer choice and reads as 0,
                   // the same as a missing line.
                   EXPECT_EQ(s.timerChoice, 0);
                   EXPECT_EQ(s.expiredHoldMode, 2);
                   EXPECT_EQ(ExpiredHoldChoiceText(s.expiredHoldMode), "確認無しで自動削除");
                 }},
        LoadCase{"17,7\r\n18,3\r\n14,1\r\n15,1\r\n16,1\r\n19,0\r\n",
                 [](const KasienvSettings& s, const KasienvChoices& c) {
                   // Choice 7 stands for 900 steps, as choice 6, the one saved by default, stands
                   // for 300.
                   EXPECT_EQ(s.privacySteps, 900);
                   // Modes 1 and 2 are taken over as they are, but 3 falls back to 0.
                   EXPECT_EQ(s.expiredHoldMode, 0);
                   EXPECT_FALSE(s.lendUnregistered);
                   EXPECT_FALSE(c.lendUnregistered);
                   EXPECT_FALSE(s.registerUnregistered);
                   EXPECT_TRUE(s.saturdayOpen);
                   EXPECT_FALSE(s.startSougo);
                 }},
        LoadCase{"12,5\r\n13,1\r\n",  // the magazine lines are not the counter's
                 [](const KasienvSettings& s, const KasienvChoices& c) {
                   EXPECT_EQ(s.magazinePeriod, 0);
                   EXPECT_TRUE(c.text[12].isEmpty());
                   EXPECT_EQ(c.magazineNewest, -1);
                 }},
        LoadCase{"14,0\r\n15,x\r\n\r\n,5\r\n99,1\r\n6\r\n",
                 [](const KasienvSettings& s, const KasienvChoices&) {
                   // The blank line, the line without a code and the unknown code 99 are passed
                   // over, and the x of code 15 counts as 0, which leaves registering switched on.
                   EXPECT_TRUE(s.lendUnregistered);
                   EXPECT_TRUE(s.registerUnregistered);
                   EXPECT_EQ(s.periodStaff, 14);  // a code without a value takes the default
                 }}));

TEST_F(LendingTest, SavingTheDialogWritesEveryCodeInOrder) {
  KasienvChoices c;
  KasienvSettings s;
  DefaultKasienv(s, c);
  c.text[1] = "0 制限しない";
  c.text[5] = "21 日";
  // A text without a leading number is saved as 0, so this gives 9,0 and the "abc" below gives
  // 12,0.
  c.text[9] = " 日";
  c.text[12] = "abc";
  // Saving does write the magazine choice, as 13,1, although loading ignores that line.
  c.magazineNewest = 1;
  c.lendUnregistered = false;
  c.registerUnregistered = false;
  c.saturdayOpen = true;
  // No selection in the timer list is saved as 0, never as -1.
  c.timerChoice = -1;
  c.expiredHoldChoice = 2;
  c.startSougo = false;
  EXPECT_EQ(KasienvLines(c).join('|'),
            "1,0|2,99|3,99|4,3|5,21|6,14|7,14|8,4|9,0|10,12|11,21|12,0|13,1|14,1|15,1|16,1|17,0|18,2|19,0");
}

TEST_F(LendingTest, ARefusedLockLeavesTheConditionsFile) {
  Write(kCondFile, "5,21\r\n");
  // The lock file names terminal 7 while the fixture runs as terminal 1, so in mode 2 the save is
  // refused with -999 and must change neither file.
  Write("LXBASEGYO/HAITA/kasienv_H.txt", "7\r\n");
  session.lockMode = 2;
  KasienvSettings s;
  KasienvChoices c;
  DefaultKasienv(s, c);
  EXPECT_EQ(SaveKasienvSettings(session, c), -999);
  EXPECT_EQ(Bytes(kCondFile), "5,21\r\n");
  EXPECT_EQ(Bytes("LXBASEGYO/HAITA/kasienv_H.txt"), "7\r\n");
  // Without locks for settings (mode 1) the save goes through.
  session.lockMode = 1;
  // The other terminal's lock file still lies there, but mode 1 does not look at it.
  EXPECT_EQ(SaveKasienvSettings(session, c), 0);
  EXPECT_TRUE(Bytes(kCondFile).startsWith("1,5\r\n"));
}

}  // namespace
}  // namespace lx::store::lending
