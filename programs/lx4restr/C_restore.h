#pragma once
// The image restore's project unit: its identity, its state and the restore runs, owned by main() and
// handed to the main form.
//
// A restore copies the folders \LXBASEDAT, \LXBASEGYO or \LX4LENV at the root of the backup drive back over
// \LXBASEDAT, \LXBASEGYO or C:\LX4LENV (backup/ImageRestore.h): newer files only or all of them; the
// backup's lock folder and launch records are never restored. It runs only while no other terminal runs a
// program (the launch records), and it is checked and reported like the backup.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "windows/backup/ImageTool.h"

namespace lx::restore {

inline const QString kRestoreCaption = QStringLiteral("LXBASEV4・データ復帰");
inline constexpr int kRestoreCode = 406;

inline const QString kRestoreNoticeText = QStringLiteral("現在はイメージバックアップの復帰のみ利用できます。");
inline const QString kRestoreStartCaption = QStringLiteral("データ復帰開始の確認");
inline const QString kRestoreStartQuestion = QStringLiteral("イメージ復帰を開始します、よろしいか？");
inline const QString kRestoreDoneText = QStringLiteral("データの復帰が完了しました。");
inline const QString kOthersRunningText =
    QStringLiteral("他の端末でメニューが起動しています！\n全ての端末の業務を終了してから、データを復帰して下さい。\n");
inline const QString kDriveUnreadableText = QStringLiteral(
    "イメージ復帰元ドライブが認識できません！\n再度復帰元ドライブを選んで下さい！\n"
    "新たにメディアを接続する場合は、\nこのメニューを再起動する必要があるかも知れません。");
inline const QString kModeNewerCaption = QStringLiteral("復帰ﾓｰﾄﾞ　更新ﾌｧｲﾙのみ");
inline const QString kModeAllCaption = QStringLiteral("復帰ﾓｰﾄﾞ　全ﾌｧｲﾙ");

// Program code 406, single instance "lx4restore406" (a second start ends silently), window states
// lxz_restore_1 and lxz_restore_2.
const frame::ProgramInfo& RestoreProgramInfo();

// The four restore items of the menu.
enum class RestoreItem { All, Dat, Gyo, Lenv };
// The (backup folder name, target) pairs an item restores, in order: All is \LXBASEDAT then \LXBASEGYO.
QList<QPair<QString, QString>> RestoreFolders(RestoreItem item);

// The session, the drive, the change count and the login asker are the shared image tool's.
struct CRestore : backupwindow::ImageTool {
  bool newerOnly = true;  // "更新ファイルのみ" (else "全ファイル")
  std::function<int()> startBackup;  // starts lx4bkup in place of this program (tests set it)
};

// The other terminals that run programs now ("端末2" …), from the launch records; empty when none does.
QStringList OtherRunningTerminals(int ownTerminal);

// Runs one restore item from the backup drive: 0 done; otherwise the failure's text is in `message`.
// Refused while another terminal runs a program. Logs 406002 "データ復帰実行" or kind 1 406009
// "データ復帰失敗".
int RunRestoreItem(CRestore& program, RestoreItem item, QString& message);

}  // namespace lx::restore
