/*
 * Builds the start-up identity of program 403 and runs its actions on the data: removing the
 * new-arrivals list and copying data folders into a chosen folder. The actions return a code and
 * write to the operation log through the session of the CInit passed in. A backup goes through
 * RunInitFolderBackup, which takes the target from the path of the list file, so the list and the
 * copied folders end up side by side.
 */
#include "C_init.h"

#include <QFile>
#include <QFileInfo>

#include "backup/BackupList.h"
#include "backup/ImageBackup.h"
#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/Paths.h"

extern const char kLxBuildText[];

namespace lx::init {

// Filled by the lambda on the first call and shared by later ones, so the returned reference stays
// valid while the program runs.
const frame::ProgramInfo& InitProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kInitCode;
    i.fileName = QStringLiteral("lx4init");
    i.caption = kInitCaption;
    i.mutexName = QStringLiteral("lx4init403");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_init_1"), QStringLiteral("lxz_init_2"), QStringLiteral("lxz_init_3")};
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = true;  // the grade count of the lending dialog's grade list
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    // Manual, download, the window submenu, the update history (the program's item), then the version.
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::WindowMenu,
                         frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

QList<HandOver> HandOvers() {
  return {{QStringLiteral("蔵書廃棄"), QStringLiteral("lx4zhaiki")},
          {QStringLiteral("発注帳簿"), QStringLiteral("lx4hat")},
          {QStringLiteral("予算管理"), QStringLiteral("lx4yosan")},
          {QStringLiteral("利用者管理"), QStringLiteral("LX4user")},
          {QStringLiteral("データメンテナンス"), QStringLiteral("lx4datamente")},
          {QStringLiteral("環境設定"), QStringLiteral("lx4kset")},
          {QStringLiteral("インデックス"), QStringLiteral("lx4mkindex")}};
}

QString HandOverQuestion(const HandOver& h) {
  return QStringLiteral("初期化メニューを終了して、｛") + h.menuName + QStringLiteral("｝メニューを呼び出します。\nよろしいか?");
}

// A list that is not there counts as success and leaves no log line. The log is written only after
// the removal worked, so a failed one returns -1 unlogged.
int DeleteSintyakuList(CInit& program) {
  const QString native = platform::MapPath(kSintyakuPath);
  if (!QFileInfo::exists(native)) return 0;
  if (!QFile::remove(native)) return -1;
  frame::AppendOpLog(program.session, 0, frame::EventCode(kInitCode, 2), QStringLiteral("新着ファイル削除実行"), QString());
  return 0;
}

int RunInitFolderBackup(CInit& program, const QString& listPath, int kind, const QStringList& sources,
                        QString& message) {
  const QString folder = QFileInfo(listPath).absolutePath();
  // Tested before the list is written, so a refused folder stays untouched. The test uses
  // backup::DataFolders() rather than `sources`: a backup of the lending folders alone is also
  // refused anywhere inside the data folders.
  if (backup::TargetInsideSources(folder, backup::DataFolders())) {
    backup::ImageBackupResult r;
    r.code = backup::kImageBackupInsideData;
    message = backup::ImageBackupFailureText(r);
    return r.code;
  }
  if (backup::WriteBackupList(listPath, kind) != 0) {
    message = listPath + QStringLiteral(" に書き込めませんでした！");
    return -10;
  }
  // An unwritable list has ended the run by now, so nothing is copied without its list. From here
  // a failure is logged with folder and reason; the two earlier exits only fill `message`.
  const backup::ImageBackupResult r = backup::RunImageBackup(program.session, folder, sources);
  if (r.code != backup::kImageBackupDone) {
    message = backup::ImageBackupFailureText(r);
    frame::AppendOpLog(program.session, 1, frame::EventCode(kInitCode, 9), QStringLiteral("バックアップ失敗"),
                       frame::LogDetail(folder + QLatin1Char(' ') + message));
    return r.code;
  }
  message = kBackupDoneText;
  return 0;
}

int RunInitImageBackup(CInit& program, const QString& listPath, QString& message) {
  return RunInitFolderBackup(program, listPath, 9, backup::DataFolders(), message);
}

}  // namespace lx::init
