#include "platform/DataFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ClosesBehind.h"
#include "platform/Files.h"
#include "platform/FilesAhead.h"
#include "platform/FolderPlaces.h"
#include "platform/Paths.h"
#include "platform/WritesTogether.h"
#include "platform/WriteOpen.h"

namespace lx::platform {
namespace {

bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

// More than any file read whole is long: a read of it ahead that reached the end holds the whole file.
constexpr qsizetype kWholeFile = qsizetype(1) << 40;

int OpenNative(const QString& native, int flags) {
  int fd;
  do {
    fd = OpenInPlace(QFile::encodeName(native), NoFollowForWrites(flags) | O_CLOEXEC, 0666);  // WriteOpen.h
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

int OpenDataFile(const QString& suitePath, int flags, QString* native) {
  // A file opened ahead: a descriptor of its own for the caller to close, with no round trip to open it.
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  const int ahead = BorrowFileAhead(suitePath, flags, native);
  if (ahead >= 0) {
    MakeHeldWrites(ahead);  // a descriptor of its own meets the file with every write of the commit
    const int fd = ::fcntl(ahead, F_DUPFD_CLOEXEC, 0);
    // Writes through the copy pass by what was read ahead of the file.
    if (writes) DropReadAhead(ahead);
    ReturnFileAhead(ahead);
    if (fd >= 0) return fd;
  }
  const QString spelt = SpeltPath(suitePath);
  int fd = OpenNative(spelt, flags & ~O_CREAT);
  if (fd >= 0 || !Missing(errno)) {
    if (native) *native = spelt;
    if (fd >= 0 && writes) DropReadAheadOf(suitePath, spelt);
    return fd;
  }
  const QString mapped = MapMissingPath(suitePath, spelt);
  if (native) *native = mapped;
  if (mapped == spelt && !(flags & O_CREAT)) {
    errno = ENOENT;
    return -1;
  }
  fd = OpenNative(mapped, flags);
  if (fd >= 0 && writes) DropReadAheadOf(suitePath, mapped);
  return fd;
}

bool DataFile::Open(const QString& suitePath, Mode mode) {
  Close();
  const int flags = mode == kReadWrite ? O_RDWR : O_RDONLY;
  fd_ = BorrowFileAhead(suitePath, flags, &native_);
  if (fd_ >= 0) {
    borrowed_ = true;
    error_ = 0;
    return true;
  }
  fd_ = OpenDataFile(suitePath, flags, &native_);
  error_ = fd_ >= 0 ? 0 : errno;
  readOnly_ = mode == kRead;
  return fd_ >= 0;
}

bool DataFile::OpenSpelt(const QString& suitePath, Mode mode) {
  Close();
  fd_ = BorrowFileAhead(suitePath, mode == kReadWrite ? O_RDWR : O_RDONLY, &native_);
  if (fd_ >= 0) {
    borrowed_ = true;
    error_ = 0;
    return true;
  }
  native_ = SpeltPath(suitePath);
  fd_ = OpenNative(native_, mode == kReadWrite ? O_RDWR : O_RDONLY);
  error_ = fd_ >= 0 ? 0 : errno;
  readOnly_ = mode == kRead;
  if (fd_ >= 0 && mode == kReadWrite) DropReadAheadOf(suitePath, native_);
  return fd_ >= 0;
}

bool DataFile::missing() const { return fd_ < 0 && Missing(error_); }

// A read short of the count (a share may give less than asked before the end) reads on; only a read of
// nothing is the end.
bool DataFile::ReadAt(qint64 offset, qsizetype size, QByteArray& out) const {
  if (fd_ < 0 || offset < 0) {
    out.clear();
    return false;
  }
  // A file opened ahead: the bytes read with its open, when they hold the range.
  if (borrowed_ && ReadFileAhead(fd_, offset, size, out)) return true;
  if (borrowed_) MakeHeldWrites(fd_);
  out.resize(size);
  qsizetype got = 0;
  while (got < size) {
    const size_t want = static_cast<size_t>(size - got);
    const ssize_t n = ::pread(fd_, out.data() + got, want, offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  out.truncate(got);
  return true;
}

bool DataFile::ReadAll(QByteArray& out) const {
  // A file opened ahead and read to its end with its open: those bytes.
  if (borrowed_ && ReadFileAhead(fd_, 0, kWholeFile, out)) return true;
  // To its real end (Files.h), so an owner that rewrites what it read never loses the rest of the file.
  if (fd_ < 0) return false;
  if (borrowed_) MakeHeldWrites(fd_);
  return ReadOpenToEnd(fd_, out);
}

bool DataFile::WriteAt(qint64 offset, const QByteArray& bytes) const {
  if (fd_ < 0 || offset < 0) return false;
  // A file opened ahead whose writes wait to go with others of the commit (WritesTogether.h).
  if (borrowed_ && HoldWrite(fd_, offset, bytes)) return true;
  if (!MayWrite(native_)) return false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  // A file opened ahead: what was read of it ahead holds what the file now holds.
  if (borrowed_) WroteFileAhead(fd_, offset, bytes.left(done));
  return done == bytes.size();
}

qint64 DataFile::Size() const {
  if (borrowed_) MakeHeldWrites(fd_);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

bool DataFile::Close() {
  if (fd_ < 0) return true;
  if (borrowed_) {
    // A file opened ahead stays open for the rest of the commit (FilesAhead.h).
    ReturnFileAhead(fd_);
    fd_ = -1;
    borrowed_ = false;
    return true;
  }
  if (readOnly_) {
    CloseReadOnly(fd_);
    fd_ = -1;
    return true;
  }
  const bool ok = ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

namespace {

bool WriteAllTo(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

QList<bool> AppendToDataFiles(CallLanes& lanes, const QList<std::pair<QString, QByteArray>>& appends) {
  QList<bool> written(appends.size(), true);
  // The appends held back to go with the commit's other writes (WritesTogether.h) are left out here.
  QList<qsizetype> rest;
  QStringList paths;
  for (qsizetype i = 0; i < appends.size(); ++i) {
    const int fd = BorrowFileAhead(appends[i].first, O_WRONLY | O_APPEND, nullptr);
    const bool held = fd >= 0 && HoldWrite(fd, -1, appends[i].second);
    if (fd >= 0) ReturnFileAhead(fd);
    if (held) continue;
    rest.append(i);
    paths.append(appends[i].first);
  }
  const QList<int> ahead = WriteFilesAhead(
      lanes, paths, O_WRONLY | O_APPEND, [&](qsizetype k, int fd) { return MayWriteData() && WriteAllTo(fd, appends[rest[k]].second); });
  for (qsizetype k = 0; k < rest.size(); ++k) {
    const auto& a = appends[rest[k]];
    written[rest[k]] = ahead[k] < 0 ? AppendToDataFile(a.first, a.second) : ahead[k] == 1;
  }
  return written;
}

bool AppendToDataFile(const QString& suitePath, const QByteArray& bytes) {
  // A link in the file's place is never followed, as by every other append (Files.h).
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
  QString native;
  // A history file opened ahead by a commit was opened without following a link too (FilesAhead.cpp).
  const int ahead = BorrowFileAhead(suitePath, O_WRONLY | O_APPEND, &native);
  if (ahead >= 0 && HoldWrite(ahead, -1, bytes)) {
    ReturnFileAhead(ahead);
    return true;
  }
  int fd = ahead >= 0 ? ahead : OpenDataFile(suitePath, kFlags, &native);
  if (fd < 0 && Missing(errno)) {
    // The folder is not there yet: made once, then the file.
    const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || !MakeFolders(native.left(slash))) return false;
    fd = OpenNative(native, kFlags);
  }
  if (fd < 0) return false;
  const bool ok = MayWrite(native) && WriteAllTo(fd, bytes);
  if (ahead >= 0) {
    DropReadAhead(ahead);
    ReturnFileAhead(ahead);
    return ok;
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace lx::platform
