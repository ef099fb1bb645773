#pragma once
// The initialisation menu's project unit: its identity, the hand-overs of the data map and the image backup
// into a chosen folder, owned by main() and handed to the main form.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "platform/Launch.h"

namespace lx::init {

inline const QString kInitCaption = QStringLiteral("LXBASEV4・初期化");
inline constexpr int kInitCode = 403;
inline const QString kSintyakuPath = QStringLiteral("\\LXBASEDAT\\新着.lxi");
inline const QString kNoLockText = QStringLiteral("このメニューの処理は排他制御しません。他の端末を休止して作業して下さい。");
inline const QString kBackupCautionText = QStringLiteral(
    "初めての場所へのバックアップには時間がかかる場合があります。\nまた、運用状態により、多くのデータ空き容量は必要となります。\n"
    "バックアップの前に、バックアップ先の空き容量を検査します。");
inline const QString kBackupFolderText =
    QStringLiteral("バックアップを保存するフォルダーを指定して下さい。\n保存リストファイルの名前は変更してはいけません。");
inline const QString kBackupDoneText = QStringLiteral("バックアップが完了しました。");
inline const QString kSintyakuQuestion = QStringLiteral("新着データファイルを削除します。\nよろしいか?");
inline const QString kSintyakuCaption = QStringLiteral("新着データファイル削除の確認");
inline const QString kSintyakuDoneText = QStringLiteral("新着データファイルを削除しました。");
inline const QString kRecountQuestion = QStringLiteral("蔵書統計データは、「再集計」のみ実行できます。\n実行しますか?");
inline const QString kRecountDoneText = QStringLiteral("再集計を実行しました。");

// Program code 403, single instance "lx4init403", window states lxz_init_1..3.
const frame::ProgramInfo& InitProgramInfo();

// A program the data map hands over to: the menu name of the question and the program file.
struct HandOver {
  QString menuName;
  QString program;
};
QList<HandOver> HandOvers();  // 蔵書廃棄, 発注帳簿, 予算管理, 利用者管理, データメンテナンス, 環境設定, インデックス
QString HandOverQuestion(const HandOver& h);

struct CInit {
  frame::Session session;
  // Starts a program (tests set it; unset: platform::StartProgram).
  std::function<int(const QString& file, platform::StartKind kind)> start;
  std::function<bool(QString& user, QString& password)> askLogin;
};

// Deletes the new-arrivals list (logged 403002 when there was one). 0, or -1 when it could not be deleted.
int DeleteSintyakuList(CInit& program);

// A backup into the folder of `listPath` (the chosen BKinfo.txt): the backup list of `kind`, then each of
// `sources` into <folder>\<its last name>, newer files only, after the checks of backup::RunImageBackup (a
// folder inside the data folders is refused). 0 done; otherwise the failure's text is in `message`.
int RunInitFolderBackup(CInit& program, const QString& listPath, int kind, const QStringList& sources,
                        QString& message);
// The image backup: kind 9, \LXBASEDAT and \LXBASEGYO.
int RunInitImageBackup(CInit& program, const QString& listPath, QString& message);

}  // namespace lx::init
