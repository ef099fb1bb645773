/*
 * Reads and writes statistics records at record number × record size, one at a time or a whole
 * file at once. The writing functions check the numbers first, then hold the file's lock through
 * their reads and writes of it until they return. Single records are written in place, while whole
 * files are padded to full size by EncodeZtoukeiFile and go through WriteFileAtomic.
 */
#include "store/collection/StatisticsRecords.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {

int WriteZtoukeiEntry(frame::Session& session, int placeFile, int placeRecord, const ZtoukeiRecord& record) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  frame::ScopedHaitaLock lock(session, ZtoukeiLockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -5;
  // One open, one write: zero records are the empty ones, so a file found short (damaged) grows by the
  // write to the record's end with empty records before it, and nothing is looked at first.
  platform::DataFile file;
  if (!file.Open(ZtoukeiPath(placeFile), platform::DataFile::kReadWrite)) {
    if (!file.missing()) return -3;
    // A missing file is made first.
    if (CreateFileNoReplaceWith(MapCollectionFile(ZtoukeiPath(placeFile)), NewZtoukeiFile) < 0) return -1;
    if (!file.Open(ZtoukeiPath(placeFile), platform::DataFile::kReadWrite)) return file.missing() ? -2 : -3;
  }
  // Record 5 of 20 bytes starts at byte 100.
  const bool written = file.WriteAt(qint64(placeRecord) * kZtoukeiRecordSize, EncodeZtoukei(record));
  // Close comes first in the condition so that it runs even after a failed write.
  return file.Close() && written ? 0 : -4;
}

int UpdateZtoukeiRecord(frame::Session& session, int placeFile, int placeRecord,
                        const std::function<void(ZtoukeiRecord&)>& change) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  const QString native = platform::MapPath(ZtoukeiPath(placeFile));
  if (!QFileInfo::exists(native)) return -1;
  frame::ScopedHaitaLock lock(session, ZtoukeiLockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -5;
  const qint64 offset = qint64(placeRecord) * kZtoukeiRecordSize;
  QByteArray bytes;
  const int rc = ReadRange(native, offset, kZtoukeiRecordSize, bytes);
  if (rc < 0) return rc == -1 ? -1 : rc == -3 ? -3 : -4;
  ZtoukeiRecord z = DecodeZtoukei(bytes.constData());
  change(z);
  const int wc = WriteRange(native, offset, EncodeZtoukei(z));
  // A failed write other than -3 gives -4, even when the file has gone since the read.
  return wc == -3 ? -3 : wc < 0 ? -4 : 0;
}

int ReadZtoukeiRecord(int placeFile, int placeRecord, ZtoukeiRecord& out) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  QByteArray bytes;
  const int rc = ReadRange(platform::MapPath(ZtoukeiPath(placeFile)), qint64(placeRecord) * kZtoukeiRecordSize,
                           kZtoukeiRecordSize, bytes);
  // `out` is left untouched on failure.
  if (rc < 0) return rc;
  out = DecodeZtoukei(bytes.constData());
  return 0;
}

namespace {

// Callers make sure there are at most kSlotsPerFile records, as the padding length must not go
// negative. 3 records of 20 bytes fill bytes 0 to 59, zeros the rest.
QByteArray EncodeZtoukeiFile(const QList<ZtoukeiRecord>& records) {
  QByteArray file;
  file.reserve(kZtoukeiFileSize);
  for (const ZtoukeiRecord& z : records) file += EncodeZtoukei(z);
  file += QByteArray(kZtoukeiFileSize - file.size(), '\0');
  return file;
}

}  // namespace

int WriteZtoukeiFile(frame::Session& session, int placeFile, const QList<ZtoukeiRecord>& records) {
  if (placeFile < 0 || placeFile > kMaxFileNumber || records.size() > kSlotsPerFile) return -1;
  // Encoded before the lock is taken, so other terminals wait only for the file's replacement.
  const QByteArray file = EncodeZtoukeiFile(records);
  const QString native = MapCollectionFile(ZtoukeiPath(placeFile));
  frame::ScopedHaitaLock lock(session, ZtoukeiLockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -5;
  return platform::WriteFileAtomic(native, file) ? 0 : -3;
}

int RebuildZtoukeiFile(frame::Session& session, int placeFile,
                       const std::function<int(QList<ZtoukeiRecord>&)>& build) {
  if (placeFile < 0 || placeFile > kMaxFileNumber) return -1;
  const QString native = MapCollectionFile(ZtoukeiPath(placeFile));
  frame::ScopedHaitaLock lock(session, ZtoukeiLockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -5;
  QList<ZtoukeiRecord> records;
  const int rc = build(records);
  // A code of `build` equal to -1, -3 or -5 looks the same to the caller as this function's own.
  if (rc != 0) return rc;
  if (records.size() > kSlotsPerFile) return -1;
  return platform::WriteFileAtomic(native, EncodeZtoukeiFile(records)) ? 0 : -3;
}

int ReadZtoukeiFile(int placeFile, QList<ZtoukeiRecord>& records) {
  records.clear();
  if (placeFile < 0 || placeFile > kMaxFileNumber) return -1;
  QByteArray bytes;
  const int rc = ReadWhole(platform::MapPath(ZtoukeiPath(placeFile)), bytes);
  if (rc < 0) return rc;
  // A part record at the end is dropped and anything past the last slot ignored: 50 bytes give 2
  // records and the result -2.
  const int n = qMin<int>(static_cast<int>(bytes.size() / kZtoukeiRecordSize), kSlotsPerFile);
  records.reserve(n);
  for (int i = 0; i < n; ++i) records.append(DecodeZtoukei(bytes.constData() + i * kZtoukeiRecordSize));
  return n < kSlotsPerFile ? -2 : 0;
}

}  // namespace lx::store
