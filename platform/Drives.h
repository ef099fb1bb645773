#pragma once
// Drives of this PC as the suite sees them: C: is the local root, the data drive (paths without a letter) is
// the data root, and any other letter is the folder DriveRoot(letter) gives ($LX_DRIVE_<L> or /mnt/<l>).
// A drive is present when that folder exists.
#include <QList>
#include <QString>

namespace lx::platform {

// The folder that stands for the drive of a path: a suite path's drive ("D:\x" -> DriveRoot('D'),
// "\LXBASEDAT" -> DataRoot()), "/" for a native path, empty for a relative one.
QString DriveRootOf(const QString& path);

bool DriveExists(QChar letter);
// The present drive letters, upper case, in order: C always, and every other letter A..Z whose folder exists.
QList<QChar> PresentDriveLetters();

// The bytes free for this user on the drive that holds `path` (a suite or native path; the path itself need
// not exist, its nearest existing folder counts). -1 when the drive is not there.
qint64 FreeSpaceBytes(const QString& path);

}  // namespace lx::platform
