#include "platform/XCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <cerrno>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CallLanes.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "platform/Wildcard.h"
#include "platform/WriterFiles.h"

namespace lx::platform {
namespace {

constexpr qint64 kChunk = 1 << 20;
constexpr qint64 kNsPerSec = 1000000000;

qint64 Nanos(const timespec& t) { return qint64(t.tv_sec) * kNsPerSec + t.tv_nsec; }

bool StatPath(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

// True when a source file written at `src` is newer than its copy written at `dst`. A copy whose time is a
// whole even second may lie on a drive that keeps times in 2-second steps (FAT), which cuts the source's time
// down when the copy is made; a source less than 2 seconds after such a copy is the same file.
bool SourceIsNewer(qint64 src, qint64 dst) {
  if (src <= dst) return false;
  if (dst % (2 * kNsPerSec) == 0 && src - dst < 2 * kNsPerSec) return false;
  return true;
}

bool HasWildcard(const QString& s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

bool IsInside(const QString& inner, const QString& outer) {
  const QString a = QDir::cleanPath(QFileInfo(inner).absoluteFilePath());
  const QString b = QDir::cleanPath(QFileInfo(outer).absoluteFilePath());
  return a == b || a.startsWith(b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/'));
}

bool WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= size_t(w);
  }
  return true;
}

// Copies one file through a private file beside the target (WriterFiles.h: hidden, so no listing shows it,
// and named after this process, so that a copy cut off is cleaned later) that is renamed over the target at
// the end; keeps the source's time and mode. Like xcopy, it does not force every file to the disk one by
// one, which would make a backup of many small files crawl.
// A source file deleted since its folder was listed (a lock let go, a reservation list ended) is no
// longer there to copy: *gone is set and nothing is written.
bool CopyOneFile(const QString& src, const QString& dst, const struct stat& srcStat, bool* gone) {
  const QByteArray s = QFile::encodeName(src);
  const QByteArray d = QFile::encodeName(dst);
  const int in = ::open(s.constData(), O_RDONLY | O_CLOEXEC);
  *gone = in < 0 && errno == ENOENT;
  if (in < 0) return false;
  const QByteArray tmp = QFile::encodeName(PrivateFilePath(dst, QStringLiteral("copy")));
  const int out = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  // The size as the server tells it now (Files.h): a share's client may keep one from before another PC made
  // the file longer, and a read stops there; a copy under the writers' locks would lose their last lines.
  const qint64 sourceSize = SizeNow(in);
  const size_t size = size_t(std::min<qint64>(kChunk, std::max<qint64>(std::max<qint64>(sourceSize, srcStat.st_size), 4096) + 1));
  const std::unique_ptr<char[]> buf(new char[size]);
  bool ok = true;
  for (;;) {
    const ssize_t r = ::read(in, buf.get(), size);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    if (!WriteAll(out, buf.get(), size_t(r))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  const timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  ok = ok && ::fchmod(out, srcStat.st_mode & 07777) == 0;
  ok = ok && ::futimens(out, times) == 0;
  ok = ::close(out) == 0 && ok;
  ok = ok && ::rename(tmp.constData(), d.constData()) == 0;
  if (!ok) ::unlink(tmp.constData());
  return ok;
}

// The times and size of the file at `path` as the server tells them now (AT_STATX_FORCE_SYNC, see
// Files.h: SizeNow) into `st`; false when it is gone.
bool AskServer(const QString& path, struct stat& st) {
  struct statx sx {};
  if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
              STATX_BASIC_STATS, &sx) != 0)
    return errno != ENOENT;
  st.st_size = static_cast<off_t>(sx.stx_size);
  st.st_mtim = {static_cast<time_t>(sx.stx_mtime.tv_sec), static_cast<long>(sx.stx_mtime.tv_nsec)};
  st.st_atim = {static_cast<time_t>(sx.stx_atime.tv_sec), static_cast<long>(sx.stx_atime.tv_nsec)};
  return true;
}

// One entry of a source folder: a regular file or a real subfolder.
struct SourceEntry {
  QString name;
  bool isFolder = false;
  struct stat st {};
};

// Lists a source folder in one pass, sorted by name; hidden entries and links are left out (each link is
// reported). On a share the files' times and sizes are asked for side by side (each is a round trip), on
// `lanes`, made for the first such folder and kept for the folders after.
bool ListSource(const QString& folder, std::vector<SourceEntry>& out,
                const std::function<void(const QString&)>& linkSkipped, std::unique_ptr<CallLanes>& lanes) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return false;
  const int fd = ::dirfd(dir);
  struct Listed {
    QByteArray name;
    unsigned char type;
  };
  std::vector<Listed> listed;
  while (const dirent* d = ::readdir(dir)) {
    if (d->d_name[0] == '.') continue;  // ".", ".." and hidden entries
    listed.push_back({QByteArray(d->d_name), d->d_type});
  }
  // Each entry's stat, as the listing's type asks for it: 1 kept, 0 left out, -1 a link left out.
  std::vector<SourceEntry> entries(listed.size());
  std::vector<signed char> kept(listed.size(), 0);
  const auto look = [&](qsizetype i) {
    SourceEntry& e = entries[size_t(i)];
    const Listed& l = listed[size_t(i)];
    struct stat ls {};
    if (l.type == DT_DIR) {
      e.isFolder = true;
      kept[size_t(i)] = 1;
    } else if (l.type == DT_REG) {
      kept[size_t(i)] = ::fstatat(fd, l.name.constData(), &e.st, 0) == 0 && S_ISREG(e.st.st_mode) ? 1 : 0;
    } else if (::fstatat(fd, l.name.constData(), &ls, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(ls.st_mode)) {
        e.isFolder = true;
        kept[size_t(i)] = 1;
      } else if (S_ISREG(ls.st_mode)) {
        e.st = ls;
        kept[size_t(i)] = 1;
      } else {
        kept[size_t(i)] = S_ISLNK(ls.st_mode) ? -1 : 0;
      }
    }
  };
  if (listed.size() > 1 && OnNetworkFolder(folder)) {
    if (!lanes) lanes = std::make_unique<CallLanes>();
    lanes->Run(qsizetype(listed.size()), look);
  } else {
    for (qsizetype i = 0; i < qsizetype(listed.size()); ++i) look(i);
  }
  ::closedir(dir);
  for (size_t i = 0; i < listed.size(); ++i) {
    const QString name = QFile::decodeName(listed[i].name);
    if (kept[i] == -1 && linkSkipped) linkSkipped(folder + QLatin1Char('/') + name);
    if (kept[i] != 1) continue;
    entries[i].name = name;
    out.push_back(std::move(entries[i]));
  }
  std::sort(out.begin(), out.end(), [](const SourceEntry& a, const SourceEntry& b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return true;
}

// True for the temporary file of a copy whose writer is gone: a private file (WriterFiles.h) of a writer
// that is gone or older than an hour, or the ".<name>.lxcopy-<process>" of earlier versions, whose process
// ran on this PC. A copy killed part-way leaves one beside its target.
bool LeftByCopyThatEnded(int folderFd, const char* fileName) {
  const QString name = QFile::decodeName(fileName);
  QString host;
  qint64 process = 0;
  if (!ParsePrivateFileName(name, &host, &process)) {
    const qsizetype mark = name.lastIndexOf(QLatin1String(".lxcopy-"));
    bool ok = false;
    if (mark <= 0 || (process = name.mid(mark + 8).toLongLong(&ok), !ok)) return false;
    host = WriterHost();
  }
  if (WriterGone(host, process)) return true;
  struct stat st {};
  return ::fstatat(folderFd, fileName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         st.st_mtim.tv_sec < ::time(nullptr) - 3600;
}

// The names in a target folder, by their case-folded form (the folder may not exist yet: none). Temporary
// files of copies that ended part-way are deleted on the way.
QHash<QString, QString> TargetNames(const QString& folder) {
  QHash<QString, QString> names;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return names;
  while (const dirent* d = ::readdir(dir)) {
    if (d->d_name[0] == '.' && (d->d_name[1] == 0 || (d->d_name[1] == '.' && d->d_name[2] == 0))) continue;
    if (d->d_name[0] == '.' && LeftByCopyThatEnded(::dirfd(dir), d->d_name) && ::unlinkat(::dirfd(dir), d->d_name, 0) == 0)
      continue;
    const QString name = QFile::decodeName(d->d_name);
    names.insert(name.toCaseFolded(), name);
  }
  ::closedir(dir);
  return names;
}

struct Job {
  XCopyOptions opt;
  QSet<QString> skipped;  // opt.skippedFolders, cleaned and case-folded
  QString pattern;  // file names taken in every folder
  qint64 found = 0;
  qint64 copied = 0;
  qint64 errors = 0;
  bool stopped = false;

  void Error() {
    ++errors;
    if (!opt.continueOnError) stopped = true;
  }

  bool Wanted(const QString& dstFile, const struct stat& srcStat, bool dstListed = true) const {
    if (opt.changedSince.isValid()) {
      const QDate changed = QDateTime::fromSecsSinceEpoch(srcStat.st_mtim.tv_sec).date();
      if (changed < opt.changedSince) return false;
    }
    struct stat dstStat {};
    if (!dstListed || !StatPath(dstFile, dstStat)) return true;
    if (!opt.overwrite) return false;
    if (opt.newerOnly && !opt.changedSince.isValid()) return SourceIsNewer(Nanos(srcStat.st_mtim), Nanos(dstStat.st_mtim));
    return true;
  }

  // Copies the wanted files of `src` into `dst`, and its subfolders when asked. Each folder is listed once
  // on each side; a target file is looked at only when the listing has it.
  void Folder(const QString& src, const QString& dst) {
    const bool recurse = opt.subfolders || opt.emptyFolders;
    if (opt.emptyFolders && !QFileInfo(dst).isDir() && !QDir().mkpath(dst)) {
      Error();
      return;
    }
    std::vector<SourceEntry> entries;
    if (!ListSource(src, entries, opt.linkSkipped, lanes)) {
      Error();
      return;
    }
    const QHash<QString, QString> existing = TargetNames(dst);
    auto targetName = [&](const QString& name) { return existing.value(name.toCaseFolded(), name); };
    bool dstReady = QFileInfo(dst).isDir();
    if (opt.continueOnError && (OnNetworkFolder(src) || OnNetworkFolder(dst))) {
      FilesSideBySide(src, dst, entries, existing, dstReady);
      entries.erase(std::remove_if(entries.begin(), entries.end(), [](const SourceEntry& e) { return !e.isFolder; }),
                    entries.end());
    }
    for (const SourceEntry& e : entries) {
      if (stopped) return;
      if (e.isFolder || !MatchesWildcard(e.name, pattern)) continue;
      ++found;
      const QString target = dst + QLatin1Char('/') + targetName(e.name);
      SourceEntry now = e;
      if (opt.askServer && !AskServer(src + QLatin1Char('/') + e.name, now.st)) continue;  // gone meanwhile
      if (!Wanted(target, now.st, existing.contains(e.name.toCaseFolded()))) continue;
      if (!dstReady && !(dstReady = QDir().mkpath(dst))) {
        Error();
        continue;
      }
      bool gone = false;
      if (CopyOneFile(src + QLatin1Char('/') + e.name, target, now.st, &gone)) ++copied;
      else if (!gone) Error();
    }
    if (!recurse) return;
    for (const SourceEntry& e : entries) {
      if (stopped) return;
      if (!e.isFolder) continue;
      const QString from = src + QLatin1Char('/') + e.name;
      if (!skipped.isEmpty() && skipped.contains(from.toCaseFolded())) continue;
      const QString sub = dst + QLatin1Char('/') + targetName(e.name);
      struct stat ls {};
      if (::lstat(QFile::encodeName(sub).constData(), &ls) == 0 && S_ISLNK(ls.st_mode)) {
        if (opt.linkSkipped) opt.linkSkipped(sub);
        continue;
      }
      Folder(from, sub);
    }
  }

  // The wanted files of a folder copied from or onto a share, looked at and copied side by side (each file's
  // calls are round trips the share answers in parallel): what the loop of Folder does one file after another,
  // for a copy that a failure does not stop (/C), so that the files copied and the errors are the same.
  void FilesSideBySide(const QString& src, const QString& dst, const std::vector<SourceEntry>& entries,
                       const QHash<QString, QString>& existing, bool& dstReady) {
    struct Item {
      QString from, to;
      struct stat st {};
      bool listed = false, wanted = false, copied = false, gone = false;
    };
    std::vector<Item> items;
    for (const SourceEntry& e : entries) {
      if (e.isFolder || !MatchesWildcard(e.name, pattern)) continue;
      const QString folded = e.name.toCaseFolded();
      items.push_back({src + QLatin1Char('/') + e.name, dst + QLatin1Char('/') + existing.value(folded, e.name), e.st,
                       existing.contains(folded)});
    }
    found += qint64(items.size());
    if (items.empty()) return;
    if (!lanes) lanes = std::make_unique<CallLanes>();
    Item* const item = items.data();
    lanes->Run(qsizetype(items.size()), [this, item](qsizetype i) {
      Item& it = item[i];
      it.wanted = (!opt.askServer || AskServer(it.from, it.st)) && Wanted(it.to, it.st, it.listed);
    });
    const qint64 wanted = std::count_if(items.begin(), items.end(), [](const Item& it) { return it.wanted; });
    if (wanted == 0) return;
    if (!dstReady && !(dstReady = QDir().mkpath(dst))) {
      for (qint64 i = 0; i < wanted; ++i) Error();
      return;
    }
    lanes->Run(qsizetype(items.size()), [item](qsizetype i) {
      Item& it = item[i];
      if (it.wanted) it.copied = CopyOneFile(it.from, it.to, it.st, &it.gone);
    });
    for (const Item& it : items) {
      if (!it.wanted) continue;
      if (it.copied) ++copied;
      else if (!it.gone) Error();
    }
  }

  std::unique_ptr<CallLanes> lanes;  // made for the first folder on a share, kept for the walk

  int Result() const {
    if (errors > 0) return kXCopyWriteError;
    return found > 0 ? kXCopyOk : kXCopyNoFiles;
  }
};

}  // namespace

bool ParseXCopySwitches(const QString& switches, XCopyOptions& out) {
  XCopyOptions o;
  // Blanks separate switches, and so does the slash itself ("/S/I" is "/S /I").
  QStringList parts;
  for (const QString& word : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!word.startsWith(QLatin1Char('/'))) return false;
    for (const QString& piece : word.mid(1).split(QLatin1Char('/'))) parts << QLatin1Char('/') + piece;
  }
  for (const QString& raw : parts) {
    const QString s = raw.toUpper();
    if (s == QLatin1String("/D")) {
      o.newerOnly = true;
    } else if (s.startsWith(QLatin1String("/D:"))) {
      const QStringList mdy = s.mid(3).split(QLatin1Char('-'));
      if (mdy.size() != 3) return false;
      bool ok1 = false, ok2 = false, ok3 = false;
      const int m = mdy[0].toInt(&ok1), d = mdy[1].toInt(&ok2);
      int y = mdy[2].toInt(&ok3);
      if (!ok1 || !ok2 || !ok3) return false;
      if (mdy[2].size() <= 2) y += y < 80 ? 2000 : 1900;
      const QDate date(y, m, d);
      if (!date.isValid()) return false;
      o.newerOnly = true;
      o.changedSince = date;
    } else if (s == QLatin1String("/S")) {
      o.subfolders = true;
    } else if (s == QLatin1String("/E")) {
      o.emptyFolders = true;
    } else if (s == QLatin1String("/C")) {
      o.continueOnError = true;
    } else if (s == QLatin1String("/I")) {
      o.targetIsFolder = true;
    } else if (s == QLatin1String("/Y")) {
      o.overwrite = true;
    } else if (s == QLatin1String("/-Y")) {
      o.overwrite = false;
    } else {
      return false;
    }
  }
  out = o;
  return true;
}

int XCopy(const QString& source, const QString& target, const QString& switches) {
  XCopyOptions o;
  if (!ParseXCopySwitches(switches, o)) return kXCopyInitError;
  return XCopy(source, target, o);
}

int XCopy(const QString& source, const QString& target, const XCopyOptions& options) {
  if (source.trimmed().isEmpty() || target.trimmed().isEmpty()) return kXCopyInitError;
  for (const QString& p : {source, target}) {
    const QString root = DriveRootOf(p);
    if (!root.isEmpty() && !QFileInfo(root).isDir()) return kXCopyInitError;  // no such drive
  }
  Job job;
  job.opt = options;
  for (const QString& folder : options.skippedFolders) job.skipped.insert(QDir::cleanPath(MapPath(folder)).toCaseFolded());

  // The source: a folder, a wildcard in a folder, or one file.
  const QString src = MapPath(source);
  QString srcFolder;
  bool several = true;
  const QFileInfo srcInfo(src);
  if (srcInfo.isDir()) {
    srcFolder = src;
    job.pattern = QStringLiteral("*");
  } else {
    srcFolder = srcInfo.path();
    job.pattern = srcInfo.fileName();
    if (!QFileInfo(srcFolder).isDir()) return kXCopyInitError;
    if (!HasWildcard(job.pattern)) {
      if (!srcInfo.isFile()) return kXCopyInitError;  // file not found
      several = false;
    }
  }

  // The target: a folder, or for one file also a file name.
  const QString dst = MapPath(target);
  const QFileInfo dstInfo(dst);
  const bool endsInSeparator = target.endsWith(QLatin1Char('\\')) || target.endsWith(QLatin1Char('/'));
  bool toFolder;
  if (dstInfo.isDir()) toFolder = true;
  else if (dstInfo.exists()) toFolder = false;
  else if (endsInSeparator) toFolder = true;
  else if (several) toFolder = options.targetIsFolder;
  else toFolder = false;
  if (several && !toFolder) return kXCopyInitError;
  // A copy into itself (xcopy's "cyclic copy" or "cannot be copied onto itself").
  const bool recurse = options.subfolders || options.emptyFolders;
  if (toFolder && IsInside(dst, srcFolder) && (recurse || IsInside(srcFolder, dst))) return kXCopyInitError;
  if (!toFolder && dstInfo.exists() && IsInside(dst, src) && IsInside(src, dst)) return kXCopyInitError;

  if (toFolder) {
    job.Folder(srcFolder, dst);
    return job.Result();
  }
  // One file to a file name.
  struct stat st {};
  if (!StatPath(src, st)) return kXCopyInitError;
  job.found = 1;
  if (!job.Wanted(dst, st)) return job.Result();
  if (!QFileInfo(dstInfo.path()).isDir() && !QDir().mkpath(dstInfo.path())) return kXCopyWriteError;
  bool gone = false;
  if (CopyOneFile(src, dst, st, &gone)) ++job.copied;
  else if (!gone) job.Error();
  return job.Result();
}

}  // namespace lx::platform
