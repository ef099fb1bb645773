#include "store/collection/ItemClearing.h"

#include "frame/HaitaLock.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

#include <memory>
#include <vector>

namespace lx::store {
namespace {

// WriteRange's codes as the record and place writers give them: -1 missing, -2 cannot open, -3 not written.
int RecordCode(int wc) { return wc == 0 ? 0 : wc == -1 ? -1 : wc == -3 ? -2 : -3; }
// The entry writer's: -1 missing, -2 cannot be opened or not written.
int EntryCode(int wc) { return wc == 0 ? 0 : wc == -1 ? -1 : -2; }

struct RunFiles {
  QString zentory, sentory, bsyosi, lsyosi;
};

ItemClearing ClearOne(const RunFiles& files, const ItemPlace& item, const std::function<int()>& check) {
  ItemClearing out;
  const int n = item.materialNumber, f = item.placeFile, r = item.placeRecord;
  const qint64 slotAt = qint64(EntrySlotOf(n)) * kZentorySlotSize;
  const qint64 placeAt = qint64(r) * kSentorySlotSize;
  QByteArray bytes;
  if (ReadRange(files.zentory, slotAt, kZentorySlotSize, bytes) == 0) {
    const ZentorySlot slot = DecodeZentorySlot(bytes.constData());
    if (slot.place() >= 0 && slot.place() != f * 1000 + r) {
      out.refused = kClearEntryMoved;
      return out;
    }
  }
  if (ReadRange(files.sentory, placeAt, kSentorySlotSize, bytes) == 0) {
    const qint32 user = GetLe32(bytes.constData());
    if (user > 0 && user != n) {
      out.refused = kClearPlaceTaken;
      return out;
    }
  }
  if (check) out.refused = check();
  if (out.refused != 0) return out;
  out.basic = RecordCode(WriteRange(files.bsyosi, qint64(r) * kBsyosiRecordSize, BlankBsyosiRecord(f, r)));
  out.holding = RecordCode(WriteRange(files.lsyosi, qint64(r) * kLsyosiRecordSize, BlankLsyosiRecord(f, r)));
  out.entry = EntryCode(WriteRange(files.zentory, slotAt, EncodeZentorySlot(ZentorySlot{})));
  QByteArray free(kSentorySlotSize, '\0');
  out.place = out.entry != 0 ? kClearPlaceKept : RecordCode(WriteRange(files.sentory, placeAt, free));
  return out;
}

}  // namespace

QList<ItemClearing> ClearRegisteredItems(frame::Session& session, const QList<ItemPlace>& items,
                                         const std::function<int(qsizetype index)>& check) {
  QList<ItemClearing> out(items.size());
  for (qsizetype i = 0; i < items.size();) {
    const ItemPlace& first = items[i];
    if (!ValidMaterialNumber(first.materialNumber) || !ValidPlace(first.placeFile, first.placeRecord)) {
      out[i++].refused = kClearBadItem;
      continue;
    }
    // The run of items that share this entry file and this place file.
    const int k = EntryFileOf(first.materialNumber), f = first.placeFile;
    qsizetype end = i + 1;
    while (end < items.size() && ValidMaterialNumber(items[end].materialNumber) &&
           ValidPlace(items[end].placeFile, items[end].placeRecord) &&
           EntryFileOf(items[end].materialNumber) == k && items[end].placeFile == f)
      ++end;
    // Taken in this order, stopping at the first one refused.
    std::vector<std::unique_ptr<frame::ScopedHaitaLock>> locks;
    bool held = true;
    for (const QString& name : {ZentoryLockName(k), SentoryLockName(f), BsyosiLockName(f), LsyosiLockName(f)}) {
      locks.push_back(std::make_unique<frame::ScopedHaitaLock>(session, name, frame::kLockFull));
      if (!locks.back()->held()) {
        held = false;
        break;
      }
    }
    // Kept fresh across the run, up to a thousand items; once one is another terminal's, nothing more is
    // cleared under them.
    QList<frame::ScopedHaitaLock*> kept;
    for (const auto& l : locks) kept.append(l.get());
    const frame::HaitaLockRefresher keep(session, held ? kept : QList<frame::ScopedHaitaLock*>{});
    const RunFiles files{platform::MapPath(ZentoryPath(k)), platform::MapPath(SentoryPath(f)),
                         platform::MapPath(BsyosiPath(f)), platform::MapPath(LsyosiPath(f))};
    // Right before an item's writes its locks are confirmed (a lock is a lease, frame/HaitaLock.h): a run
    // that stood still goes on before its refresher runs again.
    const auto confirmed = [&] {
      for (const auto& l : locks)
        if (!l->Confirm()) return false;
      return true;
    };
    for (; i < end; ++i) {
      if (!held || keep.lost()) {
        out[i].refused = kClearLockRefused;
        continue;
      }
      out[i] = ClearOne(files, items[i], [&check, &confirmed, i] {
        const int refused = check ? check(i) : 0;
        return refused == 0 && !confirmed() ? kClearLockRefused : refused;
      });
    }
  }
  return out;
}

}  // namespace lx::store
