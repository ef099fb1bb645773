#pragma once
// The exit backup: when the start menu closes on a day whose backup plan names a drive (StartMenuSettings.h),
// the changed files of \LXBASEDAT and \LXBASEGYO are copied to <drive>:\LXBASEDBK and <drive>:\LXBASEGBK
// (xcopy /D /S /C /I /Y, platform/XCopy.h), or, with the date choice, to folders whose names end in the date
// suffix (yy, month and day without leading zeros: 15 January 2017 gives 17115).
//
// Options file C:\LX4LENV\imgbkact.txt (per PC), two lines:
//   "0,0" fixed folder names, "0,1" names with the date suffix
//   "1,1" warn before overwriting an existing backup folder, "1,0" no warning
#include <QChar>
#include <QDate>
#include <QString>

#include "frame/Session.h"

namespace lx::menus {

inline const QString kExitBackupOptionsPath = QStringLiteral("C:\\LX4LENV\\imgbkact.txt");
inline const QString kEventBackup = QStringLiteral("001777");

struct ExitBackupOptions {
  bool dateNames = false;      // RBdate (else RBkotei)
  bool warnOverwrite = false;  // CBuwagaki
};

// Reads the options file; a missing or empty file changes nothing.
void LoadExitBackupOptions(ExitBackupOptions& options);
// Writes the options file. 0, -1 when it could not be written.
int SaveExitBackupOptions(const ExitBackupOptions& options);

// yy, month, day without leading zeros.
QString BackupDateSuffix(const QDate& date);

struct BackupTargets {
  QString data;  // <d>:\LXBASEDBK[suffix]
  QString gyo;   // <d>:\LXBASEGBK[suffix]
};
BackupTargets ExitBackupTargets(QChar drive, bool dateNames, const QDate& date);
// At least one of the two targets exists already.
bool BackupTargetsExist(const BackupTargets& targets);

struct BackupResult {
  int exitCode = 0;      // of the copy that failed (0 when both were made)
  QString failedSource;  // "\LXBASEDAT" or "\LXBASEGYO"
  QString failedTarget;
  bool ok() const { return exitCode == 0; }
};
// Copies both roots. Writes log 001777 "バックアップ実行" first and, when a copy fails, a kind-1 line
// 001777 "バックアップ失敗" naming the target and the exit code.
BackupResult RunExitBackup(frame::Session& session, const BackupTargets& targets);

// The message shown when the backup was not made.
QString BackupFailedText(const BackupResult& result);

}  // namespace lx::menus
