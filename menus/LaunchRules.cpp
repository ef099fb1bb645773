/*
 * Turns a menu click into a LaunchPlan and starts nothing itself. PlanMenuLaunch decides first;
 * when it answers Login, the caller keeps menu, kind and page and asks PlanLaunchAfterLogin once
 * the user has passed. The first rule that fits ends the decision, so the order of the checks is
 * part of the rules.
 */
#include "menus/LaunchRules.h"

#include <algorithm>

namespace lx::menus {

bool ReadOnlyTerminalMayStart(int menuNumber) {
  return std::find(kReadOnlyMenus.begin(), kReadOnlyMenus.end(), menuNumber) != kReadOnlyMenus.end();
}

LaunchPlan PlanMenuLaunch(const MenuCatalogue& catalogue, int menu, int kind, int page, bool readOnly,
                          bool loginNeeded) {
  LaunchPlan plan;
  plan.file = catalogue.FileOf(menu);
  plan.page = menu == 7 ? 0 : page;
  plan.argument = QString::number(plan.page);
  if (readOnly && !ReadOnlyTerminalMayStart(menu)) {
    plan.action = LaunchAction::Refuse;
    plan.result = -8;
    return plan;
  }
  // Comes before the file check, as a message menu needs no program file of its own.
  if (kind == kKindMessage) {
    plan.action = LaunchAction::Message;
    plan.file = kMessageProgram;
    plan.argument.clear();
    return plan;
  }
  if (plan.file.isEmpty()) {
    plan.action = LaunchAction::NoProgram;
    plan.result = -1;
    return plan;
  }
  if (loginNeeded) {
    plan.action = LaunchAction::Login;
    return plan;
  }
  // These two menus overrule `kind`: 603 on page 3 waits with the argument "j3", 404 starts in
  // place.
  if (menu == 603) {
    plan.argument = QStringLiteral("j") + QString::number(plan.page);
    plan.action = LaunchAction::Wait;
  } else if (menu == 404) {
    plan.action = LaunchAction::InPlace;
  } else if (kind == 0 || kind == 1) {
    plan.action = LaunchAction::Wait;
  } else if (kind == kKindInPlace) {
    plan.action = LaunchAction::InPlace;
  } else {
    plan.action = LaunchAction::Nothing;
  }
  return plan;
}

LaunchPlan PlanLaunchAfterLogin(const MenuCatalogue& catalogue, int menu, int kind, int page, bool readOnly) {
  LaunchPlan plan;
  plan.page = page;
  plan.argument = QString::number(page);
  if (menu == 0) return plan;
  plan.file = catalogue.FileOf(menu);
  // The read-only rule holds here too, so a login does not lift it.
  if (readOnly && !ReadOnlyTerminalMayStart(menu)) {
    plan.action = LaunchAction::Refuse;
    plan.result = -8;
    return plan;
  }
  if (plan.file.isEmpty()) {
    plan.action = LaunchAction::NoProgram;
    plan.result = -1;
    return plan;
  }
  if (kind == 0 || kind == 1) plan.action = LaunchAction::Wait;
  else if (kind == kKindInPlace) plan.action = LaunchAction::InPlace;
  else plan.action = LaunchAction::Nothing;
  return plan;
}

}  // namespace lx::menus
