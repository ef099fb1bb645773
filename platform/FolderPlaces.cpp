/*
 * Runs file calls relative to a held descriptor of the file's folder where the file system names
 * files by path, and by the full path elsewhere. Each call splits its path, asks the table for the
 * folder's place, and tries the *at form of the system call on it. If that fails because the
 * folder itself is gone, the place is retired and the call is repeated by path; other failures go
 * back to the caller with errno intact. The table is shared by threads under one mutex, which is
 * not held during the file calls.
 */
#include "platform/FolderPlaces.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace lx::platform {
namespace {

// More folders than a program works in; past them files are opened by their paths.
constexpr qsizetype kMostPlaces = 1024;

// File systems that name a file by its path on the server: SMB and user-space file systems.
bool NamesFilesByPath(unsigned long type) {
  switch (type) {
    case 0x65735546UL:  // FUSE
    case 0x517BUL:      // SMB
    case 0xFE534D42UL:  // SMB2
    case 0xFF534D42UL:  // CIFS
      return true;
    default:
      return false;
  }
}

// Asked once per device: a share is one device.
class DeviceKinds {
 public:
  // Finds the file system's kind from the descriptor and remembers it by device number. The lock
  // is let go during fstatfs, so two threads may both ask about a new device; each then stores its
  // own answer. A failed fstatfs is remembered as false, a failed fstat is not remembered.
  bool NamesByPath(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      const auto it = known_.constFind(st.st_dev);
      if (it != known_.cend()) return *it;
    }
    struct statfs fs {};
    const bool byPath = ::fstatfs(fd, &fs) == 0 && NamesFilesByPath(static_cast<unsigned long>(fs.f_type));
    std::lock_guard<std::mutex> hold(mutex_);
    known_.insert(st.st_dev, byPath);
    return byPath;
  }

 private:
  std::mutex mutex_;
  QHash<dev_t, bool> known_;
};

FolderPlaces& ProcessPlaces() {
  // `kinds` is declared first so that it is destroyed after `places`, whose callback refers to it.
  static DeviceKinds kinds;
  static FolderPlaces places([](int fd) { return kinds.NamesByPath(fd); });
  return places;
}

// The folder and the name of an absolute path whose name is a name (not "." or ".."); false otherwise.
bool Split(const QByteArray& path, QByteArray& folder, const char*& leaf) {
  const qsizetype slash = path.lastIndexOf('/');
  if (!path.startsWith('/') || slash <= 0 || slash == path.size() - 1) return false;
  leaf = path.constData() + slash + 1;
  if (std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) return false;
  folder = path.left(slash);
  return true;
}

}  // namespace

FolderPlaces::FolderPlaces(std::function<bool(int)> keeps) : keeps_(std::move(keeps)) {}

FolderPlaces::~FolderPlaces() {
  for (const int fd : places_)
    if (fd >= 0) ::close(fd);
  for (const int fd : givenUp_) ::close(fd);
}

qsizetype FolderPlaces::size() const {
  std::lock_guard<std::mutex> hold(mutex_);
  qsizetype n = 0;
  for (const int fd : places_) n += fd >= 0 ? 1 : 0;
  return n;
}

// Looks in the table, opens the folder if it is new, then looks again before storing. Folders that
// are not kept are stored as -1, so they are not opened again at each use, and they count towards
// the limit.
int FolderPlaces::PlaceOf(const QByteArray& folder) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto it = places_.constFind(folder);
    if (it != places_.cend()) return *it;
    if (places_.size() >= kMostPlaces) return -1;
  }
  // Opened outside the table's lock: on a share this is a round trip or more.
  int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;  // not there (yet): asked again at the next use
  if (!keeps_(fd)) {
    ::close(fd);
    fd = -1;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  const auto it = places_.constFind(folder);
  // The descriptor stored first wins, since others may be using it already; the one opened here is
  // closed.
  if (it != places_.cend()) {  // another thread opened it meanwhile
    if (fd >= 0) ::close(fd);
    return *it;
  }
  places_.insert(folder, fd);
  return fd;
}

bool FolderPlaces::Gone(const QByteArray& folder, int fd, int error) {
  bool gone = error == ESTALE;
  // These errors can mean a missing file in a folder that is still there, which is an ordinary
  // answer. Only the folder's own state decides: no links left, no longer a directory, or not
  // readable by fstat.
  if (!gone && (error == ENOENT || error == ENOTDIR)) {
    struct stat st {};
    gone = ::fstat(fd, &st) != 0 || st.st_nlink == 0 || !S_ISDIR(st.st_mode);
  }
  if (!gone) return false;
  std::lock_guard<std::mutex> hold(mutex_);
  const auto it = places_.find(folder);
  // Another thread may have retired this place and opened a new one under the same path; comparing
  // descriptors keeps that new one in the table.
  if (it != places_.end() && *it == fd) {
    places_.erase(it);
    // Closing it here could let the system reuse the number while another thread is about to pass
    // it to a call, which would then act on an unrelated folder.
    givenUp_.append(fd);
  }
  return true;
}

