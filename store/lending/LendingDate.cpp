/*
 * Converts dates to the numbers, slots and texts of the lending store.
 */
#include "store/lending/LendingDate.h"

#include "platform/Clock.h"

namespace lx::store::lending {

// 7 February 2017 gives 20170207; an invalid date gives 0.
int DateNumber(const QDate& d) { return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0; }

QDate DateFromNumber(int n) { return QDate(n / 10000, (n / 100) % 100, n % 100); }

// 7 February 2017 belongs to school year 2016, 1 April 2017 to 2017.
int SchoolYearOf(const QDate& d) { return d.month() <= 3 ? d.year() - 1 : d.year(); }

// Each month takes 31 slots whatever its length, so leap years shift nothing: 7 February is 38, 1
// April is 94.
int DaySlotOf(const QDate& d) { return (d.month() - 1) * 31 + d.day(); }

// Qt counts Monday as 1 and gives 0 for an invalid date, which becomes -1 here and "-" in
// WeekdayName.
int WeekdayOf(const QDate& d) { return d.dayOfWeek() - 1; }

QString WeekdayName(int weekday) {
  static const char16_t* const kNames[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
  if (weekday < 0 || weekday > 6) return QStringLiteral("-");
  return QString::fromUtf16(kNames[weekday]);
}

CounterToday MakeCounterToday(const QDate& d) {
  CounterToday t;
  t.year = d.year();
  t.month = d.month();
  t.day = d.day();
  t.dateNumber = DateNumber(d);
  t.dateNumberText = QString::number(t.dateNumber);
  t.dateText = QStringLiteral("%1/%2/%3").arg(t.year).arg(t.month).arg(t.day);
  t.monthText = QString::number(t.month);
  t.dayText = QString::number(t.day);
  t.schoolYear = SchoolYearOf(d);
  t.schoolYearText = QString::number(t.schoolYear);
  t.lastSchoolYearText = QString::number(t.schoolYear - 1);
  t.daySlot = DaySlotOf(d);
  t.weekday = WeekdayOf(d);
  return t;
}

// The clock is read once, so the fields cannot straddle midnight.
CounterToday TodayNow() { return MakeCounterToday(platform::Today()); }

}  // namespace lx::store::lending
