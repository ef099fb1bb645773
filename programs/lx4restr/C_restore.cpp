#include "C_restore.h"

#include "backup/BackupDrive.h"
#include "backup/ImageRestore.h"
#include "windows/backup/ImageTool.h"
#include "windows/backup/LinkLog.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"

extern const char kLxBuildText[];

namespace lx::restore {

const frame::ProgramInfo& RestoreProgramInfo() {
  static const frame::ProgramInfo info = backupwindow::ImageToolProgramInfo(
      kRestoreCode, QStringLiteral("lx4restr"), kRestoreCaption, QStringLiteral("lx4restore406"),
      {QStringLiteral("lxz_restore_1"), QStringLiteral("lxz_restore_2")}, kLxBuildText);
  return info;
}

QList<QPair<QString, QString>> RestoreFolders(RestoreItem item) {
  const QPair<QString, QString> dat{QStringLiteral("LXBASEDAT"), QStringLiteral("\\LXBASEDAT")};
  const QPair<QString, QString> gyo{QStringLiteral("LXBASEGYO"), QStringLiteral("\\LXBASEGYO")};
  switch (item) {
    case RestoreItem::All: return {dat, gyo};
    case RestoreItem::Dat: return {dat};
    case RestoreItem::Gyo: return {gyo};
    case RestoreItem::Lenv: return {{QStringLiteral("LX4LENV"), QStringLiteral("C:\\LX4LENV")}};
  }
  return {};
}

QStringList OtherRunningTerminals(int ownTerminal) {
  QStringList terminals;
  for (const frame::RunningProgram& p : frame::ReadAllKidouRecords()) {
    const QString t = QStringLiteral("端末") + QString::number(p.terminalNumber);
    if (p.terminalNumber != ownTerminal && !terminals.contains(t)) terminals << t;
  }
  return terminals;
}

int RunRestoreItem(CRestore& program, RestoreItem item, QString& message) {
  const QStringList others = OtherRunningTerminals(program.session.terminalNumber);
  if (!others.isEmpty()) {
    message = kOthersRunningText + others.join(QStringLiteral("、"));
    return -10;
  }
  if (program.drive.isNull()) {
    message = kDriveUnreadableText;
    return -11;
  }
  for (const auto& [name, target] : RestoreFolders(item)) {
    const QString from = backup::BackupFolder(program.drive, name);
    const backup::ImageRestoreResult r = backup::RunImageRestore(from, target, program.newerOnly);
    backupwindow::LogSkippedLinks(program.session, kRestoreCode, r.skippedLinks);
    if (r.code != backup::kImageRestoreDone) {
      message = backup::ImageRestoreFailureText(r);
      frame::AppendOpLog(program.session, 1, frame::EventCode(kRestoreCode, 9), QStringLiteral("データ復帰失敗"),
                         frame::LogDetail(from + QLatin1Char(' ') + message));
      return r.code;
    }
    frame::AppendOpLog(program.session, 0, frame::EventCode(kRestoreCode, 2), QStringLiteral("データ復帰実行"),
                       frame::LogDetail(from + QStringLiteral(" -> ") + target +
                                        (program.newerOnly ? QStringLiteral(" 更新ファイルのみ") : QStringLiteral(" 全ファイル"))));
  }
  message = kRestoreDoneText;
  return 0;
}

}  // namespace lx::restore
