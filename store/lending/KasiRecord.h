#pragma once
// Reading and writing the lending record of one item (format: KasiRecordFormat.h). The record place
// (file number, record index) is the one the item's entry slot gives. The routines take no lock: the
// counter's lend, return and reservation runs hold their "counter" lock around them.
#include <QString>

#include "platform/DataFile.h"
#include "store/lending/LendingContext.h"

namespace lx::store::lending {

// WriteKasiRecord operation types.
enum KasiOperation : int {
  kKasiLendOrReturn = 0,  // a lend when the user ID is not 0, else a return
  kKasiReturnClear = 2,   // a return that also clears the reservation mark and writes no history line
  kKasiHold = 3,          // a hold for a reserver
};

// One item's lending file opened once for a commit's re-read of its record and the writes after it. The
// routines below that are given one open the file at their first call (for reading and writing) and keep the
// record last read or written, so a write after the re-read reads nothing again. A write closes the file, so
// that a write the share did not take is told by its close, as without one; the record stays kept (the
// caller holds the record's lock), and a further write opens the file again.
struct KasiFile {
  platform::DataFile file;
  int openNumber = -1;   // the lending file open in `file` (-1 none)
  int fileNumber = -1;   // the file and index of the record kept in `record` (-1 none)
  int index = -1;
  QByteArray record;
};

// Reads the record into ctx.current (ReadKasiRecord) and copies its user ID, reservation mark, user kind,
// copy group and copy number into the context. The lent flag (0 or 1); -1 the file does not exist; -2 it
// cannot be opened; -3 the record cannot be read whole. Files of 1,000 or 1,001 records are read alike.
int ReadKasiRecord(LendingContext& ctx, int fileNumber, int index);
int ReadKasiRecord(LendingContext& ctx, KasiFile& kasi, int fileNumber, int index);

// Writes a lend, a return or a hold (WriteKasiRecord); dates are today's, the due date the context's current
// due date, a hold's deadline today plus the hold validity. A missing file is created with 1,001 zero
// records. Then appends the history line: kind 1 for a lend, 0 for a return; none for a hold, nor for a
// return with a type from 2 to 127.
// 0 done; 8 done and the item has a reservation mark (also after a hold); -9 a return of an item that was not
// lent (the record and the return line are written all the same); -1 negative file number or index; -2 a new
// file cannot be created; -3 it cannot be opened; -4 the record cannot be read whole; -5 the record cannot be
// written.
int WriteKasiRecord(LendingContext& ctx, int userKind, qint64 userId, int fileNumber, int index, int type,
                    int copyGroup, int copyNumber);
int WriteKasiRecord(LendingContext& ctx, KasiFile& kasi, int userKind, qint64 userId, int fileNumber, int index,
                    int type, int copyGroup, int copyNumber);
// WriteKasiRecord without its history line, for a commit that confirms its locks between the two: the same
// results; *historyKind the kind of the line the history gets (AppendKasiHistory), -1 none (nothing written,
// a hold, a return of a type from 2 to 127). kasi.record holds the bytes written.
int WriteKasiRecordOnly(LendingContext& ctx, KasiFile& kasi, int userKind, qint64 userId, int fileNumber, int index,
                        int type, int copyGroup, int copyNumber, int* historyKind);
// Takes a record write back: record `index` of lending file `fileNumber`, read again, is written back as `was`
// when it still holds `written` (the bytes the write left, kasi.record after it). The caller holds the lending
// file's lock. 0 taken back; 1 the record holds something else now (nothing written); -1 a negative place or
// `was` no record; -3 the file cannot be opened; -4 the record cannot be read whole; -5 it cannot be written.
int TakeKasiRecordBack(LendingContext& ctx, KasiFile& kasi, int fileNumber, int index, const QByteArray& was,
                       const QByteArray& written);
// The history line of a record written (kind 1 a lend, 0 a return), told to ctx.log.history.
void AppendKasiHistory(LendingContext& ctx, int kind);
// Record `index` of lending file `fileNumber` as the file holds it now (its bytes; empty when it cannot be
// read), the context left as it was.
QByteArray KasiRecordBytes(const LendingContext& ctx, int fileNumber, int index);

// Sets single fields (ForceKasiRecord): a lent flag or reservation mark of 0 or more is set (a negative one,
// 255 from the callers as a signed byte, leaves the field); a clear flag above 0 zeroes the user ID, the lend
// date and the due date. No history line. 0 written; -1 a new file cannot be created; -2 it cannot be opened;
// -3 the record cannot be read whole; -4 the record cannot be written; -5 negative file number or index.
int ForceKasiRecord(LendingContext& ctx, int lentFlag, int mark, int clearFlag, int fileNumber, int index);
int ForceKasiRecord(LendingContext& ctx, KasiFile& kasi, int lentFlag, int mark, int clearFlag, int fileNumber,
                    int index);

// The repair of a record that names a user without being lent (lent flag not 1, a user ID, no reservation
// mark): read again, and when it is still so, its lent flag, mark, user ID and dates become 0 (as
// ForceKasiRecord(0, 0, 1)). The caller holds the lending file's lock. 0 repaired; 1 the record is no longer
// damaged (lent again or returned meanwhile: nothing written); -2 the file cannot be opened; -3 the record
// cannot be read whole; -4 it cannot be written; -5 negative file number or index.
int RepairUnlentUserRecord(LendingContext& ctx, int fileNumber, int index);

// Marks a reservation (MarkKasiReservation): with mark flag 1 on a record that is not held the mark becomes 1
// (a record not lent also loses its user ID and dates); times reserved + 1 in every case; then a history line
// of kind 2. 0 done; -1 the file does not exist (none is created); -2 it cannot be opened or read; -3 the
// record cannot be written.
int MarkKasiReservation(LendingContext& ctx, int fileNumber, int index, int markFlag);

// 255 when the text holds a character other than the ASCII digits 0-9, else 0 (also for an empty text).
int IsNotAllDigits(const QString& text);

}  // namespace lx::store::lending
