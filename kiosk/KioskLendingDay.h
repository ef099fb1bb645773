#pragma once
// The kiosk's lending day, its settings and the due date of a loan made now.
//
// The lending day is taken when a loan or return happens (never once at start), so a kiosk left running past
// midnight lends with the new day, its school year and its day index. The due date is the store's: today plus
// the pupils' loan period (KASIENV.csv code 5, 14 when missing), carried over whole months and years, then
// moved to the next open day of the extension calendar, which a missing year gets from the store's builder
// (Saturdays open or closed as KASIENV.csv code 16 says).
#include <QString>

#include "store/lending/LendingContext.h"

namespace lx::kiosk {

// Weekday names 0 Monday .. 6 Sunday, "-" for 7 (none).
QString KioskWeekdayName(int weekday);
// "2024/4/5(金)": year, month, day without leading zeros and the weekday name.
QString KioskDateText(int year, int month, int day, int weekday);

struct KioskLendingDay {
  int year = 0, month = 0, day = 0;
  int dateNumber = 0;     // yyyymmdd (Lkasidate)
  int schoolYear = 0;     // the year, minus 1 before April
  int dayIndex = 0;       // (month - 1) x 31 + day
  int weekday = 0;        // 0 Monday .. 6 Sunday
  QString dateText;       // Ltoday
  int dueDate = 0;        // yyyymmdd
  int dueWeekday = 7;
  QString dueText;        // Lhenday
};

// The lending day of now and the pupils' due date (PrepareLendingDay with ComputeDueDate and
// ShowKioskDueDate); creates the history folders KIROKU-A and KIROKU-B of the school year when missing.
// The context's lending conditions must have been read (LoadKioskLending).
KioskLendingDay PrepareLendingDay(store::lending::LendingContext& lc);

// At the lending page's creation: the lending root, the lending conditions (KASIENV.csv) into the context.
// Returns the pupils' loan days.
int LoadKioskLending(store::lending::LendingContext& lc);

// The school settings the kiosk keeps: code 0 the school number (text and value), code 1 the school name.
// 0; -1 when school.txt is missing.
struct KioskSchool {
  QString numberText;
  int number = 0;
  QString name;
};
int ReadKioskSchoolSettings(KioskSchool& school);

// The number formats of the system settings the code decoder uses: type 4 (registration number) and type 5
// (user ID), fields 1.. up to the first empty field. 0 when the digit count of type 4 or 5 was read; -2
// otherwise or when lsysenv.txt is missing.
struct KioskNumberFormats {
  int registrationMode = 0, registrationDigits = 0;
  int registrationValues[6] = {0, 0, 0, 0, 0, 0};
  QString registrationText9, registrationText10;  // Lscustum, Lssiryoucode
  int userIdMode = 0, userIdDigits = 0;
  int userIdValues[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  QString userIdText13, userIdText14, userIdText15;  // Lucustum, Lusikibetu, Luseito
  QString pupilPrefix;  // "1" + the school number text
  QString schoolText;
  int schoolNumber = 0;
};
int ReadKioskNumberFormats(const KioskSchool& school, KioskNumberFormats& formats);

}  // namespace lx::kiosk
