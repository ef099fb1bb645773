#pragma once
// Statistics records (ZTOUKEI\Ztoukei<f>, 20 bytes per record place, layout in CollectionLayout.h). Writers
// take "ztoukei<f>" when the lock mode is 3; readers take no lock.
#include <QList>

#include <functional>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::store {

// Writes the statistics record of a place, creating a missing file with 1000 zero records under the same
// lock; a short file grows by the write to the record's end (zero records are empty ones). 0 written;
// -1 cannot create (or no such place); -2 still missing; -3 cannot be opened; -4 not written whole;
// -5 lock refused.
int WriteZtoukeiEntry(frame::Session& session, int placeFile, int placeRecord, const ZtoukeiRecord& record);
// Read-modify-write of one record under the lock (the inventory check rewrites the withdrawn code); the codes
// of WriteZtoukeiEntry, -1 also for a missing file (which is not created).
int UpdateZtoukeiRecord(frame::Session& session, int placeFile, int placeRecord,
                        const std::function<void(ZtoukeiRecord&)>& change);
// Reads one record. 0 read; -1 missing; -3 cannot be opened; -4 cannot be read whole.
int ReadZtoukeiRecord(int placeFile, int placeRecord, ZtoukeiRecord& out);
// Bulk reader: all records of file f from one read. 0; -1 missing; -2 damaged (the whole records it holds);
// -3 cannot be read.
int ReadZtoukeiFile(int placeFile, QList<ZtoukeiRecord>& records);

// Bulk writer for the statistics rebuild: the whole file of 1000 records (fewer given: the rest zero),
// rewritten through a new file renamed over the old one, under the file's lock. 0 written; -1 no such file
// number or more than 1000 records; -3 cannot be written; -5 lock refused.
int WriteZtoukeiFile(frame::Session& session, int placeFile, const QList<ZtoukeiRecord>& records);

// One file of the statistics rebuild: under the file's lock, `build` fills the records (reading what they
// are made from while the lock is held, so no registration on another terminal falls between the read and
// the write) and returns 0 to have them written, or any other code to leave the file as it is (that code is
// returned). Otherwise the codes of WriteZtoukeiFile.
int RebuildZtoukeiFile(frame::Session& session, int placeFile,
                       const std::function<int(QList<ZtoukeiRecord>&)>& build);

}  // namespace lx::store
