/*
 * Checks the decision of what a chosen menu starts, without starting anything: a catalogue goes in
 * and a plan with action, file, argument and result comes out. One planner serves the first choice
 * and may ask for a login; the other serves the choice once the login is done and treats several
 * menus differently.
 */
#include "menus/LaunchRules.h"

#include <gtest/gtest.h>

namespace lx::menus {
namespace {

MenuCatalogue Catalogue() {
  MenuCatalogue c;
  // Only these menus get a program file; others, such as 201 and 501, stand for menus without one.
  for (int n : {6, 7, 101, 102, 404, 408, 603}) c.rows[static_cast<size_t>(n)].file = QStringLiteral("p%1.exe").arg(n);
  return c;
}

TEST(PlanMenuLaunch, KindsPagesAndSpecialMenus) {
  const MenuCatalogue c = Catalogue();
  struct Case { int menu; int kind; int page; LaunchAction action; const char* arg; int result; };
  // The page becomes the argument, except that menu 7 gets "0" and menu 603 gets a "j" before it.
  // The argument is filled in even where nothing is started.
  const Case cases[] = {
      {101, 0, 3, LaunchAction::Wait, "3", 0},
      {101, 0, 8, LaunchAction::Wait, "8", 0},
      {7, 0, 5, LaunchAction::Wait, "0", 0},
      {603, 0, 2, LaunchAction::Wait, "j2", 0},
      {408, 2, 2, LaunchAction::InPlace, "2", 0},
      {408, 0, 1, LaunchAction::Wait, "1", 0},
      {404, 0, 5, LaunchAction::InPlace, "5", 0},
      {101, 5, 3, LaunchAction::Nothing, "3", 0},
      {201, 0, 3, LaunchAction::NoProgram, "3", -1},
      {0, 9, 0, LaunchAction::Message, "", 0},
  };
  for (const Case& k : cases) {
    const LaunchPlan p = PlanMenuLaunch(c, k.menu, k.kind, k.page, false, false);
    EXPECT_EQ(p.action, k.action) << k.menu;
    EXPECT_EQ(p.argument, QString::fromUtf8(k.arg)) << k.menu;
    EXPECT_EQ(p.result, k.result) << k.menu;
  }
  EXPECT_EQ(PlanMenuLaunch(c, 101, 0, 3, false, false).file, QStringLiteral("p101.exe"));
  EXPECT_EQ(PlanMenuLaunch(c, 0, 9, 0, false, false).file, QStringLiteral("message.exe"));
  EXPECT_EQ(PlanMenuLaunch(c, 101, 0, 3, false, true).action, LaunchAction::Login);
  // A missing program is reported before any login is asked for.
  EXPECT_EQ(PlanMenuLaunch(c, 201, 0, 3, false, true).action, LaunchAction::NoProgram);
}

TEST(PlanMenuLaunch, ReadOnlyTerminalStartsOnlyItsMenus) {
  // Menus 6, 102 and 603 pass on a read-only terminal; the others tried here are refused with -8.
  // Menu 501 shows that a missing program is still reported as such.
  const MenuCatalogue c = Catalogue();
  for (int menu : {6, 102, 603}) EXPECT_NE(PlanMenuLaunch(c, menu, 0, 1, true, false).action, LaunchAction::Refuse);
  for (int menu : {101, 404, 408, 7}) {
    const LaunchPlan p = PlanMenuLaunch(c, menu, 0, 1, true, false);
    EXPECT_EQ(p.action, LaunchAction::Refuse) << menu;
    EXPECT_EQ(p.result, -8);
  }
  EXPECT_EQ(PlanMenuLaunch(c, 0, 9, 0, true, false).action, LaunchAction::Refuse);  // message.exe too
  EXPECT_EQ(PlanMenuLaunch(c, 501, 0, 1, true, false).action, LaunchAction::NoProgram);
}

TEST(PlanLaunchAfterLogin, NoSpecialMenusAfterALogin) {
  // After the login, 404 is waited for instead of running in place, and menus 7 and 603 get the
  // plain page. Kind 2 of menu 408 stays in place. The last argument here is the read-only flag,
  // hence the -8.
  const MenuCatalogue c = Catalogue();
  EXPECT_EQ(PlanLaunchAfterLogin(c, 404, 0, 4, false).action, LaunchAction::Wait);
  EXPECT_EQ(PlanLaunchAfterLogin(c, 408, 2, 2, false).action, LaunchAction::InPlace);
  EXPECT_EQ(PlanLaunchAfterLogin(c, 7, 0, 5, false).argument, QStringLiteral("5"));
  EXPECT_EQ(PlanLaunchAfterLogin(c, 603, 0, 5, false).argument, QStringLiteral("5"));
  EXPECT_EQ(PlanLaunchAfterLogin(c, 0, 0, 0, false).action, LaunchAction::Nothing);
  EXPECT_EQ(PlanLaunchAfterLogin(c, 101, 0, 1, true).result, -8);
  EXPECT_EQ(PlanLaunchAfterLogin(c, 201, 0, 1, false).result, -1);
}

}  // namespace
}  // namespace lx::menus
