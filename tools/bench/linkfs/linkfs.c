// linkfs: the network link in front of a share stand-in. A FUSE pass-through over a folder (usually a slowfs
// mount, which gives the round trip of each call) that lets the bytes of reads and writes through no faster
// than the link's rate, as a 100 Mbit/s school LAN does.
//   linkfs LOWER MOUNTPOINT MBIT [DELAY_US] [fuse options: -f -o max_threads=64,...]
// The link is full duplex: one queue for the bytes coming from the share (reads) and one for the bytes going to
// it (writes), each at MBIT megabits a second (12.5 MB/s at 100). A transfer takes its place at the end of its
// direction's queue and is answered when its last byte has crossed, so transfers of calls made side by side
// share the rate and a transfer overlaps the round trips of other calls. A read is carried after the folder
// below has answered it (the answer comes back over the link); a write before it is handed down.
// No call waits for anything else, unless DELAY_US is given: then every call also waits that long before it is
// answered (for use over a plain folder, where there is no slowfs below to give the round trip).
// Stacked over slowfs the round trips are slowfs's: a caller's close is linkfs's close of its own file below
// (one flush and one release there, as for slowfs alone; a file used again after that is opened again below),
// a listing lists the folder below once. Two differences stay: each call crosses one FUSE more, and a name
// that does not exist yet (create, mkdir, the target of a rename) is looked up twice below, once for the
// caller's lookup and once by the kernel below for the call itself (neither kernel keeps names that are not
// there). On jobs made of round trips the stack is therefore slower than slowfs alone (1,000 imported lines at
// 1 ms a call with no link limit: 8.5 s against 6.3 s); on jobs the link holds up it gives the same times
// within 1% as linkfs alone over a plain folder with DELAY_US.
// MOUNTPOINT/.slowfs-count is passed through uncached and uncharged (the counts of the slowfs below);
// MOUNTPOINT/.linkfs-bytes gives the bytes carried so far each way.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE
#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

static int lower = -1;           // the folder passed through
static double bytes_per_s = 0;   // the link's rate in each direction; 0: no limit
static long call_delay_us = 0;   // an extra wait on every call (no slowfs below)

enum { FROM_SHARE, TO_SHARE };
struct queue {
  pthread_mutex_t mutex;
  double free_at;  // monotonic seconds at which the last transfer queued so far has crossed
  atomic_llong bytes;
};
static struct queue link_queue[2] = {{PTHREAD_MUTEX_INITIALIZER, 0, 0}, {PTHREAD_MUTEX_INITIALIZER, 0, 0}};

static const char* COUNT_FILE = "/.slowfs-count";
static const char* BYTES_FILE = "/.linkfs-bytes";
#define CONTROL_FH ((uint64_t)-1)

static const char* below(const char* path) {
  while (*path == '/') ++path;
  return *path ? path : ".";
}
static int is_control(const char* path) {
  return path && (strcmp(path, COUNT_FILE) == 0 || strcmp(path, BYTES_FILE) == 0);
}
static int result(int r) { return r == -1 ? -errno : 0; }

// A file open through linkfs. Its file below is closed at the caller's flush, so that the folder below sees
// the caller's close as one close, and opened again should the caller go on using the open (through another
// descriptor of it) afterwards.
struct open_file {
  pthread_mutex_t mutex;
  int fd;        // below; -1 once closed at a flush
  int flags;     // to open it again: the caller's flags without creating or truncating
  int users;     // calls using fd now (a flush then closes a duplicate instead)
  int control;   // the counts of the slowfs below: not charged, no extra wait
  char path[];   // below
};

static struct open_file* new_open_file(const char* path, int fd, int flags) {
  const char* name = below(path);
  struct open_file* f = malloc(sizeof *f + strlen(name) + 1);
  if (!f) return NULL;
  pthread_mutex_init(&f->mutex, NULL);
  f->fd = fd;
  f->flags = flags & ~(O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW);
  f->users = 0;
  f->control = is_control(path);
  strcpy(f->path, name);
  return f;
}
static struct open_file* file_of(const struct fuse_file_info* fi) { return (struct open_file*)(uintptr_t)fi->fh; }

