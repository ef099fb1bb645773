#pragma once
// The check record of an inventory-check medium and the block file that holds 1000 of them.
//
// Block file "LX4TENKEN.<N>" (N decimal, no leading zeros) in the root of the medium's drive: exactly
// 32,000 bytes, record i (0..999) at i * 32 belongs to registration number N * 1000 + i + 1.
//
// CheckRecord, 32 bytes, little-endian, signed fields
//   +0  int16 placeFile        record place of the item, file (-1 none)
//   +2  int16 placeRecord      record place, record (-1 none)
//   +4  int16 publicationYear  +6  int16 acceptYear (1950..2050, 0 none)   +8  int16 budgetItem (HIMOKU)
//   +10 int16 materialKind (SIRYOU)  +12 int16 acceptKind (SYUBETU)   +14 int16 separateShelf (BETU)
//   +16 int16 copyGroup (0 none)     +18 int16 copyNumber
//   +20 int8 registration   0 not registered, 1 registered, 8 holding record incomplete, 9 holding file
//                           missing; readers also know 2 withdrawn, 3 missing, 4 discarded
//   +21 int8 provisional    0 normal, 1 no acceptance date, 2 no budget item, 3 no class
//   +22 int8 webLevel       +23 int8 webSent     (bytes 6 and 7 of the entry slot)
//   +24 int8 classGroup     0..9 hundreds digit of the class, 10 none
//   +25 int8 location       0 open shelves, 1 closed stacks, n + 1 subject room n (KYOUKA)
//   +26 int8 acceptMonth    1..12, 0 none
//   +27 int8 statusMark     0 normal, 1 withdrawn, 2 missing
//   +28 int8 loanState      +29 int8 reserveState (lent flag and reservation mark of the lending record)
//   +30 int8 checkMark      0 not checked, 1 checked, any other value an anomaly
//   +31 int8 reserved       always 0
// A blank record: placeFile and placeRecord -1, classGroup 10, every other byte 0.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace lx::tenken {

inline constexpr int kCheckRecordSize = 32;
inline constexpr int kCheckRecordsPerBlock = 1000;
inline constexpr int kCheckBlockSize = kCheckRecordSize * kCheckRecordsPerBlock;

namespace rec {
inline constexpr int kPlaceFile = 0;
inline constexpr int kPlaceRecord = 2;
inline constexpr int kPublicationYear = 4;
inline constexpr int kAcceptYear = 6;
inline constexpr int kBudgetItem = 8;
inline constexpr int kMaterialKind = 10;
inline constexpr int kAcceptKind = 12;
inline constexpr int kSeparateShelf = 14;
inline constexpr int kCopyGroup = 16;
inline constexpr int kCopyNumber = 18;
inline constexpr int kRegistration = 20;
inline constexpr int kProvisional = 21;
inline constexpr int kWebLevel = 22;
inline constexpr int kWebSent = 23;
inline constexpr int kClassGroup = 24;
inline constexpr int kLocation = 25;
inline constexpr int kAcceptMonth = 26;
inline constexpr int kStatusMark = 27;
inline constexpr int kLoanState = 28;
inline constexpr int kReserveState = 29;
inline constexpr int kCheckMark = 30;
inline constexpr int kReserved = 31;
}  // namespace rec

struct CheckRecord {
  qint16 placeFile = -1;
  qint16 placeRecord = -1;
  qint16 publicationYear = 0;
  qint16 acceptYear = 0;
  qint16 budgetItem = 0;
  qint16 materialKind = 0;
  qint16 acceptKind = 0;
  qint16 separateShelf = 0;
  qint16 copyGroup = 0;
  qint16 copyNumber = 0;
  qint8 registration = 0;
  qint8 provisional = 0;
  qint8 webLevel = 0;
  qint8 webSent = 0;
  qint8 classGroup = 10;
  qint8 location = 0;
  qint8 acceptMonth = 0;
  qint8 statusMark = 0;
  qint8 loanState = 0;
  qint8 reserveState = 0;
  qint8 checkMark = 0;

  // Held item: a record place, or registration 1 or 2. Every other record is an unregistered number.
  bool inCheck() const { return placeFile >= 0 || registration == 1 || registration == 2; }
  bool withdrawn() const { return registration == 2 || statusMark > 0; }
  bool operator==(const CheckRecord&) const = default;
};

using CheckBlock = QList<CheckRecord>;  // 1000 records

QByteArray EncodeCheckRecord(const CheckRecord& r);
CheckRecord DecodeCheckRecord(const char* data);  // reads 32 bytes
CheckBlock BlankCheckBlock();
QByteArray EncodeCheckBlock(const CheckBlock& block);  // 32,000 bytes (missing records blank)
// Decodes the whole records the bytes hold (at most 1000).
CheckBlock DecodeCheckBlock(const QByteArray& bytes);

}  // namespace lx::tenken
