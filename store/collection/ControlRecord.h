#pragma once
// The control record \LXBASEDAT\Ebase (EbaseRecord, 128 bytes, layout in CollectionLayout.h): the highest
// material number registered and the last record place handed out. Written under the lock "ebase" when the
// lock mode is 2 or 3; readers take no lock.
#include <functional>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::store {

// Reads the control record; a missing file is created with a zero record (last number 0, place (0, 0)).
// 0 read or created; -1 cannot be created; -2 the existing file cannot be opened or is shorter than a record.
int ReadEbase(EbaseRecord& out);
// After a registration: under the lock, reads the stored record, raises its last material number to
// `materialNumber` when that is higher, sets its place to (lastPlaceFile, lastPlaceRecord) unless
// `correctionMode` (an overwrite of a registered material), carries every other byte over and writes the
// 128 bytes; `out` gets the record as written. A missing file is created with (materialNumber, place).
// 0 written; -1 cannot be created; -2 cannot be opened or written; -3 lock refused (or taken over by another
// terminal before the write: nothing written). *lastBefore (when
// given) gets the last material number the record held before, 0 for a record this write created.
int WriteEbase(frame::Session& session, int materialNumber, int lastPlaceFile, int lastPlaceRecord,
               bool correctionMode, EbaseRecord& out, int* lastBefore = nullptr);

// The one read-modify-write of the control record for the programs that correct it (the entry check's
// repair, the statistics rebuild): under the lock, reads the stored record (a missing file is created with a
// zero record first), hands it to `change` and writes the 128 bytes back when `change` returns true; every
// byte `change` leaves alone goes back as stored. `out` gets the record as it stands afterwards (also when
// `change` declined). 0 written; 1 declined (nothing written); -1 cannot be created; -2 cannot be opened,
// read or written; -3 lock refused, or taken over by another terminal while `change` ran (nothing written).
int UpdateEbase(frame::Session& session, const std::function<bool(EbaseRecord&)>& change, EbaseRecord& out);

}  // namespace lx::store