int FolderPlaces::Open(const QByteArray& nativePath, int flags, mode_t mode) {
  QByteArray folder;
  const char* leaf = nullptr;
  const int place = Split(nativePath, folder, leaf) ? PlaceOf(folder) : -1;
  if (place >= 0) {
    const int fd = ::openat(place, leaf, flags, mode);
    if (fd >= 0) return fd;
    // Saved at once because Gone makes system calls of its own that can overwrite errno.
    const int error = errno;
    if (error == EINTR || !Gone(folder, place, error)) {
      errno = error;
      return -1;
    }
  }
  return ::open(nativePath.constData(), flags, mode);
}

int FolderPlaces::Stat(const QByteArray& nativePath, struct stat* st) {
  QByteArray folder;
  const char* leaf = nullptr;
  const int place = Split(nativePath, folder, leaf) ? PlaceOf(folder) : -1;
  if (place >= 0) {
    if (::fstatat(place, leaf, st, 0) == 0) return 0;
    const int error = errno;
    if (error == EINTR || !Gone(folder, place, error)) {
      errno = error;
      return -1;
    }
  }
  return ::stat(nativePath.constData(), st);
}

int FolderPlaces::LookAtName(const QByteArray& nativePath) {
  QByteArray folder;
  const char* leaf = nullptr;
  const int place = Split(nativePath, folder, leaf) ? PlaceOf(folder) : -1;
  struct statx sx {};
  int r = -1;
  if (place >= 0) {
    r = ::statx(place, leaf, AT_STATX_DONT_SYNC, STATX_INO, &sx);
    const int error = errno;
    if (r != 0 && (error == EINTR || !Gone(folder, place, error))) {
      errno = error;
      return -1;
    }
  }
  if (r != 0 && ::statx(AT_FDCWD, nativePath.constData(), AT_STATX_DONT_SYNC, STATX_INO, &sx) != 0) return -1;
  return 0;
}

int FolderPlaces::OnPlacesOfTwo(const QByteArray& from, const QByteArray& to,
                                const std::function<int(int, const char*, int, const char*)>& call) {
  QByteArray fromFolder, toFolder;
  const char* fromLeaf = nullptr;
  const char* toLeaf = nullptr;
  const bool split = Split(from, fromFolder, fromLeaf) && Split(to, toFolder, toLeaf);
  // Both paths must split and both folders must have places, otherwise the pair goes by paths; a
  // place is never mixed with a path.
  const int fromPlace = split ? PlaceOf(fromFolder) : -1;
  const int toPlace = fromPlace >= 0 ? PlaceOf(toFolder) : -1;
  if (toPlace >= 0) {
    if (call(fromPlace, fromLeaf, toPlace, toLeaf) == 0) return 0;
    const int error = errno;
    // Not found: a file, or one of the folders is gone (then both are tried by their paths).
    const bool gone = error != EINTR && (Gone(fromFolder, fromPlace, error) | Gone(toFolder, toPlace, error));
    if (!gone) {
      errno = error;
      return -1;
    }
  }
  // errno 0 tells Link and Rename that nothing was settled here and the paths are to be tried; a
  // real failure leaves above with its errno set.
  errno = 0;
  return -1;
}

int FolderPlaces::Link(const QByteArray& from, const QByteArray& to) {
  const int r = OnPlacesOfTwo(from, to, [](int fromFd, const char* fromLeaf, int toFd, const char* toLeaf) {
    return ::linkat(fromFd, fromLeaf, toFd, toLeaf, 0);
  });
  if (r == 0 || errno != 0) return r;
  return ::link(from.constData(), to.constData());
}

int FolderPlaces::Rename(const QByteArray& from, const QByteArray& to, unsigned int flags) {
  const int r = OnPlacesOfTwo(from, to, [flags](int fromFd, const char* fromLeaf, int toFd, const char* toLeaf) {
    return ::renameat2(fromFd, fromLeaf, toFd, toLeaf, flags);
  });
  if (r == 0 || errno != 0) return r;
  return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags);
}

int FolderPlaces::Unlink(const QByteArray& nativePath) {
  QByteArray folder;
  const char* leaf = nullptr;
  const int place = Split(nativePath, folder, leaf) ? PlaceOf(folder) : -1;
  if (place >= 0) {
    if (::unlinkat(place, leaf, 0) == 0) return 0;
    const int error = errno;
    if (error == EINTR || !Gone(folder, place, error)) {
      errno = error;
      return -1;
    }
  }
  return ::unlink(nativePath.constData());
}

int OpenInPlace(const QByteArray& nativePath, int flags, mode_t mode) {
  return ProcessPlaces().Open(nativePath, flags, mode);
}

int StatInPlace(const QByteArray& nativePath, struct stat* st) { return ProcessPlaces().Stat(nativePath, st); }

int LookAtNameInPlace(const QByteArray& nativePath) { return ProcessPlaces().LookAtName(nativePath); }

int LinkInPlace(const QByteArray& from, const QByteArray& to) { return ProcessPlaces().Link(from, to); }

int UnlinkInPlace(const QByteArray& nativePath) { return ProcessPlaces().Unlink(nativePath); }

int RenameInPlace(const QByteArray& from, const QByteArray& to, unsigned int flags) {
  return ProcessPlaces().Rename(from, to, flags);
}

}  // namespace lx::platform
