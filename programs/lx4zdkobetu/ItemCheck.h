#pragma once
// The per-item data check: one item read along both of its paths, by its material number through the entry
// slot, and by its record place (ZFN, ZDN) to the basic record, the lending record and the place slot; and
// the forced return of a loan the counter cannot clear. Reads never create a file.
#include <QDate>
#include <QString>

#include "frame/Session.h"
#include "store/lending/KasiRecordFormat.h"

namespace lx::zdkobetu {

// The entry slot of n: 0 read (both fields 0 or more); -1 no entry file; -2 it cannot be opened (or n is out
// of range); -3 the slot cannot be read whole; -4 a field below 0 (zfn and zdn are then as stored).
int ReadItemEntrySlot(int n, int* zfn, int* zdn);
// The basic record of a place as text (stamp included, up to its first zero unit): 0; -1 no file; -2 it
// cannot be opened; -3 the record cannot be read whole.
int ReadItemBsyosi(int zfn, int zdn, QString* text);
// The lending record of a place: 0; -1 no file; -2 it cannot be opened; -3 the record cannot be read whole.
int ReadItemKasi(bool rootMoved, int zfn, int zdn, store::lending::KasiRecord* record);
// The material number of a place: 0; -1 no place file; -2 it cannot be opened or read.
int ReadPlaceSentory(int zfn, int zdn, qint32* number);

// "<lent flag>/<reservation mark>".
QString KasiLabel(const store::lending::KasiRecord& r);
// The history month file of a date: <school year>\<month>.txt.
QString MonthFileOf(const QDate& date);

// The forced return at (zfn, zdn): under the lending file's lock "counter<zfn>" the record is read, then
// under the history locks ("kasikirokuA", "kasikirokuB") both month files are opened for appending before
// anything is written, so a history that cannot be written leaves the loan as it was. Then the loan is
// cleared (lent flag, reserved byte, user kind, user ID, lend and due date; the reservation mark, the copy
// fields and the last lend date stay; counts above 3000 and 1000 become 0), the record written and both
// history lines appended ("0,<number>,<date>" and the same with the user ID). 0; -1 no lending file; -2 it
// cannot be opened; -3 the record cannot be read whole; -4 not written; -5 the KIROKU-A month file cannot be
// opened; -6 the KIROKU-B one; -7 the lending file's lock refused; -8 a history lock refused.
int ForceItemReturn(frame::Session& session, bool rootMoved, int zfn, int zdn, const QString& registrationNumber,
                    const QDate& today);

}  // namespace lx::zdkobetu
