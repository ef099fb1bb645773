/*
 * Converts a BarcardRecord to and from its 640-byte image and moves that image through the record
 * file. One table of offsets drives both directions, so encoding and decoding agree on where each
 * field lies. Writing encodes first and hands the bytes to the shared file helper; reading fetches
 * the bytes and decodes them, even when there are too few. Nothing is kept between calls.
 */
#include "barcodes/BarcardRecord.h"

#include "barcodes/BarnumList.h"
#include "barcodes/RecordFields.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::barcodes {

using detail::GetText;
using detail::PutText;

namespace {

// One field of the record: its place, its width and where its comma stands.
struct Field {
  int offset;
  int width;
  // Equals offset + width, and the next field starts one byte later: kColour gives 202 + 30 = 232,
  // then kTitleName starts at 233.
  int comma;
};
constexpr Field kBackground{0, 100, 100}, kPoint{101, 100, 201}, kColour{202, 30, 232};
constexpr Field kTitleName{233, 30, 263}, kTitleSize{264, 10, 274}, kTitleColour{275, 10, 285};
constexpr Field kSchoolName{286, 30, 316}, kSchoolSize{317, 10, 327}, kSchoolColour{328, 10, 338};
constexpr Field kUserName{339, 30, 369}, kUserSize{370, 10, 380}, kUserColour{381, 10, 391};
constexpr Field kBarName{392, 30, 422}, kBarSize{423, 10, 433};
constexpr Field kTitle{434, 86, 520}, kSchool{521, 86, 607};
constexpr Field kPlacement{608, 1, 609}, kFrame{610, 1, 611}, kPaper{612, 1, 613};
constexpr Field kAdjust[6] = {{614, 3, 617}, {618, 3, 621}, {622, 3, 625},
                              {626, 3, 629}, {630, 3, 633}, {634, 3, 637}};
// Drives the comma pass of the encoder; a field left out here would keep a zero byte where its
// comma belongs. The order has no effect.
constexpr Field kAll[] = {kBackground, kPoint,    kColour,    kTitleName, kTitleSize,  kTitleColour, kSchoolName,
                          kSchoolSize, kSchoolColour, kUserName, kUserSize, kUserColour, kBarName,   kBarSize,
                          kTitle,      kSchool,   kPlacement, kFrame,     kPaper,      kAdjust[0],   kAdjust[1],
                          kAdjust[2],  kAdjust[3], kAdjust[4], kAdjust[5]};

void Put(QByteArray& b, const Field& f, const QString& text) { PutText(b, f.offset, f.width, text); }
// Limits the digits to 10 bytes whatever the field's width, so the last 20 bytes of the 30-byte
// kColour field stay zero.
void PutNumber(QByteArray& b, const Field& f, int v) { PutText(b, f.offset, 10, QString::number(v)); }
QString Get(const QByteArray& b, const Field& f) { return GetText(b, f.offset, f.width); }
// Empty or non-numeric text gives 0, which is what toInt returns on failure.
int GetNumber(const QByteArray& b, const Field& f) { return Get(b, f).trimmed().toInt(); }

}  // namespace

QByteArray EncodeBarcardRecord(const BarcardRecord& r) {
  QByteArray b(kBarcardSize, '\0');
  Put(b, kBackground, r.backgroundImage);
  Put(b, kPoint, r.pointImage);
  PutNumber(b, kColour, r.cardColour);
  Put(b, kTitleName, r.titleFont.name);
  Put(b, kSchoolName, r.schoolFont.name);
  Put(b, kUserName, r.nameFont.name);
  PutNumber(b, kTitleSize, r.titleFont.size);
  PutNumber(b, kTitleColour, r.titleFont.colour);
  PutNumber(b, kSchoolSize, r.schoolFont.size);
  PutNumber(b, kSchoolColour, r.schoolFont.colour);
  PutNumber(b, kUserSize, r.nameFont.size);
  PutNumber(b, kUserColour, r.nameFont.colour);
  Put(b, kBarName, r.barcodeFont.name);
  PutNumber(b, kBarSize, r.barcodeFont.size);
  Put(b, kTitle, r.title);
  Put(b, kSchool, r.school);
  b[kPlacement.offset] = static_cast<char>(r.placement ? 1 : 0);
  b[kFrame.offset] = static_cast<char>(r.frame ? 1 : 0);
  // Index 30 is stored as 'N' (48 + 30 = 78); 31 or -1 falls back to '0'.
  b[kPaper.offset] = static_cast<char>('0' + (r.paper < 0 || r.paper > 30 ? 0 : r.paper));
  for (int i = 0; i < 6; ++i) PutText(b, kAdjust[i].offset, 3, r.adjust[i].left(3));
  for (const Field& f : kAll) b[f.comma] = ',';
  return b;
}

BarcardRecord DecodeBarcardRecord(const QByteArray& bytes) {
  QByteArray b = bytes.left(kBarcardSize);
  // The single-byte fields are indexed directly below, so the buffer must have its full length
  // first.
  if (b.size() < kBarcardSize) b.append(QByteArray(kBarcardSize - b.size(), '\0'));
  BarcardRecord r;
  r.backgroundImage = Get(b, kBackground);
  r.pointImage = Get(b, kPoint);
  r.cardColour = GetNumber(b, kColour);
  r.titleFont = {Get(b, kTitleName), GetNumber(b, kTitleSize), GetNumber(b, kTitleColour)};
  r.schoolFont = {Get(b, kSchoolName), GetNumber(b, kSchoolSize), GetNumber(b, kSchoolColour)};
  r.nameFont = {Get(b, kUserName), GetNumber(b, kUserSize), GetNumber(b, kUserColour)};
  r.barcodeFont = {Get(b, kBarName), GetNumber(b, kBarSize), 0};
  r.title = Get(b, kTitle);
  r.school = Get(b, kSchool);
  r.placement = static_cast<unsigned char>(b[kPlacement.offset]);
  r.frame = static_cast<unsigned char>(b[kFrame.offset]);
  // A padded zero byte comes back as -48, so after a short file this value can lie outside 0..30.
  r.paper = static_cast<unsigned char>(b[kPaper.offset]) - '0';
  for (int i = 0; i < 6; ++i) r.adjust[i] = Get(b, kAdjust[i]);
  return r;
}

int WriteBarcardRecord(const BarcardRecord& r) { return detail::WriteRecordFile(kBarcardFile, EncodeBarcardRecord(r)); }

int ReadBarcardRecord(BarcardRecord& r) {
  QByteArray bytes;
  const int read = detail::ReadRecordFile(kBarcardFile, kBarcardSize, bytes);
  // On -2 the bytes that were there are still decoded; on -1 the caller's record stays unchanged.
  if (read != -1) r = DecodeBarcardRecord(bytes);
  return read;
}

}  // namespace lx::barcodes
