#include "store/lending/LendingFolderMove.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/KidouRecord.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/XCopy.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

constexpr int kStartMenuCode = 1;
const QString kSwitches = QStringLiteral(" /D /E /C /I /Y");

// Removes the files under `target` that `source` does not hold (same relative path); `topFilter` limits the
// files directly in `target` to those whose name starts with it (empty: all), while subfolders named in
// `subfolders` are taken whole (empty list: every subfolder).
void RemoveFilesGoneFromSource(const QString& source, const QString& target, const QString& topFilter,
                               const QStringList& subfolders) {
  const QDir targetDir(target);
  QDirIterator it(target, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString rel = targetDir.relativeFilePath(file);
    const int slash = rel.indexOf(QLatin1Char('/'));
    if (slash < 0) {
      if (!topFilter.isEmpty() && !rel.startsWith(topFilter, Qt::CaseInsensitive)) continue;
    } else if (!subfolders.isEmpty()) {
      bool taken = false;
      for (const QString& sub : subfolders) taken = taken || rel.left(slash).compare(sub, Qt::CaseInsensitive) == 0;
      if (!taken) continue;
    }
    if (!QFileInfo::exists(source + QLatin1Char('/') + rel)) QFile::remove(file);
  }
}

bool CopyFolder(const QString& name, bool createWhenMissing, LendingMoveReport& r) {
  const QString source = platform::MapPath(kCollectionRoot + QLatin1Char('\\') + name);
  const QString target = platform::MapPath(kBusinessRoot + QLatin1Char('\\') + name);
  if (!QFileInfo(source).isDir()) {
    if (!createWhenMissing) return true;
    if (QFileInfo(target).isDir() || QDir().mkpath(target)) return true;
    r.exitCode = platform::kXCopyWriteError;
    r.failedFolder = name;
    return false;
  }
  const int code = platform::XCopy(source, target, kSwitches);
  if (code != platform::kXCopyOk && code != platform::kXCopyNoFiles) {
    r.exitCode = code;
    r.failedFolder = name;
    return false;
  }
  // \LXBASEGYO\KASIDASI also holds the business files (users, history, summaries) that never move: only
  // the lending records and its SOUGO folder follow their sources.
  if (name == QLatin1String("KASIDASI"))
    RemoveFilesGoneFromSource(source, target, QStringLiteral("KASI_"), {QStringLiteral("SOUGO")});
  else
    RemoveFilesGoneFromSource(source, target, QString(), {});
  return true;
}

}  // namespace

int MoveLendingFolders(frame::Session& session, const std::function<void()>& beforeCopy, LendingMoveReport* report) {
  LendingMoveReport r;
  auto done = [&](int result) {
    if (report) *report = r;
    return result;
  };
  if (CheckKasiDirIdou() == 1) return done(kMoveNotNeeded);
  for (const frame::RunningProgram& p : frame::ReadAllKidouRecords()) {
    if (p.programCode == kStartMenuCode) continue;
    r.running.append(QStringLiteral("端末") + QString::number(p.terminalNumber) + QStringLiteral("：") + p.caption);
  }
  if (!r.running.isEmpty()) return done(kMoveRefused);
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasidiridou"), frame::kLockSettings);
  if (!lock.held()) return done(kMoveBusy);
  // Kept fresh across the copies, which may take long on a share.
  frame::HaitaLockRefresher keep(session, {&lock});
  if (CheckKasiDirIdou() == 1) return done(kMoveNotNeeded);  // another terminal finished it meanwhile
  const bool anySource = QFileInfo(platform::MapPath(kCollectionRoot + QStringLiteral("\\KASIDASI"))).isDir() ||
                         QFileInfo(platform::MapPath(kCollectionRoot + QStringLiteral("\\YOYAKU"))).isDir() ||
                         QFileInfo(platform::MapPath(kCollectionRoot + QStringLiteral("\\SOUGO"))).isDir();
  if (anySource && beforeCopy) beforeCopy();
  if (!CopyFolder(QStringLiteral("KASIDASI"), false, r) || !CopyFolder(QStringLiteral("YOYAKU"), true, r) ||
      !CopyFolder(QStringLiteral("SOUGO"), true, r))
    return done(kMoveFailed);
  if (!keep.StillHeld()) return done(kMoveBusy);  // another terminal's move has the lock by now
  if (platform::SaveTextLines(kKasiDirIdouMarker, {platform::Today().toString(QStringLiteral("yyyy/M/d"))}) != 0) {
    r.failedFolder = kKasiDirIdouMarker;
    return done(kMoveFailed);
  }
  // With nothing to move (a new installation) the marker only fixes the lending root.
  return done(anySource ? kMoveDone : kMoveNotNeeded);
}

}  // namespace lx::store::lending
