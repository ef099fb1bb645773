#include "platform/FileMemo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/FolderPlaces.h"

namespace lx::platform {
namespace {

FileStamp StampFrom(const struct stat& st) {
  FileStamp s;
  s.size = static_cast<qint64>(st.st_size);
  s.inode = static_cast<quint64>(st.st_ino);
  s.device = static_cast<quint64>(st.st_dev);
  s.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.changed = static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

// The stamp of the open file as the server tells it now: a share's client may hold attributes it saw
// before (a size from before another terminal made the file longer, which would cut the read at it).
bool StampNow(int fd, FileStamp& s) {
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &sx) != 0) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    s = StampFrom(st);
    return true;
  }
  s.size = static_cast<qint64>(sx.stx_size);
  s.inode = static_cast<quint64>(sx.stx_ino);
  s.device = static_cast<quint64>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
  s.modified = static_cast<qint64>(sx.stx_mtime.tv_sec) * 1000000000 + sx.stx_mtime.tv_nsec;
  s.changed = static_cast<qint64>(sx.stx_ctime.tv_sec) * 1000000000 + sx.stx_ctime.tv_nsec;
  return true;
}

}  // namespace

bool StampOf(const QString& nativePath, FileStamp& stamp) {
  struct stat st;
  if (StatInPlace(QFile::encodeName(nativePath), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = StampFrom(st);
  return true;
}

bool FolderStampOf(const QString& nativePath, FileStamp& stamp) {
  struct stat st;
  if (StatInPlace(QFile::encodeName(nativePath), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = StampFrom(st);
  return true;
}

int FileMemo::Read(const QString& nativePath, QByteArray& bytes) {
  FileStamp now;
  if (!StampOf(nativePath, now)) {
    kept_.remove(nativePath);
    return -1;
  }
  const auto it = kept_.constFind(nativePath);
  if (it != kept_.cend() && it->stamp == now) {
    bytes = it->bytes;
    return 0;
  }
  // Read through one descriptor, and keep the stamp of that descriptor: a file renamed over this one meanwhile
  // has another stamp, so the next read reads it.
  const int fd = OpenInPlace(QFile::encodeName(nativePath), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    kept_.remove(nativePath);
    return errno == ENOENT ? -1 : -2;
  }
  Kept k;
  bool ok = StampNow(fd, k.stamp);
  if (ok) {
    k.bytes.resize(static_cast<qsizetype>(k.stamp.size));
    qsizetype got = 0;
    // As far as the size of its stamp: what a writer adds meanwhile changes the stamp, so the next read reads it.
    while (ok && got < k.bytes.size()) {
      const ssize_t r = ::read(fd, k.bytes.data() + got, static_cast<size_t>(k.bytes.size() - got));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) ok = false;
      else if (r == 0) break;
      else got += r;
    }
    if (got != k.stamp.size) k.stamp.size = -1;  // cut while read: read again next time
    k.bytes.resize(got);
  }
  ::close(fd);
  if (!ok) {
    kept_.remove(nativePath);
    return -2;
  }
  bytes = k.bytes;
  kept_.insert(nativePath, std::move(k));
  return 1;
}

}  // namespace lx::platform
