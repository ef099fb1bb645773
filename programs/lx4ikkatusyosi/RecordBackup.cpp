/*
 * Finds the record files behind the listed materials and copies them to a dated folder on the
 * chosen drive. Material numbers lead through the entry files to place file numbers, and each of
 * those stands for two record files, copied one by one under their own locks. A failed copy is
 * collected and does not stop the run, so a caller has to look at the result as well as the return
 * code.
 */
#include "RecordBackup.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"

namespace lx::ikkatu {

QList<int> CollectBackupEntries(const CorrectionTargets& targets) {
  // One read per entry file: the slots of every listed number come from the file read for the first of them.
  QMap<int, QList<store::ZentorySlot>> files;
  QList<int> places;
  for (const TargetEntry& e : targets.entries()) {
    if (e.text.startsWith(u'-')) continue;
    const int n = NumberValue(CorrectionTargets::Unmarked(e.text));
    if (!store::ValidMaterialNumber(n)) continue;
    const int file = store::EntryFileOf(n);
    auto it = files.find(file);
    if (it == files.end()) {
      QList<store::ZentorySlot> read;
      // A failed read is kept as an empty list: each slot of that file is then out of range and
      // skipped, and the file is not tried again.
      if (store::ReadZentoryFile(file, read) < 0) read.clear();
      it = files.insert(file, read);
    }
    const int slot = store::EntrySlotOf(n);
    if (slot >= it->size()) continue;
    const int placeFile = it->at(slot).placeFile;
    if (placeFile < 0 || it->at(slot).placeRecord < 0) continue;
    if (!places.contains(placeFile)) places << placeFile;
  }
  // Compared as text, so 10 comes before 2.
  std::sort(places.begin(), places.end(),
            [](int a, int b) { return QString::number(a) < QString::number(b); });
  return places;
}

QString BackupFolderName(const QDate& date) { return QStringLiteral("SYOSIBK") + date.toString(QStringLiteral("yyyyMMdd")); }

namespace {

// The lock lives until return and so covers both the read and the write. `from` is a suite path
// and is mapped here; `to` must already be a native path.
bool CopyUnderLock(frame::Session& session, const QString& lockName, const QString& from, const QString& to) {
  frame::ScopedHaitaLock lock(session, lockName, frame::kLockFull);
  if (!lock.held()) return false;
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(from), bytes)) return false;
  return platform::WriteFileAtomic(to, bytes);
}

}  // namespace

int RunRecordBackup(frame::Session& session, QChar drive, const QList<int>& entries, const QDate& date,
                    BackupResult& result) {
  result = {};
  const QString folder = platform::MapPath(QString(drive.toUpper()) + QStringLiteral(":\\") + BackupFolderName(date));
  if (!QDir(folder).exists() && !platform::MakeFolders(folder)) return -1;
  for (int n : entries) {
    bool failed = false;
    const QString b = store::BsyosiPath(n), l = store::LsyosiPath(n);
    if (!CopyUnderLock(session, store::BsyosiLockName(n), b, folder + QStringLiteral("/BSYOSI") + QString::number(n))) {
      result.failedFiles << b;
      failed = true;
    }
    if (!CopyUnderLock(session, store::LsyosiLockName(n), l, folder + QStringLiteral("/LSYOSI") + QString::number(n))) {
      result.failedFiles << l;
      failed = true;
    }
    // Counted once per entry: when both copies fail, failedFiles grows by two and this by one.
    if (failed) ++result.failedEntries;
  }
  return 0;
}

}  // namespace lx::ikkatu
