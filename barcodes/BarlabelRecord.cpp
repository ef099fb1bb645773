/*
 * Converts a BarlabelRecord to and from its 192-byte image, stores and loads that image, and
 * derives barcode sizes from the layout values. Both directions use the offsets of namespace
 * barlabel, mixing binary 16-bit values, decimal texts and single-byte flags. Reading replaces the
 * whole record whenever the file could be opened.
 */
#include "barcodes/BarlabelRecord.h"

#include "barcodes/BarnumList.h"
#include "barcodes/RecordFields.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"

namespace lx::barcodes {

using namespace barlabel;
using detail::GetText;
using detail::PutText;

namespace {
// Keeps only the low 16 bits of v and writes straight into the buffer, so offset + 2 must not pass
// its end.
void Put16(QByteArray& b, int offset, int v) { platform::PutLe16(b.data() + offset, static_cast<qint16>(v)); }
int Get16(const QByteArray& b, int offset) { return platform::GetLe16(b.constData() + offset); }
}  // namespace

QByteArray EncodeBarlabelRecord(const BarlabelRecord& r) {
  QByteArray b(kBarlabelSize, '\0');
  Put16(b, kPattern, r.pattern);
  Put16(b, kSizeIndex, r.sizeIndex);
  Put16(b, kPaper, r.paper);
  Put16(b, kPerRow, r.perRow);
  Put16(b, kRows, r.rows);
  Put16(b, kLeft, r.left);
  Put16(b, kRight, r.right);
  Put16(b, kTop, r.top);
  Put16(b, kBottom, r.bottom);
  PutText(b, kText, kTextWidth, r.text);
  PutText(b, kBandColour, kDecimalChars, QString::number(r.bandColour));
  PutText(b, kFontName, kFontNameBytes, r.fontName);
  PutText(b, kFontSize, kDecimalChars, QString::number(r.fontSize));
  PutText(b, kFontColour, kDecimalChars, QString::number(r.fontColour));
  Put16(b, kHSpacing, r.hSpacing);
  Put16(b, kVSpacing, r.vSpacing);
  b[kNumberBelow] = r.numberBelow ? 1 : 0;
  b[kTextAbove] = r.textAbove ? 1 : 0;
  b[kBand] = r.band ? 1 : 0;
  // One byte holds 0..255; a larger count wraps, 300 becoming 44.
  b[kDigits] = static_cast<char>(r.digits & 0xff);
  return b;
}

BarlabelRecord DecodeBarlabelRecord(const QByteArray& bytes) {
  QByteArray b = bytes.left(kBarlabelSize);
  // Padding yields zeros, not the struct's defaults: a file that ends before byte 18 gives
  // sizeIndex 0 (12 points) instead of 7 (26 points).
  if (b.size() < kBarlabelSize) b.append(QByteArray(kBarlabelSize - b.size(), '\0'));
  BarlabelRecord r;
  r.pattern = Get16(b, kPattern);
  r.sizeIndex = Get16(b, kSizeIndex);
  r.paper = Get16(b, kPaper);
  r.perRow = Get16(b, kPerRow);
  r.rows = Get16(b, kRows);
  r.left = Get16(b, kLeft);
  r.right = Get16(b, kRight);
  r.top = Get16(b, kTop);
  r.bottom = Get16(b, kBottom);
  r.text = GetText(b, kText, kTextWidth);
  r.bandColour = GetText(b, kBandColour, kDecimalChars).toInt();
  r.fontName = GetText(b, kFontName, kFontNameWidth);
  r.fontSize = GetText(b, kFontSize, kFontSizeWidth).toInt();
  r.fontColour = GetText(b, kFontColour, kDecimalChars).toInt();
  r.hSpacing = Get16(b, kHSpacing);
  r.vSpacing = Get16(b, kVSpacing);
  r.numberBelow = b[kNumberBelow] != 0;
  r.textAbove = b[kTextAbove] != 0;
  r.band = b[kBand] != 0;
  // The cast keeps counts above 127 from turning negative where char is signed.
  r.digits = static_cast<unsigned char>(b[kDigits]);
  return r;
}

int WriteBarlabelRecord(const BarlabelRecord& r) { return detail::WriteRecordFile(kBarlabelFile, EncodeBarlabelRecord(r)); }

int ReadBarlabelRecord(BarlabelRecord& r) {
  QByteArray bytes;
  const int read = detail::ReadRecordFile(kBarlabelFile, kBarlabelSize, bytes);
  if (read != -1) r = DecodeBarlabelRecord(bytes);
  return read;
}

// Index 0 gives 12, 7 gives 12 + 14 = 26 and 19 gives 50; -1 or 20 gives 26.
int BarcodeSizeOfIndex(int index) { return index >= 0 && index < 20 ? 12 + 2 * index : 26; }

// Any pattern other than 1 counts as normal: 70 pixels give 5.0, against 7.0 for pattern 1.
double BarNarrowLimit(double emPixels, int pattern) { return emPixels / (pattern == 1 ? 10.0 : 14.0); }

}  // namespace lx::barcodes
