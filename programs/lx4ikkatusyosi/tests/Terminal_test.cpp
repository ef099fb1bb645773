// The per-PC settings of the correction program in C:\LX4LENV\ltanmatu.txt.
#include <gtest/gtest.h>

#include "IkkatuFixture.h"
#include "IkkatuTerminal.h"
#include "frame/TanmatuSettings.h"

namespace lx::ikkatu {
namespace {

TEST(IkkatuTerminal, ReadsPrefixesFlagsAndTheTerminalNumber) {
  platform::TestRoots roots;
  testing::PutLines(frame::kTanmatuSettingsPath,
                    {"0,3", "50,0", "50,10", "51,1", "55,1", "37,1", "34,0", "56,0", "36,1"});
  // The session starts without settings of its own here, so the 3 checked below can come only from
  // the "0,3" line.
  frame::Session s;
  IkkatuTerminal t;
  QString message;
  EXPECT_EQ(ReadIkkatuTerminalSettings(s, t, &message), 0);
  EXPECT_TRUE(message.isEmpty());
  EXPECT_EQ(s.terminalNumber, 3);
  EXPECT_TRUE(t.noOther50);
  EXPECT_EQ(t.koumokuCode51, 1);
  // "55,1" carries one value, which sets the first of the three code-55 flags and leaves the
  // second off; "37,1" behaves the same way.
  EXPECT_TRUE(t.ibunE55);
  EXPECT_FALSE(t.ibunC55);
  EXPECT_TRUE(t.bunE37);
  EXPECT_FALSE(t.bunC37);
  EXPECT_FALSE(t.bunK37);
  EXPECT_FALSE(t.sintyaku34);
  // The file has no line for code 35, so the true value here shows the flag's state when its line
  // is absent.
  EXPECT_TRUE(t.kobetuMinyuu35);
  EXPECT_TRUE(t.hurigana36);
  EXPECT_FALSE(t.autoexe56);
  EXPECT_TRUE(SwitchesOf(t).selectByCode);
}

TEST(IkkatuTerminal, MissingFileGetsTheDefaultSetWithTheUnattendedRunOff) {
  platform::TestRoots roots;
  frame::Session s;
  IkkatuTerminal t;
  QString message;
  // The result is -1 even though the file is created and the defaults are filled in; a caller has
  // to read the message to learn that the terminal is usable.
  EXPECT_EQ(ReadIkkatuTerminalSettings(s, t, &message), -1);
  EXPECT_EQ(message, kIkkatuTanmatuInitialised);
  // The full default set but its code-0 line: a new file makes no PC the main terminal.
  const QStringList lines = testing::Lines(frame::kTanmatuSettingsPath);
  EXPECT_EQ(lines.size(), 44);
  EXPECT_EQ(frame::TanmatuTerminalNumber(lines), frame::kUnnumberedTerminal);
  EXPECT_TRUE(frame::TanmatuLoginSwitch(lines));
  EXPECT_EQ(lines.last(), "56,0");
  EXPECT_FALSE(t.autoexe56);
  EXPECT_TRUE(t.noOther50);
  EXPECT_TRUE(t.ibunE55 && t.ibunC55 && t.ibunK55);
}

TEST(IkkatuTerminal, SaveReplacesOnlyTheBatchItems) {
  platform::TestRoots roots;
  // Codes 0, 31, 50 and 19 are not batch items here; they must survive the save with their order
  // and even the repeated 50 intact.
  testing::PutLines(frame::kTanmatuSettingsPath, {"0,0", "31,1", "50,0", "50,1", "19,1"});
  frame::Session s = testing::LockedSession();
  IkkatuTerminal t;
  t.koumokuCode51 = 1;
  t.ibunE55 = true;
  t.autoexe56 = true;
  QString message;
  EXPECT_EQ(SaveIkkatuTerminalSettings(s, t, &message), 0);
  EXPECT_EQ(testing::Lines(frame::kTanmatuSettingsPath),
            (QStringList{"0,0", "31,1", "50,0", "50,1", "19,1", "51,1", "52,0", "53,0", "54,0", "55,1,0,0", "56,1"}));
  // The lock file must be gone after the save, or the next terminal would be kept out.
  EXPECT_FALSE(QFile::exists(platform::MapPath(frame::HaitaLockPath(QStringLiteral("ltanmatu")))));

  // A missing file starts from the save set.
  QFile::remove(platform::MapPath(frame::kTanmatuSettingsPath));
  // Unlike the read, a save that has to create the file first returns 0 and reports the creation
  // only through the message.
  EXPECT_EQ(SaveIkkatuTerminalSettings(s, t, &message), 0);
  EXPECT_EQ(message, kIkkatuTanmatuInitialised);
  const QStringList lines = testing::Lines(frame::kTanmatuSettingsPath);
  EXPECT_EQ(lines.size(), 30);  // without the code-0 line
  EXPECT_EQ(frame::TanmatuTerminalNumber(lines), frame::kUnnumberedTerminal);
  EXPECT_TRUE(lines.contains("51,1"));
  EXPECT_EQ(lines.last(), "56,1");

  // A lock held by another terminal refuses the save.
  testing::PutLines(frame::HaitaLockPath(QStringLiteral("ltanmatu")), {"7"});
  // One unit of lockWait keeps the test from waiting long for a lock that nobody will release.
  s.lockWait = 1;
  EXPECT_EQ(SaveIkkatuTerminalSettings(s, t, &message), -999);
}

}  // namespace
}  // namespace lx::ikkatu
