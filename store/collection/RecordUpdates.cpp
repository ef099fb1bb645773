/*
 * Changes fixed-size records in place: the three list functions turn their numbers into record
 * places, pick path, lock name and failure codes, and hand a decode-change-encode callback to
 * UpdateRecords. That helper takes the file's lock, reads the wanted records, runs the callback
 * for each, confirms the lock and writes what was accepted. Results stay provisional until the
 * file is closed, since a 0 from the callback turns into an error when the lease, the write or the
 * close fails. The single-record functions pass a list of one and return its only result.
 */
#include "store/collection/RecordUpdates.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/WriteOpen.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {
namespace {

// The results one kind of record file gives (-1 is always a missing file or no such record).
struct Codes {
  // notThere also covers an accepted change of the wrong length, a failed write and a failed
  // close.
  int cannotOpen, notThere;
};

// The records `records` (numbers, each `size` bytes at number × size) of the file `native`, changed under
// the lock `lockName` as the header says. change(i, bytes) returns 0 to write the bytes it left (of the same
// size), anything else to leave the record; a record `valid` refuses gives -1 and is not read.
QList<int> UpdateRecords(frame::Session& session, const QString& native, const QString& lockName, int size,
                         const QList<int>& records, const std::function<bool(int)>& valid, const Codes& codes,
                         const std::function<int(qsizetype, QByteArray&)>& change) {
  // Preset to -1, so a record `valid` refuses needs no handling later and keeps its position in
  // the list.
  QList<int> results(records.size(), -1);
  QList<int> places;  // the distinct valid records, in file order
  for (const int r : records)
    if (valid(r)) places.append(r);
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  // Looked up before the lock, so a missing file or a list without valid records costs no lock.
  if (places.isEmpty() || !QFileInfo::exists(native)) return results;
  frame::ScopedHaitaLock lock(session, lockName, frame::kLockFull);
  if (!lock.held()) {
    for (qsizetype i = 0; i < records.size(); ++i)
      if (valid(records[i])) results[i] = -999;
    return results;
  }
  int fd = platform::OpenForWrite(native, O_RDWR);  // a link in the file's place is refused
  // A file this terminal may only read is still read: a record the change leaves gives the change's answer.
  const bool readOnly = fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
  if (readOnly) fd = ::open(QFile::encodeName(native).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // errno is that of the last open tried; a file that vanished since the check above counts as
    // missing.
    const int code = errno == ENOENT || errno == ENOTDIR ? -1 : codes.cannotOpen;
    for (qsizetype i = 0; i < records.size(); ++i)
      if (valid(records[i])) results[i] = code;
    return results;
  }
  QList<QByteArray> bytes(places.size());
  QList<bool> there(places.size()), dirty(places.size());
  ReadRecordsAt(fd, size, places, [&](qsizetype k, const char* record) {
    there[k] = true;
    bytes[k] = QByteArray(record, size);
  });
  // Index of a record number in `places`, by binary search: with places 3, 4, 7 the number 7 gives
  // 2. Ask only for valid numbers, as only those are sure to be in the list.
  const auto placeOf = [&places](int r) { return std::lower_bound(places.cbegin(), places.cend(), r) - places.cbegin(); };
  for (qsizetype i = 0; i < records.size(); ++i) {
    if (!valid(records[i])) continue;
    const qsizetype k = placeOf(records[i]);
    if (!there[k]) {
      results[i] = codes.notThere;
      continue;
    }
    // The callback works on a copy: if it refuses after altering the bytes, the altered copy is
    // dropped and an earlier accepted change of the same record still stands in bytes[k].
    QByteArray changed = bytes[k];
    results[i] = change(i, changed);
    if (results[i] != 0) continue;
    // Another length would shift the records behind it in a joined write.
    if (changed.size() != size) {
      results[i] = codes.notThere;
      continue;
    }
    if (readOnly) {
      results[i] = codes.cannotOpen;
      continue;
    }
    bytes[k] = changed;
    dirty[k] = true;
  }
  // A lock is a lease (frame/HaitaLock.h): one taken over while the changes were worked out writes nothing.
  const bool leased = std::find(dirty.cbegin(), dirty.cend(), true) == dirty.cend() || lock.Confirm();
  if (!leased) dirty.fill(false);
  QList<bool> written(places.size(), true);
  for (qsizetype a = 0; a < places.size();) {
    if (!dirty[a]) {
      ++a;
      continue;
    }
    // [a, b) is a run of changed records with consecutive numbers. Changed places 3, 4, 7 give one
    // write of two records at 3 × size and one of a single record at 7 × size; a failed write
    // marks its whole run.
    qsizetype b = a + 1;
    while (b < places.size() && dirty[b] && places[b] == places[b - 1] + 1) ++b;
    QByteArray run;
    for (qsizetype k = a; k < b; ++k) run += bytes[k];
    const bool ok = WriteAllAt(fd, qint64(places[a]) * size, run);
    for (qsizetype k = a; k < b; ++k) written[k] = ok;
    a = b;
  }
  const bool closed = ::close(fd) == 0;  // the share's answer to the writes
  // Only now is a 0 final: a lost lease makes it -999, a failed close fails every accepted record,
  // a failed run only its own. Other codes from the callback stay as they are.
  for (qsizetype i = 0; i < records.size(); ++i)
    if (results[i] == 0) results[i] = !leased ? -999 : !closed || !written[placeOf(records[i])] ? codes.notThere : 0;
  return results;
}

}  // namespace

