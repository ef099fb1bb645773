#pragma once
// The image backup's project unit: its identity, its state and the backup runs, owned by main() and handed
// to the main form.
//
// A backup copies \LXBASEDAT, \LXBASEGYO or C:\LX4LENV into the folder of the same name at the root of the
// chosen backup drive, only what is newer than the copy there (backup/ImageBackup.h). Before it copies, the
// drive is checked (there, not the data drive or the PC's own drive) and the bytes to write against its free
// space; the outcome is shown and logged.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "windows/backup/ImageTool.h"

namespace lx::bkup {

inline const QString kBkupCaption = QStringLiteral("LXBASEV4・バックアップ");
inline constexpr int kBkupCode = 405;

inline const QString kBackupNoticeText = QStringLiteral("現在はイメージバックアップのみ利用できます。");
inline const QString kBackupCautionText = QStringLiteral(
    "初めての場所へのバックアップには時間がかかる場合があります。\nまた運用状態によっては、多くのデータ空き容量が必要となります。\n"
    "バックアップの前に、バックアップメディアの空き容量を検査します。");
inline const QString kBackupStartCaption = QStringLiteral("バックアップ開始の確認");
inline const QString kBackupStartQuestion = QStringLiteral("バックアップを開始します、よろしいか？");
inline const QString kBackupDoneText = QStringLiteral("バックアップが完了しました。");
inline const QString kDriveUnreadableText = QStringLiteral(
    "イメージバックアップのドライブが認識できません！\n再度バックアップ先ドライブを選んで下さい！\n"
    "新たにメディアを接続する場合は、\nこのメニューを再起動する必要があるかも知れません。");
inline const QString kFileDriveUnreadableText = QStringLiteral(
    "指定のドライブが認識できません！\n再度ドライブを選んで下さい！\n新たにメディアを接続する場合は、\n"
    "このメニューを再起動する必要があるかも知れません。");

// Program code 405, single instance "lx4backup405" (a second start ends silently), window state lxz_bkup_1.
const frame::ProgramInfo& BkupProgramInfo();

// The four backup items of the menu.
enum class BackupItem { All, Dat, Gyo, Lenv };
// The folders an item copies, in order: All is \LXBASEDAT then \LXBASEGYO (never C:\LX4LENV).
QStringList BackupSources(BackupItem item);

// The session, the drive, the change count and the login asker are the shared image tool's.
struct CBkup : backupwindow::ImageTool {
  // Starts lx4restr in place of this program (tests set it; unset: platform::StartProgram in place).
  std::function<int()> startRestore;
};

// Runs one backup item onto `drive`: 0 done; otherwise the failure's text is in `message`. Logs 405002
// "バックアップ実行" with the target, or kind 1 405009 "バックアップ失敗" with the reason.
int RunBackupItem(CBkup& program, BackupItem item, QString& message);

}  // namespace lx::bkup
