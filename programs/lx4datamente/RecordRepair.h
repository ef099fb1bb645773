#pragma once
// Repairs of one basic record (BSYOSI<f>, 4096 bytes) or holding record (LSYOSI<f>, 1024 bytes) in place:
// the place stamp (the FD repair) or the ",$v" material-number field (the ZN and SE repairs). Each record is
// read, changed and written back under the record file's lock (store::UpdateSyosiRecordUnits); the repair
// runs back the files up first (RepairRuns.h).
//
// The new text ends with one end mark ",$$" whatever the old end looked like (",$" CR LF, a bare comma, an
// empty last field, the end mark already there). A text that would not fit its record whole is refused and
// the record stays as it was: nothing is ever cut.
#include <QString>

#include "frame/Session.h"

namespace lx::datamente {

// Result codes (0 written). The holding-record number repair gives these minus 10 (-11 ... -15).
inline constexpr int kRepairFileMissing = -1;
inline constexpr int kRepairNotOpened = -2;
inline constexpr int kRepairNotInUse = -3;    // no ",$" in the text (or no record there)
inline constexpr int kRepairConflict = -4;    // the number there differs / is present already
inline constexpr int kRepairNotWritten = -5;  // not written (also: lock refused, or the text does not fit)

// The text transformations alone, on a record's units (the text up to the first zero unit). 0 and `out` set
// (the new units: text, CR LF), or kRepairNotInUse / kRepairConflict.
int StampRepairText(const QString& units, int placeFile, int placeRecord, int materialNumber, QString& out);
// mode 1 replaces a number already there, mode 0 only adds a missing one.
int NumberRepairText(const QString& units, int placeFile, int placeRecord, int materialNumber, int mode, QString& out);

int RepairBsyosiStamp(frame::Session& session, int placeFile, int placeRecord, int materialNumber);
int RepairLsyosiStamp(frame::Session& session, int placeFile, int placeRecord, int materialNumber);
int RepairBsyosiNumber(frame::Session& session, int placeFile, int placeRecord, int materialNumber, int mode);
int RepairLsyosiNumber(frame::Session& session, int placeFile, int placeRecord, int materialNumber, int mode);

}  // namespace lx::datamente
