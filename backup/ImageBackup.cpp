#include "backup/ImageBackup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/XCopy.h"

namespace lx::backup {
namespace {

// An absolute, cleaned native path with every existing part resolved (links, letter case).
QString Normalised(const QString& path) {
  QString p = QDir::cleanPath(QFileInfo(platform::MapPath(path)).absoluteFilePath());
  // Resolve the longest existing head, keep the rest as written.
  QString head = p, tail;
  while (!head.isEmpty() && !QFileInfo::exists(head)) {
    const int slash = head.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) break;
    tail = head.mid(slash) + tail;
    head = head.left(slash);
  }
  const QString canonical = QFileInfo(head).canonicalFilePath();
  return QDir::cleanPath((canonical.isEmpty() ? head : canonical) + tail);
}

bool Within(const QString& path, const QString& folder) {
  return path.compare(folder, Qt::CaseInsensitive) == 0 ||
         path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

// The native folder `<target>/<name>`.
QString Inside(const QString& target, const QString& name) {
  return QDir::cleanPath(platform::MapPath(target)) + QLatin1Char('/') + name;
}

QString LastName(const QString& suitePath) {
  QString p = suitePath;
  p.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (p.endsWith(QLatin1Char('\\'))) p.chop(1);
  return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

}  // namespace

QStringList DataFolders() { return {QStringLiteral("\\LXBASEDAT"), QStringLiteral("\\LXBASEGYO")}; }

bool TargetInsideSources(const QString& target, const QStringList& sources) {
  const QString t = Normalised(target);
  for (const QString& source : sources) {
    const QString s = Normalised(source);
    if (Within(t, s)) return true;
    // The folder that holds the source: its copy would be the source itself.
    if (t.compare(QFileInfo(s).path(), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

qint64 BytesToCopy(const QString& source, const QString& target) {
  const QString from = platform::MapPath(source);
  const QString to = platform::MapPath(target);
  qint64 bytes = 0;
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
  const QDir base(from);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    const QString rel = base.relativeFilePath(info.filePath());
    bool hidden = false;
    for (const QString& part : rel.split(QLatin1Char('/'))) hidden = hidden || part.startsWith(QLatin1Char('.'));
    if (hidden) continue;
    const QFileInfo copy(to + QLatin1Char('/') + rel);
    // Newer by more than the two seconds a FAT medium may round to (as the copy itself allows).
    if (copy.exists() && info.lastModified().toMSecsSinceEpoch() <= copy.lastModified().toMSecsSinceEpoch() + 2000)
      continue;
    bytes += info.size() - (copy.exists() ? copy.size() : 0);
  }
  return std::max<qint64>(bytes, 0);
}

ImageBackupResult RunImageBackup(const QString& target, const QStringList& sources) {
  ImageBackupResult r;
  if (TargetInsideSources(target, sources)) {
    r.code = kImageBackupInsideData;
    return r;
  }
  r.bytesFree = platform::FreeSpaceBytes(target);
  if (r.bytesFree < 0) {
    r.code = kImageBackupNoDrive;
    return r;
  }
  QStringList present;
  for (const QString& source : sources) {
    if (!QFileInfo(platform::MapPath(source)).isDir()) continue;
    present.append(source);
    r.bytesNeeded += BytesToCopy(source, Inside(target, LastName(source)));
  }
  if (r.bytesNeeded > r.bytesFree) {
    r.code = kImageBackupNoSpace;
    return r;
  }
  for (const QString& source : present) {
    const QString to = Inside(target, LastName(source));
    int exit = platform::kXCopyInitError;
    if (QFileInfo(platform::MapPath(to)).isSymLink()) {
      r.skippedLinks.append(platform::MapPath(to));
    } else {
      platform::XCopyOptions o;
      platform::ParseXCopySwitches(kImageBackupSwitches, o);
      o.linkSkipped = [&r](const QString& path) { r.skippedLinks.append(path); };
      exit = platform::XCopy(source, to, o);
    }
    if (exit != platform::kXCopyOk && exit != platform::kXCopyNoFiles) {
      r.code = kImageBackupCopyFailed;
      r.failedFolder = source;
      r.exitCode = exit;
      return r;
    }
    r.copied.append(to);
  }
  return r;
}

QString ImageBackupFailureText(const ImageBackupResult& r) {
  auto mb = [](qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + QStringLiteral("MB"); };
  switch (r.code) {
    case kImageBackupDone:
      return {};
    case kImageBackupInsideData:
      return QStringLiteral("データフォルダーの中にはバックアップできません！\n別の場所を指定して下さい。");
    case kImageBackupNoDrive:
      return QStringLiteral("バックアップ先のドライブが認識できません！");
    case kImageBackupNoSpace:
      return QStringLiteral("バックアップ先の空き容量が足りません！\n必要な容量：") + mb(r.bytesNeeded) +
             QStringLiteral("\n空き容量：") + mb(r.bytesFree);
    default:
      return QStringLiteral("バックアップできませんでした！\n") + r.failedFolder + QStringLiteral(" err=") +
             QString::number(r.exitCode);
  }
}

}  // namespace lx::backup
