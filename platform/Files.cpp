#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CallLanes.h"
#include "platform/ClosesBehind.h"
#include "platform/FilesAhead.h"
#include "platform/FolderPlaces.h"
#include "platform/NamesKeptKnown.h"
#include "platform/LockFiles.h"
#include "platform/WriterFiles.h"
#include "platform/WriteGuard.h"

namespace lx::platform {

qint64 SizeNow(int fd) {
  // AT_STATX_FORCE_SYNC: the client asks the server (FUSE, SMB and NFS clients all honour it) where a
  // plain fstat answers from the attributes it keeps.
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_TYPE | STATX_SIZE, &sx) == 0)
    return S_ISDIR(sx.stx_mode) ? -1 : static_cast<qint64>(sx.stx_size);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

namespace {

// Reads from a size on until the end, where a read that does not fill the buffer once the size is read
// is the end (on a share a read past the end is a round trip of its own). A file growing meanwhile is read as
// far as it has come; a read short of the size (a share may give less than asked) reads on.
bool ReadFromSize(int fd, qint64 size, QByteArray& out) {
  if (size < 0) {
    out.clear();
    return false;
  }
  out.resize(static_cast<qsizetype>(size) + 1);
  qsizetype got = 0;
  for (;;) {
    if (got == out.size()) out.resize(out.size() * 2);
    const size_t want = static_cast<size_t>(out.size() - got);
    const ssize_t n = ::pread(fd, out.data() + got, want, got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return false;
    }
    got += n;
    if (n == 0 || (static_cast<size_t>(n) < want && got >= size)) break;
  }
  out.truncate(got);
  return true;
}

qint64 SizeAsSeen(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

bool ReadWholeFileWith(const QString& nativePath, QByteArray& out, bool (*read)(int, QByteArray&)) {
  int fd;
  do {
    fd = OpenInPlace(QFile::encodeName(nativePath), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool ok = read(fd, out);
  CloseReadOnly(fd);
  return ok;
}

}  // namespace

bool ReadOpenToEnd(int fd, QByteArray& out) { return ReadFromSize(fd, SizeNow(fd), out); }

bool ReadOpenAsSeen(int fd, QByteArray& out) { return ReadFromSize(fd, SizeAsSeen(fd), out); }

bool ReadWholeFile(const QString& nativePath, QByteArray& out) {
  return ReadWholeFileWith(nativePath, out, ReadOpenToEnd);
}

bool ReadWholeFileAsSeen(const QString& nativePath, QByteArray& out) {
  return ReadWholeFileWith(nativePath, out, ReadOpenAsSeen);
}

namespace {
bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) return false;
    done += n;
  }
  return true;
}
}  // namespace

bool WriteFileAtomic(const QString& nativePath, const QByteArray& bytes, const std::function<bool()>& beforeRename) {
  ForgetFileAhead(nativePath);
  // The new copy is a private hidden file (WriterFiles.h), so no listing ever shows it, and a writer that
  // dies half-way leaves the old file whole. It is on the disk before it takes the name, with the old
  // file's rights.
  const QByteArray path = QFile::encodeName(nativePath);
  const QByteArray temp = QFile::encodeName(PrivateFilePath(nativePath, QStringLiteral("new")));
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The rights it was made with, known to a share's client from the making (asked before the write, which
  // makes the client forget them): the old file's are set only where they differ, a change less on a share.
  struct stat made {};
  const bool madeKnown = ::fstat(fd, &made) == 0;
  bool ok = WriteAll(fd, bytes);
  if (ok) {
    // Set through the open file, never through its name, which another could put a link in place of.
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && (!madeKnown || (made.st_mode & 07777) != (st.st_mode & 07777)))
      ::fchmod(fd, st.st_mode & 07777);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && beforeRename && !beforeRename()) {
    ::unlink(temp.constData());
    errno = EPERM;
    return false;
  }
  if (ok) ok = MayWrite(nativePath) && ::rename(temp.constData(), path.constData()) == 0;
  if (!ok) {
    const int error = errno;
    ::unlink(temp.constData());
    errno = error;
  }
  return ok;
}

