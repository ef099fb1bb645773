#pragma once
// The start menu's project unit: its identity and the state of one run, owned by main() and handed to the
// main form.
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "menus/StartMenuState.h"

namespace lx::start {

// Program code 1, single instance "lx4start", caption "LXBASEV4・スタートメニュー", window state lxz_start1.
const frame::ProgramInfo& StartProgramInfo();

inline const QString kStartCaption = QStringLiteral("LXBASEV4・スタートメニュー");

// The state of one run of the start menu.
struct CStart {
  frame::Session session;
  // The first command-line argument as a decimal number; 0 (missing or not a number) is a fresh start, a
  // value above 0 a restart by a program started in place of the start menu, naming the page to show.
  int startArgument = 0;
  QString startFolder;       // the current folder at start
  bool networkStart = false; // the start folder begins with two backslashes
  int currentPage = 1;       // 1..8
  menus::StartMenuState menu;  // the start menu's catalogue, settings, login and notices

  void ReadCommandLine(const QStringList& arguments);
  bool freshStart() const { return startArgument == 0; }
};

// The read-only check of a fresh start (the flag of a restart) and the folders a fresh start creates:
// C:\LX4LGS on a read-only terminal, otherwise \LXBASEGYO, \LXBASEGYO\HAITA and \LXBASEGYO\KIDOU; in both
// cases C:\LX4FPTMP. A folder that cannot be created is not reported.
void PrepareStartFolders(CStart& program);

}  // namespace lx::start
