#pragma once
// Whether an item may go to a borrower while it is reserved or held: the rule the lend set applies when the
// item is scanned and the lend commit applies again under the item's lending-file lock, on the lending
// record as it is then. It reads the lending record already read into the lending context (its reservation
// mark, holder, copy group and copy number) and, when needed, the reservation list; it writes nothing.
#include "circulation/CirculationDesk.h"

namespace lx::circulation {

struct LendReservationCheck {
  bool reserved = false;    // the item (or its copy group) is reserved or held
  bool allowed = true;      // the borrower may have it
  qint64 firstWaiting = 0;  // the user the item is kept for; 0 none
  int waiting = -1;         // the reservation entries of the list; -1 no list
  int listNumber = 0;       // the list: the material number or the copy group
  int listKind = 0;         // store::reservations::kYoyakuItemKind or kYoyakuGroupKind
  int groupCheck = 0;       // the copy group's reservation check (logged by the set)
};

// `recordRead`: the lending record could be read; `lent`: its lent flag as read (after an implicit return).
// A reserved item is allowed to its first waiting user (the holder in the record, else the first reserver of
// the list), or to anybody when nobody waits and the list holds no entry (a stale mark).
LendReservationCheck CheckLendReservation(CirculationDesk& desk, int materialNumber, qint64 borrowerId,
                                          bool recordRead, int lent);

}  // namespace lx::circulation
