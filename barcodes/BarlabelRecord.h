#pragma once
// The label layout of one label job, C:\LX4TMP\barlabel.$$$: exactly 192 bytes, written by lx4barcode at
// every label job and read by lx4barlabel. Every byte not listed is zero. 16-bit values are signed
// little-endian; texts are CP932, zero-padded, cut at a character boundary; colours and the text font size
// are decimal texts (colours as the signed 32-bit values of the window layer: red in the low byte).
//
//   offset width  field
//     16    2    barcode pattern: 0 normal ("通常パターン"), 1 small-font pattern ("小フォント用パターン")
//     18    2    barcode size as the index into 12, 14, ..., 50 points
//     20    2    label paper (index into the label papers)
//     22    2    patterns per row, 1..8 (0: none given)
//     24    2    rows per page, 1..15 (0: none given)
//     26    2    left margin adjustment, tenths of a millimetre (0..999)
//     28    2    right margin adjustment
//     30    2    top margin adjustment
//     32    2    bottom margin adjustment
//     34   44    text above the pattern
//     80   31    band colour, decimal text (10 characters at most)
//    111   31    font name of the text (30 bytes at most)
//    142   11    font size of the text in points, decimal text
//    153   11    font colour of the text, decimal text
//    164    2    horizontal label spacing adjustment, 0..99
//    166    2    vertical label spacing adjustment, 0..99
//    168    1    1: the number is printed below the pattern
//    169    1    1: the text is printed above the pattern
//    170    1    1: the text has a coloured band
//    171    1    the barcode digit count D
#include <QByteArray>
#include <QString>

namespace lx::barcodes {

inline const QString kBarlabelFile = QStringLiteral("C:\\LX4TMP\\barlabel.$$$");
inline constexpr int kBarlabelSize = 192;

namespace barlabel {
inline constexpr int kPattern = 16;
inline constexpr int kSizeIndex = 18;
inline constexpr int kPaper = 20;
inline constexpr int kPerRow = 22;
inline constexpr int kRows = 24;
inline constexpr int kLeft = 26;
inline constexpr int kRight = 28;
inline constexpr int kTop = 30;
inline constexpr int kBottom = 32;
inline constexpr int kText = 34, kTextWidth = 44;
inline constexpr int kBandColour = 80, kBandColourWidth = 31;
inline constexpr int kFontName = 111, kFontNameWidth = 31, kFontNameBytes = 30;
inline constexpr int kFontSize = 142, kFontSizeWidth = 11;
inline constexpr int kFontColour = 153, kFontColourWidth = 11;
inline constexpr int kHSpacing = 164;
inline constexpr int kVSpacing = 166;
inline constexpr int kNumberBelow = 168;
inline constexpr int kTextAbove = 169;
inline constexpr int kBand = 170;
inline constexpr int kDigits = 171;
inline constexpr int kDecimalChars = 10;
}  // namespace barlabel

// The default band colour: red 0, green 128, blue 255.
inline constexpr int kDefaultBandColour = 16744448;

struct BarlabelRecord {
  int pattern = 0;
  int sizeIndex = 7;  // 26 points
  int paper = 0;
  int perRow = 0;
  int rows = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  QString text;
  int bandColour = kDefaultBandColour;
  QString fontName;
  int fontSize = 9;
  int fontColour = 0;
  int hSpacing = 0;
  int vSpacing = 0;
  bool numberBelow = true;
  bool textAbove = true;
  bool band = false;
  int digits = 0;
  friend bool operator==(const BarlabelRecord&, const BarlabelRecord&) = default;
};

// The 192 bytes of a record.
QByteArray EncodeBarlabelRecord(const BarlabelRecord& r);
// The record of bytes; missing bytes of a short file count as zero.
BarlabelRecord DecodeBarlabelRecord(const QByteArray& bytes);

// Writes C:\LX4TMP\barlabel.$$$ (the folder is created). 0 written, -1 the file cannot be written.
int WriteBarlabelRecord(const BarlabelRecord& r);
// Reads it: 0 read; -1 the file cannot be opened; -2 it is shorter than 192 bytes (the record is then
// decoded with the missing bytes as zero).
int ReadBarlabelRecord(BarlabelRecord& r);

// The barcode sizes of the size list: 12, 14, ..., 50 points; the size of an index outside the list is 26.
int BarcodeSizeOfIndex(int index);

// The widest narrow element of a label's bars, for a barcode `emPixels` high: em / 14 for the normal pattern;
// the small-font pattern is longer, em / 10, so that its wider elements still scan at small sizes. (The bars
// are narrower where the label's cell is too narrow for them.)
double BarNarrowLimit(double emPixels, int pattern);

}  // namespace lx::barcodes
