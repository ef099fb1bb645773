#pragma once
// The card layout of one card job, C:\LX4TMP\barcard.$$$: exactly 640 bytes, written by lx4barcode at every
// card job and read by lx4barcard. Every field has a fixed place and is followed by a comma byte at a fixed
// place; the rest of a field is zero; bytes 638 and 639 are zero. Texts are CP932, cut at a character
// boundary; numbers are decimal texts.
//
//   offset width  field                                    comma at
//      0   100   path of the background image                100
//    101   100   path of the point (logo) image              201
//    202    30   card colour (10 characters at most)         232
//    233    30   title font name                             263
//    264    10   title font size                             274
//    275    10   title font colour                           285
//    286    30   school-name font name                       316
//    317    10   school-name font size                       327
//    328    10   school-name font colour                     338
//    339    30   user-name font name                         369
//    370    10   user-name font size                         380
//    381    10   user-name font colour                       391
//    392    30   barcode font name                           422
//    423    10   barcode font size                           433
//    434    86   card title                                  520
//    521    86   school name                                 607
//    608     1   image placement: byte 0 upper part, 1 whole card   609
//    610     1   frame: byte 1 printed, else 0               611
//    612     1   card paper: '0' + index ('0' for an index outside 0..30)   613
//    614     3   left margin adjustment as typed             617
//    618     3   right                                       621
//    622     3   top                                         625
//    626     3   bottom                                      629
//    630     3   horizontal card spacing                     633
//    634     3   vertical card spacing                       637
#include <QByteArray>
#include <QString>

namespace lx::barcodes {

inline const QString kBarcardFile = QStringLiteral("C:\\LX4TMP\\barcard.$$$");
inline constexpr int kBarcardSize = 640;

struct CardFont {
  QString name;
  int size = 0;
  int colour = 0;
  friend bool operator==(const CardFont&, const CardFont&) = default;
};

struct BarcardRecord {
  QString backgroundImage;
  QString pointImage;
  int cardColour = 16777215;  // white
  CardFont titleFont;
  CardFont schoolFont;
  CardFont nameFont;
  CardFont barcodeFont;  // its colour is not stored
  QString title;
  QString school;
  int placement = 0;  // 0 upper part, else whole card
  int frame = 0;
  int paper = 0;      // read back: the character minus '0'
  QString adjust[6];  // left, right, top, bottom, horizontal, vertical (texts as typed)
  friend bool operator==(const BarcardRecord&, const BarcardRecord&) = default;
};

QByteArray EncodeBarcardRecord(const BarcardRecord& r);
// The record of bytes; missing bytes count as zero.
BarcardRecord DecodeBarcardRecord(const QByteArray& bytes);

// Writes C:\LX4TMP\barcard.$$$: 0 written, -1 the file cannot be written.
int WriteBarcardRecord(const BarcardRecord& r);
// Reads it: 0 read; -1 the file cannot be opened; -2 fewer than 640 bytes.
int ReadBarcardRecord(BarcardRecord& r);

}  // namespace lx::barcodes
