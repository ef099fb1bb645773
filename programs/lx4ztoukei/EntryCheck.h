#pragma once
// The check of the control record against the entry files: the highest material number in use, the last
// record place, the entry files without a used slot; and the repair that writes the checked values.
#include <QStringList>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::ztoukei {

// The control record as read at start (created zeroed when missing). Returns the collection total, 0 when
// the record was created, -1 when it cannot be created, -2 when it exists but cannot be read.
int ReadEbaseForCheck(store::EbaseRecord& current);

struct EntryCheckResult {
  int lastMaterialNumber = 0;
  int placeFile = 0, placeRecord = 0;
  QStringList unusedEntryFiles;  // suite paths of entry files without a used slot
};

// Highest material number of state 1 to 3, and the entry files without a used slot. Returns 0.
int CheckZentoryEntries(EntryCheckResult& result);
// The last record place: the last used place (file of the highest place file present, record of the last
// used slot met), or with `firstFree` the place before the first free one ((-2, 0) when there is none).
// Logs 105012 for each place file without a used slot. 0, or -2 when a place file cannot be read (the
// checked place is then left as it was).
int CheckSentoryEntries(frame::Session& session, bool firstFree, EntryCheckResult& result);

// Writes the checked values into bytes 0-7 of the control record under "ebase", only while the stored
// record still holds the values they were compared with (`current`); every other byte as stored.
// 0 written (current becomes the record written); -2 cannot be opened or written; -3 lock refused; -4 the
// record was changed meanwhile (by a registration on another terminal): nothing written, `current` gets
// the stored record so the panel can show it.
int WriteCheckedEbase(frame::Session& session, const EntryCheckResult& checked, store::EbaseRecord& current);

}  // namespace lx::ztoukei
