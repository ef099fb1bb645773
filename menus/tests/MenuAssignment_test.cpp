/*
 * Walks the assignment of menus to the start menu's buttons in one sequence, as a user would do
 * it: choose an entry, click a button to bind it, arm the release, click to free it. The steps
 * share one state and one grid, so their order matters.
 */
#include "menus/MenuAssignment.h"

#include <gtest/gtest.h>

namespace lx::menus {
namespace {

TEST(MenuAssignment, ChooseBindFreeAndDefaults) {
  TanmatuGrid grid;
  AssignmentState s;
  int tag = 101;
  QString caption = QStringLiteral("書誌登録");
  // With the mode off, a click launches the button's menu, or does nothing when its tag is 0.
  EXPECT_EQ(AssignmentButtonClick(s, grid, 1, tag, caption), ButtonClick::Launch);  // outside the mode
  tag = 0;
  EXPECT_EQ(AssignmentButtonClick(s, grid, 1, tag, caption), ButtonClick::Nothing);

  s.modeOn = true;
  EXPECT_EQ(ChooseAssignmentEntry(s, QStringLiteral("201,カウンター,258,258"), 1), 0);
  int tag2 = 0, tag3 = 0;
  QString cap2, cap3;
  EXPECT_EQ(AssignmentButtonClick(s, grid, 2, tag2, cap2), ButtonClick::Bound);
  EXPECT_EQ(AssignmentButtonClick(s, grid, 3, tag3, cap3), ButtonClick::Nothing);  // one choice binds one button
  EXPECT_EQ(tag2, 201);
  EXPECT_EQ(cap2, QStringLiteral("カウンター"));
  // The grid row is the button number; column 0 repeats it and column 1 holds the menu code.
  // Freeing the button empties both.
  EXPECT_EQ(grid.At(2, 0), QStringLiteral("2"));
  EXPECT_EQ(grid.At(2, 1), QStringLiteral("201"));
  EXPECT_EQ(tag3, 0);

  ToggleRelease(s);
  EXPECT_EQ(AssignmentButtonClick(s, grid, 2, tag2, cap2), ButtonClick::Freed);
  EXPECT_EQ(tag2, 0);
  EXPECT_TRUE(grid.At(2, 0).isEmpty());
  EXPECT_TRUE(grid.At(2, 1).isEmpty());
  // Arming the release counts for one click only.
  EXPECT_FALSE(s.releaseArmed);

  // The same entry is refused with 0 as last argument and accepted with 1; after the refusal a
  // click binds nothing.
  EXPECT_EQ(ChooseAssignmentEntry(s, QStringLiteral("110,WEB書誌登録,1,1"), 0), -2);
  EXPECT_EQ(AssignmentButtonClick(s, grid, 3, tag3, cap3), ButtonClick::Nothing);
  EXPECT_EQ(ChooseAssignmentEntry(s, QStringLiteral("110,WEB書誌登録,1,1"), 1), 0);
  // An entry with three fields instead of four is refused, and it also drops the valid choice of
  // 110 made just before.
  EXPECT_EQ(ChooseAssignmentEntry(s, QStringLiteral("201,カウンター,258"), 1), -1);
  EXPECT_EQ(s.chosenCode, 0);
  EXPECT_EQ(ChooseAssignmentEntry(s, QStringLiteral(",カウンター,258,1"), 1), -1);

  ApplyDefaultAssignment(grid);
  // The defaults fill all twelve buttons, each saved as "button,menu,".
  EXPECT_EQ(StartMenuSettingsLines(grid),
            (QStringList{QStringLiteral("1,101,"), QStringLiteral("2,102,"), QStringLiteral("3,103,"),
                         QStringLiteral("4,105,"), QStringLiteral("5,201,"), QStringLiteral("6,202,"),
                         QStringLiteral("7,203,"), QStringLiteral("8,204,"), QStringLiteral("9,501,"),
                         QStringLiteral("10,302,"), QStringLiteral("11,301,"), QStringLiteral("12,401,")}));
}

}  // namespace
}  // namespace lx::menus