QList<int> UpdateSyosiRecordsUnits(frame::Session& session, RecordKind kind, int placeFile, const QList<int>& placeRecords,
                                   const std::function<int(qsizetype i, QString& units)>& change) {
  const bool basic = kind == RecordKind::Basic;
  const int units = basic ? kBsyosiUnits : kLsyosiUnits;
  const int size = units * 2;
  const auto valid = [placeFile](int r) { return ValidPlace(placeFile, r); };
  // Record 0 stands in to test the file number alone, before a path is made from it.
  if (!ValidPlace(placeFile, 0)) return QList<int>(placeRecords.size(), -1);
  return UpdateRecords(
      session, platform::MapPath(basic ? BsyosiPath(placeFile) : LsyosiPath(placeFile)),
      basic ? BsyosiLockName(placeFile) : LsyosiLockName(placeFile), size, placeRecords, valid, Codes{-3, -4},
      [&](qsizetype i, QByteArray& bytes) {
        QString text = RecordUnitsText(bytes.constData(), units);
        const int decision = change(i, text);
        if (decision != 0) return decision;
        // At least one zero unit has to stay between the text and CR LF: with 10 units, 7 may be
        // used, unit 7 is zero and units 8 and 9 hold the line end.
        if (text.size() > units - 3 || text.contains(QChar(0))) return kRecordTextRefused;
        bytes = platform::ToUtf16Le(text);
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        bytes.replace(size - 4, 4, platform::ToUtf16Le(QStringLiteral("\r\n")));
        return 0;
      });
}

int UpdateSyosiRecordUnits(frame::Session& session, RecordKind kind, int placeFile, int placeRecord,
                           const std::function<int(QString& units)>& change) {
  return UpdateSyosiRecordsUnits(session, kind, placeFile, {placeRecord},
                                 [&](qsizetype, QString& units) { return change(units); })
      .first();
}

QList<int> UpdateZentorySlotsIf(frame::Session& session, const QList<int>& materialNumbers,
                                const std::function<bool(qsizetype i, ZentorySlot&)>& change) {
  // The first number picks the entry file for the whole list.
  if (materialNumbers.isEmpty() || !ValidMaterialNumber(materialNumbers.first())) return QList<int>(materialNumbers.size(), -1);
  const int k = EntryFileOf(materialNumbers.first());
  const auto valid = [k](int slot) { return slot >= 0 && slot < kSlotsPerFile; };
  QList<int> places;
  // -1 is a place `valid` refuses; adding it rather than skipping the number keeps index i the
  // same in both lists.
  for (const int n : materialNumbers) places.append(ValidMaterialNumber(n) && EntryFileOf(n) == k ? EntrySlotOf(n) : -1);
  return UpdateRecords(session, platform::MapPath(ZentoryPath(k)), ZentoryLockName(k), kZentorySlotSize, places, valid,
                       Codes{-2, -3}, [&](qsizetype i, QByteArray& bytes) {
                         ZentorySlot slot = DecodeZentorySlot(bytes.constData());
                         if (!change(i, slot)) return 1;
                         bytes = EncodeZentorySlot(slot);
                         return 0;
                       });
}

int UpdateZentorySlotIf(frame::Session& session, int materialNumber, const std::function<bool(ZentorySlot&)>& change) {
  return UpdateZentorySlotsIf(session, {materialNumber}, [&](qsizetype, ZentorySlot& slot) { return change(slot); }).first();
}

QList<int> UpdateZtoukeiRecordsIf(frame::Session& session, int placeFile, const QList<int>& placeRecords,
                                  const std::function<bool(qsizetype i, ZtoukeiRecord&)>& change) {
  if (!ValidPlace(placeFile, 0)) return QList<int>(placeRecords.size(), -1);
  const auto valid = [placeFile](int r) { return ValidPlace(placeFile, r); };
  return UpdateRecords(session, platform::MapPath(ZtoukeiPath(placeFile)), ZtoukeiLockName(placeFile),
                       kZtoukeiRecordSize, placeRecords, valid, Codes{-3, -4}, [&](qsizetype i, QByteArray& bytes) {
                         ZtoukeiRecord z = DecodeZtoukei(bytes.constData());
                         if (!change(i, z)) return 1;
                         bytes = EncodeZtoukei(z);
                         return 0;
                       });
}

int UpdateZtoukeiRecordIf(frame::Session& session, int placeFile, int placeRecord,
                          const std::function<bool(ZtoukeiRecord&)>& change) {
  return UpdateZtoukeiRecordsIf(session, placeFile, {placeRecord},
                                [&](qsizetype, ZtoukeiRecord& z) { return change(z); })
      .first();
}

}  // namespace lx::store