bool RemoveFile(const QString& nativePath) {
  return MayWrite(nativePath) && ::unlink(QFile::encodeName(nativePath).constData()) == 0;
}

bool RenameFile(const QString& from, const QString& to) {
  return MayWrite(from) && MayWrite(to) &&
         ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

int OpenForAppend(const QString& nativePath) {
  if (!MayWrite(nativePath)) return -1;
  // A link in the file's place is never followed: the log of a medium or a share would append to whatever
  // file it points at.
  return ::open(QFile::encodeName(nativePath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                0666);
}

bool AppendToFile(const QString& nativePath, const QByteArray& bytes) {
  const int fd = OpenForAppend(nativePath);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  return ::close(fd) == 0 && written;
}

int CreateFileExclusive(const QString& nativePath, const QByteArray& bytes) {
  // A name already taken is the common case (a control file, a slot file): one probe answers it without
  // making and removing a private file, whose new inode each time costs the file system far more. A file
  // made between the probe and the link below is still found by the link's EEXIST.
  const QByteArray path = QFile::encodeName(nativePath);
  if (::access(path.constData(), F_OK) == 0) return 1;
  const int made = CreateAbsentFileExclusive(nativePath, bytes);
  // A folder that takes no new file may still hold it; one that is not there holds nothing.
  if (made < 0 && errno != ENOENT && QFileInfo::exists(nativePath)) return 1;
  return made;
}

int CreateAbsentFileExclusive(const QString& nativePath, const QByteArray& bytes) {
  const QByteArray path = QFile::encodeName(nativePath);
  // Unique among the terminals that share the folder: host, process id and a random part.
  const QByteArray temp = QFile::encodeName(PrivateFilePath(nativePath, QStringLiteral("new")));
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  const bool written = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  int result = -1;
  if (written && closed && MayWrite(nativePath)) {
    // One rename that never replaces a file of the name; where the file system has no such rename, a link.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) == 0) return 0;
    const bool noReplaceRefused = errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    if (noReplaceRefused && ::link(temp.constData(), path.constData()) == 0) {
      result = 0;
    } else if (errno == EEXIST) {
      result = 1;
    } else {
      // A share without hard links: create the file itself exclusively.
      const int direct = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (direct >= 0) {
        const bool ok = WriteAll(direct, bytes);
        if (::close(direct) == 0 && ok) {
          result = 0;
        } else {
          ::unlink(path.constData());
        }
      } else if (errno == EEXIST) {
        result = 1;
      }
    }
  }
  ::unlink(temp.constData());
  return result;
}

namespace {

// The folders whose private lock files were cleaned of what writers that are gone left there: once a process.
bool FirstCleaningOf(const QString& folder) {
  static std::mutex mutex;
  static QStringList cleaned;
  std::lock_guard<std::mutex> hold(mutex);
  if (cleaned.contains(folder)) return false;
  cleaned.append(folder);
  return true;
}

// The private files a thread makes lock files of, per folder; each is removed when the thread ends. On a
// lane (a share, CallLanes.h) a lock is taken by renaming a private file to the lock's name where nothing of
// that name is (two round trips on a share: the look at the name and the rename) and let go, behind the
// commit, by renaming it back, so the thread's next lock finds it ready, bytes and all. Elsewhere, and where
// the file system has no such rename, the private file stays and is linked under the lock's name (on a share
// a link costs a third round trip) and the release removes the name. The pool knows where each of its files
// is, so taking a lock asks the file system nothing but the rename or the link, and the bytes are written
// again only when they change (the time line, once a second at most).
class LockFilePool {
 public:
  ~LockFilePool() {
    if (pid_ != ::getpid()) return;
    for (const Entry& e : entries_) {
      ::close(e.fd);
      // A file standing at a lock's name is that lock's: it goes when the lock is let go.
      if (e.movedTo.isEmpty()) ::unlink(e.path.constData());
    }
  }
  // A private file in `folder` that stands at its own name and that no lock name of this thread links now,
  // made when there is none; -1 when none can be.
  int Take(const QString& nativeTarget, const QString& folder) {
    // A child made by fork() starts with its own files: the parent's are the parent's.
    if (pid_ != ::getpid()) {
      for (const Entry& e : entries_) ::close(e.fd);
      entries_.clear();
      pid_ = ::getpid();
    }
    for (qsizetype i = 0; i < entries_.size(); ++i)
      if (entries_[i].folder == folder && entries_[i].free()) return static_cast<int>(i);
    if (entries_.size() >= kMaxEntries || unlinkable_.contains(folder)) return -1;
    // The private files lie in a hidden folder inside the lock folder (the same file system, so they can be
    // renamed and linked there), where no look at the lock folder meets them; what writers that are gone left
    // there is cleaned the first time in the process.
    const QString own = folder + QStringLiteral("/.lxlink");
    if (FirstCleaningOf(folder)) {
      if (::mkdir(QFile::encodeName(own).constData(), 0777) != 0 && errno != EEXIST) return -1;
      CleanDeadWriterFiles(own, kOtherPcLockFileSeconds);
    }
    Entry e;
    e.folder = folder;
    e.path = QFile::encodeName(PrivateFilePath(own + QLatin1Char('/') + QFileInfo(nativeTarget).fileName(), QStringLiteral("lock")));
    e.fd = ::open(e.path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (e.fd < 0 && errno == ENOENT) {
      // The hidden folder was removed meanwhile (a restore of the data folder): made again.
      if (::mkdir(QFile::encodeName(own).constData(), 0777) != 0 && errno != EEXIST) return -1;
      e.fd = ::open(e.path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (e.fd < 0) return -1;
    e.seen = std::chrono::steady_clock::now();
    entries_.append(e);
    return static_cast<int>(entries_.size() - 1);
  }
  // Makes `bytes` the whole content of entry i (nothing is written when it holds them already).
  bool Fill(int i, const QByteArray& bytes) {
    Entry& e = entries_[i];
    if (e.bytes == bytes) return true;
    e.bytes.clear();
    if (::pwrite(e.fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0) != bytes.size()) return false;
    if (e.size != bytes.size() && ::ftruncate(e.fd, bytes.size()) != 0) return false;
    e.size = bytes.size();
    e.bytes = bytes;
    return true;
  }
  const QByteArray& Path(int i) const { return entries_[i].path; }
  // True when the share's client may have forgotten entry i's name: it keeps a name for a while after it
  // last looked it up (kNamesKeptFor), however often the name is used meanwhile, and the renames of a take
  // and a release look up nothing but the name they make. The file's making counts as a look.
  bool NameMayBeForgotten(int i) const {
    return std::chrono::steady_clock::now() - entries_[i].seen > kNamesKeptFor;
  }
  // A look at entry i's name, where the client may have forgotten it.
  void LookAtNameOf(int i) {
    if (!NameMayBeForgotten(i)) return;
    (void)LookAtNameInPlace(entries_[i].path);
    entries_[i].seen = std::chrono::steady_clock::now();
  }
  bool Renames(const QString& folder) const { return !unrenamable_.contains(folder); }
  void Unrenamable(const QString& folder) { unrenamable_.append(folder); }
  // Entry i stands at the lock name now. Another entry that stood there was removed under the lock's name
  // by someone else (the rename found nothing there): its file is gone and the entry with it.
  void Moved(int i, const QByteArray& lockPath) {
    entries_[i].movedTo = lockPath;
    for (qsizetype j = entries_.size() - 1; j >= 0; --j)
      if (j != i && entries_[j].movedTo == lockPath) Forget(static_cast<int>(j));
  }
  void Linked(int i, const QByteArray& lockPath) { entries_[i].linked.append(lockPath); }
  // The lock file `from` was renamed to `to`: the entry standing at it, or linked under it, now is at `to`.
  void Renamed(const QByteArray& from, const QByteArray& to) {
    for (Entry& e : entries_) {
      if (e.movedTo == from) e.movedTo = to;
      for (QByteArray& l : e.linked)
        if (l == from) l = to;
    }
  }
  // The entry standing at the lock name, -1 when none does.
  int MovedTo(const QByteArray& lockPath) const {
    for (qsizetype i = entries_.size() - 1; i >= 0; --i)
      if (entries_[i].movedTo == lockPath) return static_cast<int>(i);
    return -1;
  }
  // Entry i was renamed back from the lock name: when the file that came back is the entry's own, the entry
  // is free again. When the lock was taken over meanwhile (the entry's file was removed under the lock's name
  // and another terminal's put there), the file that came back is removed, as a remove of the lock's name
  // would have removed it, and the entry goes.
  void MovedBack(int i) {
    struct stat st {};
    if (::fstat(entries_[i].fd, &st) == 0 && st.st_nlink > 0) {
      entries_[i].movedTo.clear();
      return;
    }
    ::unlink(entries_[i].path.constData());
    Forget(i);
  }
  // Entry i goes without a look at its private name (which holds nothing of it).
  void Forget(int i) {
    ::close(entries_[i].fd);
    entries_.removeAt(i);
  }
  // The lock name was removed (error 0): the private file it linked is free again. When the name was gone
  // already (another terminal took the lock over and may still hold the file under a name of its own) the
  // private file is given up, so that its bytes never change under that terminal's eyes; when it could not
  // be removed it still links the file.
  // Every private file the name linked counts (one linked before the lock was taken over and taken again).
  void Unlinked(const QByteArray& lockPath, int error) {
    if (error != 0 && error != ENOENT) return;
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
      if (!entries_[i].linked.contains(lockPath)) continue;
      if (error == 0) entries_[i].linked.removeAll(lockPath);
      else Drop(static_cast<int>(i));
    }
  }
  // A folder whose file system makes no hard links: the pool is not used there.
  void Unlinkable(const QString& folder) { unlinkable_.append(folder); }
  void Drop(int i) {
    struct stat st {}, named {};
    // Its name is removed only while it is still its own.
    if (::fstat(entries_[i].fd, &st) == 0 && ::stat(entries_[i].path.constData(), &named) == 0 &&
        named.st_ino == st.st_ino && named.st_dev == st.st_dev)
      ::unlink(entries_[i].path.constData());
    Forget(i);
  }

 private:
  static constexpr qsizetype kMaxEntries = 16;  // locks held at once by one thread, in all folders
  struct Entry {
    QString folder;
    QByteArray path;
    int fd = -1;
    qsizetype size = -1;
    QByteArray bytes;             // what the file holds, as written last
    QByteArray movedTo;           // the lock name it was renamed to and stands at now
    QList<QByteArray> linked;     // the lock names that link it now
    std::chrono::steady_clock::time_point seen{};  // when its name was made or last looked at
    bool free() const { return movedTo.isEmpty() && linked.isEmpty(); }
  };
  QList<Entry> entries_;
  QStringList unlinkable_;
  QStringList unrenamable_;
  pid_t pid_ = ::getpid();
};

LockFilePool& Pool() {
  thread_local LockFilePool pool;
  return pool;
}

bool NoRenameWithoutReplace(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Renames `from` to `to`, one a private file and the other a lock file, never replacing a file: 0, or the
// error. On a share through the folders' places (FolderPlaces.h), so a share that keeps no names is asked for
// no folder on the way.
int RenameNoReplace(const QByteArray& from, const QByteArray& to) {
  return RenameInPlace(from, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

QString FolderOf(const QString& nativePath) {
  const qsizetype slash = nativePath.lastIndexOf(QLatin1Char('/'));
  return slash > 0 ? nativePath.left(slash) : QStringLiteral("/");
}

}  // namespace

int CreateLockFileExclusive(const QString& nativePath, const QByteArray& bytes) {
  LockFilePool& pool = Pool();
  const QString folder = FolderOf(nativePath);
  const QByteArray path = QFile::encodeName(nativePath);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int i = pool.Take(nativePath, folder);
    if (i < 0 || !pool.Fill(i, bytes)) break;
    int error = 0;
    // Renamed where the take runs on a lane (a share): its release goes behind the commit there, and the
    // rename back costs the commit nothing. Taken on the caller's thread, the lock is linked: its release
    // (one remove) is a call the commit waits for.
    const bool renames = pool.Renames(folder) && CallLanes::OnLane();
    if (renames) {
      // The share's client looks up the private name again when it has forgotten it (a second after it
      // last looked it up: at a counter, nearly every take), and does so for a rename while it holds the
      // lock folder, where every take waits for the one before it. Looked at first, beside the other takes'
      // looks (LookBeforeLockFile), the rename holds the folder for the look at the lock name and the rename
      // alone. A name looked up within the second is known still to a client that keeps names at all, and
      // one that keeps none asks again anyway.
      pool.LookAtNameOf(i);
      // The lock folder, the private files' folder and the private file, which stands at its own name
      // again from the lock's release: every take and release goes through them.
      KeepNameKnown(folder);
      KeepNameKnown(folder + QStringLiteral("/.lxlink"));
      SetNameAside(pool.Path(i));  // a use is counted at each release: a lock taken again and again is kept
      error = RenameNoReplace(pool.Path(i), path);
      if (error == 0) {
        pool.Moved(i, path);
        return 0;
      }
      if (NoRenameWithoutReplace(error)) pool.Unrenamable(folder);
    }
    if (!renames || !pool.Renames(folder)) {
      if (LinkInPlace(pool.Path(i), path) == 0) {
        pool.Linked(i, path);
        return 0;
      }
      error = errno;
    }
    if (error == EEXIST) return 1;
    // The private file was removed by someone else (a cleaner of old private files): make another.
    const bool gone = error == ENOENT && QFileInfo::exists(folder);
    pool.Drop(i);
    if (error == EPERM || error == EOPNOTSUPP || error == EXDEV) pool.Unlinkable(folder);
    if (!gone) break;
  }
  return CreateFileExclusive(nativePath, bytes);
}

void LookBeforeLockFile(const QString& nativePath) {
  if (!CallLanes::OnLane()) return;
  LockFilePool& pool = Pool();
  const QString folder = FolderOf(nativePath);
  if (!pool.Renames(folder)) return;
  const int i = pool.Take(nativePath, folder);
  if (i >= 0) pool.LookAtNameOf(i);
}

bool MoveLockFile(const QString& fromNative, const QString& toNative) {
  LockFilePool& pool = Pool();
  const QString folder = FolderOf(toNative);
  // A file system that refuses such a rename refuses every one: asked once.
  if (!pool.Renames(folder)) {
    errno = EINVAL;
    return false;
  }
  const QByteArray from = QFile::encodeName(fromNative), to = QFile::encodeName(toNative);
  const int error = RenameNoReplace(from, to);
  if (error != 0) {
    if (NoRenameWithoutReplace(error)) pool.Unrenamable(folder);
    errno = error;
    return false;
  }
  pool.Renamed(from, to);
  return true;
}

int ExchangeLockFile(const QString& mineNative, const QString& native) {
  if (RenameInPlace(QFile::encodeName(mineNative), QFile::encodeName(native), RENAME_EXCHANGE) == 0) return 1;
  return errno == ENOENT ? 0 : -1;
}

bool RemoveLockFile(const QString& nativePath) {
  LockFilePool& pool = Pool();
  const QByteArray path = QFile::encodeName(nativePath);
  const int moved = pool.MovedTo(path);
  if (moved >= 0) {
    const int error = RenameNoReplace(path, pool.Path(moved));
    if (error == 0) {
      KeepNameKnown(pool.Path(moved));
      pool.MovedBack(moved);
      return true;
    }
    pool.Forget(moved);
    if (error == ENOENT) return true;  // gone already
  }
  const int error = UnlinkInPlace(path) == 0 ? 0 : errno;
  pool.Unlinked(path, error);
  return error == 0 || error == ENOENT;
}

bool MakeSpeltFolders(const QString& nativePath, int levels) {
  const QByteArray path = QFile::encodeName(nativePath);
  if (::mkdir(path.constData(), 0777) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT || levels <= 1) return false;
  const qsizetype slash = nativePath.lastIndexOf(QLatin1Char('/'));
  if (slash <= 0 || !MakeSpeltFolders(nativePath.left(slash), levels - 1)) return false;
  return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST;
}

bool MakeFolders(const QString& nativePath) {
  QDir d;
  return d.mkpath(nativePath) && QFileInfo(nativePath).isDir();
}

}  // namespace lx::platform
