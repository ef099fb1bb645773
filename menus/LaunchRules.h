#pragma once
// What a click on a menu of the start menu starts, decided without a window.
//
// Start kinds: 0 or 1 start and wait, 2 start in place of the start menu, 9 start message.exe. The page
// argument is the current page 1..8 (menu 7 always gets 0; menu 603 gets "j" and the page). Menu 404 starts
// in place from every launch point unless a login came first. A read-only terminal may start only the menus
// of kReadOnlyMenus. The duplicate-start mode of the system settings refuses nothing here: each program's
// own single-instance rule decides.
#include <QString>

#include <array>

#include "menus/MenuCatalogue.h"

namespace lx::menus {

inline constexpr std::array<int, 6> kReadOnlyMenus = {6, 102, 501, 502, 603, 605};
inline constexpr int kKindWait = 0;
inline constexpr int kKindInPlace = 2;
inline constexpr int kKindMessage = 9;
inline const QString kMessageProgram = QStringLiteral("message.exe");
inline const QString kReadOnlyMenuRefusal =
    QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこのメニューを実行することはできません！");

bool ReadOnlyTerminalMayStart(int menuNumber);

enum class LaunchAction {
  Refuse,     // read-only terminal: show kReadOnlyMenuRefusal; result -8
  NoProgram,  // the menu has no program file; result -1
  Message,    // start message.exe without argument, go on
  Login,      // show the login panel with the pending menu, kind and page
  Wait,       // record the start, start and wait
  InPlace,    // record the start, start in place of the start menu
  Nothing,    // record the start, start nothing (an unknown kind)
};

struct LaunchPlan {
  LaunchAction action = LaunchAction::Nothing;
  QString file;      // program file name of the menu
  QString argument;  // the one argument
  int page = 0;      // the page argument after the menu-7 rule
  int result = 0;    // what LaunchMenuEntry returns
};

// LaunchMenuEntry's decision. `loginNeeded`: authentication and terminal authentication on and the menu's
// level above 0.
LaunchPlan PlanMenuLaunch(const MenuCatalogue& catalogue, int menu, int kind, int page, bool readOnly,
                          bool loginNeeded);
// LaunchMenuAfterLogin's decision (menu 0 is the start menu's own login: Nothing, result 0).
LaunchPlan PlanLaunchAfterLogin(const MenuCatalogue& catalogue, int menu, int kind, int page, bool readOnly);

}  // namespace lx::menus
