#pragma once
// Lending record file format.
//
// <lending root>\KASIDASI\KASI_<n> (n in decimal without leading zeros, no extension) holds the lending
// records of the items whose record place is in file n: record i (0..999) at byte i x 32. A new file is
// created with 1,001 zero records; the last one is never addressed. Older files of 1,000 records are read
// alike. KasiRecord, 32 bytes, little-endian:
//
//   off  size  field
//    0   u8    lent flag              1 lent, 0 not lent
//    1   u8    reservation mark       0 none, 1 reserved, 2 held for a reserver
//    2   u8    reserved byte          set to 0 by every return, otherwise kept
//    3   u8    user kind              1 pupil, 2 staff, 3 general user; 0 when free
//    4   i16   times lent             a stored value above 3000 reads as 0
//    6   i16   times reserved         a stored value above 1000 reads as 0
//    8   i64   user ID                the ten-digit ID as a number; 0 when free
//   16   i32   lend date              yyyymmdd (a hold: the day it was made); 0 when free
//   20   i32   due date               yyyymmdd (a hold: the hold deadline); 0 when free
//   24   i32   last lend date         yyyymmdd of the latest lend; kept by returns
//   28   i16   copy group             the duplicate-copy group of the loan, 0 when none
//   30   u8    copy number            the copy within that group, 0 when none
//   31   u8    unused                 0
#include <QByteArray>

namespace lx::store::lending {

inline constexpr int kKasiRecordSize = 32;
inline constexpr int kKasiRecordsUsed = 1000;     // records 0..999 are addressed
inline constexpr int kKasiRecordsCreated = 1001;  // a new file holds one more

namespace kasi {
inline constexpr int kLent = 0;
inline constexpr int kMark = 1;
inline constexpr int kReservedByte = 2;
inline constexpr int kUserKind = 3;
inline constexpr int kTimesLent = 4;
inline constexpr int kTimesReserved = 6;
inline constexpr int kUserId = 8;
inline constexpr int kLendDate = 16;
inline constexpr int kDueDate = 20;
inline constexpr int kLastLendDate = 24;
inline constexpr int kCopyGroup = 28;
inline constexpr int kCopyNumber = 30;
inline constexpr int kUnused = 31;
inline constexpr int kMaxTimesLent = 3000;
inline constexpr int kMaxTimesReserved = 1000;
}  // namespace kasi

struct KasiRecord {
  int lent = 0;
  int mark = 0;
  int reservedByte = 0;
  int userKind = 0;
  int timesLent = 0;
  int timesReserved = 0;
  qint64 userId = 0;
  int lendDate = 0;
  int dueDate = 0;
  int lastLendDate = 0;
  int copyGroup = 0;
  int copyNumber = 0;
  int unused = 0;
};

// Decodes 32 bytes (bytes.size() must be at least offset + 32).
KasiRecord DecodeKasiRecord(const QByteArray& bytes, int offset = 0);
QByteArray EncodeKasiRecord(const KasiRecord& r);
// Times lent above 3000 and times reserved above 1000 become 0.
void ApplyKasiSanityLimits(KasiRecord& r);
// A forced return (the overdue program's batch return, the per-item check): the lent flag, the reserved byte,
// the user kind, the user ID, the lend and due dates become 0; the reservation mark, the counts, the last lend
// date and the copy fields stay.
void ClearKasiLoan(KasiRecord& r);

}  // namespace lx::store::lending
