// The share stand-in: a FUSE pass-through over a backing folder that answers every call only after a set delay,
// as a school's file server answers a library PC over the LAN (0.2–2 ms a round trip). Each mount is one PC's
// client with its own kernel cache of names and attributes; two mounts of one folder are two PCs on one share.
//
//   slowfs BACKING MOUNTPOINT DELAY_US [FUSE options: -f, -s (one call at a time), -o max_threads=64,
//          -o attr_timeout=0,entry_timeout=0,negative_timeout=0 (a client that caches nothing), ...]
//
// MOUNTPOINT/.slowfs-count answers at once and is not counted: "total N" and then "<kind> N" for each kind of
// call answered so far, so a benchmark reads it before and after an operation to count its round trips.
// SLOWFS_LOG names a file that gets one line per call, "<kind> <path>" (a read or write of an open file may come
// without its path: "<kind> (fd)").
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace {

enum class Call {
  getattr, access, readlink, mknod, mkdir, unlink, rmdir, symlink, rename, link, chmod, chown, truncate, utimens,
  open, create, read, write, statfs, flush, release, fsync, opendir, readdir, releasedir, fallocate, lseek,
  kinds
};
constexpr std::array<const char*, static_cast<size_t>(Call::kinds)> kCallNames = {
    "getattr", "access", "readlink", "mknod", "mkdir", "unlink", "rmdir", "symlink", "rename", "link",
    "chmod", "chown", "truncate", "utimens", "open", "create", "read", "write", "statfs", "flush",
    "release", "fsync", "opendir", "readdir", "releasedir", "fallocate", "lseek"};

// The stand-in's state, set once in main before the FUSE loop starts its threads.
struct Share {
  int backing = -1;  // the backing folder, opened once; every path is taken relative to it
  long delayMicros = 0;
  FILE* log = nullptr;
  std::mutex logMutex;
  std::array<std::atomic<long>, static_cast<size_t>(Call::kinds)> answered{};
  std::atomic<long> total{0};
};
Share* share = nullptr;

constexpr const char* kCountFile = "/.slowfs-count";
constexpr uint64_t kCountHandle = ~uint64_t{0};

bool IsCountFile(const char* path) { return path && std::strcmp(path, kCountFile) == 0; }

// A path of the mount as a path below the backing folder ("/" is the folder itself).
const char* Below(const char* path) {
  while (*path == '/') ++path;
  return *path ? path : ".";
}

int Result(int rc) { return rc == -1 ? -errno : 0; }

// One round trip of the share: counted, logged, then answered after the delay.
void RoundTrip(Call kind, const char* path) {
  const auto k = static_cast<size_t>(kind);
  share->answered[k].fetch_add(1, std::memory_order_relaxed);
  share->total.fetch_add(1, std::memory_order_relaxed);
  if (share->log) {
    std::lock_guard<std::mutex> hold(share->logMutex);
    std::fprintf(share->log, "%s %s\n", kCallNames[k], path ? path : "(fd)");
  }
  if (share->delayMicros <= 0) return;
  // The kernel's default timer slack (50 µs) would lengthen every short wait; a thread sets it once.
  thread_local bool slackSet = false;
  if (!slackSet) {
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    slackSet = true;
  }
  timespec left{share->delayMicros / 1000000, (share->delayMicros % 1000000) * 1000};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

std::string CountText() {
  std::string text = "total " + std::to_string(share->total.load()) + "\n";
  for (size_t k = 0; k < kCallNames.size(); ++k)
    text += std::string(kCallNames[k]) + " " + std::to_string(share->answered[k].load()) + "\n";
  return text;
}

void* Init(fuse_conn_info*, fuse_config* cfg) {
  cfg->use_ino = 1;
  cfg->nullpath_ok = 1;
  cfg->hard_remove = 1;  // a removed open file is gone at once, as on a share (no hidden renamed copy)
  return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
  if (IsCountFile(path)) {
    *st = {};
    st->st_mode = S_IFREG | 0444;
    st->st_nlink = 1;
    st->st_size = 4096;
    return 0;
  }
  RoundTrip(Call::getattr, path);
  return Result(fi ? fstat(static_cast<int>(fi->fh), st) : fstatat(share->backing, Below(path), st, AT_SYMLINK_NOFOLLOW));
}

int Access(const char* path, int mask) {
  if (IsCountFile(path)) return 0;
  RoundTrip(Call::access, path);
  return Result(faccessat(share->backing, Below(path), mask, 0));
}

int ReadLink(const char* path, char* buf, size_t size) {
  RoundTrip(Call::readlink, path);
  const ssize_t n = readlinkat(share->backing, Below(path), buf, size - 1);
  if (n == -1) return -errno;
  buf[n] = '\0';
  return 0;
}

int MakeNode(const char* path, mode_t mode, dev_t dev) {
  RoundTrip(Call::mknod, path);
  return Result(mknodat(share->backing, Below(path), mode, dev));
}

int MakeFolder(const char* path, mode_t mode) {
  RoundTrip(Call::mkdir, path);
  return Result(mkdirat(share->backing, Below(path), mode));
}

int Unlink(const char* path) {
  RoundTrip(Call::unlink, path);
  return Result(unlinkat(share->backing, Below(path), 0));
}

int RemoveFolder(const char* path) {
  RoundTrip(Call::rmdir, path);
  return Result(unlinkat(share->backing, Below(path), AT_REMOVEDIR));
}

int SymLink(const char* target, const char* path) {
  RoundTrip(Call::symlink, path);
  return Result(symlinkat(target, share->backing, Below(path)));
}

int Rename(const char* from, const char* to, unsigned int flags) {
  RoundTrip(Call::rename, to);
  return Result(renameat2(share->backing, Below(from), share->backing, Below(to), flags));
}

int HardLink(const char* from, const char* to) {
  RoundTrip(Call::link, to);
  return Result(linkat(share->backing, Below(from), share->backing, Below(to), 0));
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info* fi) {
  RoundTrip(Call::chmod, path);
  return Result(fi ? fchmod(static_cast<int>(fi->fh), mode) : fchmodat(share->backing, Below(path), mode, 0));
}

int ChangeOwner(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
  RoundTrip(Call::chown, path);
  return Result(fi ? fchown(static_cast<int>(fi->fh), uid, gid)
                   : fchownat(share->backing, Below(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
  RoundTrip(Call::truncate, path);
  if (fi) return Result(ftruncate(static_cast<int>(fi->fh), size));
  const int fd = openat(share->backing, Below(path), O_WRONLY | O_NOFOLLOW);
  if (fd == -1) return -errno;
  const int rc = Result(ftruncate(fd, size));
  close(fd);
  return rc;
}

int SetTimes(const char* path, const timespec times[2], fuse_file_info* fi) {
  RoundTrip(Call::utimens, path);
  return Result(fi ? futimens(static_cast<int>(fi->fh), times)
                   : utimensat(share->backing, Below(path), times, AT_SYMLINK_NOFOLLOW));
}

int Open(const char* path, fuse_file_info* fi) {
  if (IsCountFile(path)) {
    fi->direct_io = 1;  // read afresh each time, never from the page cache
    fi->fh = kCountHandle;
    return 0;
  }
  RoundTrip(Call::open, path);
  // The kernel has already refused a link the caller opened with no-follow; the backing open follows none of
  // its own making either way, so the flag is dropped as the share's server would.
  const int fd = openat(share->backing, Below(path), fi->flags & ~O_NOFOLLOW);
  if (fd == -1) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
  RoundTrip(Call::create, path);
  const int fd = openat(share->backing, Below(path), fi->flags | O_CREAT, mode);
  if (fd == -1) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read(const char* path, char* buf, size_t size, off_t offset, fuse_file_info* fi) {
  if (fi->fh == kCountHandle) {
    const std::string text = CountText();
    if (offset >= static_cast<off_t>(text.size())) return 0;
    const size_t n = std::min(size, text.size() - static_cast<size_t>(offset));
    std::memcpy(buf, text.data() + offset, n);
    return static_cast<int>(n);
  }
  RoundTrip(Call::read, path);
  const ssize_t n = pread(static_cast<int>(fi->fh), buf, size, offset);
  return n == -1 ? -errno : static_cast<int>(n);
}

int Write(const char* path, const char* buf, size_t size, off_t offset, fuse_file_info* fi) {
  RoundTrip(Call::write, path);
  const ssize_t n = pwrite(static_cast<int>(fi->fh), buf, size, offset);
  return n == -1 ? -errno : static_cast<int>(n);
}

int StatFs(const char* path, struct statvfs* st) {
  RoundTrip(Call::statfs, path);
  return Result(fstatvfs(share->backing, st));
}

int Flush(const char* path, fuse_file_info* fi) {
  if (fi->fh == kCountHandle) return 0;
  RoundTrip(Call::flush, path);
  // A close of a duplicate reports the write errors a close of the file would, without closing it.
  const int fd = dup(static_cast<int>(fi->fh));
  if (fd == -1) return -errno;
  return Result(close(fd));
}

int Release(const char* path, fuse_file_info* fi) {
  if (fi->fh == kCountHandle) return 0;
  RoundTrip(Call::release, path);
  close(static_cast<int>(fi->fh));
  return 0;
}

int FSync(const char* path, int dataOnly, fuse_file_info* fi) {
  RoundTrip(Call::fsync, path);
  const int fd = static_cast<int>(fi->fh);
  return Result(dataOnly ? fdatasync(fd) : fsync(fd));
}

int Allocate(const char* path, int mode, off_t offset, off_t length, fuse_file_info* fi) {
  RoundTrip(Call::fallocate, path);
  return Result(fallocate(static_cast<int>(fi->fh), mode, offset, length));
}

off_t Seek(const char* path, off_t offset, int whence, fuse_file_info* fi) {
  RoundTrip(Call::lseek, path);
  const off_t at = lseek(static_cast<int>(fi->fh), offset, whence);
  return at == -1 ? -errno : at;
}

int OpenFolder(const char* path, fuse_file_info* fi) {
  RoundTrip(Call::opendir, path);
  const int fd = openat(share->backing, Below(path), O_RDONLY | O_DIRECTORY);
  if (fd == -1) return -errno;
  DIR* folder = fdopendir(fd);
  if (!folder) {
    const int e = errno;
    close(fd);
    return -e;
  }
  fi->fh = reinterpret_cast<uint64_t>(folder);
  return 0;
}

int ReadFolder(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset, fuse_file_info* fi,
               fuse_readdir_flags) {
  RoundTrip(Call::readdir, path);
  DIR* folder = reinterpret_cast<DIR*>(fi->fh);
  if (offset != telldir(folder)) seekdir(folder, offset);
  while (dirent* entry = readdir(folder)) {
    struct stat st = {};
    st.st_ino = entry->d_ino;
    st.st_mode = DTTOIF(entry->d_type);
    if (fill(buf, entry->d_name, &st, telldir(folder), static_cast<fuse_fill_dir_flags>(0))) break;
  }
  return 0;
}

int ReleaseFolder(const char* path, fuse_file_info* fi) {
  RoundTrip(Call::releasedir, path);
  closedir(reinterpret_cast<DIR*>(fi->fh));
  return 0;
}

fuse_operations Operations() {
  fuse_operations ops = {};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.access = Access;
  ops.readlink = ReadLink;
  ops.mknod = MakeNode;
  ops.mkdir = MakeFolder;
  ops.unlink = Unlink;
  ops.rmdir = RemoveFolder;
  ops.symlink = SymLink;
  ops.rename = Rename;
  ops.link = HardLink;
  ops.chmod = ChangeMode;
  ops.chown = ChangeOwner;
  ops.truncate = Truncate;
  ops.utimens = SetTimes;
  ops.open = Open;
  ops.create = Create;
  ops.read = Read;
  ops.write = Write;
  ops.statfs = StatFs;
  ops.flush = Flush;
  ops.release = Release;
  ops.fsync = FSync;
  ops.fallocate = Allocate;
  ops.lseek = Seek;
  ops.opendir = OpenFolder;
  ops.readdir = ReadFolder;
  ops.releasedir = ReleaseFolder;
  return ops;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT DELAY_US [FUSE options]\n", argv[0]);
    return 2;
  }
  static Share state;
  share = &state;
  share->backing = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (share->backing == -1) {
    std::perror(argv[1]);
    return 1;
  }
  char* end = nullptr;
  share->delayMicros = std::strtol(argv[3], &end, 10);
  if (!end || *end != '\0' || share->delayMicros < 0) {
    std::fprintf(stderr, "%s: the delay is a count of microseconds, not \"%s\"\n", argv[0], argv[3]);
    return 2;
  }
  if (const char* logPath = std::getenv("SLOWFS_LOG")) {
    share->log = std::fopen(logPath, "w");
    if (share->log) setvbuf(share->log, nullptr, _IOLBF, 0);
  }
  // The FUSE loop takes: the program, the mount point, then the options.
  std::vector<char*> args = {argv[0], argv[2]};
  for (int i = 4; i < argc; ++i) args.push_back(argv[i]);
  umask(0);  // the callers' modes reach the backing folder as they asked
  const fuse_operations ops = Operations();
  return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
