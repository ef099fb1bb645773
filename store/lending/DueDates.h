#pragma once
// Due dates and hold deadlines.
//
// The due date of a loan is today plus the loan period of the borrower's kind (KASIENV.csv codes 5 to 7),
// moved forward to the first day the extension calendar marks as open (type below 6), examining the start day
// and at most the 29 days after it; when none of them is open the due date is the start day plus 30 days and
// no weekday was found. A hold deadline is found the same way from today plus the hold validity (code 8).
#include <QDate>
#include <QString>

#include <array>

#include "store/lending/EntyouCalendar.h"
#include "store/lending/Kasienv.h"

namespace lx::store::lending {

struct DueDateEntry {
  int year = 0, month = 0, day = 0;
  int weekday = 7;  // 0 Monday ... 6 Sunday, 7 none found
  int dateNumber = 0;
  QString monthText, dayText, weekdayName;
};

// One entry per user kind 1..4 (index 0..3; kind 4 takes the magazine period, 0 days at the counter, code 12
// at the simple counter) and the hold deadline (index 4).
struct DueDateTable {
  std::array<DueDateEntry, 5> entries;
  QDate madeFor;  // the day the table was computed for
  const DueDateEntry& kind(int userKind) const;  // kinds outside 1..4 count as 1
  const DueDateEntry& hold() const { return entries[4]; }
};

// Searches from (year, month, day) for the first open day in the search slot (FindDueDate); reads the
// year's calendar (and the next year's when the search crosses a year end, creating a missing one by the
// Saturday setting). Returns the date number; *weekday gets the open day's weekday or 7. A calendar that
// cannot be read at the start leaves the start date; one that cannot be read past a year end gives 1 January.
int FindDueDate(int year, int month, int day, EntyouCalendar& slot, bool saturdayOpen, int* weekday);

// Computes the table for `today` (PrepareDueDates): for each kind and the hold deadline the search starts at
// today plus the period, whatever its length (carried over months and years), and runs FindDueDate.
DueDateTable PrepareDueDates(const QDate& today, const KasienvSettings& settings, EntyouCalendar& slot);

}  // namespace lx::store::lending