// The descriptor below for one call, opened again if a flush closed it; -errno when it cannot be. Each
// successful take is followed by put().
static int take(struct open_file* f) {
  pthread_mutex_lock(&f->mutex);
  if (f->fd < 0) f->fd = openat(lower, f->path, f->flags);
  const int fd = f->fd < 0 ? -errno : f->fd;
  if (fd >= 0) ++f->users;
  pthread_mutex_unlock(&f->mutex);
  return fd;
}
static void put(struct open_file* f) {
  pthread_mutex_lock(&f->mutex);
  --f->users;
  pthread_mutex_unlock(&f->mutex);
}
// Returns from the calling operation the FUSE result of `op`, an expression on `fd`, the file below of `fi`.
#define ON_FILE(fi, op)               \
  do {                                \
    struct open_file* f_ = file_of(fi); \
    const int fd = take(f_);          \
    if (fd < 0) return fd;            \
    const int r_ = result(op);        \
    put(f_);                          \
    return r_;                        \
  } while (0)

static double now_s(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// Short sleeps stay short: the default timer slack (50 µs) is of the order of a small transfer.
static void fine_timers(void) {
  static __thread int done = 0;
  if (!done) {
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    done = 1;
  }
}

static void sleep_until(double at) {
  struct timespec t;
  t.tv_sec = (time_t)at;
  t.tv_nsec = (long)((at - (double)t.tv_sec) * 1e9);
  if (t.tv_nsec >= 1000000000L) {
    t.tv_sec += 1;
    t.tv_nsec -= 1000000000L;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, NULL) == EINTR) {
  }
}

// Moves n bytes over the link in one direction: waits behind the transfers queued before it, then for its own.
static void carry(int direction, size_t n) {
  if (n == 0) return;
  struct queue* q = &link_queue[direction];
  atomic_fetch_add(&q->bytes, (long long)n);
  if (bytes_per_s <= 0) return;
  fine_timers();
  double now = now_s();
  pthread_mutex_lock(&q->mutex);
  double start = q->free_at > now ? q->free_at : now;
  double done = start + (double)n / bytes_per_s;
  q->free_at = done;
  pthread_mutex_unlock(&q->mutex);
  sleep_until(done);
}

static void call(void) {
  if (call_delay_us <= 0) return;
  fine_timers();
  sleep_until(now_s() + (double)call_delay_us / 1e6);
}


static void* lk_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
  (void)conn;
  cfg->use_ino = 1;
  cfg->nullpath_ok = 1;
  cfg->hard_remove = 1;  // a removed open file is gone at once, as on a share
  return NULL;
}

static int lk_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
  if (path && strcmp(path, BYTES_FILE) == 0) {
    memset(st, 0, sizeof *st);
    st->st_mode = S_IFREG | 0444;
    st->st_nlink = 1;
    st->st_size = 4096;
    return 0;
  }
  if (!is_control(path)) call();
  if (fi && fi->fh != CONTROL_FH) ON_FILE(fi, fstat(fd, st));
  return result(fstatat(lower, below(path), st, AT_SYMLINK_NOFOLLOW));
}
static int lk_access(const char* path, int mask) {
  if (strcmp(path, BYTES_FILE) == 0) return 0;
  call();
  return result(faccessat(lower, below(path), mask, 0));
}
static int lk_readlink(const char* path, char* buf, size_t size) {
  call();
  ssize_t n = readlinkat(lower, below(path), buf, size - 1);
  if (n == -1) return -errno;
  buf[n] = '\0';
  return 0;
}
static int lk_mknod(const char* path, mode_t mode, dev_t rdev) {
  call();
  return result(mknodat(lower, below(path), mode, rdev));
}
static int lk_mkdir(const char* path, mode_t mode) {
  call();
  return result(mkdirat(lower, below(path), mode));
}
static int lk_unlink(const char* path) {
  call();
  return result(unlinkat(lower, below(path), 0));
}
static int lk_rmdir(const char* path) {
  call();
  return result(unlinkat(lower, below(path), AT_REMOVEDIR));
}
static int lk_symlink(const char* target, const char* path) {
  call();
  return result(symlinkat(target, lower, below(path)));
}
static int lk_rename(const char* from, const char* to, unsigned int flags) {
  call();
  return result(renameat2(lower, below(from), lower, below(to), flags));
}
static int lk_link(const char* from, const char* to) {
  call();
  return result(linkat(lower, below(from), lower, below(to), 0));
}
static int lk_chmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
  call();
  if (fi) ON_FILE(fi, fchmod(fd, mode));
  return result(fchmodat(lower, below(path), mode, 0));
}
static int lk_chown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
  call();
  if (fi) ON_FILE(fi, fchown(fd, uid, gid));
  return result(fchownat(lower, below(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}
static int lk_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
  call();
  if (fi) ON_FILE(fi, ftruncate(fd, size));
  int fd = openat(lower, below(path), O_WRONLY);
  if (fd == -1) return -errno;
  int r = result(ftruncate(fd, size));
  close(fd);
  return r;
}
static int lk_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
  call();
  if (fi) ON_FILE(fi, futimens(fd, tv));
  return result(utimensat(lower, below(path), tv, AT_SYMLINK_NOFOLLOW));
}

