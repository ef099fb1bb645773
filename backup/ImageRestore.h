#pragma once
// The image restore: a folder of an image backup (<drive>:\LXBASEDAT, <drive>:\LXBASEGYO, <drive>:\LX4LENV,
// ImageBackup.h) copied back over the folder it was made from, as `xcopy <backup> <folder> /D /S /C /I /Y`
// (only files newer in the backup) or `… /S /C /I /Y` (every file of the backup) would. Files that are only
// in the current folder stay: the backup is laid over the data, it does not replace the folder.
//
// The lock folder \LXBASEGYO\HAITA and the launch records \LXBASEGYO\KIDOU of a backup are never restored:
// they describe the programs that ran when the backup was made, and laid over the current ones they would
// hand out locks and running programs that nobody holds.
//
// Symbolic links on the medium are never followed (a prepared medium would pull any file the user can read
// into the shared data): a backup folder that is a link counts as no backup, and every link inside one is
// left alone; each is named in `skippedLinks` for the program's log.
//
// Before anything is copied the restore is checked: the backup folder must be there, it must not be the
// folder it would be copied into (the backup drive chosen is the data drive), and the bytes it writes must
// fit into the free space of the target's drive.
#include <QString>
#include <QStringList>

namespace lx::backup {

inline const QString kRestoreNewerSwitches = QStringLiteral(" /D /S /C /I /Y");
inline const QString kRestoreAllSwitches = QStringLiteral(" /S /C /I /Y");

// Subfolders of \LXBASEGYO that a restore leaves as they are.
QStringList RestoreKeptFolders();  // HAITA, KIDOU

enum ImageRestoreCode {
  kImageRestoreDone = 0,
  kImageRestoreNoBackup = -1,   // the backup folder is not there
  kImageRestoreSameFolder = -2, // the backup folder is the target itself
  kImageRestoreNoSpace = -3,    // not enough free space on the target's drive
  kImageRestoreCopyFailed = -4, // a copy ended with an error (exitCode)
};

struct ImageRestoreResult {
  int code = kImageRestoreDone;
  qint64 bytesNeeded = 0;
  qint64 bytesFree = -1;
  QString backupFolder;
  int exitCode = 0;
  QStringList skippedLinks;  // symbolic links met on the medium and left alone (native paths)
};

// Copies `backupFolder` (suite or native, e.g. "e:\LXBASEGYO") over `target` (e.g. "\LXBASEGYO"), newer
// files only or all of them. When `target` is \LXBASEGYO, RestoreKeptFolders() are left out.
ImageRestoreResult RunImageRestore(const QString& backupFolder, const QString& target, bool newerOnly);

// A message for a failed restore (Japanese), empty for kImageRestoreDone.
QString ImageRestoreFailureText(const ImageRestoreResult& r);

}  // namespace lx::backup
