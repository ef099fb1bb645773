/*
 * Reads and writes basic and holding records through one set of functions, with Info supplying
 * what differs between the two kinds. Single writes all pass through WriteRecord, which assembles
 * the record before it takes the lock and makes a missing file on the way. Whole-file writes
 * change a copy in memory and then replace the file. Scattered reads go through
 * SyosiRecordVisitor, which joins nearby records into one read and hands them out as views.
 */
#include "store/collection/SyosiRecords.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiFileBlocks.h"

namespace lx::store {
namespace {

// `units` counts 16-bit units, so a record takes units * 2 bytes. `assemble` takes file, record
// and text, and an empty result means the text was refused.
struct KindInfo {
  int units;
  QString (*path)(int);
  QString (*lockName)(int);
  QByteArray (*newFile)(int);
  QByteArray (*assemble)(int, int, const QString&);
};

KindInfo Info(RecordKind kind) {
  if (kind == RecordKind::Basic)
    return {kBsyosiUnits, BsyosiPath, BsyosiLockName, NewBsyosiFile, AssembleBsyosiRecord};
  return {kLsyosiUnits, LsyosiPath, LsyosiLockName, NewLsyosiFile, AssembleLsyosiRecord};
}

}  // namespace

int ReadSyosiRecord(RecordKind kind, int placeFile, int placeRecord, QString& units) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  const KindInfo k = Info(kind);
  QByteArray bytes;
  const int size = k.units * 2;
  const int rc = ReadRangeOf(k.path(placeFile), qint64(placeRecord) * size, size, bytes);
  if (rc < 0) return rc;
  units = RecordUnitsText(bytes.constData(), k.units);
  return 0;
}

// Gives the units a write of `text` would store at this place, without touching a file; empty when
// the text is refused.
QString SyosiRecordUnits(RecordKind kind, int placeFile, int placeRecord, const QString& text) {
  const KindInfo k = Info(kind);
  const QByteArray record = k.assemble(placeFile, placeRecord, text);
  return record.isEmpty() ? QString() : RecordUnitsText(record.constData(), k.units);
}

int ReadBsyosiRecord(int f, int r, QString& units) { return ReadSyosiRecord(RecordKind::Basic, f, r, units); }
int ReadLsyosiRecord(int f, int r, QString& units) { return ReadSyosiRecord(RecordKind::Holding, f, r, units); }

