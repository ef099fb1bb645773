#pragma once
// The card printer's job: reading the hand-off files, the card design and page, and the output of the pages.
#include <QString>
#include <QStringList>

#include "barcodes/BarcardRecord.h"
#include "barcodes/CardLayout.h"
#include "barcodes/CardPainter.h"

class QWidget;

namespace lx::barcard {

inline const QString kBadPaperText = QStringLiteral("用紙の設定が不正です！");

// Loads barnum.$$$: its number of lines (header included); -1 when the file does not exist.
int LoadCardNumbers(QStringList& lines);
// Loads barcard.$$$ and the rows of its paper: 0; -1 it cannot be opened; -2 fewer than 640 bytes (the rows
// stay 0 then).
int LoadBarcardRecord(barcodes::BarcardRecord& record, int& rows);
// The page of the record (margins, band, pitches): 0, or -1 after "用紙の設定が不正です！" was shown.
int SetupCardPage(const barcodes::BarcardRecord& record, int rows, barcodes::CardPage& page, QWidget* owner);
// Images, fonts and sizes for every slot, and the drawing of a page: the card drawing of the barcodes
// library, which the barcode program's card samples share.
using barcodes::ApplyCardDesign;
using barcodes::CardDesign;
using barcodes::PaintCardPage;

// Fills the slots page by page and outputs each page (printed, or previewed). 0 done, -1 a page could not
// be output (*message says why).
int PrintCardPages(const CardDesign& design, const QStringList& dataLines, bool preview, QWidget* owner,
                   QString* message);

}  // namespace lx::barcard
