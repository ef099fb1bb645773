#pragma once
// The one way a writer opens a file of the data folder, a local folder or a medium: a symbolic link in the
// file's place is never followed, so a link planted there cannot make a write land in another file the user
// may write. The open fails (errno ELOOP) and nothing is written. Reads are not bound by it.
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/WriteGuard.h"

namespace lx::platform {

// `flags` with no-follow added when they write (write access, create, truncate or append).
constexpr int NoFollowForWrites(int flags) {
  const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0;
  return writes ? flags | O_NOFOLLOW : flags;
}

// Opens native path `nativePath` with `flags` (close-on-exec; no-follow for a write; an interrupted open is
// tried again). The descriptor for the caller to close, or -1 with errno.
// An open that writes passes the write check first (WriteGuard.h): -1 with errno EPERM when it refuses.
inline int OpenForWrite(const QString& nativePath, int flags, mode_t mode = 0666) {
  if (NoFollowForWrites(flags) != flags && !MayWrite(nativePath)) return -1;
  const QByteArray path = QFile::encodeName(nativePath);
  int fd;
  do {
    fd = ::open(path.constData(), NoFollowForWrites(flags) | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens `file` (its name a native path) as QFile::open would for `mode`, through OpenForWrite: ReadWrite and
// WriteOnly create a missing file, WriteOnly without Append truncates. False when it cannot be opened.
inline bool OpenFileForWrite(QFile& file, QIODevice::OpenMode mode) {
  int flags = (mode & QIODevice::ReadWrite) == QIODevice::ReadWrite ? O_RDWR
              : (mode & QIODevice::WriteOnly) ? O_WRONLY
                                              : O_RDONLY;
  if (mode & QIODevice::WriteOnly) flags |= O_CREAT;
  if (mode & QIODevice::Append) flags |= O_APPEND;
  if ((mode & QIODevice::Truncate) || ((mode & QIODevice::ReadWrite) == QIODevice::WriteOnly && !(mode & QIODevice::Append)))
    flags |= O_TRUNC;
  const int fd = OpenForWrite(file.fileName(), flags);
  if (fd < 0) return false;
  if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

}  // namespace lx::platform
