/*
 * Checks how the build list decides whether an update is offered, and how build number, version
 * text and web permission label come out of the program info and session. The list cases write a
 * real file under temporary roots; the other tests work on values in memory.
 */
#include "frame/BuildCheck.h"

#include <QFile>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::WriteRaw;

namespace {

// The program asks as code 101 with build 458, so 459 in the list offers an update while 458 and
// 457 don't.
TEST(BuildCheck, NewerBuildInTheList) {
  struct Case {
    const char* list;
    bool update;
  } cases[] = {
      {"101,lx4ztouroku.exe,459,459\r\n", true},
      {"101,lx4ztouroku.exe,458,458\r\n", false},
      {"101,lx4ztouroku.exe,457,457\r\n", false},
      {"101,lx4ztouroku.exe,457,457\r\n101,lx4ztouroku.exe,460,460\r\n", true},  // every line counts
      {"101,lx4ztouroku.exe,459\r\n", false},                                   // three fields only
      {"0101,lx4ztouroku.exe,459,459\r\n", false},                              // code compared as text
      {"102,lx4skensaku.exe,999,999\r\n", false},
      {"101,x,abc,0\r\n", false},
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    WriteRaw(roots.data() + "/LXBASEGYO/LXI/menubldlist.txt", c.list);
    Session s;
    // Starts from the opposite of the expected flag, so a check that left it untouched would fail
    // in every case.
    s.updateAvailable = !c.update;
    EXPECT_EQ(CheckMenuBuild(s, 101, 458), 0);
    EXPECT_EQ(s.updateAvailable, c.update) << c.list;
  }
  // Fresh roots without a list file: the check answers -1 and still clears a flag set earlier.
  lx::platform::TestRoots none;
  Session s;
  s.updateAvailable = true;
  EXPECT_EQ(CheckMenuBuild(s, 101, 458), -1);
  EXPECT_FALSE(s.updateAvailable);
}

TEST(BuildCheck, VersionTextAndOwnBuild) {
  ProgramInfo info;
  info.fileName = "lx4ztouroku";
  static const char text[] = "Bld.458 2016/09/10";
  info.buildText = text;
  EXPECT_EQ(OwnBuild(info), 458);
  // Only the beginning is compared, including the space before the first line break.
  EXPECT_TRUE(VersionText(info).startsWith("Bld.458 2016/09/10 \nLXBASEV4 lx4ztouroku.exe\n"));
  ProgramInfo none;
  EXPECT_EQ(OwnBuild(none), 0);
}

TEST(BuildCheck, WebPermissionLabel) {
  Session s;
  EXPECT_EQ(WebPermissionMark(s), QString::fromUtf8("◆"));
  EXPECT_EQ(WebPermissionText(s), QString::fromUtf8("QVN-WEB通信許可"));
  s.makerWebDisabled = true;
  EXPECT_EQ(WebPermissionMark(s), QString::fromUtf8("◇"));
  EXPECT_EQ(WebPermissionText(s), QString::fromUtf8("QVN-WEB通信無効"));
}

}  // namespace
