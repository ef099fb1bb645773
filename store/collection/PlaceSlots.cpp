#include "store/collection/PlaceSlots.h"

#include <QFileInfo>

#include <fcntl.h>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/DataFile.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {
namespace {

QByteArray Int32Bytes(qint32 v) {
  QByteArray b(4, '\0');
  PutLe32(b.data(), v);
  return b;
}

// The lowest zero slot of a whole place file, -1 when none.
int LowestFree(const QByteArray& bytes) {
  for (int r = 0; r < kSlotsPerFile; ++r)
    if (GetLe32(bytes.constData() + r * kSentorySlotSize) == 0) return r;
  return -1;
}

enum class Take { Taken, Full, Unreadable, Short, CannotCreate, LockLost };

// Under the caller's lock of file f (a suite or native path): creates a missing file, reads its slots,
// reserves its lowest free slot, all through one open. The lock is confirmed between the read and the write
// (the lease, frame/HaitaLock.h): a lock another terminal took over meanwhile writes nothing (LockLost).
Take TakeLowestFree(const QString& path, int f, int materialNumber, int& record, frame::ScopedHaitaLock& lock,
                    const BeforePlacesWritten& before) {
  platform::DataFile file;
  if (!file.Open(path, platform::DataFile::kReadWrite)) {
    if (!file.missing()) return Take::Unreadable;
    if (CreateFileNoReplaceWith(MapCollectionFile(path), NewSentoryFile) < 0) return Take::CannotCreate;
    if (!file.Open(path, platform::DataFile::kReadWrite)) return Take::Unreadable;
  }
  QByteArray bytes;
  if (!file.ReadAt(0, kSentoryFileSize, bytes)) return Take::Unreadable;
  if (bytes.size() < kSentoryFileSize) return Take::Short;
  record = LowestFree(bytes);
  if (record < 0) return Take::Full;
  if (!lock.Confirm()) return Take::LockLost;
  if (before) before({SentoryPlace{f, record}});
  if (!file.WriteAt(qint64(record) * kSentorySlotSize, Int32Bytes(materialNumber)) || !file.Close())
    return Take::Unreadable;
  return Take::Taken;
}

// Under the caller's lock of file f: creates a missing file, reads it whole, reserves its lowest free slots
// for numbers[next …] in turn and writes them in one write (the bytes between them as read under the lock).
Take TakeFreeSlots(const QString& native, int f, const QList<int>& numbers, qsizetype& next,
                   QList<SentoryPlace>& places, frame::ScopedHaitaLock& lock, const BeforePlacesWritten& noting) {
  if (CreateFileNoReplaceWith(native, NewSentoryFile) < 0) return Take::CannotCreate;
  QByteArray bytes;
  if (ReadWhole(native, bytes) < 0) return Take::Unreadable;
  if (bytes.size() < kSentoryFileSize) return Take::Short;
  int first = -1, last = -1;
  const qsizetype before = places.size();
  for (int r = 0; r < kSlotsPerFile && next < numbers.size(); ++r) {
    if (GetLe32(bytes.constData() + r * kSentorySlotSize) != 0) continue;
    PutLe32(bytes.data() + r * kSentorySlotSize, numbers[next++]);
    places.append({f, r});
    if (first < 0) first = r;
    last = r;
  }
  if (first < 0) return Take::Full;
  if (!lock.Confirm()) {
    next -= places.size() - before;
    places.resize(before);
    return Take::LockLost;
  }
  if (noting) noting(places);
  const qint64 offset = qint64(first) * kSentorySlotSize;
  if (WriteRange(native, offset, bytes.mid(offset, (last - first + 1) * kSentorySlotSize)) < 0) {
    next -= places.size() - before;
    places.resize(before);
    return Take::Unreadable;
  }
  return Take::Taken;
}

int WriteSlot(frame::Session& session, int f, int r, qint32 value, const qint32* onlyIf) {
  if (!ValidPlace(f, r)) return -1;
  frame::ScopedHaitaLock lock(session, SentoryLockName(f), frame::kLockFull);
  if (!lock.held()) return -4;
  const qint64 offset = qint64(r) * kSentorySlotSize;
  // One open for the slot's read and its write, which is left out when the slot holds the value already (a
  // place reserved for the number); a missing file is made first.
  bool already = false;
  bool lost = false;
  const auto write = [&] {
    return UpdateRangeOf(SentoryPath(f), offset, kSentorySlotSize, [&](QByteArray& cur) {
      const qint32 now = GetLe32(cur.constData());
      if (onlyIf && now != *onlyIf) return false;
      if (!lock.Confirm()) {
        lost = true;
        return false;
      }
      already = now == value;
      cur = Int32Bytes(value);
      return !already;
    });
  };
  int wc = write();
  if (wc == -1) {
    if (CreateFileNoReplaceWith(MapCollectionFile(SentoryPath(f)), NewSentoryFile) < 0) return -1;
    wc = write();
  }
  if (wc == 1) return already ? 0 : 1;
  if (lost) return -4;
  if (onlyIf && wc == -4) return -3;
  return wc == -1 ? -2 : wc < 0 ? -3 : 0;
}

}  // namespace

