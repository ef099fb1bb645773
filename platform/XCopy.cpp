#include "platform/XCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Wildcard.h"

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

// Copies one file through a temporary file renamed over the target; keeps the source's time and mode.
bool CopyOneFile(const QString& src, const QString& dst, const struct stat& srcStat) {
  QFile in(src);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(dst);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray buf;
  for (;;) {
    buf = in.read(kChunk);
    if (buf.isEmpty()) break;
    if (out.write(buf) != buf.size()) {
      out.cancelWriting();
      return false;
    }
  }
  if (in.error() != QFileDevice::NoError) {
    out.cancelWriting();
    return false;
  }
  if (!out.commit()) return false;
  const QByteArray d = QFile::encodeName(dst);
  ::chmod(d.constData(), srcStat.st_mode & 07777);
  const timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  return ::utimensat(AT_FDCWD, d.constData(), times, 0) == 0;
}

struct Job {
  XCopyOptions opt;
  QString pattern;  // file names taken in every folder
  qint64 found = 0;
  qint64 copied = 0;
  qint64 errors = 0;
  bool stopped = false;

  void Error() {
    ++errors;
    if (!opt.continueOnError) stopped = true;
  }

  bool Wanted(const QString& dstFile, const struct stat& srcStat) const {
    if (opt.changedSince.isValid()) {
      const QDate changed = QDateTime::fromSecsSinceEpoch(srcStat.st_mtim.tv_sec).date();
      if (changed < opt.changedSince) return false;
    }
    struct stat dstStat {};
    if (!StatPath(dstFile, dstStat)) return true;
    if (!opt.overwrite) return false;
    if (opt.newerOnly && !opt.changedSince.isValid()) return SourceIsNewer(Nanos(srcStat.st_mtim), Nanos(dstStat.st_mtim));
    return true;
  }

  // Copies the wanted files of `src` into `dst`, and its subfolders when asked.
  void Folder(const QString& src, const QString& dst) {
    const bool recurse = opt.subfolders || opt.emptyFolders;
    if (opt.emptyFolders && !QFileInfo(dst).isDir() && !QDir().mkpath(dst)) {
      Error();
      return;
    }
    const QFileInfoList entries =
        QDir(src).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
      if (stopped) return;
      const QString name = fi.fileName();
      if (name.startsWith(QLatin1Char('.')) || fi.isDir()) continue;
      if (!MatchesWildcard(name, pattern)) continue;
      struct stat st {};
      if (!StatPath(fi.filePath(), st) || !S_ISREG(st.st_mode)) continue;
      ++found;
      const QString target = dst + QLatin1Char('/') + ResolveComponent(dst, name);
      if (!Wanted(target, st)) continue;
      if (!QFileInfo(dst).isDir() && !QDir().mkpath(dst)) {
        Error();
        continue;
      }
      if (CopyOneFile(fi.filePath(), target, st)) ++copied;
      else Error();
    }
    if (!recurse) return;
    for (const QFileInfo& fi : entries) {
      if (stopped) return;
      if (!fi.isDir() || fi.isSymLink() || fi.fileName().startsWith(QLatin1Char('.'))) continue;
      Folder(fi.filePath(), dst + QLatin1Char('/') + ResolveComponent(dst, fi.fileName()));
    }
  }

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
  if (CopyOneFile(src, dst, st)) ++job.copied;
  else job.Error();
  return job.Result();
}

}  // namespace lx::platform
