#pragma once
// The state of one run of the start menu, held by its project unit and read by its main form.
#include <QString>

#include "menus/ExitBackup.h"
#include "menus/Login.h"
#include "menus/MenuCatalogue.h"
#include "menus/StartMenuSettings.h"
#include "menus/StartSettings.h"
#include "menus/WebBuildList.h"

namespace lx::menus {

inline constexpr int kStartMenuCode = 1;
inline constexpr int kLoginSettingsMenu = 3;  // LX4ninsyou, which sets the login again
inline const QString kStartLoginFilesUnreadableText = QStringLiteral(
    "ログイン認証が設定されていますが、認証ファイル（ninsyou.lxi、scrt.lxi）を読み込めません！\n"
    "ログインが必要なメニューは起動できません。メイン端末の「認証設定」で、ログインを設定し直して下さい。");
inline const QString kStartMenuCaption = QStringLiteral("LXBASEV4・スタートメニュー");

struct StartMenuState {
  int startArgument = 0;      // 0 fresh start, 1..8 restart on that page
  QString startFolder;        // the current folder when the program started (Lsyspath)
  bool networkStart = false;  // the start folder begins with two backslashes
  QString startDate;          // yyyymmdd of the start (the start log's date)
  int ownBuild = 0;           // the start menu's own build number

  StartSchoolValues school;
  StartSystemValues system;
  TanmatuGrid grid;
  StartMenuOptions options;
  MenuCatalogue catalogue;
  NinsyouTable ninsyou;
  ScrtUsers users;
  int ownLevel = 0;           // the start menu's own login level; cleared after the first attempt
  bool authentication = false;          // system settings record 1, after the tables were loaded
  bool terminalAuthentication = false;  // terminal settings code 20, after the tables were loaded
  // The login is in force on this PC but ninsyou.lxi or scrt.lxi is missing, empty or unreadable: a deleted
  // file must not open the menus on every PC. What needs a login stays closed (every menu when the levels
  // cannot be read), and the main terminal may open the login settings to set the login again.
  bool loginFilesUnreadable = false;
  bool ninsyouUnreadable = false;
  WebBuildListState web;
  int fetchResult = 1;        // of FetchMenuBuildList; 1 while not fetched

  bool noticeShown = false;
  int balloonKind = 0;
  bool lendingFoldersMoved = false;  // moved during this start
  ExitBackupOptions backupOptions;

  bool FreshStart() const { return startArgument == 0; }
  bool LoginPanelAtStart() const { return authentication && terminalAuthentication && ownLevel > 0; }
  bool MenuNeedsLogin(int menu) const {
    return authentication && terminalAuthentication && ninsyou.LevelOf(menu) > 0;
  }
  // A menu that cannot open while the login files cannot be read (see loginFilesUnreadable).
  bool MenuClosedWithoutLoginFiles(int menu, int terminalNumber) const {
    if (!loginFilesUnreadable) return false;
    if (menu == kLoginSettingsMenu && terminalNumber == 0) return false;
    return ninsyouUnreadable || ninsyou.ownLevel > 0 || ninsyou.LevelOf(menu) > 0;
  }
};

// The start argument: the first argument read as a decimal integer, 0 when missing or not a number.
int ParseStartArgument(const QString& firstArgument);

}  // namespace lx::menus