int AllocateSentorySlot(frame::Session& session, int startFile, int materialNumber, int& placeFile,
                        int& placeRecord, const BeforePlacesWritten& before) {
  if (materialNumber <= 0) return -1;
  if (startFile < 0 || startFile > kMaxFileNumber) startFile = 0;
  const auto found = [&](int f, int r) {
    placeFile = f;
    placeRecord = r;
    return r;
  };

  {  // The start file, under its lock (on a share taken with the file opened and read beside it).
    const frame::LockWithFilesAhead ahead(
        session, SentoryLockName(startFile), frame::kLockFull,
        {{SentoryPath(startFile), O_RDWR, {{0, kSentoryFileSize}}, false, SentoryLockName(startFile)}});
    frame::ScopedHaitaLock lock(session, SentoryLockName(startFile), frame::kLockFull);
    if (!lock.held()) return -999;
    int r = -1;
    switch (TakeLowestFree(SentoryPath(startFile), startFile, materialNumber, r, lock, before)) {
      case Take::Taken: return found(startFile, r);
      case Take::LockLost: return -999;
      case Take::CannotCreate: return -1;
      case Take::Unreadable: return -1;
      case Take::Short: return -2;
      case Take::Full: break;
    }
  }

  // Every file in turn; one listing tells which exist, and each is read with one open, one read of its
  // slots and one close. A file with a free slot is taken under its own lock, read again there, and its
  // lowest free slot reserved.
  const QString folder = MapCollectionFile(SentoryPath(0));  // makes \LXBASEDAT\SENTORY
  const QString nativeFolder = QFileInfo(folder).absolutePath();
  const QHash<int, QString> present = ListNumberedFiles(nativeFolder, QStringLiteral("Sentory"));
  for (int f = 0; f <= kMaxFileNumber; ++f) {
    if (f == startFile) continue;
    const QString native = present.contains(f) ? nativeFolder + QLatin1Char('/') + present.value(f)
                                               : nativeFolder + QStringLiteral("/Sentory") + QString::number(f);
    if (present.contains(f)) {
      QByteArray bytes;
      const int rc = ReadRange(native, 0, kSentoryFileSize, bytes);
      if (rc == -4 || (rc == 0 && LowestFree(bytes) < 0)) continue;  // short (damaged) or full
      if (rc < 0) return -999;
    }
    frame::ScopedHaitaLock lock(session, SentoryLockName(f), frame::kLockFull);
    if (!lock.held()) return -999;
    int r = -1;
    switch (TakeLowestFree(native, f, materialNumber, r, lock, before)) {
      case Take::Taken: return found(f, r);
      case Take::LockLost: return -999;
      case Take::CannotCreate: return -1;
      case Take::Unreadable: return -999;
      case Take::Short:
      case Take::Full: continue;  // taken by another terminal meanwhile, or damaged
    }
  }
  return -999;
}

int AllocateSentorySlots(frame::Session& session, int startFile, const QList<int>& numbers,
                         QList<SentoryPlace>& places, const BeforePlacesWritten& before) {
  places.clear();
  for (int n : numbers)
    if (n <= 0) return 0;
  if (numbers.isEmpty()) return 0;
  if (startFile < 0 || startFile > kMaxFileNumber) startFile = 0;
  const QString folder = MapCollectionFile(SentoryPath(0));  // makes \LXBASEDAT\SENTORY
  const QString nativeFolder = QFileInfo(folder).absolutePath();
  qsizetype next = 0;
  const auto takeFrom = [&](int f, const QString& native) {
    frame::ScopedHaitaLock lock(session, SentoryLockName(f), frame::kLockFull);
    if (!lock.held()) return false;
    const Take t = TakeFreeSlots(native, f, numbers, next, places, lock, before);
    return t == Take::Taken || t == Take::Full || (t == Take::Short && f != startFile);
  };
  if (!takeFrom(startFile, platform::MapPath(SentoryPath(startFile)))) return static_cast<int>(places.size());
  if (next == numbers.size()) return static_cast<int>(places.size());
  // The other files in turn, as for one place: one listing tells which exist; a full file is passed by.
  const QHash<int, QString> present = ListNumberedFiles(nativeFolder, QStringLiteral("Sentory"));
  for (int f = 0; f <= kMaxFileNumber && next < numbers.size(); ++f) {
    if (f == startFile) continue;
    const QString native = present.contains(f) ? nativeFolder + QLatin1Char('/') + present.value(f)
                                               : nativeFolder + QStringLiteral("/Sentory") + QString::number(f);
    if (present.contains(f)) {
      QByteArray bytes;
      const int rc = ReadRange(native, 0, kSentoryFileSize, bytes);
      if (rc == -4 || (rc == 0 && LowestFree(bytes) < 0)) continue;  // short (damaged) or full
      if (rc < 0) break;
    }
    if (!takeFrom(f, native)) break;
  }
  return static_cast<int>(places.size());
}

int WriteSentorySlot(frame::Session& session, int placeFile, int placeRecord, int materialNumber) {
  return WriteSlot(session, placeFile, placeRecord, materialNumber, nullptr);
}

int ReleaseSentorySlot(frame::Session& session, int placeFile, int placeRecord, int materialNumber) {
  const qint32 expected = materialNumber;
  return WriteSlot(session, placeFile, placeRecord, 0, &expected);
}

int ReassignSentorySlot(frame::Session& session, int placeFile, int placeRecord, int fromNumber, int toNumber) {
  if (fromNumber <= 0 || toNumber <= 0) return -1;
  const qint32 expected = fromNumber;
  return WriteSlot(session, placeFile, placeRecord, toNumber, &expected);
}

int ReadSentoryFile(int placeFile, QList<qint32>& entries) {
  entries.clear();
  if (placeFile < 0 || placeFile > kMaxFileNumber) return -1;
  QByteArray bytes;
  const int rc = ReadWholeOf(SentoryPath(placeFile), bytes);
  if (rc < 0) return rc;
  const int n = qMin<int>(static_cast<int>(bytes.size() / kSentorySlotSize), kSlotsPerFile);
  entries.reserve(n);
  for (int i = 0; i < n; ++i) entries.append(GetLe32(bytes.constData() + i * kSentorySlotSize));
  return bytes.size() < kSentoryFileSize ? -2 : 0;
}

}  // namespace lx::store
