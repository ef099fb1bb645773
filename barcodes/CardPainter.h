#pragma once
// The drawing of user cards: one card at its slot, a page of cards, and the same card drawn as a sample on
// the barcode program's windows, so that the sample shows what the card printer prints.
//
// Report pixels (96 to the inch) from the top left of the card: a card is 344 x 207, the card frame filled
// with the card colour (its dotted border only when the frame is printed), the background image 340 wide
// at (3, 3) (slot 1: (2, 3)), 125 high or, for a whole-card image, as high as the card less 4; the point
// image 37 x 37 at (285, 17); the title at (15, 15); the user name centred in 135 x 22 at (5, 141); the
// bars on white from the left of (154, 128), as high as the barcode font's size; the number on white at
// (174, 156) in "ＭＳ Ｐゴシック" 10 points; the school name centred in 306 x 30 (slot 1: 331 x 30) at
// (5, 171).
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>

#include "barcodes/BarcardRecord.h"
#include "barcodes/CardLayout.h"

class QPainter;

namespace lx::barcodes {

inline constexpr int kCardWidth = 344;
inline constexpr int kCardHeight = 207;

// The design every slot of a page takes: the record with its images loaded and the page it is laid on.
struct CardDesign {
  BarcardRecord record;
  CardPage page;
  QImage background;  // null when the file is missing or no picture
  QImage point;
  int imageHeight = 125;
};

// The design of a record: images loaded when their files exist, the background image's height.
CardDesign ApplyCardDesign(const BarcardRecord& record, const CardPage& page = {});

// Draws one card with its top left at `origin`; without a user only the design (no name, bars, number).
void PaintCard(QPainter& painter, const CardDesign& design, QPoint origin, bool firstSlot, const CardUser* user);
// Draws the slots of one page; slots past `users` show the design alone. Slots 9 and 10 only with 5 rows.
void PaintCardPage(QPainter& painter, const CardDesign& design, const QList<CardUser>& users);

// The user of the card samples: "利用者　氏名" with the number 0123456789.
CardUser SampleCardUser();
// Draws the card of slot 1 with the sample user, scaled to fill `target`.
void PaintCardSample(QPainter& painter, const CardDesign& design, const QRectF& target);

}  // namespace lx::barcodes
