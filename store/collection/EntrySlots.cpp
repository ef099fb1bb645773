/*
 * Reads, searches and changes the entry slots that tie a material number to its record place and
 * state. A number is split into an entry file and a slot, and the slot is decoded from its eight
 * bytes at that offset. Reads take no lock, so their result may be outdated by the time it is
 * used. Slot changes all run through ChangeSlot, which holds the entry file's lock while it reads,
 * alters and writes back, and file deletion takes the same lock.
 */
#include "store/collection/EntrySlots.h"

#include <QFile>

#include <fcntl.h>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"

namespace lx::store {
namespace {

QList<ZentorySlot> DecodeSlots(const QByteArray& bytes) {
  QList<ZentorySlot> out;
  // Only whole slots count, and at most 1000: 20 bytes give two slots, and the last four bytes are
  // ignored.
  const int n = qMin<int>(static_cast<int>(bytes.size() / kZentorySlotSize), kSlotsPerFile);
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.append(DecodeZentorySlot(bytes.constData() + i * kZentorySlotSize));
  return out;
}

}  // namespace

int CreateZentoryFile(const QString& suitePath) {
  // A result above 0 also counts as success, since the file is then there even though another
  // terminal made it.
  return CreateFileNoReplaceWith(MapCollectionFile(suitePath), NewZentoryFile) >= 0 ? 0 : -1;
}

// Returns 1 with the stored slot, or 0 with an empty slot when the file was missing and has just
// been made. A failed creation gives -1, an invalid number or failed read -2; the slot is empty
// then too.
int ReadZentorySlot(int materialNumber, ZentorySlot& slot) {
  slot = ZentorySlot{};
  if (!ValidMaterialNumber(materialNumber)) return -2;
  const QString suite = ZentoryPath(EntryFileOf(materialNumber));
  QByteArray bytes;
  const int rc = ReadRangeOf(suite, qint64(EntrySlotOf(materialNumber)) * kZentorySlotSize, kZentorySlotSize, bytes);
  if (rc == -1) return CreateZentoryFile(suite);
  if (rc < 0) return -2;
  slot = DecodeZentorySlot(bytes.constData());
  return 1;
}

platform::AheadFile EntrySlotKeptOpen(int materialNumber) {
  // Names the same eight bytes that ReadZentorySlot reads: number 12345 is file 12, slot 344, byte
  // 2752. The number is not checked here, so pass a valid one.
  platform::AheadFile f{ZentoryPath(EntryFileOf(materialNumber)),
                        O_RDONLY,
                        {{qint64(EntrySlotOf(materialNumber)) * kZentorySlotSize, kZentorySlotSize}},
                        true};
  f.keepOpen = true;
  return f;
}

int RegisteredAt(int materialNumber, int placeFile, int placeRecord) {
  ZentorySlot slot;
  const int rc = ReadZentorySlot(materialNumber, slot);
  if (rc < 0) return -1;
  // A destroyed slot never matches, whatever place is asked for. A file that had to be created
  // gives 0, not an error.
  return rc == 1 && slot.state != kStateDestroyed && slot.placeFile == placeFile && slot.placeRecord == placeRecord
             ? 1
             : 0;
}

// Searches from `start` itself, upward for direction 0 and downward otherwise. Nothing is
// reserved: another terminal can take the number before the caller writes, which
// WriteZentorySlotIf can detect through its `expected` test.
int FindFreeMaterialNumber(int start, int direction) {
  if (!ValidMaterialNumber(start)) return -4;
  const bool up = direction == 0;
  int k = EntryFileOf(start);
  int s = EntrySlotOf(start);
  for (;;) {
    const QString suite = ZentoryPath(k);
    const QString native = MapCollectionFile(suite);
    QByteArray bytes;
    const int rc = ReadWhole(native, bytes);
    // In a file that did not exist every slot is free, so the current position is the answer once
    // the file is made.
    if (rc == -1) return CreateZentoryFile(suite) == 0 ? k * 1000 + s + 1 : -1;
    if (rc < 0 || bytes.size() < kZentoryFileSize) return -2;
    for (; s >= 0 && s < kSlotsPerFile; s += up ? 1 : -1) {
      if (static_cast<quint8>(bytes[s * kZentorySlotSize + zentory::kState]) == kStateUnregistered)
        return k * 1000 + s + 1;
    }
    k += up ? 1 : -1;
    if (k < 0 || k > kMaxFileNumber) return -4;
    // The next file is entered at its near end: going up from number 1000 (file 0, slot 999) leads
    // to file 1, slot 0, which is 1001.
    s = up ? 0 : kSlotsPerFile - 1;
  }
}

namespace {

// Read-modify-write of one slot under the file's lock; `change` returns false to write nothing (1). A missing
// file is made first when `create` is set. The codes of WriteZentorySlot otherwise.
int ChangeSlot(frame::Session& session, int materialNumber, bool create,
               const std::function<bool(ZentorySlot&)>& change) {
  if (!ValidMaterialNumber(materialNumber)) return -1;
  const int k = EntryFileOf(materialNumber);
  frame::ScopedHaitaLock lock(session, ZentoryLockName(k), frame::kLockFull);
  if (!lock.held()) return -4;
  // Read and written back through one open; a slot past the end of a damaged file is not written.
  const auto update = [&] {
    return UpdateRangeOf(ZentoryPath(k), qint64(EntrySlotOf(materialNumber)) * kZentorySlotSize, kZentorySlotSize,
                         [&](QByteArray& bytes) {
                           ZentorySlot slot = DecodeZentorySlot(bytes.constData());
                           if (!change(slot)) return false;
                           bytes = EncodeZentorySlot(slot);
                           return true;
                         });
  };
  int rc = update();
  // One retry after creating the file; the lock is still held, and the new slot goes through
  // `change` like a stored one.
  if (rc == -1 && create && CreateZentoryFile(ZentoryPath(k)) == 0) rc = update();
  if (rc == -1) return -1;
  // Maps the range update's codes to this function's own: -3 becomes -2, 1 (declined) passes
  // through, and other failures become -3, leaving -4 for a refused lock.
  if (rc == -3) return -2;
  if (rc == 1) return 1;
  return rc < 0 ? -3 : 0;
}

void Apply(const ZentoryWrite& v, ZentorySlot& slot) {
  slot.placeFile = v.placeFile;
  slot.placeRecord = v.placeRecord;
  // Mark 1 gives withdrawn, 2 missing, and any other value registered.
  slot.state = v.withdrawnMark == 1 ? kStateWithdrawn : v.withdrawnMark == 2 ? kStateMissing : kStateRegistered;
  slot.provisional = v.provisional;
  // Without the web panel the stored web level and flag stay as they were.
  if (v.webPanelShown) {
    slot.webLevel = v.webLevel;
    slot.webRegistered = v.webRegistered ? 1 : 0;
  }
}

}  // namespace

int UpdateZentorySlot(frame::Session& session, int materialNumber,
                      const std::function<void(ZentorySlot&)>& change) {
  return ChangeSlot(session, materialNumber, false, [&](ZentorySlot& slot) {
    change(slot);
    return true;
  });
}

int WriteZentorySlot(frame::Session& session, int materialNumber, const ZentoryWrite& v) {
  return ChangeSlot(session, materialNumber, false, [&v](ZentorySlot& slot) {
    Apply(v, slot);
    return true;
  });
}

int WriteZentorySlotIf(frame::Session& session, int materialNumber, const ZentoryWrite& v,
                       const std::function<bool(const ZentorySlot&)>& expected, ZentorySlot& before) {
  before = ZentorySlot{};
  return ChangeSlot(session, materialNumber, true, [&](ZentorySlot& slot) {
    // Copied before the test, so a caller that gets 1 can see which slot made `expected` decline.
    // If the slot is never reached, `before` stays empty.
    before = slot;
    if (!expected(slot)) return false;
    Apply(v, slot);
    return true;
  });
}

// A missing file is reported, not created. A short one returns -2 but still hands over the whole
// slots it holds.
int ReadZentoryFile(int entryFile, QList<ZentorySlot>& entries) {
  entries.clear();
  if (entryFile < 0 || entryFile > kMaxFileNumber) return -1;
  QByteArray bytes;
  const int rc = ReadWhole(platform::MapPath(ZentoryPath(entryFile)), bytes);
  if (rc < 0) return rc;
  entries = DecodeSlots(bytes);
  return bytes.size() < kZentoryFileSize ? -2 : 0;
}

int DeleteFreeZentoryFile(frame::Session& session, int entryFile) {
  if (entryFile < 0 || entryFile > kMaxFileNumber) return -1;
  frame::ScopedHaitaLock lock(session, ZentoryLockName(entryFile), frame::kLockFull);
  if (!lock.held()) return -4;
  const QString native = platform::MapPath(ZentoryPath(entryFile));
  QByteArray bytes;
  const int rc = ReadWhole(native, bytes);
  if (rc == -1) return -1;
  if (rc < 0) return -2;
  // One non-negative half of a place is enough to keep the file; the state byte is not consulted.
  for (const ZentorySlot& s : DecodeSlots(bytes))
    if (s.placeFile >= 0 || s.placeRecord >= 0) return -3;
  // Removed only while the lock is still this terminal's: a holder that stood still may have lost it to a
  // terminal that has placed a material in the file since.
  return lock.Confirm() && platform::RemoveFile(native) ? 0 : -2;
}

}  // namespace lx::store
