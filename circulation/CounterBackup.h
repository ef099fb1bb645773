#pragma once
// The counters' image backup of the data trees (the counter's and the simple counter's help menu).
#include <QString>

#include "frame/Session.h"

namespace lx::circulation {

inline const QString kBackupNoticeText = QStringLiteral(
    "初めての場所へのﾊﾞｯｸｱｯﾌﾟは時間がかかる場合があります。\nまた運用状態により、多くのﾃﾞｰﾀ空き容量が必要となります。\n"
    "このバックアップでは空き容量を検査しません。\nバックアップメディアの空き残量には注意して下さい。");
inline const QString kBackupChooseText =
    QStringLiteral("バックアップを保存するフォルダーを指定して下さい。\nバックアップファイルの名前は変更してはいけません。");
inline const QString kBackupDoneText = QStringLiteral("完了しました･");
inline const QString kBackupFailedText =
    QStringLiteral("バックアップできなかったファイルがあります！\n保存先の空き容量と書き込みの可否を確認して下さい。");

// The image backup into `folder` (a native or suite path of an existing folder): \LXBASEDAT into
// LXBASEDBK_<today> and \LXBASEGYO into LXBASEGBK_<today>, newer files only, subfolders, going on after
// errors, overwriting. Logs `eventCode` "V4データイメージバックアップ実行": kind 0 with "完了", or kind 1 with
// the copier's results. The message to show.
QString BackupDataImage(frame::Session& session, const QString& folder, const QString& eventCode);
// The folder of the file name chosen in the save dialog.
QString BackupFolderOf(const QString& chosenFile);

}  // namespace lx::circulation
