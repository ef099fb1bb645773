#include "circulation/CounterBackup.h"

#include <QFileInfo>

#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/XCopy.h"

namespace lx::circulation {

QString BackupFolderOf(const QString& chosenFile) { return QFileInfo(chosenFile).absolutePath(); }

QString BackupDataImage(frame::Session& session, const QString& folder, const QString& eventCode) {
  const QString today = platform::Today().toString(QStringLiteral("yyyyMMdd"));
  const QString target = platform::MapPath(folder);
  const QString switches = QStringLiteral(" /D /S /C /I /Y");
  // Each path is one argument of our own copier: a folder name with blanks stays one folder.
  const int dat = platform::XCopy(QStringLiteral("\\LXBASEDAT"), target + QStringLiteral("/LXBASEDBK_") + today, switches);
  const int gyo = platform::XCopy(QStringLiteral("\\LXBASEGYO"), target + QStringLiteral("/LXBASEGBK_") + today, switches);
  // No files found (1) is an empty tree, not a failure.
  const bool ok = (dat == platform::kXCopyOk || dat == platform::kXCopyNoFiles) &&
                  (gyo == platform::kXCopyOk || gyo == platform::kXCopyNoFiles);
  if (!ok) {
    frame::AppendOpLog(session, 1, eventCode, QStringLiteral("V4データイメージバックアップ実行"),
                       QStringLiteral("失敗 DAT=%1 GYO=%2").arg(dat).arg(gyo));
    return kBackupFailedText;
  }
  frame::AppendOpLog(session, 0, eventCode, QStringLiteral("V4データイメージバックアップ実行"), QStringLiteral("完了"));
  return kBackupDoneText;
}

}  // namespace lx::circulation
