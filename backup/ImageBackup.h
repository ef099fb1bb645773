#pragma once
// The image backup of the data folders into a folder the operator chose (a USB memory, another drive):
// each source folder (\LXBASEDAT, \LXBASEGYO, C:\LX4LENV) is copied with its subfolders into a folder of the
// same name inside the target, as `xcopy <source> <target>\<name> /D /S /C /I /Y` would (platform/XCopy.h):
// only files newer than the copies already there, no empty folders, on after errors, existing copies
// replaced. Files deleted at the source stay in the backup.
//
// Symbolic links are never followed, on the medium or in the data: a link inside a source is not copied, a
// linked folder on the medium is not written into (a link where a backup folder should be fails that copy),
// and each is named in `skippedLinks` for the program's log.
//
// Other terminals may lend and return while the backup runs: the lending folders (the lending records, the
// reservation lists, the history, the users' summaries, the lending summary, the lending statistics) are
// copied first, together, under the lending locks (store/lending/LendingLocks.h), so that the backup holds
// a state of them that existed; the rest of each folder follows after the locks are let go.
//
// Before anything is copied the backup is checked: a target inside one of the data folders (or the data
// drive's root itself, where the copies would be the sources) is refused; the target's drive must be there;
// the bytes of the files that the copy will write must fit into the free space of the target's drive.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::backup {

inline const QString kImageBackupSwitches = QStringLiteral(" /D /S /C /I /Y");

// The two data folders of an image backup, in the order they are copied.
QStringList DataFolders();  // \LXBASEDAT, \LXBASEGYO

enum ImageBackupCode {
  kImageBackupDone = 0,
  kImageBackupInsideData = -1,  // the target lies inside a data folder
  kImageBackupNoDrive = -2,     // the target's drive (or folder's parent) is not there
  kImageBackupNoSpace = -3,     // not enough free space on the target's drive
  kImageBackupCopyFailed = -4,  // a copy ended with an error (see failedFolder, exitCode)
  kImageBackupLocked = -5,      // the lending locks were not obtained within the lock wait; nothing copied
};

struct ImageBackupResult {
  int code = kImageBackupDone;
  qint64 bytesNeeded = 0;   // what the copies write (files missing or older in the target)
  qint64 bytesFree = -1;    // free on the target's drive before the copy
  QString failedFolder;     // the source folder whose copy failed
  int exitCode = 0;         // xcopy's exit code of that copy
  QStringList copied;       // the target folders written, in order
  QStringList skippedLinks; // symbolic links met and left alone (native paths)
};

// True when `target` (suite or native) is one of `sources`, lies inside one, or is the folder that holds a
// source (the data drive's root), so that a copy would write into the data itself.
bool TargetInsideSources(const QString& target, const QStringList& sources);

// The bytes a /D copy of `source` into `target` writes: the files of `source` (subfolders included, hidden
// ones left out) that `target` does not hold or holds older.
qint64 BytesToCopy(const QString& source, const QString& target);

// The lending folders (suite paths) that lie in the data folder `source`, for a lending root moved or not.
QStringList LendingFoldersIn(const QString& source, bool rootMoved);

// Checks and copies every source into `<target>\<source's last name>`, the lending folders first under the
// lending locks of `session`. A missing source folder is skipped.
ImageBackupResult RunImageBackup(frame::Session& session, const QString& target,
                                 const QStringList& sources = DataFolders());

// A message for a failed backup (Japanese, one or more lines), empty for kImageBackupDone.
QString ImageBackupFailureText(const ImageBackupResult& r);

}  // namespace lx::backup
