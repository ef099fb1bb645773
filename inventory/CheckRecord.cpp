/*
 * Converts check records and whole blocks between memory and the little-endian bytes of a block
 * file. The block functions walk their data in steps of kCheckRecordSize and leave each record to
 * the record functions. Encoder and decoder share the offsets in rec, so a new or moved field has
 * to change in both or a block will not survive a read and rewrite.
 */
#include "inventory/CheckRecord.h"

#include "platform/LittleEndian.h"

namespace lx::tenken {

using platform::GetLe16;
using platform::PutLe16;

QByteArray EncodeCheckRecord(const CheckRecord& r) {
  QByteArray b(kCheckRecordSize, '\0');
  char* p = b.data();
  PutLe16(p + rec::kPlaceFile, r.placeFile);
  PutLe16(p + rec::kPlaceRecord, r.placeRecord);
  PutLe16(p + rec::kPublicationYear, r.publicationYear);
  PutLe16(p + rec::kAcceptYear, r.acceptYear);
  PutLe16(p + rec::kBudgetItem, r.budgetItem);
  PutLe16(p + rec::kMaterialKind, r.materialKind);
  PutLe16(p + rec::kAcceptKind, r.acceptKind);
  PutLe16(p + rec::kSeparateShelf, r.separateShelf);
  PutLe16(p + rec::kCopyGroup, r.copyGroup);
  PutLe16(p + rec::kCopyNumber, r.copyNumber);
  p[rec::kRegistration] = static_cast<char>(r.registration);
  p[rec::kProvisional] = static_cast<char>(r.provisional);
  p[rec::kWebLevel] = static_cast<char>(r.webLevel);
  p[rec::kWebSent] = static_cast<char>(r.webSent);
  p[rec::kClassGroup] = static_cast<char>(r.classGroup);
  p[rec::kLocation] = static_cast<char>(r.location);
  p[rec::kAcceptMonth] = static_cast<char>(r.acceptMonth);
  p[rec::kStatusMark] = static_cast<char>(r.statusMark);
  p[rec::kLoanState] = static_cast<char>(r.loanState);
  p[rec::kReserveState] = static_cast<char>(r.reserveState);
  p[rec::kCheckMark] = static_cast<char>(r.checkMark);
  // CheckRecord has no member for this byte, so whatever a file held here becomes 0 once its block
  // is decoded and encoded again.
  p[rec::kReserved] = 0;
  return b;
}

CheckRecord DecodeCheckRecord(const char* p) {
  CheckRecord r;
  r.placeFile = GetLe16(p + rec::kPlaceFile);
  r.placeRecord = GetLe16(p + rec::kPlaceRecord);
  r.publicationYear = GetLe16(p + rec::kPublicationYear);
  r.acceptYear = GetLe16(p + rec::kAcceptYear);
  r.budgetItem = GetLe16(p + rec::kBudgetItem);
  r.materialKind = GetLe16(p + rec::kMaterialKind);
  r.acceptKind = GetLe16(p + rec::kAcceptKind);
  r.separateShelf = GetLe16(p + rec::kSeparateShelf);
  r.copyGroup = GetLe16(p + rec::kCopyGroup);
  r.copyNumber = GetLe16(p + rec::kCopyNumber);
  // From here on the fields are single signed bytes: 0xFF decodes as -1, so such a check mark
  // fails a test for > 0.
  r.registration = static_cast<qint8>(p[rec::kRegistration]);
  r.provisional = static_cast<qint8>(p[rec::kProvisional]);
  r.webLevel = static_cast<qint8>(p[rec::kWebLevel]);
  r.webSent = static_cast<qint8>(p[rec::kWebSent]);
  r.classGroup = static_cast<qint8>(p[rec::kClassGroup]);
  r.location = static_cast<qint8>(p[rec::kLocation]);
  r.acceptMonth = static_cast<qint8>(p[rec::kAcceptMonth]);
  r.statusMark = static_cast<qint8>(p[rec::kStatusMark]);
  r.loanState = static_cast<qint8>(p[rec::kLoanState]);
  r.reserveState = static_cast<qint8>(p[rec::kReserveState]);
  r.checkMark = static_cast<qint8>(p[rec::kCheckMark]);
  return r;
}

// The blank values come from CheckRecord's member defaults, not from zeroed memory.
CheckBlock BlankCheckBlock() { return CheckBlock(kCheckRecordsPerBlock); }

QByteArray EncodeCheckBlock(const CheckBlock& block) {
  QByteArray out;
  out.reserve(kCheckBlockSize);
  // The loop runs over the fixed count, not the list's size: 990 records are followed by 10 blank
  // ones, and records past 1000 are dropped.
  for (int i = 0; i < kCheckRecordsPerBlock; ++i)
    out += EncodeCheckRecord(i < block.size() ? block[i] : CheckRecord{});
  return out;
}

CheckBlock DecodeCheckBlock(const QByteArray& bytes) {
  CheckBlock block;
  // The division drops a partial record at the end: 31,990 bytes give 999 records and leave 22
  // bytes unread. The list may therefore be shorter than a block.
  const int n = qMin<int>(kCheckRecordsPerBlock, static_cast<int>(bytes.size() / kCheckRecordSize));
  block.reserve(n);
  for (int i = 0; i < n; ++i) block.append(DecodeCheckRecord(bytes.constData() + i * kCheckRecordSize));
  return block;
}

}  // namespace lx::tenken
