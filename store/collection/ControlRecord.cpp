#include "store/collection/ControlRecord.h"

#include "frame/HaitaLock.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {

int ReadEbase(EbaseRecord& out) {
  QByteArray bytes;
  const int rc = ReadRangeOf(EbasePath(), 0, kEbaseSize, bytes);
  if (rc == -1) {
    const QString native = MapCollectionFile(EbasePath());
    out = EbaseRecord{};
    const int made = CreateFileNoReplace(native, EncodeEbase(out));
    if (made < 0) return -1;
    if (made == 0) return 0;
    // Another terminal created it meanwhile: read that one.
    if (ReadRange(native, 0, kEbaseSize, bytes) < 0) return -2;
  } else if (rc < 0) {
    return -2;
  }
  out = DecodeEbase(bytes.constData());
  return 0;
}

int WriteEbase(frame::Session& session, int materialNumber, int lastPlaceFile, int lastPlaceRecord,
               bool correctionMode, EbaseRecord& out, int* lastBefore) {
  if (lastBefore) *lastBefore = 0;
  frame::ScopedHaitaLock lock(session, kEbaseLockName, frame::kLockAutomatic);
  if (!lock.held()) return -3;
  // The record as it is now, changed and written back through one open; a missing file is made holding
  // this registration's values.
  // A lock is a lease (frame/HaitaLock.h): one taken over meanwhile writes nothing (-3, as a lock refused).
  EbaseRecord e;
  bool lost = false;
  const auto change = [&](QByteArray& bytes) {
    if (!lock.Confirm()) return !(lost = true);
    e = DecodeEbase(bytes.constData());
    if (lastBefore) *lastBefore = e.lastMaterialNumber;
    if (materialNumber > e.lastMaterialNumber) e.lastMaterialNumber = materialNumber;
    if (!correctionMode) {
      e.lastPlaceFile = static_cast<qint16>(lastPlaceFile);
      e.lastPlaceRecord = static_cast<qint16>(lastPlaceRecord);
    }
    bytes = EncodeEbase(e).left(kEbaseSize);
    return true;
  };
  int rc = UpdateRangeOf(EbasePath(), 0, kEbaseSize, change);
  if (lost) return -3;
  if (rc == -1) {
    if (!lock.Confirm()) return -3;
    EbaseRecord created;
    created.lastMaterialNumber = materialNumber;
    created.lastPlaceFile = static_cast<qint16>(lastPlaceFile);
    created.lastPlaceRecord = static_cast<qint16>(lastPlaceRecord);
    const int made = CreateFileNoReplace(MapCollectionFile(EbasePath()), EncodeEbase(created));
    if (made < 0) return -1;
    if (made == 0) {
      out = created;
      return 0;
    }
    rc = UpdateRangeOf(EbasePath(), 0, kEbaseSize, change);  // another terminal made it meanwhile
    if (lost) return -3;
  }
  if (rc < 0) return -2;
  out = e;
  return 0;
}

int UpdateEbase(frame::Session& session, const std::function<bool(EbaseRecord&)>& change, EbaseRecord& out) {
  const QString native = MapCollectionFile(EbasePath());
  frame::ScopedHaitaLock lock(session, kEbaseLockName, frame::kLockAutomatic);
  if (!lock.held()) return -3;
  if (CreateFileNoReplace(native, EncodeEbase(EbaseRecord{})) < 0) return -1;
  QByteArray bytes;
  if (ReadRange(native, 0, kEbaseSize, bytes) < 0) return -2;
  EbaseRecord e = DecodeEbase(bytes.constData());
  out = e;
  if (!change(e)) return 1;
  // A lock is a lease (frame/HaitaLock.h): one taken over while the change was made writes nothing.
  if (!lock.Confirm()) return -3;
  if (WriteRange(native, 0, EncodeEbase(e)) < 0) return -2;
  out = e;
  return 0;
}

}  // namespace lx::store