namespace {

// Backs the three public write functions: `replaced`, when given, receives the old units, and
// `seen` makes the write conditional on the record still holding those units.
int WriteRecord(frame::Session& session, RecordKind kind, int placeFile, int placeRecord, const QString& text,
                QString* replaced, const QString* seen = nullptr) {
  if (!ValidPlace(placeFile, placeRecord)) return -1;
  const KindInfo k = Info(kind);
  const QByteArray record = k.assemble(placeFile, placeRecord, text);
  if (record.isEmpty()) return kRecordTextRefused;
  frame::ScopedHaitaLock lock(session, k.lockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -4;
  // The comparison has to run under the lock, or another terminal could write between it and the
  // write below. A missing file leaves `now` empty, so it passes only when `seen` is empty too,
  // and is then created.
  if (seen) {
    QString now;
    const int read = ReadSyosiRecord(kind, placeFile, placeRecord, now);
    if (read == -4 || read == -3) return read;
    if (now != *seen) return kRecordChangedElsewhere;
  }
  const qint64 offset = qint64(placeRecord) * record.size();
  // Collected here and handed over only after a successful write, so `replaced` stays as it was on
  // failure.
  QString old;
  const auto write = [&] {
    if (!replaced) return WriteRangeOf(k.path(placeFile), offset, record);
    return UpdateRangeOf(k.path(placeFile), offset, static_cast<int>(record.size()), [&](QByteArray& bytes) {
      old = RecordUnitsText(bytes.constData(), k.units);
      bytes = record;
      return true;
    });
  };
  int rc = write();
  if (rc == -1) {  // a missing file is made first
    if (CreateFileNoReplaceWith(MapCollectionFile(k.path(placeFile)), [&] { return k.newFile(placeFile); }) < 0)
      return -1;
    rc = write();
  }
  // Only the second try can end here with -1: the file was made, yet is missing again.
  if (rc == -1) return -2;
  if (rc < 0) return rc == -3 ? -3 : -4;
  if (replaced) *replaced = old;
  return 0;
}

}  // namespace

int WriteSyosiRecord(frame::Session& session, RecordKind kind, int placeFile, int placeRecord, const QString& text) {
  return WriteRecord(session, kind, placeFile, placeRecord, text, nullptr);
}

int ReplaceSyosiRecord(frame::Session& session, RecordKind kind, int placeFile, int placeRecord, const QString& text,
                       QString& replaced) {
  return WriteRecord(session, kind, placeFile, placeRecord, text, &replaced);
}

int ReplaceSyosiRecordIfUnchanged(frame::Session& session, RecordKind kind, int placeFile, int placeRecord,
                                  const QString& seen, const QString& text, QString& replaced) {
  return WriteRecord(session, kind, placeFile, placeRecord, text, &replaced, &seen);
}

int WriteBsyosiRecord(frame::Session& s, int f, int r, const QString& text) {
  return WriteSyosiRecord(s, RecordKind::Basic, f, r, text);
}
int WriteLsyosiRecord(frame::Session& s, int f, int r, const QString& text) {
  return WriteSyosiRecord(s, RecordKind::Holding, f, r, text);
}

int WriteSyosiFile(frame::Session& session, RecordKind kind, int placeFile, const QStringList& texts) {
  if (placeFile < 0 || placeFile > kMaxFileNumber || texts.size() > kSlotsPerFile) return -1;
  const KindInfo k = Info(kind);
  const int size = k.units * 2;
  QList<QByteArray> records(texts.size());
  for (int r = 0; r < texts.size(); ++r) {
    // An empty text means leave the record as the file has it; its entry in `records` stays empty
    // and is passed over below.
    if (texts[r].isEmpty()) continue;
    // All texts are assembled before the lock, so one refused text ends the call with the file
    // untouched.
    records[r] = k.assemble(placeFile, r, texts[r]);
    if (records[r].isEmpty()) return kRecordTextRefused;
  }
  const QString native = MapCollectionFile(k.path(placeFile));
  frame::ScopedHaitaLock lock(session, k.lockName(placeFile), frame::kLockFull);
  if (!lock.held()) return -4;
  QByteArray file;
  const int rc = ReadWhole(native, file);
  // Only a missing file is started afresh. One that cannot be read or has another size is refused,
  // since the offsets below count on a full set of whole records.
  if (rc == -1) file = k.newFile(placeFile);
  else if (rc < 0 || file.size() != qint64(size) * kSlotsPerFile) return -2;
  for (int r = 0; r < records.size(); ++r)
    if (!records[r].isEmpty()) file.replace(qint64(r) * size, size, records[r]);
  return platform::WriteFileAtomic(native, file) ? 0 : -3;
}

int ReadSyosiFile(RecordKind kind, int placeFile, QStringList& units) {
  units.clear();
  if (placeFile < 0 || placeFile > kMaxFileNumber) return -1;
  const KindInfo k = Info(kind);
  QByteArray bytes;
  const int rc = ReadWholeOf(k.path(placeFile), bytes);
  if (rc < 0) return rc;
  const int size = k.units * 2;
  const int n = qMin<int>(static_cast<int>(bytes.size() / size), kSlotsPerFile);
  units.reserve(n);
  for (int i = 0; i < n; ++i) units.append(RecordUnitsText(bytes.constData() + qint64(i) * size, k.units));
  return n < kSlotsPerFile ? -2 : 0;
}

int VisitSyosiRecords(RecordKind kind, int placeFile, const QList<int>& records,
                      const std::function<void(int, QStringView)>& visit, int* shortRecords) {
  return SyosiRecordVisitor(kind).Visit(placeFile, records, visit, shortRecords);
}

SyosiRecordVisitor::SyosiRecordVisitor(RecordKind kind)
    : kind_(kind),
      opener_(kind == RecordKind::Basic ? BsyosiFolder() : LsyosiFolder(), kind == RecordKind::Basic ? "BSYOSI" : "LSYOSI") {}

// `visit` runs in ascending record order, once per distinct number, whatever the order of
// `records`. The view it gets is good only during the call, as the buffer is used again for the
// next span. `visit` must not call Visit on the same object, which would overwrite that buffer and
// the list being walked.
int SyosiRecordVisitor::Visit(int placeFile, const QList<int>& records,
                              const std::function<void(int, QStringView)>& visit, int* shortRecords) {
  if (placeFile < 0 || placeFile > kMaxFileNumber) return -1;
  const KindInfo k = Info(kind_);
  const qint64 size = k.units * 2;
  QList<int>& wanted = wanted_;
  wanted.clear();
  for (const int r : records)
    if (r >= 0 && r < kSlotsPerFile) wanted.append(r);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  const int fd = opener_.Open(placeFile);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -3;
  // Records closer than this are read in one go with the ones between them.
  constexpr int kGap = 8;
  QByteArray& span = span_;
  QString copy;
  for (qsizetype i = 0; i < wanted.size();) {
    // [i, j] becomes one read. Wanted 2, 5, 20: 5 is 3 past 2, so records 2 to 5 are read
    // together, while 20 is 15 further on and gets its own read.
    qsizetype j = i;
    while (j + 1 < wanted.size() && wanted[j + 1] - wanted[j] <= kGap) ++j;
    const int first = wanted[i];
    const qint64 bytes = (wanted[j] - first + 1) * size;
    if (span.size() < bytes) span.resize(bytes);
    qint64 got = 0;
    while (got < bytes) {
      const ssize_t r = ::pread(fd, span.data() + got, static_cast<size_t>(bytes - got), first * size + got);
      if (r < 0 && errno == EINTR) continue;
      // The file's end and a read error both stop the span here; the records it did not reach
      // count as short below, and Visit still returns 0.
      if (r <= 0) break;
      got += r;
    }
    for (qsizetype x = i; x <= j; ++x) {
      const qint64 at = (wanted[x] - first) * size;
      // Only a record read to its last byte is handed over: with 2.5 records read, the third is
      // short. The count is added to and not reset, so a caller can sum it over several files.
      if (at + size > got) {
        if (shortRecords) ++*shortRecords;
        continue;
      }
      visit(wanted[x], RecordUnitsView(span.constData() + at, k.units, copy));
    }
    i = j + 1;
  }
  ::close(fd);
  return 0;
}

int ReadSyosiRecords(RecordKind kind, int placeFile, const QList<int>& records, QHash<int, QString>& out,
                     int* shortRecords) {
  // The view ends with the callback, so toString makes the copy that is kept.
  return VisitSyosiRecords(
      kind, placeFile, records, [&](int r, QStringView units) { out.insert(r, units.toString()); }, shortRecords);
}

int ReadSyosiFileBytes(RecordKind kind, int placeFile, QByteArray& buffer, int* status) {
  if (placeFile < 0 || placeFile > kMaxFileNumber) {
    *status = -1;
    return 0;
  }
  const KindInfo k = Info(kind);
  const int rc = ReadWholeOf(k.path(placeFile), buffer);
  if (rc < 0) {
    *status = rc;
    return 0;
  }
  const int n = static_cast<int>(std::min<qsizetype>(buffer.size() / (k.units * 2), kSlotsPerFile));
  *status = n < kSlotsPerFile ? -2 : 0;
  return n;
}

// `r` must be below the count ReadSyosiFileBytes gave, as nothing is checked here. The result
// points into `buffer` or `copy`, so both have to outlive it.
QStringView RecordUnitsAt(RecordKind kind, const QByteArray& buffer, int r, QString& copy) {
  const int units = Info(kind).units;
  return RecordUnitsView(buffer.constData() + qsizetype(r) * units * 2, units, copy);
}

int ReadBsyosiFile(int f, QStringList& units) { return ReadSyosiFile(RecordKind::Basic, f, units); }
int ReadLsyosiFile(int f, QStringList& units) { return ReadSyosiFile(RecordKind::Holding, f, units); }

}  // namespace lx::store
