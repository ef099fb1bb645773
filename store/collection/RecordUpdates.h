#pragma once
// Read-modify-write of records that may refuse the change after reading: the records are read under the
// file's lock (when the lock mode asks for one), handed to `change`, and written back only when `change`
// accepts them, still under the lock and only while it is still this terminal's (a lock taken over by another
// terminal meanwhile gives -999, as a lock refused, and nothing is written). For the programs that change one
// field of a record another terminal may be rewriting (the inventory check's missing and found states, a
// discard, a repair).
//
// The forms for many records of one file take its lock once and open the file once: the records are read in
// as few reads as cover them (records less than a page apart in one read, as a share's client fetches whole
// pages anyway; no read-ahead past them), handed to `change` in the order given (a record named twice is
// changed again from the first change's result), and the changed ones written, adjacent ones in one write.
// On a share each read and write is a round trip, and each byte read crosses the link: the job reads about
// what it writes.
#include <QList>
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
// The same for the records `placeRecords` of one place file; change(i, units) for placeRecords[i]. The
// result of each record, in the list's order.
QList<int> UpdateSyosiRecordsUnits(frame::Session& session, RecordKind kind, int placeFile, const QList<int>& placeRecords,
                                   const std::function<int(qsizetype i, QString& units)>& change);

// One entry slot; `change` returns false to leave it. 0 written; 1 left; -1 entry file missing; -2 cannot
// be opened; -3 the slot is not there or not written; -999 lock refused.
int UpdateZentorySlotIf(frame::Session& session, int materialNumber, const std::function<bool(ZentorySlot&)>& change);
// The same for the slots of `materialNumbers`, all of one entry file (a number of another gives -1).
QList<int> UpdateZentorySlotsIf(frame::Session& session, const QList<int>& materialNumbers,
                                const std::function<bool(qsizetype i, ZentorySlot&)>& change);

// One statistics record; `change` returns false to leave it. 0 written; 1 left; -1 file missing; -3 cannot
// be opened; -4 not there or not written; -999 lock refused.
int UpdateZtoukeiRecordIf(frame::Session& session, int placeFile, int placeRecord,
                          const std::function<bool(ZtoukeiRecord&)>& change);
// The same for the records `placeRecords` of one place file.
QList<int> UpdateZtoukeiRecordsIf(frame::Session& session, int placeFile, const QList<int>& placeRecords,
                                  const std::function<bool(qsizetype i, ZtoukeiRecord&)>& change);

}  // namespace lx::store
