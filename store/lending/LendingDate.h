#pragma once
// The dates of the lending store.
//
//   date number   yyyymmdd (year x 10000 + month x 100 + day)
//   school year   the calendar year, minus 1 in January to March
//   day slot      (month - 1) x 31 + day, 1 (1 January) to 372 (31 December); a school year's files keep
//                 April to December in slots 94-372 and the following January to March in slots 1-93
//   weekday       0 Monday ... 6 Sunday, 7 when none was found
//
// Every routine takes today's date when it runs (platform::Today()), so a counter left running past midnight
// writes the new day, its month file and its day slot.
#include <QDate>
#include <QString>

namespace lx::store::lending {

int DateNumber(const QDate& d);
QDate DateFromNumber(int yyyymmdd);  // invalid for a number that is no date
int SchoolYearOf(const QDate& d);
int DaySlotOf(const QDate& d);
int WeekdayOf(const QDate& d);  // 0 Monday ... 6 Sunday
// "月" "火" "水" "木" "金" "土" "日", and "-" for 7 or any other value.
QString WeekdayName(int weekday);

// Today as the counter shows it (ShowTodayDate).
struct CounterToday {
  int year = 0, month = 0, day = 0;
  int dateNumber = 0;
  QString dateNumberText;  // the hidden label Lkasidate
  QString dateText;        // "2017/2/7": no leading zeros
  QString monthText, dayText;
  int schoolYear = 0;
  QString schoolYearText, lastSchoolYearText;
  int daySlot = 0;
  int weekday = 0;
};
CounterToday MakeCounterToday(const QDate& d);
// From the suite's clock, now.
CounterToday TodayNow();

}  // namespace lx::store::lending
