#pragma once
// The lending summary of the school year (format: KasiinfoFormat.h), read and changed in the file of the
// school year of the day the change happens. A new school year's file starts from the last one's: only the
// all-time total kasirui is carried over.
//
// Changes are made to the file as it is on disk: under the lock "kasiinfo" + school year (when the lock mode
// is above 2) the record is read again, the run's increments are added (or the check's counts set) and the
// record is written back whole, so loans made meanwhile at other terminals are kept.
#include <array>
#include <optional>

#include "store/lending/KasiinfoFormat.h"

#include "store/lending/LendingContext.h"

namespace lx::store::lending {

// Loads this school year's summary into ctx.kasiinfo and the three figures of the counter window
// (ReadKasiinfo); a missing file is started from last year's (written as this year's file, the figures left at
// 0); when neither exists nothing is created. Always 0.
int ReadKasiinfo(LendingContext& ctx);

// What a lend, return or reservation run adds, or what the count check sets.
struct KasiinfoChange {
  int loans = 0;         // kasirui, nkasi, today's tkasi and items out now
  int loansAgain = 0;    // loans of items already out to the same borrower: counted as loans, not again as out
  int returns = 0;       // today's then; items out now goes down (not below 0)
  int reservations = 0;  // reservations of the year and of today, and reservations now
  int reservationsNowDelta = 0;  // a further change of reservations now (a reservation list ended: -1)
  std::optional<int> itemsOut = std::nullopt;         // set items out now (the count check)
  std::optional<int> reservationsNow = std::nullopt;  // set reservations now (the count check)
  // Set reservations now to the reservation lists in the folder, counted under the summary's lock, so the
  // last writer after a list was made or ended leaves the right figure.
  bool recountReservationsNow = false;
  // The day loans a recount of the history found (a KasiinfoRecord's tkasi, the count check's after a cut-off
  // commit): each day's loans the record is short of are added to that day, the year and all time (kasirui,
  // nkasi), as the commits would have counted them. Never taken away.
  const std::array<qint16, kKasiinfoDays>* dayLoansFound = nullptr;
  int* loansAdded = nullptr;  // the loans so added (when given)
};

// The school's current reservations, as the summary keeps them: the number of reservation lists (Y and H
// files of the reservation folder). The one definition for every program that writes or checks the figure.
int CurrentReservationCount(bool rootMoved);

// The lock of a school year's summary file.
QString KasiinfoLockName(int schoolYear);

// Applies the change to this school year's file (WriteKasiinfo) and updates ctx.kasiinfo and the figures.
// 0 written; -1 the file cannot be read or written (it stays as it was); -999 the summary lock was not obtained (nothing changed).
int WriteKasiinfo(LendingContext& ctx, const KasiinfoChange& change);

}  // namespace lx::store::lending
