/*
 * Carries out one backup item and reports how it went. The item gives the source folders and the
 * program's drive gives the target; both go to the image backup unless the target is refused
 * first. The outcome is written to the operation log, and its text goes back to the caller through
 * message.
 */
#include "C_bkup.h"

#include "backup/BackupDrive.h"
#include "backup/ImageBackup.h"
#include "windows/backup/ImageTool.h"
#include "windows/backup/LinkLog.h"
#include "frame/OpLog.h"

extern const char kLxBuildText[];

namespace lx::bkup {

const frame::ProgramInfo& BkupProgramInfo() {
  static const frame::ProgramInfo info = backupwindow::ImageToolProgramInfo(
      kBkupCode, QStringLiteral("lx4bkup"), kBkupCaption, QStringLiteral("lx4backup405"),
      {QStringLiteral("lxz_bkup_1")}, kLxBuildText);
  return info;
}

QStringList BackupSources(BackupItem item) {
  switch (item) {
    case BackupItem::All: return backup::DataFolders();
    case BackupItem::Dat: return {QStringLiteral("\\LXBASEDAT")};
    case BackupItem::Gyo: return {QStringLiteral("\\LXBASEGYO")};
    case BackupItem::Lenv: return {QStringLiteral("C:\\LX4LENV")};
  }
  return {};
}

int RunBackupItem(CBkup& program, BackupItem item, QString& message) {
  const QString target = backup::BackupDriveRoot(program.drive);
  backup::ImageBackupResult r;
  // The data drive and the PC's own drive are never a backup drive, whichever folder is copied.
  const QStringList guarded = backup::DataFolders() << QStringLiteral("C:\\LX4LENV");
  // The check uses all guarded folders and not just the item's sources: if drive d is the data
  // drive, even Lenv is refused there, although its source lies on C:.
  if (program.drive.isNull() || backup::TargetInsideSources(target, guarded)) r.code = backup::kImageBackupInsideData;
  else r = backup::RunImageBackup(program.session, target, BackupSources(item));
  // Done before the outcome is looked at, so links skipped in a run that then failed are logged
  // too.
  backupwindow::LogSkippedLinks(program.session, kBkupCode, r.skippedLinks);
  if (r.code == backup::kImageBackupDone) {
    frame::AppendOpLog(program.session, 0, frame::EventCode(kBkupCode, 2), QStringLiteral("バックアップ実行"),
                       frame::LogDetail(BackupSources(item).join(QLatin1Char('+')) + QStringLiteral(" -> ") + target));
    message = kBackupDoneText;
    return 0;
  }
  message = backup::ImageBackupFailureText(r);
  frame::AppendOpLog(program.session, 1, frame::EventCode(kBkupCode, 9), QStringLiteral("バックアップ失敗"),
                     frame::LogDetail(target + QLatin1Char(' ') + message));
  return r.code;
}

}  // namespace lx::bkup
