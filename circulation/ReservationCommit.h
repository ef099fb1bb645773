#pragma once
// The reservation commit of the reservation page: the user in the page's fields (the counter context's
// Eyoyakuuserbar and Lyoyakuuserinfo, the item line Lyoyakusiryouinfo) joins the queue of the item in hand,
// or of its copy group (counter context copyGroup / copyNumber), and the lending record gets its reservation
// mark. Under the item's lending-file lock "counter<place file>" and then the list's own lock (lock mode 3);
// the lending record is read again under them, so an item returned since its scan is not reserved. The
// reservation's history line names the scanned item (its six-digit material number) and the reserver.
#include "circulation/CirculationDesk.h"

namespace lx::circulation {

enum ReservationCommitResult : int {
  kReservationWritten = 0,
  kReservationWriteFault = -1,   // the list or the mark could not be written
  kReservationLocked = -2,       // a lock was not obtained: nothing written
  kReservationItemFree = -3,     // the item is on the shelf now (returned since its scan): nothing written
};

// `removed`: the entries taken off the on-screen list since it was read (they are not counted again).
int CommitReservation(CirculationDesk& desk, int materialNumber, int removed);

}  // namespace lx::circulation
