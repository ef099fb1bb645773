#include "backup/ImageBackup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <vector>

#include "platform/Drives.h"
#include "platform/FileWork.h"
#include "platform/Paths.h"
#include "platform/XCopy.h"
#include "store/lending/LendingLocks.h"
#include "store/lending/LendingPaths.h"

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

// "/KASIDASI/SOUGO" for the suite folder \LXBASEDAT\KASIDASI\SOUGO inside \LXBASEDAT.
QString SubPath(const QString& suiteFolder, const QString& suiteRoot) {
  return QString(suiteFolder.mid(suiteRoot.size())).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString LastName(const QString& suitePath) {
  QString p = suitePath;
  p.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (p.endsWith(QLatin1Char('\\'))) p.chop(1);
  return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

// Deletes the files of `targetFolder` (its own, not its subfolders') that `sourceFolder` no longer holds:
// one listing of each. Hidden files are left to the copy's clean-up.
void DropFilesGoneFromSource(const QString& sourceFolder, const QString& targetFolder) {
  QSet<QString> present;
  for (const QString& name : QDir(platform::MapPath(sourceFolder)).entryList(QDir::Files)) present.insert(name.toCaseFolded());
  QDir target(targetFolder);
  for (const QString& name : target.entryList(QDir::Files))
    if (!present.contains(name.toCaseFolded())) target.remove(name);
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
  // The files from one listing of each folder; their times and sizes asked for side by side on a share.
  QStringList files;
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
  const QDir base(from);
  while (it.hasNext()) {
    const QString rel = base.relativeFilePath(it.next());
    bool hidden = false;
    for (const QString& part : rel.split(QLatin1Char('/'))) hidden = hidden || part.startsWith(QLatin1Char('.'));
    if (!hidden) files.append(rel);
  }
  std::vector<qint64> bytes(size_t(files.size()), 0);
  platform::FileWork(from).Run(files.size(), [&](qsizetype i) {
    const QFileInfo info(from + QLatin1Char('/') + files[i]);
    const QFileInfo copy(to + QLatin1Char('/') + files[i]);
    // Newer by more than the two seconds a FAT medium may round to (as the copy itself allows).
    if (copy.exists() && info.lastModified().toMSecsSinceEpoch() <= copy.lastModified().toMSecsSinceEpoch() + 2000)
      return;
    bytes[size_t(i)] = info.size() - (copy.exists() ? copy.size() : 0);
  });
  qint64 sum = 0;
  for (const qint64 b : bytes) sum += b;
  return std::max<qint64>(sum, 0);
}

QStringList LendingFoldersIn(const QString& source, bool rootMoved) {
  namespace lend = store::lending;
  QString root = source;
  root.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (root.endsWith(QLatin1Char('\\'))) root.chop(1);
  QStringList folders;
  for (const QString& f : {lend::KasidasiFolder(rootMoved), lend::YoyakuFolder(rootMoved), lend::HukuhonFolder(rootMoved),
                           lend::kGyoKasidasi, lend::kKasitoukeiFolder}) {
    if (f.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive) && !folders.contains(f, Qt::CaseInsensitive))
      folders.append(f);
  }
  return folders;
}

namespace {

// Copies of the lending folders a backup makes at most while lending files are being made beside it.
constexpr int kLendingCopyTries = 5;

}  // namespace

ImageBackupResult RunImageBackup(frame::Session& session, const QString& target, const QStringList& sources) {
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
  // One copy of `from` into `to`; false (r says why) when it failed.
  // `underLocks`: the files are copied as the server has them now, however lately another PC changed them.
  const auto copy = [&r](const QString& from, const QString& to, const QStringList& skipped, bool underLocks) {
    int exit = platform::kXCopyInitError;
    if (QFileInfo(platform::MapPath(to)).isSymLink()) {
      r.skippedLinks.append(platform::MapPath(to));
    } else {
      platform::XCopyOptions o;
      platform::ParseXCopySwitches(kImageBackupSwitches, o);
      o.linkSkipped = [&r](const QString& path) { r.skippedLinks.append(path); };
      o.skippedFolders = skipped;
      o.askServer = underLocks;
      exit = platform::XCopy(from, to, o);
    }
    if (exit == platform::kXCopyOk || exit == platform::kXCopyNoFiles) return true;
    r.code = kImageBackupCopyFailed;
    r.failedFolder = from;
    r.exitCode = exit;
    return false;
  };
  // The lending folders first, all of them together under the lending locks, so that the records, the
  // history, the users' summaries and the lending summary in the backup agree; the locks go as soon as they
  // are copied, and the rest of each folder follows without them.
  const bool moved = store::lending::CheckKasiDirIdou() == 1;
  QList<QStringList> lendingFolders;
  bool anyLending = false;
  for (const QString& source : present) {
    lendingFolders.push_back(LendingFoldersIn(source, moved));
    anyLending = anyLending || !lendingFolders.back().isEmpty();
  }
  // The locks are those of the lending files there: a lending file made meanwhile (the first loan of an item
  // of a place with none yet) was written under a lock the backup did not hold, beside its copy. When the
  // files are no longer the ones locked, the lending folders are copied again under the locks of them all
  // (a copy again takes only what changed).
  for (int attempt = 0; anyLending; ++attempt) {
    const store::lending::LendingLocks locks(session, moved);
    if (!locks.held() || attempt == kLendingCopyTries) {
      r.code = kImageBackupLocked;
      return r;
    }
    // A reservation list or a borrowed item's loan file is there exactly while the reservation or the loan
    // is: one the data no longer holds goes from the backup too, or a restore would bring it back.
    const QStringList presence{store::lending::YoyakuFolder(moved), store::lending::SougoFolder(moved)};
    for (qsizetype i = 0; i < present.size(); ++i) {
      const QString root = present[i].endsWith(QLatin1Char('\\')) ? present[i].chopped(1) : present[i];
      const QString into = Inside(target, LastName(present[i]));
      for (const QString& folder : lendingFolders[i]) {
        if (!QFileInfo(platform::MapPath(folder)).isDir()) continue;
        if (!copy(folder, into + SubPath(folder, root), {}, true)) return r;
      }
      for (const QString& folder : presence) {
        if (folder.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive) && QFileInfo(platform::MapPath(folder)).isDir())
          DropFilesGoneFromSource(folder, into + SubPath(folder, root));
      }
    }
    if (!locks.StillHeld()) {  // a lock may be another terminal's by now: the copy is not of one moment
      r.code = kImageBackupLocked;
      return r;
    }
    if (store::lending::ListKasiFiles(locks.folder()) == locks.files()) break;
  }
  for (qsizetype i = 0; i < present.size(); ++i) {
    const QString to = Inside(target, LastName(present[i]));
    if (!copy(present[i], to, lendingFolders[i], false)) return r;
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
    case kImageBackupLocked:
      return QStringLiteral("他の端末で貸出・返却の処理中のため、バックアップできませんでした！\n"
                            "しばらくしてから、再度実行して下さい。");
    default:
      return QStringLiteral("バックアップできませんでした！\n") + r.failedFolder + QStringLiteral(" err=") +
             QString::number(r.exitCode);
  }
}

}  // namespace lx::backup
