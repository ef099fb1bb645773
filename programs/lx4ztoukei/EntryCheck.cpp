/*
 * Works out the last material number and record place from the entry files and stores them in the
 * control record. ReadEbaseForCheck supplies the record to compare with, the two checks fill
 * different fields of one EntryCheckResult, and WriteCheckedEbase writes both parts. Both checks
 * therefore have to run on the same result first, or fields still holding earlier values go into
 * the record.
 */
#include "EntryCheck.h"

#include "frame/OpLog.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "platform/Paths.h"

namespace lx::ztoukei {

int ReadEbaseForCheck(store::EbaseRecord& current) {
  const int rc = store::ReadEbase(current);
  if (rc < 0) {
    // A failed read leaves a default record, not a half-filled one, and the negative code is
    // returned in place of a total.
    current = store::EbaseRecord{};
    return rc;
  }
  return current.collectionTotal();
}

int CheckZentoryEntries(EntryCheckResult& result) {
  result.unusedEntryFiles.clear();
  int highest = 0;
  QList<store::ZentorySlot> entries;
  for (int k : store::PresentFileNumbers(platform::MapPath(store::ZentoryFolder()), QStringLiteral("Zentory"))) {
    // Files that cannot be read are passed over and not listed; a short one gives its whole entries.
    const int rc = store::ReadZentoryFile(k, entries);
    if (rc == -1 || rc == -3) continue;
    bool used = false;
    for (int j = 0; j < entries.size(); ++j) {
      const int state = entries[j].state;
      if (state < 1 || state > 3) continue;
      // Slot index 4 of file 12 gives 12005. The value is overwritten without a comparison, so it
      // is the highest only when the files come in ascending order.
      highest = k * 1000 + j + 1;
      if (entries[j].placeRecord >= 0) used = true;
    }
    if (!used) result.unusedEntryFiles.append(store::ZentoryPath(k));
  }
  result.lastMaterialNumber = highest;
  return 0;
}

int CheckSentoryEntries(frame::Session& session, bool firstFree, EntryCheckResult& result) {
  int lastFile = 0, lastRecord = 0, freeFile = -1, freeRecord = -1;
  QList<qint32> entries;
  for (int k : store::PresentFileNumbers(platform::MapPath(store::SentoryFolder()), QStringLiteral("Sentory"))) {
    const int rc = store::ReadSentoryFile(k, entries);
    if (rc == -1) continue;
    // Leaves before the place fields are set, but log lines for earlier files have already been
    // written.
    if (rc == -3) return -2;
    lastFile = k;
    bool used = false;
    for (int j = 0; j < entries.size(); ++j) {
      // Above 0 is a used slot and exactly 0 a free one; a negative entry counts as neither.
      if (entries[j] > 0) {
        lastRecord = j;
        used = true;
      } else if (entries[j] == 0 && freeFile < 0) {
        freeFile = k;
        freeRecord = j;
      }
    }
    if (!used)
      frame::AppendOpLog(session, 2, QStringLiteral("105012"), QStringLiteral("Sentoryﾌｧｲﾙ空ﾃﾞｰﾀ（未使用）！"),
                         store::SentoryPath(k));
  }
  if (!firstFree) {
    result.placeFile = lastFile;
    result.placeRecord = lastRecord;
  } else if (freeFile < 0) {
    result.placeFile = -2;
    result.placeRecord = 0;
  } else if (freeRecord == 0) {
    result.placeFile = freeFile - 1;
    result.placeRecord = 0;
  } else {
    result.placeFile = freeFile;
    result.placeRecord = freeRecord - 1;
  }
  return 0;
}

int WriteCheckedEbase(frame::Session& session, const EntryCheckResult& checked, store::EbaseRecord& current) {
  const store::EbaseRecord seen = current;
  store::EbaseRecord stored;
  const int rc = store::UpdateEbase(
      session,
      [&](store::EbaseRecord& e) {
        // Compared inside the update with the record as it is stored at that moment, not with the
        // caller's older copy.
        if (e.lastMaterialNumber != seen.lastMaterialNumber || e.lastPlaceFile != seen.lastPlaceFile ||
            e.lastPlaceRecord != seen.lastPlaceRecord)
          return false;
        e.lastMaterialNumber = checked.lastMaterialNumber;
        e.lastPlaceFile = static_cast<qint16>(checked.placeFile);
        e.lastPlaceRecord = static_cast<qint16>(checked.placeRecord);
        return true;
      },
      stored);
  // The caller's copy is refreshed after a refused write too, so a repeated call compares with the
  // newer values.
  if (rc == 0 || rc == 1) current = stored;
  if (rc == 1) return -4;
  if (rc == -3) return -3;
  return rc < 0 ? -2 : 0;
}

}  // namespace lx::ztoukei
