/*
 * Settles the reservation mark first, then picks the item's or group's list, and last compares the
 * borrower with the user first in line.
 */
#include "circulation/LendReservation.h"

#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::circulation {

namespace resv = store::reservations;

LendReservationCheck CheckLendReservation(CirculationDesk& desk, int m, qint64 borrowerId, bool recordRead,
                                          int lent) {
  store::lending::LendingContext& lc = *desk.lending;
  LendReservationCheck out;
  int mark = lc.currentMark;
  const int group = lc.currentCopyGroup;
  const int copy = lc.currentCopyNumber;
  const bool isCopy = recordRead && group > 0 && copy > 0;
  // A copy with no mark of its own can still be reserved through its group; only the local mark is
  // raised.
  if (isCopy && mark == 0) {
    out.groupCheck = resv::CheckFreeHukuhon(*desk.counter, group, copy, resv::kHukuQueryReserved, 0);
    if (out.groupCheck > 0) mark = 1;
  }
  out.listNumber = isCopy ? group : m;
  out.listKind = isCopy ? resv::kYoyakuGroupKind : resv::kYoyakuItemKind;
  // Any nonzero `lent`, negative ones included, leaves here with `allowed` still true.
  if (lent != 0 || mark <= 0) return out;
  out.reserved = true;
  out.firstWaiting = lc.currentUserId;
  if (out.firstWaiting == 0) {
    // Must precede the read of `holderId`, which converts to 0 when empty.
    out.waiting = resv::UpdateYoyakuEntry(*desk.counter, out.listNumber, out.listKind, 0);
    out.firstWaiting = desk.counter->yoyaku.holderId.toLongLong();
  }
  // First waiting 500: borrower 500 passes, 501 does not.
  out.allowed = borrowerId == out.firstWaiting || (out.firstWaiting == 0 && out.waiting <= 0);
  return out;
}

}  // namespace lx::circulation