// Keeps the file below `fd`, opened with `flags`, as the open `fi`.
static int keep_open(const char* path, int fd, int flags, struct fuse_file_info* fi) {
  struct open_file* f = new_open_file(path, fd, flags);
  if (!f) {
    close(fd);
    return -ENOMEM;
  }
  fi->fh = (uint64_t)(uintptr_t)f;
  return 0;
}
static int lk_open(const char* path, struct fuse_file_info* fi) {
  if (is_control(path)) fi->direct_io = 1;  // read afresh each time
  if (path && strcmp(path, BYTES_FILE) == 0) {
    fi->fh = CONTROL_FH;
    return 0;
  }
  if (!is_control(path)) call();
  int fd = openat(lower, below(path), fi->flags & ~O_NOFOLLOW);
  if (fd == -1) return -errno;
  return keep_open(path, fd, fi->flags, fi);
}
static int lk_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
  call();
  int fd = openat(lower, below(path), fi->flags | O_CREAT, mode);
  if (fd == -1) return -errno;
  return keep_open(path, fd, fi->flags, fi);
}

static int bytes_text(char* buf, size_t size) {
  return snprintf(buf, size, "from_share %lld\nto_share %lld\n", (long long)atomic_load(&link_queue[FROM_SHARE].bytes),
                  (long long)atomic_load(&link_queue[TO_SHARE].bytes));
}

static int lk_read(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
  if (fi->fh == CONTROL_FH) {
    char text[256];
    int n = bytes_text(text, sizeof text);
    if (off >= n) return 0;
    if ((size_t)(n - off) < size) size = (size_t)(n - off);
    memcpy(buf, text + off, size);
    return (int)size;
  }
  (void)path;
  struct open_file* f = file_of(fi);
  if (!f->control) call();
  const int fd = take(f);
  if (fd < 0) return fd;
  ssize_t n = pread(fd, buf, size, off);
  const int e = errno;
  put(f);
  if (n == -1) return -e;
  if (!f->control) carry(FROM_SHARE, (size_t)n);
  return (int)n;
}
static int lk_write(const char* path, const char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
  (void)path;
  call();
  carry(TO_SHARE, size);
  struct open_file* f = file_of(fi);
  const int fd = take(f);
  if (fd < 0) return fd;
  ssize_t n = pwrite(fd, buf, size, off);
  const int e = errno;
  put(f);
  return n == -1 ? -e : (int)n;
}
static int lk_statfs(const char* path, struct statvfs* st) {
  call();
  int fd = openat(lower, below(path), O_RDONLY | O_PATH);
  if (fd == -1) return -errno;
  int r = result(fstatvfs(fd, st));
  close(fd);
  return r;
}
// The caller's close: the file below is closed too (the folder below sees its flush, and its release), unless
// another call is using it at this moment; then a duplicate is closed, which hands the flush down alone.
static int lk_flush(const char* path, struct fuse_file_info* fi) {
  (void)path;
  if (fi->fh == CONTROL_FH) return 0;
  struct open_file* f = file_of(fi);
  if (!f->control) call();
  pthread_mutex_lock(&f->mutex);
  int fd = f->fd;
  if (fd >= 0 && f->users == 0) f->fd = -1;
  else if (fd >= 0) fd = dup(fd);
  pthread_mutex_unlock(&f->mutex);
  return fd < 0 ? 0 : result(close(fd));
}
static int lk_release(const char* path, struct fuse_file_info* fi) {
  (void)path;
  if (fi->fh == CONTROL_FH) return 0;
  struct open_file* f = file_of(fi);
  if (f->fd >= 0) close(f->fd);
  pthread_mutex_destroy(&f->mutex);
  free(f);
  return 0;
}
static int lk_fsync(const char* path, int datasync, struct fuse_file_info* fi) {
  (void)path;
  call();
  ON_FILE(fi, datasync ? fdatasync(fd) : fsync(fd));
}
static int lk_fallocate(const char* path, int mode, off_t off, off_t len, struct fuse_file_info* fi) {
  (void)path;
  call();
  ON_FILE(fi, fallocate(fd, mode, off, len));
}
static off_t lk_lseek(const char* path, off_t off, int whence, struct fuse_file_info* fi) {
  (void)path;
  call();
  struct open_file* f = file_of(fi);
  const int fd = take(f);
  if (fd < 0) return fd;
  const off_t r = lseek(fd, off, whence);
  const int e = errno;
  put(f);
  return r == -1 ? -e : r;
}

