/*
 * Keeps the backup drive's letter as a decimal character code in a text file and turns a letter
 * into paths and free-space text. Loading, saving and path building all lower the letter, so 'E'
 * and 'e' name the same drive.
 */
#include "backup/BackupDrive.h"

#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::backup {

int LoadBackupDrive(QChar& letter) {
  QStringList lines;
  if (platform::LoadTextLines(kBackupDrivePath, lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  const QString first = lines.first().trimmed();
  int digits = 0;
  while (digits < first.size() && first[digits].isDigit()) ++digits;
  // Text after the leading digits is ignored. No digits, or a number too big for int, gives 0 and
  // fails the range check below.
  const int code = first.left(digits).toInt();
  if (code < 2 || code > 125) return -3;
  const QChar c = QChar(code).toLower();
  if (c < QLatin1Char('a') || c > QLatin1Char('z')) return -3;
  letter = c;
  return 0;
}

int SaveBackupDrive(QChar letter) {
  return platform::SaveTextLines(kBackupDrivePath, {QString::number(letter.toLower().unicode())}) == 0 ? 0 : -1;
}

QString BackupDriveRoot(QChar letter) { return QString(letter.toLower()) + QStringLiteral(":\\"); }

QString BackupFolder(QChar letter, const QString& name) { return BackupDriveRoot(letter) + name; }

QString FreeSpaceText(qint64 bytes) {
  if (bytes < 0) return {};
  constexpr qint64 kCluster = 4096;
  if (bytes / kCluster < 3000) return QString::number(bytes / (1024 * 1024)) + QStringLiteral("MB");
  return QString::number(bytes / (qint64(1024) * 1024 * 1024)) + QStringLiteral("GB");
}

qint64 BackupDriveFreeBytes(QChar letter) {
  return letter.toLower() == QLatin1Char('c') ? platform::FreeSpaceBytes(QStringLiteral("C:\\"))
                                               : platform::FreeSpaceBytes(BackupDriveRoot(letter));
}

DriveChange ChangeBackupDrive(QChar letter, int& changeCount) {
  DriveChange c;
  const qint64 free = BackupDriveFreeBytes(letter);
  if (free < 0) return c;
  c.readable = true;
  c.freeText = FreeSpaceText(free);
  // An unreadable drive has returned above uncounted, so the first readable choice takes the count
  // from 0 to 1 and later readable ones enable saving.
  if (changeCount == 0) changeCount = 1;
  else c.enableSave = true;
  return c;
}

}  // namespace lx::backup
