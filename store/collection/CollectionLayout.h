#pragma once
// The binary files of the collection, all under \LXBASEDAT. Every number is little-endian, every text in a
// basic or holding record UTF-16LE. File numbers in names are decimal without leading zeros (Zentory0,
// Zentory12).
//
// Keys
//   material number   int32 1..999999. Entry file k = (n - 1) / 1000, slot (n - 1) % 1000.
//   record place      (place file 0..999, place record 0..999), both int16; combined file * 1000 + record,
//                     -1 for none. Record r of BSYOSI<f>, LSYOSI<f>, Ztoukei<f> and slot r of Sentory<f>
//                     all belong to place (f, r).
//
// Files
//   ZENTORY\Zentory<k>   1000 entry slots of 8 bytes            8,000 bytes    by material number
//   SENTORY\Sentory<f>   1000 place slots, int32 each           4,000 bytes    by record place
//   Ebase                one control record                       128 bytes
//   ZBDATA\BSYOSI<f>     1000 basic records of 4096 bytes   4,096,000 bytes    by record place
//   ZLDATA\LSYOSI<f>     1000 holding records of 1024 bytes 1,024,000 bytes    by record place
//   ZTOUKEI\Ztoukei<f>   1000 statistics records of 20 bytes   20,000 bytes    by record place
//
// Entry slot (ZentorySlot), slot s at byte s * 8
//   +0 int16 place file (-1 none)   +2 int16 place record (-1 none)
//   +4 uint8 state: 0 未登録, 1 既登録, 2 除籍, 3 不明, 4 破廃 (place -1/-1, treated as unregistered)
//   +5 uint8 provisional flag (仮登録)   +6 uint8 web level 0/10/20/30   +7 uint8 web-registered flag
//   A new entry file holds 1000 slots of (-1, -1, 0, 0, 0, 0).
//
// Place slot, slot r at byte r * 4: int32 material number using the place; 0 free. The discard program
// writes -9 (taken, no number). Only 0 counts as free when a place is allocated.
//
// Control record (EbaseRecord), 128 bytes
//   +0 int32 last material number   +4 int16 last place file   +6 int16 last place record
//   +8..127 zero here; the statistics rebuild keeps its collection total at +8 (int32). Writers carry every
//   byte they do not own over unchanged.
//
// Basic record (BsyosiRecord, 2048 units) and holding record (LsyosiRecord, 512 units), n units:
//   units 0-3 place file in four digits, unit 4 "/", units 5-8 place record in four digits (0012/0005)
//   written: record text (at most 2035 / 499 units), CR LF, one zero unit, zero units to n - 3
//   blank:   basic: spaces in units 9..n-3; holding: "/" in unit 9, spaces in units 10..n-3
//   units n-2, n-1: CR LF (a text of the full capacity puts its zero unit on unit n - 2)
//   Readers take the units up to the first zero unit, or the whole record when it holds none.
//
// Statistics record (ZtoukeiRecord), 20 bytes; a new file holds 1000 zero records
//   +0 int32 material number   +4 int16 publication year   +6 int16 acceptance year
//   +8 uint8 acceptance month  +9 uint8 acceptance day     +10 uint8 material kind (資料種別)
//   +11 uint8 NDC main class 0-9, 10 none   +12 uint8 class code 0 numeric, 1 E, 2 K, 3 C
//   +13 uint8 size code 0-5    +14 uint8 acceptance kind (受入種別)   +15 uint8 spending item (支出費目)
//   +16 uint8 bookshop         +17 uint8 withdrawn code 0 in collection, 1 withdrawn, 2 missing
//   +18..19 zero
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "platform/LittleEndian.h"
#include "store/collection/LayoutFields.h"

namespace lx::store {

// ---- sizes and counts ---------------------------------------------------------------------------------
inline constexpr int kSlotsPerFile = 1000;   // entry slots, place slots and records per file
inline constexpr int kMaxFileNumber = 999;   // entry files and place files run 0..999
inline constexpr int kMaxMaterialNumber = 999999;

inline constexpr int kZentorySlotSize = 8;
inline constexpr int kZentoryFileSize = kZentorySlotSize * kSlotsPerFile;
inline constexpr int kSentorySlotSize = 4;
inline constexpr int kSentoryFileSize = kSentorySlotSize * kSlotsPerFile;
inline constexpr int kEbaseSize = 128;
inline constexpr int kBsyosiUnits = 2048;
inline constexpr int kBsyosiRecordSize = kBsyosiUnits * 2;
inline constexpr int kLsyosiUnits = 512;
inline constexpr int kLsyosiRecordSize = kLsyosiUnits * 2;
inline constexpr int kZtoukeiRecordSize = 20;
inline constexpr int kZtoukeiFileSize = kZtoukeiRecordSize * kSlotsPerFile;

// Place stamp and record-text capacity of the basic and holding records.
inline constexpr int kPlaceStampUnits = 9;
inline constexpr int kBsyosiTextCapacity = 2035;  // 9 + 2035 + CR LF + zero = 2047 units
inline constexpr int kLsyosiTextCapacity = 499;   // 9 + 499 + CR LF + zero = 511 units

// ---- field offsets --------------------------------------------------------------------------------------
namespace zentory {
inline constexpr int kPlaceFile = 0;       // int16
inline constexpr int kPlaceRecord = 2;     // int16
inline constexpr int kState = 4;           // uint8
inline constexpr int kProvisional = 5;     // uint8
inline constexpr int kWebLevel = 6;        // uint8
inline constexpr int kWebRegistered = 7;   // uint8
}  // namespace zentory

namespace ebase {
inline constexpr int kLastMaterialNumber = 0;  // int32
inline constexpr int kLastPlaceFile = 4;       // int16
inline constexpr int kLastPlaceRecord = 6;     // int16
inline constexpr int kRest = 8;                // 120 bytes, carried over
inline constexpr int kCollectionTotal = 8;     // int32 inside the rest: the statistics rebuild's item count
}  // namespace ebase

// ---- entry-slot states ----------------------------------------------------------------------------------
enum ZentoryState : quint8 {
  kStateUnregistered = 0,  // 未登録
  kStateRegistered = 1,    // 既登録
  kStateWithdrawn = 2,     // 除籍
  kStateMissing = 3,       // 不明
  kStateDestroyed = 4,     // 破廃
};

// ---- records in memory ------------------------------------------------------------------------------
struct ZentorySlot {
  qint16 placeFile = -1;
  qint16 placeRecord = -1;
  quint8 state = kStateUnregistered;
  quint8 provisional = 0;
  quint8 webLevel = 0;
  quint8 webRegistered = 0;

