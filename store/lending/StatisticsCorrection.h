#pragma once
// Corrections of the stored lending statistics by hand (the data maintenance program), written the way the
// counters write them, so that loans counted meanwhile on other terminals are kept. The operator works on
// values read earlier (`original`); the correction is written as a change of them (`edited`): under the
// file's lock the record is read again, a field the operator left as read keeps its value on disk, and a
// field the operator changed takes the operator's value and what a counter counted into it since it was read
// (its rise; all it holds when a counter that met the field's limit started it again from 0), kept within
// what the field holds. A loan counted meanwhile, into a corrected field too, stays counted.
//
//   Ktoukei   only the day records the operator changed are written; under the lock "kasitoukei<year>"
//             (lock mode above 2), the whole file through a new file renamed over it.
//   ttk<n>    the month counters above a limit set to 0, read and written under the same lock.
//   userkasi  one user's record, read and written under the folder's lock "userkasi<S|T|E><yy>".
#include <QByteArray>
#include <QString>

#include "frame/Session.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {

// Writes into the year's Ktoukei the changes from `original` (the file as the operator's copy was taken) to
// `edited` (that copy with the operator's corrections). 0 written (or nothing to write); -1 the stored file
// is missing; -2 it cannot be read whole; -3 it cannot be written; -4 the two images are not whole files;
// -999 lock refused. *changedRecords (optional) gets the day records written.
int CommitKtoukeiChanges(frame::Session& session, int year, const QByteArray& original, const QByteArray& edited,
                         int* changedRecords = nullptr);

// Sets every month counter of ttk<block> of the year greater than `limit` to 0 and writes the file back with
// 1000 records (zero records after the end of a shorter file). 0 written; -1 missing; -2 cannot be read;
// -3 cannot be written; -999 lock refused.
int ClipTtkFile(frame::Session& session, int year, int block, int limit);

// Writes into record `userNumber` (1..1999) of \LXBASEGYO\KASIDASI\<folder>\userkasi.lxi (folder "E00",
// "T00", "S<yy>") the changes from `original` (the record as the operator's values were read) to `edited`.
// 0 written (or nothing to write); -1 missing; -2 cannot be read; -3 cannot be written (or a bad folder or
// number); -999 lock refused.
int CommitUserkasiChanges(frame::Session& session, const QString& folder, int userNumber,
                          const UserkasiRecord& original, const UserkasiRecord& edited);

}  // namespace lx::store::lending
