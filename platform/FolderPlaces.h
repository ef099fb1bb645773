#pragma once
// Folders of a share held as places. On a share each folder of a path is a round trip of its own whenever
// the client does not know its name (one that keeps names for a second has forgotten them between two
// scans at a counter; one that keeps none asks every time): an open of KASIDASI/kasiinfo.2026 asked for the
// share's root, LXBASEGYO and KASIDASI before the file itself. A folder of a share is opened once a process
// as a place (O_PATH), and a file opened or looked at through it asks the share for that file alone.
//
// Only file systems that name a file by its path keep places (SMB, and user-space ones such as the share's
// stand-in): there a place stands for the folder's path, so a folder removed and made again, or renamed and
// another made under its name, is met as its path meets it. On local disk (and NFS, which names a folder by
// its handle) a place would follow a folder renamed by hand, and a path costs nothing: files there are
// opened by their paths as before.
//
// A file not found through a place whose folder is gone (removed, or removed and made again under its path)
// is looked for by its path, and the place is opened anew at its next use.
#include <QByteArray>
#include <QHash>
#include <QList>

#include <chrono>
#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <sys/types.h>

namespace lx::platform {

// open(2) of the absolute `nativePath` with `flags` and `mode`, through its folder's place on a share.
int OpenInPlace(const QByteArray& nativePath, int flags, mode_t mode = 0666);
// stat(2) of the absolute `nativePath`, through its folder's place on a share: 0, or -1 with errno.
int StatInPlace(const QByteArray& nativePath, struct stat* st);
// A look at the name `nativePath` that fetches none of the file's attributes (statx, AT_STATX_DONT_SYNC),
// through its folder's place on a share: the client learns the name again where it forgot it (a round trip
// then, none while it knows it). 0, or -1 with errno.
int LookAtNameInPlace(const QByteArray& nativePath);
// How long a share's client surely still knows a name it looked up: a Linux SMB client keeps names for a
// second. A name used more lately needs no look ahead; one that keeps no names asks again at its use anyway.
inline constexpr std::chrono::milliseconds kNamesKeptFor{900};
// link(2) of the absolute `from` as `to`, and unlink(2) of `nativePath`, through their folders' places on a
// share: 0, or -1 with errno.
int LinkInPlace(const QByteArray& from, const QByteArray& to);
// renameat2(2) of the absolute `from` to `to` with `flags`, through their folders' places on a share.
int RenameInPlace(const QByteArray& from, const QByteArray& to, unsigned int flags);
int UnlinkInPlace(const QByteArray& nativePath);

// The places of one process (OpenInPlace and StatInPlace use the process's table); `keeps` tells whether a
// folder opened (its descriptor) lies on a file system whose folders are kept as places.
class FolderPlaces {
 public:
  explicit FolderPlaces(std::function<bool(int folderFd)> keeps);
  ~FolderPlaces();
  FolderPlaces(const FolderPlaces&) = delete;
  FolderPlaces& operator=(const FolderPlaces&) = delete;

  int Open(const QByteArray& nativePath, int flags, mode_t mode);
  int Stat(const QByteArray& nativePath, struct stat* st);
  int LookAtName(const QByteArray& nativePath);
  int Link(const QByteArray& from, const QByteArray& to);
  int Rename(const QByteArray& from, const QByteArray& to, unsigned int flags);
  int Unlink(const QByteArray& nativePath);
  // The folders held as places now.
  qsizetype size() const;

 private:
  // The place of `folder`: its descriptor, or -1 when it has none (not kept, or not there).
  int PlaceOf(const QByteArray& folder);
  // The place `fd` of `folder` failed with `error`: true when its folder is gone (the place is given up).
  bool Gone(const QByteArray& folder, int fd, int error);
  // `call` on the places of the folders of `from` and `to` (with their names), or -1 with errno 0 when one has
  // none or a folder is gone (the caller then goes by the paths); its result, errno kept, otherwise.
  int OnPlacesOfTwo(const QByteArray& from, const QByteArray& to,
                    const std::function<int(int, const char*, int, const char*)>& call);

  std::function<bool(int)> keeps_;
  mutable std::mutex mutex_;
  QHash<QByteArray, int> places_;  // -1: a folder that is not kept
  QList<int> givenUp_;             // kept open: another thread may be using them
};

}  // namespace lx::platform
