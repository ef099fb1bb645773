/*
 * Turns today plus five configured periods into due dates by walking a year calendar day by day.
 * PrepareDueDates computes each start date and hands it to FindDueDate, which returns one yyyymmdd
 * number that is then split into the entry's fields. All five searches share one calendar slot, so
 * the slot ends up holding whichever year was read last.
 */
#include "store/lending/DueDates.h"

#include "store/lending/LendingDate.h"

namespace lx::store::lending {

const DueDateEntry& DueDateTable::kind(int userKind) const {
  if (userKind < 1 || userKind > 4) userKind = 1;
  return entries[static_cast<size_t>(userKind - 1)];
}

int FindDueDate(int year, int month, int day, EntyouCalendar& slot, bool saturdayOpen, int* weekday) {
  int found = 7;
  const auto result = [&](int y, int m, int d) {
    if (weekday) *weekday = found;
    return y * 10000 + m * 100 + d;
  };
  // Each search loads its own start year again, since the previous search may have left the next
  // year in the shared slot.
  if (ReadEntyouCalendar(year, slot, saturdayOpen) < 0) return result(year, month, day);
  int y = year, m = month, d = day;
  for (int i = 0; i < 30; ++i) {
    const int type = slot.dayType(m, d);
    if (type >= 0 && type < 6) {
      found = type;
      return result(y, m, d);
    }
    ++d;
    // From 31 December 2017, d becomes 32, then 1; m passes 12, and the 2018 calendar must be
    // loaded before the next dayType call.
    if (d > EntyouMonthLength(y, m)) {
      d -= EntyouMonthLength(y, m);
      if (++m > 12) {
        m = 1;
        ++y;
        if (ReadEntyouCalendar(y, slot, saturdayOpen) < 0) return result(y, 1, 1);
      }
    }
  }
  return result(y, m, d);
}

DueDateTable PrepareDueDates(const QDate& today, const KasienvSettings& s, EntyouCalendar& slot) {
  DueDateTable t;
  t.madeFor = today;
  const int periods[5] = {s.periodPupils, s.periodStaff, s.periodGeneral, s.magazinePeriod, s.holdDays};
  for (int i = 0; i < 5; ++i) {
    // Real date arithmetic: any period, across as many months and years as it spans.
    const QDate start = today.addDays(qMax(0, periods[i]));
    DueDateEntry& e = t.entries[static_cast<size_t>(i)];
    e.dateNumber = FindDueDate(start.year(), start.month(), start.day(), slot, s.saturdayOpen, &e.weekday);
    e.year = e.dateNumber / 10000;
    e.month = (e.dateNumber / 100) % 100;
    e.day = e.dateNumber % 100;
    if (e.weekday < 0 || e.weekday > 7) e.weekday = 7;
    e.monthText = QString::number(e.month);
    e.dayText = QString::number(e.day);
    e.weekdayName = WeekdayName(e.weekday);
  }
  return t;
}

}  // namespace lx::store::lending
