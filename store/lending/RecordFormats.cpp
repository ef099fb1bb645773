// Encoding and decoding of the lending store's fixed records, field by field.
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {

// The offset o lets a caller decode records straight out of a whole file's bytes: record 3 starts
// at 3 * kKasiRecordSize. The buffer must reach the end of that record, as the getters do not
// check the length.
KasiRecord DecodeKasiRecord(const QByteArray& b, int o) {
  KasiRecord r;
  r.lent = GetU8(b, o + kasi::kLent);
  r.mark = GetU8(b, o + kasi::kMark);
  r.reservedByte = GetU8(b, o + kasi::kReservedByte);
  r.userKind = GetU8(b, o + kasi::kUserKind);
  r.timesLent = GetI16(b, o + kasi::kTimesLent);
  r.timesReserved = GetI16(b, o + kasi::kTimesReserved);
  r.userId = GetI64(b, o + kasi::kUserId);
  r.lendDate = GetI32(b, o + kasi::kLendDate);
  r.dueDate = GetI32(b, o + kasi::kDueDate);
  r.lastLendDate = GetI32(b, o + kasi::kLastLendDate);
  r.copyGroup = GetI16(b, o + kasi::kCopyGroup);
  r.copyNumber = GetU8(b, o + kasi::kCopyNumber);
  r.unused = GetU8(b, o + kasi::kUnused);
  return r;
}

// Gives one record on its own, starting at offset 0. The puts keep only the low 8 or 16 bits, so a
// value must fit its field.
QByteArray EncodeKasiRecord(const KasiRecord& r) {
  QByteArray b(kKasiRecordSize, '\0');
  PutU8(b, kasi::kLent, r.lent);
  PutU8(b, kasi::kMark, r.mark);
  PutU8(b, kasi::kReservedByte, r.reservedByte);
  PutU8(b, kasi::kUserKind, r.userKind);
  PutI16(b, kasi::kTimesLent, r.timesLent);
  PutI16(b, kasi::kTimesReserved, r.timesReserved);
  PutI64(b, kasi::kUserId, r.userId);
  PutI32(b, kasi::kLendDate, r.lendDate);
  PutI32(b, kasi::kDueDate, r.dueDate);
  PutI32(b, kasi::kLastLendDate, r.lastLendDate);
  PutI16(b, kasi::kCopyGroup, r.copyGroup);
  PutU8(b, kasi::kCopyNumber, r.copyNumber);
  PutU8(b, kasi::kUnused, r.unused);
  return b;
}

// A count above its limit restarts at 0 and is not cut down to the limit; a count equal to the
// limit stays. Only the record in memory changes.
void ApplyKasiSanityLimits(KasiRecord& r) {
  if (r.timesLent > kasi::kMaxTimesLent) r.timesLent = 0;
  if (r.timesReserved > kasi::kMaxTimesReserved) r.timesReserved = 0;
}

// The mark, both counters, the last lending date and the copy fields are left alone, so a
// reservation and the item's history outlast the loan.
void ClearKasiLoan(KasiRecord& r) {
  r.lent = 0;
  r.reservedByte = 0;
  r.userKind = 0;
  r.userId = 0;
  r.lendDate = 0;
  r.dueDate = 0;
}

KasiinfoRecord DecodeKasiinfo(const QByteArray& b) {
  KasiinfoRecord r;
  r.kasirui = GetI32(b, kasiinfo::kKasirui);
  r.ckasi = GetI16(b, kasiinfo::kCkasi);
  r.cyoyaku = GetI16(b, kasiinfo::kCyoyaku);
  r.nkasi = GetI16(b, kasiinfo::kNkasi);
  r.yearReservations = GetI16(b, kasiinfo::kYearReservations);
  r.unused12 = GetI16(b, kasiinfo::kUnused12);
  for (int i = 0; i < kKasiinfoDays; ++i) {
    // The three day tables are separate blocks sharing one index: day index 10 lies 20 bytes into
    // each.
    r.tkasi[i] = GetI16(b, kasiinfo::kTkasi + 2 * i);
    r.then[i] = GetI16(b, kasiinfo::kThen + 2 * i);
    r.dayReservations[i] = GetI16(b, kasiinfo::kDayReservations + 2 * i);
  }
  // The unused fields are carried through decode and encode, so a read, change and write leaves
  // their bytes as they were.
  r.unused2414 = GetI16(b, kasiinfo::kUnused2414);
  return r;
}

QByteArray EncodeKasiinfo(const KasiinfoRecord& r) {
  QByteArray b(kKasiinfoSize, '\0');
  PutI32(b, kasiinfo::kKasirui, r.kasirui);
  PutI16(b, kasiinfo::kCkasi, r.ckasi);
  PutI16(b, kasiinfo::kCyoyaku, r.cyoyaku);
  PutI16(b, kasiinfo::kNkasi, r.nkasi);
  PutI16(b, kasiinfo::kYearReservations, r.yearReservations);
  PutI16(b, kasiinfo::kUnused12, r.unused12);
  for (int i = 0; i < kKasiinfoDays; ++i) {
    PutI16(b, kasiinfo::kTkasi + 2 * i, r.tkasi[i]);
    PutI16(b, kasiinfo::kThen + 2 * i, r.then[i]);
    PutI16(b, kasiinfo::kDayReservations + 2 * i, r.dayReservations[i]);
  }
  PutI16(b, kasiinfo::kUnused2414, r.unused2414);
  return b;
}

// Word i lies at byte 2 * i, so the last, word 255, fills bytes 510 and 511 and the buffer must
// hold 512 bytes.
UserkasiRecord DecodeUserkasi(const QByteArray& b) {
  UserkasiRecord r;
  for (int i = 0; i < 256; ++i) r.words[i] = GetI16(b, 2 * i);
  return r;
}

QByteArray EncodeUserkasi(const UserkasiRecord& r) {
  QByteArray b(kUserkasiRecordSize, '\0');
  for (int i = 0; i < 256; ++i) PutI16(b, 2 * i, r.words[i]);
  return b;
}

}  // namespace lx::store::lending
