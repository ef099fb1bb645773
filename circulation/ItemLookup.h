#pragma once
// The counter's item lookups: the entry slot of a scanned material number (its record place), the control
// record and the search for a free record place when a book is registered at the desk, and the list of the
// items a user has on loan. The holding and basic record readers are store/reservations/ItemAtCounter.h;
// the file formats are the collection store's (store/collection/CollectionLayout.h).
#include <QString>
#include <QStringList>

#include "circulation/CirculationDesk.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/PlaceSlots.h"

namespace lx::circulation {

// Sets the desk's current place (none first) and provisional flag from the entry slot of material number m.
// 1 the slot was read (in collection, withdrawn or missing alike); 0 no entry (a discarded slot, a number
// below 1, or an entry file that was only now created with 1000 blank slots); -1 the entry file could not be
// created; -2 it could not be read.
int ReadZentorySlotAtCounter(CirculationDesk& desk, int materialNumber);

// The control record as the counter holds it.
struct EbaseAtCounter {
  store::EbaseRecord record;
  int lastPlaceFile = 0;    // the last place in hand
  int lastPlaceRecord = 0;
  QString Llastzn;          // the last material number shown
};
// Reads the control record (a missing one is created with zeros). 0; -1 it could not be created; -2 it
// could not be read.
int ReadEbaseAtCounter(EbaseAtCounter& ebase);
// After a registration at the desk: the stored record's last material number is raised to `materialNumber`
// and its place set to the last place in hand, under the lock "ebase" (lock mode 2 and 3), against the record
// as it is on disk. 0; -1 a missing record could not be created; -2 it could not be written; -3 the lock was
// not obtained.
int WriteEbaseAtCounter(CirculationDesk& desk, EbaseAtCounter& ebase, int materialNumber);

// Finds a free record place from place file `startFile` on and reserves it for `materialNumber` under the
// lock in which it was found; sets the desk's current place and the last place in hand. The place record
// (0-999); -1 a file could not be created or opened; -2 the start file is short; -3 the lock was not
// obtained or there is no free place.
// `before` is told the place right before its slot is written (store::AllocateSentorySlot).
int FindFreeSentorySlotAtCounter(CirculationDesk& desk, EbaseAtCounter& ebase, int startFile, int materialNumber,
                                 const store::BeforePlacesWritten& before = {});

// The user's-loans panel.
struct UserLoanList {
  int count = 0;
  QStringList LBkozinkasi;  // "<material number>//<title>,<user ID>,<place file>,<place record>"
  QStringList LBsrerr;      // places whose collection data disagree: "<place>/<slot>/<title read>[//<number>]"
  bool Pkozinkasi = false;  // show "貸出中資料一覧："
  bool Psrerr = false;      // show "◆書誌データの異常◆"
};
// Lists every item on loan to `userId` from all lending files (each read once, whole). An empty ID or one
// of value 0 gives an empty list.
UserLoanList ListUserLoans(CirculationDesk& desk, const QString& userId);

}  // namespace lx::circulation
