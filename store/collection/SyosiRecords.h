#pragma once
// Basic records (ZBDATA\BSYOSI<f>, 4096 bytes) and holding records (ZLDATA\LSYOSI<f>, 1024 bytes): the place
// stamp and the record text (RecordText.h). Layout in CollectionLayout.h. Writers take "bsyosi<f>" /
// "lsyosi<f>" when the lock mode is 3; readers take no lock.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <QStringList>

#include "frame/Session.h"
#include "store/collection/RecordFile.h"
#include "store/collection/RecordText.h"

namespace lx::store {

// Reads one record; `units` gets its units up to the first zero unit (the place stamp included, see
// RecordBody). 0 read; -1 file missing (or no such place); -3 cannot be opened; -4 the record cannot be read
// whole (`units` is then left as it was).
int ReadBsyosiRecord(int placeFile, int placeRecord, QString& units);
int ReadLsyosiRecord(int placeFile, int placeRecord, QString& units);
int ReadSyosiRecord(RecordKind kind, int placeFile, int placeRecord, QString& units);
// The units ReadSyosiRecord gives for a record written with `text` at the place (empty when the text does
// not fit), without reading it.
QString SyosiRecordUnits(RecordKind kind, int placeFile, int placeRecord, const QString& text);

// Writes `text` (the record text without stamp) at the place, stamped with the place. A missing file is
// first created with 1000 blank records, under the same lock. 0 written; -1 missing file cannot be created
// (or no such place); -2 file still missing; -3 cannot be opened for update; -4 lock refused or the record
// not written whole; kRecordTextRefused the text does not fit (over 2035 / 499 units, or a zero unit in it):
// nothing is written and nothing is cut.
int WriteBsyosiRecord(frame::Session& session, int placeFile, int placeRecord, const QString& text);
int WriteLsyosiRecord(frame::Session& session, int placeFile, int placeRecord, const QString& text);
int WriteSyosiRecord(frame::Session& session, RecordKind kind, int placeFile, int placeRecord, const QString& text);
// WriteSyosiRecord that also gives the record it replaced, as ReadSyosiRecord reads it: read under the same
// lock, through the one open of the write (what a failed registration puts back). `replaced` is set only
// when the record was written.
int ReplaceSyosiRecord(frame::Session& session, RecordKind kind, int placeFile, int placeRecord, const QString& text,
                       QString& replaced);
// The same for a record a window loaded earlier: under the lock the record is read again and written only
// while its units are still `seen` (as ReadSyosiRecord gave them); kRecordChangedElsewhere when another
// terminal changed it meanwhile (nothing written).
inline constexpr int kRecordChangedElsewhere = -6;
int ReplaceSyosiRecordIfUnchanged(frame::Session& session, RecordKind kind, int placeFile, int placeRecord,
                                  const QString& seen, const QString& text, QString& replaced);

// Bulk readers: the units of all records of place file f from one read of the whole file (1000 entries, or
// fewer for a damaged short file). 0 read; -1 missing; -2 damaged (shorter than 1000 records: the whole
// records it holds are given); -3 cannot be read.
int ReadBsyosiFile(int placeFile, QStringList& units);
int ReadLsyosiFile(int placeFile, QStringList& units);
int ReadSyosiFile(RecordKind kind, int placeFile, QStringList& units);

// Many records of one place file for one search or listing: the file is opened once and each run of
// records asked for (records at most a few apart read together) is read at its place. `records` may hold
// any record numbers in any order; `out` gets record -> units for those read whole. 0 read (some records may
// lie past the end of a short file and are missing from `out`, counted in *short); -1 missing; -3 cannot be
// opened.
int ReadSyosiRecords(RecordKind kind, int placeFile, const QList<int>& records, QHash<int, QString>& out,
                     int* shortRecords = nullptr);
// The same, handing each record's units (valid only during the call) to `visit` in ascending record order.
int VisitSyosiRecords(RecordKind kind, int placeFile, const QList<int>& records,
                      const std::function<void(int, QStringView)>& visit, int* shortRecords = nullptr);
// The same for many place files in a row (a search's hits): the folder's path is worked out once and one
// read buffer is kept from file to file.
class SyosiRecordVisitor {
 public:
  explicit SyosiRecordVisitor(RecordKind kind);
  int Visit(int placeFile, const QList<int>& records, const std::function<void(int, QStringView)>& visit,
            int* shortRecords = nullptr);

 private:
  RecordKind kind_;
  NumberedFileOpener opener_;
  QByteArray span_;
  QList<int> wanted_;
};

// Bulk reading into a buffer the caller keeps from file to file (the full scans): the whole file of place
// file f into `buffer`; the number of whole records in it (at most 1000), and *status as ReadSyosiFile gives
// it (0, -1 missing, -2 damaged, -3 cannot be read).
int ReadSyosiFileBytes(RecordKind kind, int placeFile, QByteArray& buffer, int* status);
// The units of record r of such a buffer up to the first zero unit (the place stamp included): a view into
// the buffer on a little-endian machine, else a copy kept in `copy`. Valid while the buffer is unchanged.
QStringView RecordUnitsAt(RecordKind kind, const QByteArray& buffer, int r, QString& copy);

// Bulk writer for the programs that rewrite a whole place file (import, maintenance): `texts[r]` is the
// record text of place record r (an empty entry or a missing one leaves that record as it was, a blank
// record in a new file). The file is rewritten whole, through a new file renamed over the old one, under the
// file's lock. 0 written; -1 no such place file; -2 the existing file cannot be read whole (damaged: left
// alone); -3 cannot be written; -4 lock refused; kRecordTextRefused a text does not fit (nothing written).
int WriteSyosiFile(frame::Session& session, RecordKind kind, int placeFile, const QStringList& texts);

}  // namespace lx::store
