#pragma once
// The card printer's job: reading the hand-off files, the card design and page, and the output of the pages.
#include <QImage>
#include <QString>
#include <QStringList>

#include "barcodes/BarcardRecord.h"
#include "barcodes/CardLayout.h"

class QPainter;
class QWidget;

namespace lx::barcard {

inline const QString kBadPaperText = QStringLiteral("用紙の設定が不正です！");

// The design every slot of the page takes (ApplyCardDesign).
struct CardDesign {
  barcodes::BarcardRecord record;
  barcodes::CardPage page;
  QImage background;  // null when the file is missing or no picture
  QImage point;
  int imageHeight = 125;
};

// Loads barnum.$$$: its number of lines (header included); -1 when the file does not exist.
int LoadCardNumbers(QStringList& lines);
// Loads barcard.$$$ and the rows of its paper: 0; -1 it cannot be opened; -2 fewer than 640 bytes (the rows
// stay 0 then).
int LoadBarcardRecord(barcodes::BarcardRecord& record, int& rows);
// The page of the record (margins, band, pitches): 0, or -1 after "用紙の設定が不正です！" was shown.
int SetupCardPage(const barcodes::BarcardRecord& record, int rows, barcodes::CardPage& page, QWidget* owner);
// Images, fonts and sizes for every slot.
CardDesign ApplyCardDesign(const barcodes::BarcardRecord& record, const barcodes::CardPage& page);

// Draws the slots of one page; slots past `users` show the design alone. Slots 9 and 10 only with 5 rows.
void PaintCardPage(QPainter& painter, const CardDesign& design, const QList<barcodes::CardUser>& users);

// Fills the slots page by page and outputs each page (printed, or previewed). 0 done, -1 a page could not
// be output (*message says why).
int PrintCardPages(const CardDesign& design, const QStringList& dataLines, bool preview, QWidget* owner,
                   QString* message);

}  // namespace lx::barcard
