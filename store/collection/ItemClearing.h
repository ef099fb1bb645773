#pragma once
// Returning registered items to the unregistered state (the initialisation of bibliographic data): for each
// item, the basic and the holding record at its record place become the blank records of a new file, its
// entry slot becomes the never-registered one and the place slot of its record place is freed. Nothing else
// changes (control record, statistics, index, duplicate-copy groups and lending data stay as they are).
//
// Files are only overwritten in place: a missing record, entry or place file is never created (that write
// fails with -1). Items are taken in runs that share one entry file and one place file; for each run the
// locks "zentory<k>", "sentory<f>", "bsyosi<f>" and "lsyosi<f>" are held together (at lock mode 3), and
// under them each item is checked again before anything of it is written:
// - its entry slot must still point at the place it was listed with (or at no place, after an earlier
//   initialisation of the same item): an item registered again elsewhere meanwhile is refused;
// - its place slot must not hold another material number: a place given to another item is refused;
// - the caller's check (the lending record, read under the caller's lock) must pass.
// A refused item is left whole. The place slot is freed only after the entry slot was written, so an entry
// never points at a free place that a registration could hand out again.
#include <QList>

#include <functional>

#include "frame/Session.h"

namespace lx::store {

struct ItemPlace {
  int materialNumber = 0;
  int placeFile = -1;
  int placeRecord = -1;
};

// Refusals (nothing of the item written).
inline constexpr int kClearLockRefused = -999;  // a lock of the run was not obtained
inline constexpr int kClearEntryMoved = -7;     // the entry slot points at another place now
inline constexpr int kClearPlaceTaken = -8;     // the place slot holds another material number
inline constexpr int kClearBadItem = -9;        // number or place outside the files' range
// The place code when the entry slot could not be written: the place stays reserved for the entry.
inline constexpr int kClearPlaceKept = -4;

struct ItemClearing {
  int refused = 0;  // 0, one of the refusals above, or the caller's check's code
  // When not refused, each write's code (0 done):
  int basic = 0;    // -1 file missing, -2 cannot be opened, -3 record not written whole
  int holding = 0;  // the same
  int entry = 0;    // -1 file missing, -2 cannot be opened or not written
  int place = 0;    // -1 file missing, -2 cannot be opened, -3 not written, kClearPlaceKept
};

// Clears `items` in their order; out[i] is the outcome of items[i]. `check(i)` (may be empty) is called
// under the locks before item i is written; a result other than 0 refuses the item with that code.
QList<ItemClearing> ClearRegisteredItems(frame::Session& session, const QList<ItemPlace>& items,
                                         const std::function<int(qsizetype index)>& check = {});

}  // namespace lx::store
