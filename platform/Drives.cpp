/*
 * Finds the folder that stands for a path's drive, then asks the file system about it on every
 * call, keeping nothing between calls.
 */
#include "platform/Drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "platform/Paths.h"

namespace lx::platform {

QString DriveRootOf(const QString& path) {
  if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter()) return DriveRoot(path[0]);
  if (path.startsWith(QLatin1Char('\\'))) return DataRoot();
  if (path.startsWith(QLatin1Char('/'))) return QStringLiteral("/");
  return {};
}

bool DriveExists(QChar letter) {
  letter = letter.toUpper();
  if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return false;
  return QFileInfo(DriveRoot(letter)).isDir();
}

QList<QChar> PresentDriveLetters() {
  QList<QChar> out;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const QChar l = QLatin1Char(c);
    // C is listed without a look at its folder, even where DriveExists would give false.
    if (c == 'C' || DriveExists(l)) out << l;
  }
  return out;
}

qint64 FreeSpaceBytes(const QString& path) {
  const QString root = DriveRootOf(path);
  // Without this check the climb below would pass a missing drive folder and report the space of a
  // parent such as /.
  if (!root.isEmpty() && !QFileInfo(root).isDir()) return -1;
  QString p = MapPath(path);
  while (!p.isEmpty() && !QFileInfo(p).isDir()) {
    const QString up = QFileInfo(p).path();
    if (up == p) break;
    p = up;
  }
  const QStorageInfo info(p);
  if (!info.isValid() || !info.isReady()) return -1;
  return info.bytesAvailable();
}

}  // namespace lx::platform
