#pragma once
// Read-modify-write of single records that may refuse the change after reading: the record is read under
// the file's lock (when the lock mode asks for one), handed to `change`, and written back only when
// `change` accepts it, still under the lock. For the programs that change one field of a record another
// terminal may be rewriting (the inventory check's missing and found states).
#include <QString>

#include <functional>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/RecordText.h"

namespace lx::store {

// The units of a basic or holding record (place stamp and text up to the first zero unit). `change`
// returns 0 to write the changed units back (as the units, zero units and CR LF in the last two units),
// anything else to leave the record; that value is returned. 0 written; -1 file missing (or no such place);
// -3 cannot be opened; -4 record not there whole, or not written; -999 lock refused; kRecordTextRefused the
// changed units do not fit (over units - 3, or a zero unit): nothing written.
int UpdateSyosiRecordUnits(frame::Session& session, RecordKind kind, int placeFile, int placeRecord,
                           const std::function<int(QString& units)>& change);

// One entry slot; `change` returns false to leave it. 0 written; 1 left; -1 entry file missing; -2 cannot
// be opened; -3 the slot is not there or not written; -999 lock refused.
int UpdateZentorySlotIf(frame::Session& session, int materialNumber, const std::function<bool(ZentorySlot&)>& change);

// One statistics record; `change` returns false to leave it. 0 written; 1 left; -1 file missing; -3 cannot
// be opened; -4 not there or not written; -999 lock refused.
int UpdateZtoukeiRecordIf(frame::Session& session, int placeFile, int placeRecord,
                          const std::function<bool(ZtoukeiRecord&)>& change);

}  // namespace lx::store
