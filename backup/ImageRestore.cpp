/*
 * Lays a backup folder over its target once the folder, overlap and space checks have passed.
 * RunImageRestore fills one result on the way: a refusal returns before the first copy, while a
 * failed copy leaves in place what was already written. The size estimate and the copy steps must
 * leave out the same kept folders, or the space check would judge a different set of files than
 * the one copied. Links met by each copy are gathered in the result through a callback.
 */
#include "backup/ImageRestore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/FileWork.h"
#include "platform/XCopy.h"

namespace lx::backup {
namespace {

// Matches the suite spelling in either slash style and letter case, such as "/lxbasegyo/". A
// native path to the same folder gives false, and then no subfolder is kept back.
bool IsGyo(const QString& target) {
  QString t = target;
  t.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (t.endsWith(QLatin1Char('\\'))) t.chop(1);
  return t.compare(QStringLiteral("\\LXBASEGYO"), Qt::CaseInsensitive) == 0;
}

bool Kept(const QString& firstPart, const QStringList& kept) {
  return std::any_of(kept.begin(), kept.end(),
                     [&](const QString& k) { return k.compare(firstPart, Qt::CaseInsensitive) == 0; });
}

// The bytes the copy writes: every file of the backup (hidden ones and the kept folders left out) that the
// target lacks, or, newer only, holds older by more than the two seconds a FAT medium rounds to.
qint64 BytesToWrite(const QString& from, const QString& to, bool newerOnly, const QStringList& kept) {
  QStringList files;
  const QDir base(from);
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = base.relativeFilePath(it.next());
    const QStringList parts = rel.split(QLatin1Char('/'));
    if (std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.startsWith(QLatin1Char('.')); }))
      continue;
    // A file at the top has a single part and is counted even if it bears a kept name, just as the
    // top-level copy takes it.
    if (parts.size() > 1 && Kept(parts.first(), kept)) continue;
    files.append(rel);
  }
  // The target's times and sizes asked for side by side where it lies on a share (each is a round trip).
  std::vector<qint64> bytes(size_t(files.size()), 0);
  // Each call writes its own slot of the presized vector, so the calls share no running total; the
  // sum is taken after Run returns.
  platform::FileWork(to).Run(files.size(), [&](qsizetype i) {
    const QFileInfo info(from + QLatin1Char('/') + files[i]);
    const QFileInfo copy(to + QLatin1Char('/') + files[i]);
    const bool there = copy.exists();
    if (newerOnly && there && info.lastModified().toMSecsSinceEpoch() <= copy.lastModified().toMSecsSinceEpoch() + 2000)
      return;
    // Counts growth only: 25 bytes over an older 10 add 15, while 10 over 25 add 0. A shrinking
    // file therefore never offsets the need of another.
    bytes[size_t(i)] = info.size() - (there ? std::min(copy.size(), info.size()) : 0);
  });
  qint64 sum = 0;
  for (const qint64 b : bytes) sum += b;
  return sum;
}

bool CopyOk(int exit) { return exit == platform::kXCopyOk || exit == platform::kXCopyNoFiles; }

int Copy(const QString& from, const QString& to, const QString& switches, QStringList& skippedLinks) {
  platform::XCopyOptions o;
  if (!platform::ParseXCopySwitches(switches, o)) return platform::kXCopyInitError;
  o.linkSkipped = [&skippedLinks](const QString& path) { skippedLinks.append(path); };
  return platform::XCopy(from, to, o);
}

}  // namespace

QStringList RestoreKeptFolders() { return {QStringLiteral("HAITA"), QStringLiteral("KIDOU")}; }