  // The combined place, -1 when either half is negative.
  int place() const { return placeFile < 0 || placeRecord < 0 ? -1 : placeFile * 1000 + placeRecord; }
  bool operator==(const ZentorySlot&) const = default;
};

struct EbaseRecord {
  qint32 lastMaterialNumber = 0;
  qint16 lastPlaceFile = 0;
  qint16 lastPlaceRecord = 0;
  QByteArray rest = QByteArray(kEbaseSize - ebase::kRest, '\0');  // bytes 8..127 as read

  qint32 collectionTotal() const;
  void setCollectionTotal(qint32 total);
};

struct ZtoukeiRecord {
  qint32 materialNumber = 0;
  qint16 publicationYear = 0;
  qint16 acceptYear = 0;
  quint8 acceptMonth = 0;
  quint8 acceptDay = 0;
  quint8 kindCode = 0;
  quint8 ndcClass = 0;
  quint8 classCode = 0;
  quint8 sizeCode = 0;
  quint8 acceptKind = 0;
  quint8 spendingCode = 0;
  quint8 bookshopCode = 0;
  quint8 withdrawnCode = 0;
  bool operator==(const ZtoukeiRecord&) const = default;
};
// The statistics record's fields at their offsets, as above.
inline constexpr LayoutField<ZtoukeiRecord> kZtoukeiFields[] = {
    {0, &ZtoukeiRecord::materialNumber}, {4, &ZtoukeiRecord::publicationYear}, {6, &ZtoukeiRecord::acceptYear},
    {8, &ZtoukeiRecord::acceptMonth},    {9, &ZtoukeiRecord::acceptDay},       {10, &ZtoukeiRecord::kindCode},
    {11, &ZtoukeiRecord::ndcClass},      {12, &ZtoukeiRecord::classCode},      {13, &ZtoukeiRecord::sizeCode},
    {14, &ZtoukeiRecord::acceptKind},    {15, &ZtoukeiRecord::spendingCode},   {16, &ZtoukeiRecord::bookshopCode},
    {17, &ZtoukeiRecord::withdrawnCode}};

// ---- encoding, field by field -------------------------------------------------------------------------
// Decoders read `size` bytes at `data`; the caller makes sure they are there.
QByteArray EncodeZentorySlot(const ZentorySlot& s);
ZentorySlot DecodeZentorySlot(const char* data);
QByteArray EncodeEbase(const EbaseRecord& e);
EbaseRecord DecodeEbase(const char* data);
QByteArray EncodeZtoukei(const ZtoukeiRecord& z);
ZtoukeiRecord DecodeZtoukei(const char* data);

// The nine-unit place stamp "0012/0005".
QString PlaceStamp(int placeFile, int placeRecord);

// Whole new files.
QByteArray NewZentoryFile();                        // 1000 slots of (-1, -1, 0, 0, 0, 0)
QByteArray NewSentoryFile();                        // 1000 zero slots
QByteArray NewZtoukeiFile();                        // 1000 zero records
QByteArray NewBsyosiFile(int placeFile);            // 1000 blank basic records
QByteArray NewLsyosiFile(int placeFile);            // 1000 blank holding records
QByteArray BlankBsyosiRecord(int placeFile, int placeRecord);
QByteArray BlankLsyosiRecord(int placeFile, int placeRecord);

// A written record: stamp, text, CR LF, zero units, CR LF in the last two units. Empty when the text does
// not fit (longer than the capacity) or holds a zero unit.
QByteArray AssembleBsyosiRecord(int placeFile, int placeRecord, const QString& text);
QByteArray AssembleLsyosiRecord(int placeFile, int placeRecord, const QString& text);
// The text of a record: its units up to the first zero unit, or all of them (stamp included).
QString RecordUnitsText(const char* data, int units);

// Little-endian fields (platform/LittleEndian.h).
using platform::GetLe16;
using platform::GetLe32;
using platform::PutLe16;
using platform::PutLe32;

}  // namespace lx::store
