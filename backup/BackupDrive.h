#pragma once
// The backup drive of this PC, shared by the image backup and the image restore:
//
//   C:\LX4LENV\moveDGdrive.txt   line 1: the drive letter's character code in decimal ("101" for drive e);
//                                the letter as the drive list gives it, lower case. Further lines are not
//                                read. Replaced whole when either program saves the drive; never deleted.
//
// An image backup on that drive is the folders \LXBASEDAT, \LXBASEGYO and \LX4LENV at its root, file for
// file as at the source (ImageBackup.h, ImageRestore.h).
#include <QChar>
#include <QString>

namespace lx::backup {

inline const QString kBackupDrivePath = QStringLiteral("C:\\LX4LENV\\moveDGdrive.txt");
inline const QString kBackupDriveSavedText = kBackupDrivePath + QStringLiteral(" に保存しました。");
inline const QString kBackupDriveNotSavedText = kBackupDrivePath + QStringLiteral(" に保存できませんでした！");

// 0 read (`letter` lower case); -1 no file; -2 no lines; -3 a code below 2, above 125 or not a letter.
int LoadBackupDrive(QChar& letter);
// Writes the letter's code as the one line of the file. 0 written, -1 not written.
int SaveBackupDrive(QChar letter);

// The suite path of a folder at the root of drive `letter`: BackupFolder('e', "LXBASEDAT") is "e:\LXBASEDAT".
QString BackupFolder(QChar letter, const QString& name);
// The drive-root path "e:\".
QString BackupDriveRoot(QChar letter);

// The free space as the drive panels show it: below about 3000 clusters of 4 KB in whole MB ("512MB"),
// else in whole GB ("14GB"); empty for a drive that is not there (negative bytes).
QString FreeSpaceText(qint64 bytes);

// The free bytes of drive `letter` (c: the PC's own drive), -1 when it is not there.
qint64 BackupDriveFreeBytes(QChar letter);

// A change of the drive list's choice: whether the drive can be read, its free space as shown, and whether
// the save button comes on, which it does from the second change after an activation (`changeCount` is 0
// after an activation and 1 after the first change).
struct DriveChange {
  bool readable = false;
  QString freeText;
  bool enableSave = false;
};
DriveChange ChangeBackupDrive(QChar letter, int& changeCount);

}  // namespace lx::backup
