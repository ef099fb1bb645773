#include "circulation/ReservationCommit.h"

#include "circulation/CommitSteps.h"
#include "frame/HaitaLock.h"
#include "store/lending/KasiRecord.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::circulation {

namespace lending = store::lending;
namespace resv = store::reservations;

int CommitReservation(CirculationDesk& desk, int material, int removed) {
  resv::CounterContext& c = *desk.counter;
  lending::LendingContext& lc = *desk.lending;
  const bool group = c.copyGroup > 0 && c.copyNumber > 0;
  // Every lock of the commit is taken once and held to its end, in the counter commits' order.
  CounterCommitLocks locks(*desk.session);
  if (!locks.TakeLendingFile(desk.placeFile)) return kReservationLocked;
  if (!locks.Take(resv::YoyakuLockName(group ? resv::kYoyakuGroupKind : resv::kYoyakuItemKind, group ? c.copyGroup : material),
                  frame::kLockFull))
    return kReservationLocked;
  if (lending::ReadKasiRecord(lc, desk.placeFile, desk.placeRecord) != 1 && lc.currentMark == 0) return kReservationItemFree;
  // The history line of the reservation names the item scanned and its reserver.
  lc.registrationNumber = QString::number(material).rightJustified(6, QLatin1Char('0'));
  lc.userId = c.Eyoyakuuserbar;
  // The lease: nothing is written when a lock the read was made under is another terminal's now.
  if (!locks.Confirm()) return kReservationLocked;
  // Once the list holds the entry the item's mark is written too, under the lending file's lock confirmed,
  // or taken again where another terminal took it over meanwhile (the record read again under it).
  const auto mark = [&](int flag) {
    locks.FinishWrites(true);
    if (!locks.TakeLendingFile(desk.placeFile)) return -2;
    return lending::MarkKasiReservation(lc, desk.placeFile, desk.placeRecord, flag);
  };
  int added = 0, marked = 0;
  if (!group) {
    added = resv::AddYoyakuEntry(c, material, desk.placeFile, desk.placeRecord, removed);
    if (added == 0) marked = mark(1);
  } else {
    added = resv::AddGroupYoyakuEntry(c, material, c.copyGroup, removed);
    if (added == 0) {
      marked = mark(0);
      resv::UpdateHukuhonGroup(c, -1, 1, -1, c.copyGroup, c.copyNumber);
    }
  }
  if (added == -999) return kReservationLocked;
  return added != 0 || marked != 0 ? kReservationWriteFault : kReservationWritten;
}

}  // namespace lx::circulation
