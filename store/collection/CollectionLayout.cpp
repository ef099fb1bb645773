/*
 * Converts the collection's records between their in-memory structs and their exact bytes on disk,
 * and builds the contents of new files. Slots, the control record and statistics records go
 * through field tables that serve both encoding and decoding, while the two text records are laid
 * out unit by unit behind a place stamp. Everything here works on memory alone: no file is opened
 * and no lock taken, so callers do the reading, writing and locking around it.
 */
#include "store/collection/CollectionLayout.h"

#include <algorithm>
#include <cstring>

#include "store/collection/LayoutFields.h"

namespace lx::store {
namespace {

// Writing the low byte first by hand keeps the stored text little-endian on any host: U+3042 goes
// out as 42 30.
void PutUnit(char* p, char16_t u) {
  p[0] = static_cast<char>(u & 0xff);
  p[1] = static_cast<char>(u >> 8);
}

void PutUnits(char* p, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) PutUnit(p + 2 * i, text[i].unicode());
}

// The remainder keeps a non-negative number to four digits, so the stamp cannot grow into the text
// that starts at unit 9.
QString FourDigits(int v) { return QStringLiteral("%1").arg(v % 10000, 4, 10, QLatin1Char('0')); }

QByteArray BlankRecord(int placeFile, int placeRecord, int units, bool holding) {
  QByteArray r(units * 2, '\0');
  char* p = r.data();
  PutUnits(p, PlaceStamp(placeFile, placeRecord));
  int from = kPlaceStampUnits;
  // The slash takes unit 9 and moves the start of the spaces to 10; without it they start at 9.
  if (holding) PutUnit(p + 2 * from++, u'/');
  for (int i = from; i < units - 2; ++i) PutUnit(p + 2 * i, u' ');
  PutUnit(p + 2 * (units - 2), u'\r');
  PutUnit(p + 2 * (units - 1), u'\n');
  return r;
}

QByteArray WrittenRecord(int placeFile, int placeRecord, const QString& text, int units, int capacity) {
  // A zero unit inside the text would end it early for RecordUnitsText, so such a text is refused
  // with an empty array, as is one that is too long.
  if (text.size() > capacity || text.contains(QChar(u'\0'))) return {};
  // All units zero, the stamp, CR LF in the last two units; then the text, CR LF and the terminating zero
  // (which falls on unit n - 2 for a text of the full capacity).
  QByteArray r(units * 2, '\0');
  char* p = r.data();
  PutUnits(p, PlaceStamp(placeFile, placeRecord));
  // The closing pair must go in before the text. For a basic text of 2035 units, end is 2044, so
  // CR LF lands on 2044 and 2045 and the zero on 2046, replacing this CR. In the other order the
  // CR would wipe out the terminating zero.
  PutUnit(p + 2 * (units - 2), u'\r');
  PutUnit(p + 2 * (units - 1), u'\n');
  PutUnits(p + 2 * kPlaceStampUnits, text);
  const int end = kPlaceStampUnits + static_cast<int>(text.size());
  PutUnit(p + 2 * end, u'\r');
  PutUnit(p + 2 * (end + 1), u'\n');
  PutUnit(p + 2 * (end + 2), u'\0');
  return r;
}

QByteArray Repeat(const QByteArray& unit, int count) {
  QByteArray out;
  out.reserve(unit.size() * count);
  for (int i = 0; i < count; ++i) out += unit;
  return out;
}

}  // namespace

namespace {

const LayoutField<ZentorySlot> kZentoryFields[] = {
    {zentory::kPlaceFile, &ZentorySlot::placeFile}, {zentory::kPlaceRecord, &ZentorySlot::placeRecord},
    {zentory::kState, &ZentorySlot::state}, {zentory::kProvisional, &ZentorySlot::provisional},
    {zentory::kWebLevel, &ZentorySlot::webLevel}, {zentory::kWebRegistered, &ZentorySlot::webRegistered}};
const LayoutField<EbaseRecord> kEbaseFields[] = {{ebase::kLastMaterialNumber, &EbaseRecord::lastMaterialNumber},
                                                 {ebase::kLastPlaceFile, &EbaseRecord::lastPlaceFile},
                                                 {ebase::kLastPlaceRecord, &EbaseRecord::lastPlaceRecord}};
}  // namespace

QByteArray EncodeZentorySlot(const ZentorySlot& s) { return EncodeRecord(kZentorySlotSize, s, kZentoryFields); }
ZentorySlot DecodeZentorySlot(const char* p) { return DecodeRecord(p, kZentoryFields); }

