/*
 * Takes the start menu from launch to running, and later through its close or restart. RunStartUp
 * keeps a fixed order because later steps rest on earlier ones: the read-only state decides which
 * folders are made, and the launch record and start log need the terminal number. StartMenuState
 * collects the results, and the session receives the lock, web and terminal values. A missing
 * settings file leads to one run of its settings program and a second read; if that fails too, the
 * start ends. NoticeAtActivation later picks its balloon from the same state.
 */
#include "menus/StartUp.h"

#include <QDir>
#include <QFileInfo>

#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/ReadonlyCheck.h"
#include "frame/TanmatuSettings.h"
#include "menus/StartLog.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "store/lending/LendingFolderMove.h"
#include "store/lending/LendingPaths.h"

namespace lx::menus {
namespace {

const QString kStartWord = QStringLiteral("起動");
const QString kNoDetail = QStringLiteral("－");

void Log(frame::Session& s, int kind, const QString& code, const QString& message, const QString& detail) {
  frame::AppendOpLog(s, kind, code, message, detail);
}

void Show(const StartUpHooks& h, const QString& text) {
  if (h.message) h.message(text);
}

// Starts a settings program of the start-up and reports plainly when the program is not installed.
void RunSettingsProgram(const StartUpHooks& h, const QString& file, const QString& argument) {
  // A hook that is not set counts as a program not found, so the user still gets the message. No
  // result goes back to the caller, which judges by reading the settings file again.
  const int r = h.runSettingsProgram ? h.runSettingsProgram(file, argument) : platform::kStartNotFound;
  if (r == platform::kStartNotFound || r == platform::kStartFailed)
    Show(h, QStringLiteral("設定プログラム（") + file + QStringLiteral("）を起動できませんでした！\n") +
                QStringLiteral("プログラムがインストールされているか確認して下さい。"));
}

void MakeFolder(const QString& suitePath) { platform::MakeFolders(platform::MapPath(suitePath)); }

void ApplySystemToSession(frame::Session& session, const StartMenuState& state) {
  session.lockMode = state.system.lockMode;
  session.lockWait = state.system.lockRetries;
  // Uses the resolved value: after a web conflict makerWebOff is already 0, so the session keeps
  // the maker web enabled.
  session.makerWebDisabled = !state.system.MakerWebPermitted();
}

// The manual download of the menu list at start-up. False when the list is still missing (the start ends).
bool ManualMenuListDownload(frame::Session& session, StartMenuState& state, const StartUpHooks& h) {
  Show(h, QStringLiteral("最新のメニューリストをダウンロードします。\nダイアログが開いたら\n　　") + state.startFolder +
              QStringLiteral("　　に\n保存して下さい。（開く(実行)ではありません。）"));
  if (h.openAddress) h.openAddress(MenuListDownloadAddress());
  // The message hook has to wait for the OK click; otherwise the check below would look for the
  // list before the user has saved it.
  Show(h, QStringLiteral("メニューリストのダウンロードが完了してから\nこのメッセージボックスの「ＯＫ」をクリックして下さい。"));
  if (!state.startFolder.isEmpty()) QDir::setCurrent(state.startFolder);
  if (!QFileInfo::exists(platform::MapPath(kMenuListPath))) {
    Log(session, 1, kEventMenuRebuildFailed, kStartWord, QStringLiteral("メニュー一覧の再構成に失敗"));
    Show(h, QStringLiteral("実行ファイルの一覧を取得することができませんでした！\nスタートメニューの配置に重大な誤りがあると思われます。"));
    return false;
  }
  return true;
}

}  // namespace

// " 3 " gives 3; an empty text, "abc" or a number too large for an int gives 0, which means a
// fresh start.
int ParseStartArgument(const QString& firstArgument) {
  bool ok = false;
  const int v = firstArgument.trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

QString MenuListDownloadAddress() { return MakerWebBase() + QStringLiteral("lx4/lx4menulist.csv"); }

int UpdateStartMenuRecord(frame::Session& session, const StartMenuState& state, int add) {
  if (session.readOnly) return -1;
  return frame::UpdateKidouRecord(session, state.options.terminalNumber, kStartMenuCode, add, kStartMenuCaption);
}

bool RunStartUp(frame::Session& session, StartMenuState& state, const StartUpHooks& h) {
  // 1-3. Argument, terminal number unknown, tray icon, start folder.
  session.programCode = kStartMenuCode;
  session.skipLocksWhenReadOnly = true;  // the start menu's lock: "taken" at once on a read-only terminal
  session.localLogWhenReadOnly = true;   // its log goes to C:\LX4LGS there
  // -1 means unknown and stays until step 8 has read the terminal settings.
  state.options.terminalNumber = -1;
  session.terminalNumber = -1;
  if (state.FreshStart() && h.addTrayIcon) h.addTrayIcon();
  state.startFolder = QDir::currentPath();
  state.networkStart = state.startFolder.startsWith(QLatin1String("\\\\"));

  // 4. Read-only flag and the folders.
  if (!state.FreshStart()) {
    frame::ReadReadonlyFlag(session);
  } else {
    // Has to come before the folders are made, as session.readOnly decides between the local log
    // folder and the shared suite folders.
    frame::CheckReadonlyDrive(session);
    if (session.readOnly) {
      MakeFolder(QStringLiteral("C:\\LX4LGS"));
    } else {
      MakeFolder(QStringLiteral("\\LXBASEGYO"));
      MakeFolder(QStringLiteral("\\LXBASEGYO\\HAITA"));
      MakeFolder(QStringLiteral("\\LXBASEGYO\\KIDOU"));
    }
    MakeFolder(QStringLiteral("C:\\LX4FPTMP"));
  }

  // 5. Log settings; the day of the start.
  frame::ReadLogSettings(session, kStartMenuCode, frame::kFullLogMask);
  // Taken once and kept for the whole run: a menu started at 23:50 and closed after midnight still
  // updates the start log under the day it started.
  state.startDate = platform::Today().toString(QStringLiteral("yyyyMMdd"));

  // 6. School settings.
  if (LoadStartSchoolSettings(state.school) == -1) {
    Show(h, QStringLiteral("学校設定ファイルが見つかりません！\n設定を開始します。"));
    RunSettingsProgram(h, QStringLiteral("lx4school.exe"), QStringLiteral("0"));
    if (LoadStartSchoolSettings(state.school) == -1) {
      Log(session, 1, kEventSchoolFailed, kStartWord, QStringLiteral("学校設定の失敗"));
      return false;
    }
  }

  // 7. System settings.
  const StartSchoolValues schoolRead = state.school;
  // Below 0 covers both a file that is missing or unreadable (-2) and one without a counted record
  // (-1).
  if (LoadStartSystemSettings(state.school, state.system) < 0) {
    Show(h, QStringLiteral("システム設定ファイルが見つかりません！\n設定を開始します。"));
    RunSettingsProgram(h, QStringLiteral("lx4sysset.exe"), QStringLiteral("0"));
    // The second read begins from the school values as read from school.txt and from default
    // system values, so nothing from the failed attempt carries over.
    state.school = schoolRead;
    state.system = StartSystemValues();
    if (LoadStartSystemSettings(state.school, state.system) < 0) {
      Log(session, 1, kEventSystemFailed, kStartWord, QStringLiteral("システム設定の失敗"));
      return false;
    }
  }
  if (state.system.webConflict)
    Show(h, QStringLiteral("WEB運用は有効ですが、QVNとの通信は無効です。（設定矛盾）\nQVN通信を有効にして起動します。"));
  ApplySystemToSession(session, state);

  // 8. Terminal number.
  if (LoadStartMenuSettings(session, 0, state.startArgument, state.grid, state.options, {}) < 0) {
    // Three digits: a fixed 1, then the network-start flag, then the read-only flag. A start from
    // a local folder on a read-only terminal gives "101".
    const QString arg = QStringLiteral("1") + (state.networkStart ? QLatin1Char('1') : QLatin1Char('0')) +
                        (session.readOnly ? QLatin1Char('1') : QLatin1Char('0'));
    UpdateKidoutanmatu(session, state.startDate, -1, 6);
    Show(h, QStringLiteral("端末設定ファイルが見つかりません！\n設定を開始します。"));
    RunSettingsProgram(h, QStringLiteral("lx4tanmatu.exe"), arg);
    if (LoadStartMenuSettings(session, 0, state.startArgument, state.grid, state.options, {}) < 0) {
      Log(session, 1, kEventTanmatuFailed, kStartWord, QStringLiteral("端末設定の失敗"));
      return false;
    }
  }
  if (state.options.fileUnreadable) Show(h, frame::kTanmatuUnreadableText);
  session.terminalNumber = state.options.terminalNumber;

  // 9. Menu catalogue.
  if (LoadMenuIndex(state.catalogue, false) < 0) {
    Log(session, 0, kEventMenuRebuild, kStartWord, QStringLiteral("メニュー一覧の再構成を実行"));
    bool writeFailed = false;
    // A negative result sends the user to the manual download, and the start ends if the list is
    // still missing after it. A failed save alone is only logged and the start goes on.
    if (RefreshMenuFiles(state.catalogue, &writeFailed) < 0) {
      if (!ManualMenuListDownload(session, state, h)) return false;
      LoadMenuIndex(state.catalogue, false);
    } else if (writeFailed) {
      Log(session, 1, kEventMenuRebuildFailed, kStartWord, QStringLiteral("メニュー一覧ファイルの保存に失敗"));
    }
  }

  // 10. Start-menu settings.
  if (LoadStartMenuSettings(session, 1, state.startArgument, state.grid, state.options, platform::DriveExists) < 0) {
    Log(session, 1, kEventTanmatuFailed, kStartWord, QStringLiteral("端末設定の失敗"));
    return false;
  }
  // The second load filled the options again, so the session takes its copy of the terminal number
  // again.
  session.terminalNumber = state.options.terminalNumber;
  if (state.options.backupVersionMessage)
    Show(h, QStringLiteral("バックアップ設定が新バージョンになりました！\n｛端末設定｝で再設定して下さい。"));

  // 11 is the window's (the tiles). 12. Build list from the maker's web service.
  if (state.system.MakerWebPermitted())
    state.fetchResult = FetchMenuBuildList(session.readOnly, h.httpGet, WebMenuListAddress(MakerWebBase()),
                                           state.ownBuild, state.web);

  // 13. The start menu's own launch-record line.
  UpdateStartMenuRecord(session, state, 1);

  // 14. Login tables.
  state.authentication = state.system.authentication == 1;
  state.terminalAuthentication = state.options.terminalAuthentication;
  if (state.authentication) {
    state.ninsyouUnreadable = LoadNinsyouTable(state.ninsyou) < 0;
    // Both tables are loaded before either result is tested, so ninsyouUnreadable is right even
    // when the other table fails as well. That flag decides later whether every menu is closed or
    // only those with a level.
    const bool scrtUnreadable = LoadScrtUsers(state.users) < 0;
    state.ownLevel = state.ninsyou.ownLevel;
    if (!state.ninsyou.givenTwice.isEmpty()) Show(h, kNinsyouGivenTwiceText);
    // With the login in force on this PC a missing table keeps the menus closed instead of opening them.
    if (state.terminalAuthentication && (state.ninsyouUnreadable || scrtUnreadable)) {
      state.loginFilesUnreadable = true;
      // With level 0 LoginPanelAtStart is false, so no login is asked for against tables that
      // could not be read.
      state.ownLevel = 0;
      Show(h, kStartLoginFilesUnreadableText);
    }
  }
  if (!state.authentication) state.ownLevel = 0;

  // 16, 17. Started.
  Log(session, 0, kEventStarted, kStartWord, kNoDetail);
  UpdateKidoutanmatu(session, state.startDate, state.options.terminalNumber, kStartMenuCode);

  // 23, 24 (19 to 22 are the window's). The lending-folder move and the exit-backup options.
  state.lendingFoldersMoved = MoveLendingFoldersAtStart(session, h);
  LoadExitBackupOptions(state.backupOptions);
  return true;
}

bool MoveLendingFoldersAtStart(frame::Session& session, const StartUpHooks& h) {
  if (store::lending::CheckKasiDirIdou() == 1 || session.readOnly) return false;
  store::lending::LendingMoveReport report;
  // The message goes in as a callback, so the user sees it only if the move calls for it.
  const int r = store::lending::MoveLendingFolders(
      session,
      [&h] { Show(h, QStringLiteral("メニューの処理変更の為に、一部のデータを移動します。\n移動後、スタートメニューが起動します。")); },
      &report);
  // Only a finished move returns true. RunStartUp stores the answer and goes on either way, so a
  // refused or failed move does not stop the start menu.
  switch (r) {
    case store::lending::kMoveDone:
      Log(session, 0, kEventRestart, QStringLiteral("貸出フォルダー移動完了"), kNoDetail);
      return true;
    case store::lending::kMoveRefused:
      Show(h, QStringLiteral("貸出データの記録場所を移動する必要がありますが、次のプログラムが起動中のため移動できません。\n") +
                  report.running.join(QLatin1Char('\n')) +
                  QStringLiteral("\n全ての端末でこれらのプログラムを終了してから、スタートメニューを起動し直して下さい。"));
      return false;
    case store::lending::kMoveFailed:
      Log(session, 1, kEventRestart, QStringLiteral("貸出フォルダー移動失敗"),
          report.failedFolder + QStringLiteral(" xcopy=") + QString::number(report.exitCode));
      Show(h, QStringLiteral("貸出データの移動ができませんでした！（") + report.failedFolder +
                  QStringLiteral("）\n移動は次回のスタートメニュー起動時に再開します。"));
      return false;
    default:
      return false;  // moved by another terminal meanwhile, or its move is still running
  }
}

bool NoticeAtActivation(const StartMenuState& state, Notice& n) {
  // The state is const here, so noticeShown has to be set by the caller, or the same balloon is
  // due again at the next activation.
  if (!state.FreshStart() || state.noticeShown || state.options.terminalNumber != 0) return false;
  const QString hint = QStringLiteral("LXBASEV4運用ヒント");
  const QString update = QStringLiteral("LXBASEV4更新の案内");
  n = Notice();
  // The first matching branch wins, so the order is the priority: the web list is not judged while
  // the maker web is off, and a folder move hides the update notices.
  if (!state.system.MakerWebPermitted()) {
    n = {hint,
         QStringLiteral("QVN-WEBとの通信を許可するともっと便利に利用できます。\n変更は｛システム設定｝で行います。\n"
                        "今すぐ変更する場合は、このバルーンをクリックして下さい。"),
         10000, 3, true};
  } else if (state.web.webListDate < 20000000) {
    // webListDate stays 0 when the fetch failed and is -2 when the list's first line holds no
    // date; both lie below the bound.
    n = {hint,
         QStringLiteral("メニューのBld検査が完了できませんでした！\nメニュー｛システム設定｝で再度検査することをお勧めします。"),
         10000, 2, true};
  } else if (state.lendingFoldersMoved) {
    n = {QStringLiteral("LXBASEV4更新の情報"),
         QStringLiteral("貸出情報の記録場所の変更を行いました。この情報の詳細は、QVNホームページ「LXBASEV4のページ」をご覧下さい。"),
         30000, 0, false};
  } else if (state.catalogue.listDate < state.web.webListDate) {
    // Compares dates as yyyymmdd numbers: a local list of 20240301 against a web list of 20240415
    // brings this notice, while equal dates go on to the build check.
    n = {update,
         QStringLiteral("更新されたメニュープログラムがあります。\n今すぐ更新する場合は、このバルーンをクリック、\n"
                        "後で更新する場合は｛メニュー管理｝から更新して下さい。"),
         10000, 1, false};
  } else if (!state.web.ownBuildOld) {
    n = {update, QStringLiteral("現在ご使用のメニュープログラムは最新版です。"), 10000, 0, false};
  } else {
    n = {update,
         QStringLiteral("このメニューは最新版Bldではありません！\n今すぐ更新する場合は、このバルーンをクリック、\n"
                        "後で更新する場合はメニューバー｛ヘルプ｝から更新します。"),
         10000, 4, false};
  }
  return true;
}

void CloseStartMenu(frame::Session& session, const StartMenuState& state) {
  // The start log and launch record are cleared before the end is logged. On a read-only terminal
  // the launch record step does nothing and the other two still run.
  UpdateKidoutanmatu(session, state.startDate, state.options.terminalNumber, 0);
  UpdateStartMenuRecord(session, state, 0);
  Log(session, 0, kEventEnd, QStringLiteral("終了"), kNoDetail);
}

int RestartStartMenu(frame::Session& session, const StartMenuState& state) {
  Log(session, 0, kEventRestart, QStringLiteral("終了後再起動"), kNoDetail);
  UpdateKidoutanmatu(session, state.startDate, state.options.terminalNumber, kStartMenuCode);
  // Takes this run's line out before the new start menu is launched, which puts in its own line
  // during its start-up.
  UpdateStartMenuRecord(session, state, 0);
  Log(session, 0, kEventEnd, QStringLiteral("再起動"), kNoDetail);
  // ParseStartArgument reads "0" as a fresh start, so the new run makes the drive check and
  // folders again instead of returning to a page.
  const int r = platform::StartProgram(QStringLiteral("LX4START.EXE"), QStringLiteral("0"), platform::StartKind::InPlace);
  // The new start menu did not start and this one ends: the start log must not go on saying it runs.
  UpdateKidoutanmatu(session, state.startDate, state.options.terminalNumber, 0);
  return r;
}

}  // namespace lx::menus
