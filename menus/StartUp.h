#pragma once
// The start-up of the start menu, step by step, without a window: what the main form's creation and first
// activation do. The window parts (messages, the settings programs, the tray icon, the browser) come in as
// hooks, so the order and the files written can be tested alone.
#include <QString>

#include <functional>

#include "frame/Session.h"
#include "menus/StartMenuState.h"
#include "menus/WebBuildList.h"

namespace lx::menus {

struct StartUpHooks {
  std::function<void(const QString& text)> message;  // an OK box
  // Minimises the main form, starts `file` with `argument`, waits, restores the form; the start result.
  std::function<int(const QString& file, const QString& argument)> runSettingsProgram;
  std::function<void()> addTrayIcon;
  std::function<void(const QString& address)> openAddress;  // the web browser
  HttpGet httpGet;
};

// Event codes of the start menu.
inline const QString kEventSchoolFailed = QStringLiteral("001001");
inline const QString kEventSystemFailed = QStringLiteral("001002");
inline const QString kEventMenuRebuild = QStringLiteral("001003");
inline const QString kEventMenuRebuildFailed = QStringLiteral("001004");
inline const QString kEventTanmatuFailed = QStringLiteral("001005");
inline const QString kEventStarted = QStringLiteral("001006");
inline const QString kEventAssignment = QStringLiteral("001007");
inline const QString kEventRestart = QStringLiteral("001888");
inline const QString kEventEnd = QStringLiteral("001999");

// The maker's download address of the menu list (a setting: LX_MAKER_WEB_BASE).
QString MenuListDownloadAddress();

// Runs the start-up in its order. True when the start menu goes on; false when it ends (the reason is in the
// operation log and, where the order says so, was shown).
bool RunStartUp(frame::Session& session, StartMenuState& state, const StartUpHooks& hooks);

// The lending-folder move of the start-up (store/lending LendingFolderMove.h) with its messages and log
// lines; true when the folders were moved now. Nothing is tried on a read-only terminal.
bool MoveLendingFoldersAtStart(frame::Session& session, const StartUpHooks& hooks);

// The start menu's own launch record line (program code 1): add 1 puts it in, 0 takes it out. -1 on a
// read-only terminal (nothing done).
int UpdateStartMenuRecord(frame::Session& session, const StartMenuState& state, int add);

// A balloon notice of the first activation.
struct Notice {
  QString title;
  QString text;
  int timeoutMs = 10000;
  int balloonKind = 0;
  bool endsActivation = false;  // rows 1 and 2: the activation steps end after the balloon
};
// The notice to show at activation, or false when none is due (restart, shown already, not terminal 0).
bool NoticeAtActivation(const StartMenuState& state, Notice& notice);

// The closing steps of a close that goes through (not the forced end): start log code 0, the launch record
// line out, log 001999 "終了".
void CloseStartMenu(frame::Session& session, const StartMenuState& state);

// The restart of the start menu: log 001888 "終了後再起動", start log 1, launch record out, log 001999
// "再起動"; then LX4START with "0" in place of this one. Returns only when that start failed, after recording
// code 0 (this start menu ends) in the start log.
int RestartStartMenu(frame::Session& session, const StartMenuState& state);

}  // namespace lx::menus