QByteArray EncodeEbase(const EbaseRecord& e) {
  QByteArray b = EncodeRecord(kEbaseSize, e, kEbaseFields);
  // Cut to 120 bytes so that the copy cannot run past the 128-byte record; a shorter rest leaves
  // the bytes behind it as EncodeRecord made them.
  const QByteArray rest = e.rest.left(kEbaseSize - ebase::kRest);
  std::copy(rest.begin(), rest.end(), b.data() + ebase::kRest);
  return b;
}

EbaseRecord DecodeEbase(const char* p) {
  EbaseRecord e = DecodeRecord(p, kEbaseFields);
  // The bytes are copied, so the record stays valid after the caller's buffer is gone.
  e.rest = QByteArray(p + ebase::kRest, kEbaseSize - ebase::kRest);
  return e;
}

QByteArray EncodeZtoukei(const ZtoukeiRecord& z) { return EncodeRecord(kZtoukeiRecordSize, z, kZtoukeiFields); }
ZtoukeiRecord DecodeZtoukei(const char* p) { return DecodeRecord(p, kZtoukeiFields); }

qint32 EbaseRecord::collectionTotal() const {
  // Both offsets are 8, so the total is the first four bytes of the rest; a rest too short to hold
  // them counts as 0.
  return rest.size() >= 4 ? GetLe32(rest.constData() + (ebase::kCollectionTotal - ebase::kRest)) : 0;
}

void EbaseRecord::setCollectionTotal(qint32 total) {
  // Padding to the full 120 bytes gives PutLe32 room to write, and existing bytes keep their
  // values.
  if (rest.size() < kEbaseSize - ebase::kRest) rest.resize(kEbaseSize - ebase::kRest, '\0');
  PutLe32(rest.data() + (ebase::kCollectionTotal - ebase::kRest), total);
}

QString PlaceStamp(int placeFile, int placeRecord) {
  return FourDigits(placeFile) + QLatin1Char('/') + FourDigits(placeRecord);
}

// Zero bytes would not do here, since an empty slot has place -1/-1 and zeros would read as place
// (0, 0).
QByteArray NewZentoryFile() { return Repeat(EncodeZentorySlot(ZentorySlot{}), kSlotsPerFile); }
QByteArray NewSentoryFile() { return QByteArray(kSentoryFileSize, '\0'); }
QByteArray NewZtoukeiFile() { return QByteArray(kZtoukeiFileSize, '\0'); }

QByteArray BlankBsyosiRecord(int placeFile, int placeRecord) {
  return BlankRecord(placeFile, placeRecord, kBsyosiUnits, false);
}
QByteArray BlankLsyosiRecord(int placeFile, int placeRecord) {
  return BlankRecord(placeFile, placeRecord, kLsyosiUnits, true);
}

QByteArray NewBsyosiFile(int placeFile) {
  QByteArray out;
  out.reserve(kBsyosiRecordSize * kSlotsPerFile);
  // Each record carries its own stamp, so the file is built record by record instead of repeating
  // one.
  for (int r = 0; r < kSlotsPerFile; ++r) out += BlankBsyosiRecord(placeFile, r);
  return out;
}

QByteArray NewLsyosiFile(int placeFile) {
  QByteArray out;
  out.reserve(kLsyosiRecordSize * kSlotsPerFile);
  for (int r = 0; r < kSlotsPerFile; ++r) out += BlankLsyosiRecord(placeFile, r);
  return out;
}

QByteArray AssembleBsyosiRecord(int placeFile, int placeRecord, const QString& text) {
  return WrittenRecord(placeFile, placeRecord, text, kBsyosiUnits, kBsyosiTextCapacity);
}
QByteArray AssembleLsyosiRecord(int placeFile, int placeRecord, const QString& text) {
  return WrittenRecord(placeFile, placeRecord, text, kLsyosiUnits, kLsyosiTextCapacity);
}

// Both bytes of a unit must be zero to end the text, because "A" is stored as 41 00 and has a zero
// byte of its own. A blank record has no zero unit, so it comes back whole, stamp, spaces and CR
// LF included.
QString RecordUnitsText(const char* data, int units) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  // The units are little-endian already: find the first zero unit and take the units before it in one go.
  int n = 0;
  while (n < units && (data[2 * n] != 0 || data[2 * n + 1] != 0)) ++n;
  QString out(n, Qt::Uninitialized);
  std::memcpy(out.data(), data, static_cast<size_t>(n) * 2);
  return out;
#else
  QString out;
  out.resize(units);
  QChar* q = out.data();
  int n = 0;
  for (; n < units; ++n) {
    // Going through quint8 stops a byte of 0x80 or more from being sign-extended and spoiling the
    // other half of the unit.
    const char16_t u = static_cast<char16_t>(static_cast<quint8>(data[2 * n])
                                             | (static_cast<quint8>(data[2 * n + 1]) << 8));
    if (u == 0) break;
    q[n] = QChar(u);
  }
  out.truncate(n);
  return out;
#endif
}

}  // namespace lx::store
