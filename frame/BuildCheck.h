#pragma once
// The build list \LXBASEGYO\LXI\menubldlist.txt, written by the start menu from the maker's web menu list:
// one comma-text line per program, "<program code>,<copied field>,<newest build>,<copied field>".
#include <QString>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::frame {

inline const QString kMenuBuildListPath = QStringLiteral("\\LXBASEGYO\\LXI\\menubldlist.txt");

// Clears session.updateAvailable and sets it when a line of more than three fields has field 0 equal to the
// program code text and a build in field 2 above `ownBuild` (every line is examined). 0 when the list was
// read, -1 when it is missing.
int CheckMenuBuild(Session& session, int programCode, int ownBuild);

// The texts of the build check and the download command.
inline const QString kUpdateCaption = QStringLiteral("更新の確認");
inline const QString kUpdateOfferText = QStringLiteral("このメニューは最新版ではありません。\nWebからダウンロードしますか?");
inline const QString kUpToDateAskText = QStringLiteral("このメニューは最新版です。Webからダウンロードしますか?");
inline const QString kUpdateRunningText = QStringLiteral(
    "実行中のメニューを更新する事はできません。\nこのメッセージボックスを閉じると、実行中のメニューを終了し、\n"
    "ダウンロードダイアログが開きますので、\nLX4\\Bin フォルダーに保存して下さい。");
inline const QString kUpdateLogMessage = QStringLiteral("アップデート実行");

// The web-permission label and its status-bar texts.
inline const QString kWebAllowedMark = QStringLiteral("◆");
inline const QString kWebDisabledMark = QStringLiteral("◇");
QString WebPermissionMark(const Session& session);
QString WebPermissionText(const Session& session);  // "QVN-WEB通信無効" / "QVN-WEB通信許可"

}  // namespace lx::frame