// A folder being listed; `end`: the place after its last entry once the listing has met it (asked for again
// there, as the kernel does, the folder below is not asked again).
struct open_dir {
  DIR* dir;
  off_t end;
};
static int lk_opendir(const char* path, struct fuse_file_info* fi) {
  call();
  int fd = openat(lower, below(path), O_RDONLY | O_DIRECTORY);
  if (fd == -1) return -errno;
  struct open_dir* d = malloc(sizeof *d);
  d->dir = d ? fdopendir(fd) : NULL;
  if (!d || !d->dir) {
    int e = d ? errno : ENOMEM;
    close(fd);
    free(d);
    return -e;
  }
  d->end = -1;
  fi->fh = (uint64_t)(uintptr_t)d;
  return 0;
}
static int lk_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t off, struct fuse_file_info* fi,
                      enum fuse_readdir_flags flags) {
  (void)path;
  (void)flags;
  struct open_dir* d = (struct open_dir*)(uintptr_t)fi->fh;
  if (off == d->end) return 0;
  call();
  DIR* dir = d->dir;
  if (off != telldir(dir)) seekdir(dir, off);
  for (struct dirent* e;;) {
    errno = 0;
    if ((e = readdir(dir)) == NULL) {
      if (errno == 0) d->end = telldir(dir);
      break;
    }
    struct stat st;
    memset(&st, 0, sizeof st);
    st.st_ino = e->d_ino;
    st.st_mode = (mode_t)DTTOIF(e->d_type);
    if (fill(buf, e->d_name, &st, telldir(dir), 0)) break;
  }
  return 0;
}
static int lk_releasedir(const char* path, struct fuse_file_info* fi) {
  (void)path;
  struct open_dir* d = (struct open_dir*)(uintptr_t)fi->fh;
  closedir(d->dir);
  free(d);
  return 0;
}

static const struct fuse_operations operations = {
    .init = lk_init,
    .getattr = lk_getattr,
    .access = lk_access,
    .readlink = lk_readlink,
    .mknod = lk_mknod,
    .mkdir = lk_mkdir,
    .unlink = lk_unlink,
    .rmdir = lk_rmdir,
    .symlink = lk_symlink,
    .rename = lk_rename,
    .link = lk_link,
    .chmod = lk_chmod,
    .chown = lk_chown,
    .truncate = lk_truncate,
    .utimens = lk_utimens,
    .open = lk_open,
    .create = lk_create,
    .read = lk_read,
    .write = lk_write,
    .statfs = lk_statfs,
    .flush = lk_flush,
    .release = lk_release,
    .fsync = lk_fsync,
    .fallocate = lk_fallocate,
    .lseek = lk_lseek,
    .opendir = lk_opendir,
    .readdir = lk_readdir,
    .releasedir = lk_releasedir,
};

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s LOWER MOUNTPOINT MBIT [DELAY_US] [fuse options]\n", argv[0]);
    return 2;
  }
  lower = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (lower == -1) {
    perror(argv[1]);
    return 1;
  }
  bytes_per_s = atof(argv[3]) * 1e6 / 8;
  int next = 4;
  if (next < argc && argv[next][0] != '-') call_delay_us = atol(argv[next++]);
  char** fuse_argv = calloc((size_t)argc, sizeof *fuse_argv);
  int fuse_argc = 0;
  fuse_argv[fuse_argc++] = argv[0];
  fuse_argv[fuse_argc++] = argv[2];
  while (next < argc) fuse_argv[fuse_argc++] = argv[next++];
  umask(0);
  return fuse_main(fuse_argc, fuse_argv, &operations, NULL);
}
