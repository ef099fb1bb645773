#pragma once
// The extension calendar of one year, \LXBASEGYO\KASIDASI\ENTYOU<year> (always under \LXBASEGYO), exactly
// 512 bytes, little-endian:
//
//   off  size          field
//    0   i16           the calendar year
//    2   i16           leap flag: 1 when the year is divisible by 4
//    4   i16           weekday of 1 January (0 Monday ... 6 Sunday)
//    6   i16           the Saturday-open flag in force when the calendar was created
//    8   13 x 32 x i8  day types, at 8 + month x 32 + day (months 1-12, days 1-31; row 0, column 0 unused)
//  424   88            reserved: zero when created, carried over by every rewrite
//
// Day types: 0..5 an open day, the value its weekday (0 Monday ... 5 Saturday); 6 an unmarked Sunday (only from
// editing), not open; 10..16 an extension day, weekday + 10 (15 a closed Saturday, 16 a Sunday); 100 no such
// day. A day is open for the due-date search when its type is below 6 and shown marked when above 6.
//
// The counter keeps three calendar images: slot 0 for its window's month grid, slot 1 for the editable grid of
// the lending-conditions dialog, slot 2 for the due-date search. The dialog's edits reach the file only through
// SaveEntyouCalendar and SaveVacationEntyou. A save reads the file again and changes only the days the dialog
// changed (under the lock "entyou<year>" when a session is given, lock mode above 0), so marks another terminal
// saved meanwhile stay; the slot then holds the file as written.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

#include "frame/Session.h"
#include "platform/FileMemo.h"
#include "store/lending/MonthCalendar.h"

namespace lx::store::lending {

inline constexpr int kEntyouSize = 512;
inline constexpr int kEntyouDayTypes = 8;
inline constexpr int kDayTypeNone = 100;

class EntyouCalendar {
 public:
  EntyouCalendar() : image_(kEntyouSize, '\0') {}
  explicit EntyouCalendar(const QByteArray& image);

  int year() const;
  int leapFlag() const;
  int firstWeekday() const;
  int saturdayOpenFlag() const;
  // The day type of (month 0..12, day 0..31); 100 outside.
  int dayType(int month, int day) const;
  void setDayType(int month, int day, int type);

  const QByteArray& image() const { return image_; }  // always 512 bytes

  // The image as read from a file: `bytes` may be shorter than 512 (the rest stays zero).
  void Assign(const QByteArray& bytes);
  void SetHeader(int year, int leap, int firstWeekday, int saturdayOpen);

  // The year files this slot was read from, read again by ReadEntyouCalendar only when they have changed.
  platform::FileMemo& files() { return files_; }

 private:
  QByteArray image_;
  platform::FileMemo files_;
};

// Days in a month by the calendar's rule (February 29 days in a year divisible by 4).
int EntyouMonthLength(int year, int month);
// The default calendar of a year: Sundays 16, Saturdays 15 unless Saturdays are open days (then 5), other days
// their weekday, days that do not exist 100.
EntyouCalendar DefaultEntyouCalendar(int year, bool saturdayOpen);

// Writes the default calendar of `year` to `suitePath` and puts it into the slot (CreateEntyouYearFile).
// 0; -1 the file cannot be created; -2 not written whole. The slot holds the calendar in every case.
int CreateEntyouYearFile(const QString& suitePath, int year, EntyouCalendar& slot, bool saturdayOpen);
// Loads the year's calendar into the slot (ReadEntyouCalendar), creating a missing one first by the
// Saturday setting in force. 0 read; 1 it was missing and has been created; -1 cannot open; -2 fewer than
// 512 bytes (the slot holds what was read).
int ReadEntyouCalendar(int year, EntyouCalendar& slot, bool saturdayOpen);

// A program with a year builder of its own (the diary) makes a missing year with it: the builder fills the
// slot and writes the file at the path given; ReadEntyouCalendar then returns 1 as above.
using EntyouYearBuilder = std::function<int(const QString& suitePath, int year, EntyouCalendar& slot)>;
int ReadEntyouCalendar(int year, EntyouCalendar& slot, const EntyouYearBuilder& builder);

// The month's day types (index 1..31, 100 for days the month does not have) and the marked weekdays: the days
// whose type is above 9 other than a closed Saturday (15) or a Sunday (16) (BuildMonthDayLists).
struct MonthDayLists {
  std::array<int, 32> types{};
  QList<int> markedWeekdays;
};
MonthDayLists BuildMonthDayLists(const EntyouCalendar& slot, int month);

// A log line of the operation log: kind, event code, message, detail.
using LogSink = std::function<void(int, const QString&, const QString&, const QString&)>;
// ReadEntyouCalendar, and a negative result logged as kind 1, "201131", "延長カレンダー作成：失敗",
// detail "<year>err=<result>" (PrepareEntyouCalendar). Returns the read result.
int PrepareEntyouCalendar(int year, EntyouCalendar& slot, bool saturdayOpen, const LogSink& opLog);

// Writes a slot whole to the year's file (SaveVacationEntyou). 0; -2 cannot create; -3 not written whole.
int SaveVacationEntyou(int year, const EntyouCalendar& slot);
// The same for a slot that was `before` until the program marked its vacation days: only the bytes that
// differ between the two are changed in the file as it is now, and the slot receives the file as written.
// -999 the lock was not obtained (nothing written).
int SaveVacationEntyou(frame::Session* session, int year, const EntyouCalendar& before, EntyouCalendar& slot);
// Takes the marks of month `month` from the dialog's grid into the slot (a cell holding a blank is an
// extension day, its type the column + 10, else the column) and saves the days that changed
// (SaveEntyouCalendar). 0; -2, -3 as above; -999 the lock was not obtained (nothing written).
int SaveEntyouCalendar(int year, int month, const CalendarGrid& grid, EntyouCalendar& slot,
                       frame::Session* session = nullptr);

// "2017年4月"
QString CalendarCaption(int year, int month);
// Appends one blank to each day cell whose type in the slot is above 6 (ShowEntyouMonth, step 3). The grid is
// expected to hold plain day numbers (MonthLayout) before.
void MarkGridFromCalendar(CalendarGrid& grid, const EntyouCalendar& slot, int month);
// ReadEntyouCalendar into the slot, then MarkGridFromCalendar (ShowEntyouMonth, ShowEntyouMonthMain). Returns
// the read result.
int ShowEntyouMonth(int year, int month, EntyouCalendar& slot, CalendarGrid& grid, bool saturdayOpen);
// Applies the Saturday-open flag to the Saturdays of the month in the slot (type 15 -> 5 when open, 5 -> 15
// when not; 16 stays) and rewrites the grid's day cells from the slot (MarkSaturdaysClosed).
void MarkSaturdaysClosed(EntyouCalendar& slot, int month, bool saturdayOpen, CalendarGrid& grid);
// Sets (mark 1) or clears (mark 0) the extension mark of one day in the slot; a Saturday stays closed when
// Saturdays are not open days, a Sunday always gets 16 (SetClosedDayMark). Returns 0.
int SetClosedDayMark(EntyouCalendar& slot, int month, int day, bool saturdayOpen, int mark);
// Toggles the blank of a day cell of rows 1..6 that holds a day number 1-31 (a click in the dialog's grid).
void ToggleGridCell(CalendarGrid& grid, int row, int column);

// The years 2008..2049 that have a calendar file, ascending (ListEntyouYears).
QList<int> ListEntyouYears();

}  // namespace lx::store::lending
