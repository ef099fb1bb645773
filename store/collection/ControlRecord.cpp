#include "store/collection/ControlRecord.h"

#include "frame/HaitaLock.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {

int ReadEbase(EbaseRecord& out) {
  const QString native = MapCollectionFile(EbasePath());
  QByteArray bytes;
  const int rc = ReadRange(native, 0, kEbaseSize, bytes);
  if (rc == -1) {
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
               bool correctionMode, EbaseRecord& out) {
  const QString native = MapCollectionFile(EbasePath());
  frame::ScopedHaitaLock lock(session, kEbaseLockName, frame::kLockAutomatic);
  if (!lock.held()) return -3;
  EbaseRecord created;
  created.lastMaterialNumber = materialNumber;
  created.lastPlaceFile = static_cast<qint16>(lastPlaceFile);
  created.lastPlaceRecord = static_cast<qint16>(lastPlaceRecord);
  const int made = CreateFileNoReplace(native, EncodeEbase(created));
  if (made < 0) return -1;
  if (made == 0) {
    out = created;
    return 0;
  }
  QByteArray bytes;
  if (ReadRange(native, 0, kEbaseSize, bytes) < 0) return -2;
  EbaseRecord e = DecodeEbase(bytes.constData());
  if (materialNumber > e.lastMaterialNumber) e.lastMaterialNumber = materialNumber;
  if (!correctionMode) {
    e.lastPlaceFile = static_cast<qint16>(lastPlaceFile);
    e.lastPlaceRecord = static_cast<qint16>(lastPlaceRecord);
  }
  if (WriteRange(native, 0, EncodeEbase(e)) < 0) return -2;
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
  if (WriteRange(native, 0, EncodeEbase(e)) < 0) return -2;
  out = e;
  return 0;
}

}  // namespace lx::store
