#pragma once
// The lending state of one counter program: what the counter's lending routines keep between calls (the
// current lending record, the summaries read last, the due dates, the calendars, the lending conditions)
// and the values its windows hand to them (the registration number and user of the run, the log writers).
// The program's main unit owns one LendingContext, beside its frame::Session; nothing here is global.
#include <QDate>
#include <QString>

#include <array>
#include <functional>

#include "frame/Session.h"
#include "store/lending/DueDates.h"
#include "store/lending/EntyouCalendar.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/Kasienv.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {

struct LendingLog {
  // The counter's detailed lending log (AppendOpLogLine): writes only while that log is switched on.
  LogSink detail;
  // The operation log (AppendOpLog): statistics overflow lines and failed calendar reads.
  LogSink op;
  // Told the result of the history line of each lend (kind 1) or return (kind 0) a lending record write
  // appends; the counter logs it as its edition does.
  std::function<void(int result, int kind)> history;
  void Detail(int kind, const QString& event, const QString& message, const QString& text) const {
    if (detail) detail(kind, event, message, text);
  }
  void Op(int kind, const QString& event, const QString& message, const QString& text) const {
    if (op) op(kind, event, message, text);
  }
};

struct LendingContext {
  explicit LendingContext(frame::Session& s) : session(&s) {}

  frame::Session* session;  // lock mode, lock wait and terminal number
  bool rootMoved = false;   // CheckKasiDirIdou, read once at start
  LendingLog log;
  int gradeCount = 12;      // school settings code 2: the school's number of grades

  // Set by the lend, return and reservation runs before a lending record is written.
  QString registrationNumber;  // Ltourokuban: the item's registration number as scanned
  QString userId;              // Luserid: the user being served
  QString userIdMemo;          // Luseridmemo: the borrower's ID a return found in the lending record

  // The current lending record: the last one read or written, and the fields the counter takes from it.
  KasiRecord current;
  qint64 currentUserId = 0;
  int currentMark = 0;
  int currentUserKind = 0;
  int currentCopyGroup = 0;
  int currentCopyNumber = 0;

  // The lending summary last read or written, and the three figures of the counter window.
  KasiinfoRecord kasiinfo;
  int itemsOutShown = 0;         // Lckasinum
  int todayLoansShown = 0;       // Ltkasinum
  int reservationsNowShown = 0;  // Lcyoyakunum

  // Users' lending summaries: record A (buffer 0) for the user of the lend page, B (1) for the borrower of an
  // item returned from the lend page; and the scanned user's items out now (Luszan).
  std::array<UserkasiRecord, 2> userkasi;
  int userItemsOutShown = 0;

  // Lending conditions, in force from the start of the program.
  KasienvSettings conditions;
  KasienvChoices conditionChoices;

  // Calendars: 0 the counter window's grid, 1 the lending-conditions dialog, 2 the due-date search.
  std::array<EntyouCalendar, 3> calendars;

  // Due dates: the table, the kind last shown and a date picked on the counter window's calendar.
  DueDateTable dueDates;
  int dueKind = 1;
  int pickedDueDate = 0;  // 0: none picked
};

// Makes the due-date table for today (PrepareDueDates) and shows kind 1.
void PrepareDueDates(LendingContext& ctx);
// Makes the kind's due date the current one (ShowDueDate); kinds outside 1..4 count as 1. Drops a picked date.
const DueDateEntry& ShowDueDate(LendingContext& ctx, int userKind);
// A date picked on the counter window's calendar becomes the current due date (until ShowDueDate).
void PickDueDate(LendingContext& ctx, int dateNumber);
// The due date of a lend made now: the picked date, else the current kind's entry of a table made for
// today (the table is made again when the day has changed since).
int CurrentDueDate(LendingContext& ctx);
// The hold deadline of a hold made now, from a table made for today.
int CurrentHoldDeadline(LendingContext& ctx);

}  // namespace lx::store::lending
