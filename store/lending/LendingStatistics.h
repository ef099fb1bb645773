#pragma once
// Lending statistics, in the school year's folder \LXBASEGYO\KASITOUKEI\<school year>\ of the day of the loan.
//
// Ktoukei: 373 KTK records of 13,112 bytes (the 373rd is never addressed); the record of day slot d
// (LendingDate.h) at byte (d - 1) x 13,112. Created with all records zero. KTK, little-endian:
//
//   off  size                 field
//    0   11 x i16             Tkt  loans to staff by classification group 0..10
//   22   11 x i16             Gkt  loans to general users by classification group
//   44   11 x 12 x 99 x u8    Skt  loans to pupils: byte 44 + group x 1,188 + (grade - 1) x 99 + (class - 1)
//
// ttk<n> (n the lending-record file number): 1,000 TTK records of 12 bytes, record i for the item of lending
// record i of KASI_<n>; TTK is 12 u8 counters, the loans of the item per calendar month (index month - 1).
// Created with all counters zero.
//
// Classification group ("bun"): the first digit of the item's classification, 10 for none; a value outside
// 0..10 counts as 10. A counter past its limit (staff 200, general 50, pupils 100, ttk 255) is logged as an
// overflow and starts again at 1.
//
// Each loan is counted into the files as they are on disk: the day record (or the ttk record) is read, raised
// and written back in place under the lock "kasitoukei" + school year when the lock mode is above 2, so loans
// counted at the same time on other terminals are kept.
#include <QByteArray>

#include "store/lending/LendingContext.h"

namespace lx::store::lending {

inline constexpr int kKtkSize = 13112;
inline constexpr int kKtoukeiRecords = 373;
inline constexpr int kTtkSize = 12;
inline constexpr int kTtkRecords = 1000;

namespace ktk {
inline constexpr int kTkt = 0;
inline constexpr int kGkt = 22;
inline constexpr int kSkt = 44;
inline constexpr int SktOffset(int group, int grade, int klass) {
  return kSkt + group * 1188 + (grade - 1) * 99 + (klass - 1);
}
}  // namespace ktk

// Creates the year folder and a missing Ktoukei of the school year of today (OpenKtoukei) and reads the
// record of today's day slot into `dayRecord` (when given). 0 loaded or created; -1 the new file cannot be
// created; -3 the file cannot be opened; -4 the record cannot be read whole.
int OpenKtoukei(LendingContext& ctx, QByteArray* dayRecord = nullptr);

// The lock of a school year's statistics files (the day records and the items' monthly counters).
QString StatisticsLockName(int schoolYear);

// Counts one loan made now in today's day record (AddKtoukeiLoan): user kind 2 staff, 3 general user, any
// other a pupil (grade 1..12, class 1..99). 0 counted and written; -2 a pupil's grade outside 1..12; -3 a
// pupil's class outside 1..99; -4 the file is missing and cannot be created; -5 it cannot be opened or read;
// -6 the record cannot be written whole; -999 the lock was not obtained.
int AddKtoukeiLoan(LendingContext& ctx, int userKind, int group, int grade, int klass);

// Counts one loan made now in the item's monthly counters (AddTtkLoan). 0 counted and written; -1 a new file
// cannot be created; -3 it cannot be opened or read; -4 the record cannot be written; -5 index outside
// 0..999; -999 the lock was not obtained.
int AddTtkLoan(LendingContext& ctx, int fileNumber, int index);

}  // namespace lx::store::lending
