#include "store/collection/RecordUpdates.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {

int UpdateSyosiRecordUnits(frame::Session& session, RecordKind kind, int placeFile, int placeRecord,
                           const std::function<int(QString& units)>& change) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  const bool basic = kind == RecordKind::Basic;
  const int units = basic ? kBsyosiUnits : kLsyosiUnits;
  const int size = units * 2;
  const QString native = platform::MapPath(basic ? BsyosiPath(placeFile) : LsyosiPath(placeFile));
  if (!QFileInfo::exists(native)) return -1;
  frame::ScopedHaitaLock lock(session, basic ? BsyosiLockName(placeFile) : LsyosiLockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -999;
  const qint64 offset = qint64(placeRecord) * size;
  QByteArray bytes;
  const int rc = ReadRange(native, offset, size, bytes);
  if (rc == -1) return -1;
  if (rc == -3) return -3;
  if (rc < 0) return -4;
  QString text = RecordUnitsText(bytes.constData(), units);
  const int decision = change(text);
  if (decision != 0) return decision;
  if (text.size() > units - 3 || text.contains(QChar(0))) return kRecordTextRefused;
  QByteArray record = platform::ToUtf16Le(text);
  record.append(QByteArray(size - record.size(), '\0'));
  record.replace(size - 4, 4, platform::ToUtf16Le(QStringLiteral("\r\n")));
  const int wc = WriteRange(native, offset, record);
  return wc == -3 ? -3 : wc < 0 ? -4 : 0;
}

int UpdateZentorySlotIf(frame::Session& session, int materialNumber, const std::function<bool(ZentorySlot&)>& change) {
  if (!ValidMaterialNumber(materialNumber)) return -1;
  const int k = EntryFileOf(materialNumber);
  const QString native = platform::MapPath(ZentoryPath(k));
  if (!QFileInfo::exists(native)) return -1;
  frame::ScopedHaitaLock lock(session, ZentoryLockName(k), frame::kLockFull);
  if (!lock.held()) return -999;
  const qint64 offset = qint64(EntrySlotOf(materialNumber)) * kZentorySlotSize;
  QByteArray bytes;
  const int rc = ReadRange(native, offset, kZentorySlotSize, bytes);
  if (rc == -1) return -1;
  if (rc == -3) return -2;
  if (rc < 0) return -3;
  ZentorySlot slot = DecodeZentorySlot(bytes.constData());
  if (!change(slot)) return 1;
  const int wc = WriteRange(native, offset, EncodeZentorySlot(slot));
  return wc == -1 ? -1 : wc == -3 ? -2 : wc < 0 ? -3 : 0;
}

int UpdateZtoukeiRecordIf(frame::Session& session, int placeFile, int placeRecord,
                          const std::function<bool(ZtoukeiRecord&)>& change) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  const QString native = platform::MapPath(ZtoukeiPath(placeFile));
  if (!QFileInfo::exists(native)) return -1;
  frame::ScopedHaitaLock lock(session, ZtoukeiLockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -999;
  const qint64 offset = qint64(placeRecord) * kZtoukeiRecordSize;
  QByteArray bytes;
  const int rc = ReadRange(native, offset, kZtoukeiRecordSize, bytes);
  if (rc == -1) return -1;
  if (rc == -3) return -3;
  if (rc < 0) return -4;
  ZtoukeiRecord z = DecodeZtoukei(bytes.constData());
  if (!change(z)) return 1;
  const int wc = WriteRange(native, offset, EncodeZtoukei(z));
  return wc == -3 ? -3 : wc < 0 ? -4 : 0;
}

}  // namespace lx::store