ImageRestoreResult RunImageRestore(const QString& backupFolder, const QString& target, bool newerOnly) {
  ImageRestoreResult r;
  r.backupFolder = backupFolder;
  const QString from = QDir::cleanPath(platform::MapPath(backupFolder));
  const QString to = QDir::cleanPath(platform::MapPath(target));
  const QFileInfo fromInfo(from);
  // isDir() follows links, so a link to a folder has to be caught by its own test.
  if (fromInfo.isSymLink()) r.skippedLinks.append(from);
  if (fromInfo.isSymLink() || !fromInfo.isDir()) {
    r.code = kImageRestoreNoBackup;
    return r;
  }
  const QString fromReal = QFileInfo(from).canonicalFilePath();
  const QString toReal = QFileInfo(to).canonicalFilePath();
  // Nesting in either direction is refused like equality. The added slash keeps "/data2" from
  // counting as inside "/data". A target that does not exist yet has an empty canonical path and
  // skips the test, since a bare "/" would match any absolute Unix path.
  if (!toReal.isEmpty() && (fromReal.compare(toReal, Qt::CaseInsensitive) == 0 ||
                            fromReal.startsWith(toReal + QLatin1Char('/'), Qt::CaseInsensitive) ||
                            toReal.startsWith(fromReal + QLatin1Char('/'), Qt::CaseInsensitive))) {
    r.code = kImageRestoreSameFolder;
    return r;
  }
  const QStringList kept = IsGyo(target) ? RestoreKeptFolders() : QStringList();
  r.bytesNeeded = BytesToWrite(from, to, newerOnly, kept);
  r.bytesFree = platform::FreeSpaceBytes(to);
  // A negative free size skips this check and leaves the outcome to the copy. A need exactly equal
  // to the free space passes.
  if (r.bytesFree >= 0 && r.bytesNeeded > r.bytesFree) {
    r.code = kImageRestoreNoSpace;
    return r;
  }
  const QString switches = newerOnly ? kRestoreNewerSwitches : kRestoreAllSwitches;
  int exit = platform::kXCopyOk;
  if (kept.isEmpty()) {
    exit = Copy(from, to, switches, r.skippedLinks);
  } else {
    // The files at the top, then every subfolder but the kept ones.
    QString flat = switches;
    // Without /S this copy stays at the top level; with it, the kept folders would be copied as
    // well.
    flat.replace(QStringLiteral(" /S"), QString());
    exit = Copy(from + QStringLiteral("/*"), to, flat, r.skippedLinks);  // reports the linked folders too
    if (exit == platform::kXCopyNoFiles) exit = platform::kXCopyOk;
    const QStringList subs = QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& sub : subs) {
      // The first failure, at the top or in a subfolder, ends the loop, so exit still holds that
      // failure's code for the result.
      if (!CopyOk(exit)) break;
      if (Kept(sub, kept)) continue;
      const int e = Copy(from + QLatin1Char('/') + sub, to + QLatin1Char('/') + sub, switches, r.skippedLinks);
      if (!CopyOk(e)) exit = e;
    }
  }
  if (!CopyOk(exit)) {
    r.code = kImageRestoreCopyFailed;
    r.exitCode = exit;
  }
  return r;
}

QString ImageRestoreFailureText(const ImageRestoreResult& r) {
  // Rounds up to whole MB: 1 byte gives 1MB and 1048577 bytes give 2MB.
  auto mb = [](qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + QStringLiteral("MB"); };
  switch (r.code) {
    case kImageRestoreDone:
      return {};
    case kImageRestoreNoBackup:
      return QStringLiteral("復帰元にバックアップがありません！\n") + r.backupFolder;
    case kImageRestoreSameFolder:
      return QStringLiteral("復帰元と復帰先が同じです！\n復帰元ドライブを指定し直して下さい。");
    case kImageRestoreNoSpace:
      return QStringLiteral("復帰先の空き容量が足りません！\n必要な容量：") + mb(r.bytesNeeded) +
             QStringLiteral("\n空き容量：") + mb(r.bytesFree);
    default:
      return QStringLiteral("データを復帰できませんでした！\n") + r.backupFolder + QStringLiteral(" err=") +
             QString::number(r.exitCode);
  }
}

}  // namespace lx::backup
