#pragma once
// How the card printer lays user cards out on A4 portrait pages, two columns of 4 or 5 rows. Report pixels
// (96 to the inch) from the top left of the band inside the page margins; a card is 344 x 207.
//
// SetupCardPage: margins L, Rm, T, B (tenths of a millimetre) give the band BW = 210 - L/10 - Rm/10 and
// BH = 297 - T/10 - B/10 whole millimetres; W x H the band in report pixels; hGap = (W x hSp / BW) / 10,
// vGap = (H x vSp / BH) / 10; second column at X = (W + hGap) / 2, row pitch Y = (H + vGap) / rows.
// Card papers 1 and 3 hold 5 rows (10 cards), every other paper 4 rows (8 cards).
#include <QList>
#include <QString>
#include <QStringList>

#include "barcodes/BarcardRecord.h"

namespace lx::barcodes {

struct CardPage {
  int rows = 0;
  int marginsMm[4] = {0, 0, 0, 0};  // left, right, top, bottom in tenths of mm (as in the record)
  int bandWidthMm = 0, bandHeightMm = 0;
  int W = 0, H = 0;
  int hGap = 0, vGap = 0;
  int X = 0, Y = 0;
};

// Rows of a card paper (a paper below 0 or above 20 counts as 0).
int CardRows(int paper);

// SetupCardPage: 0, or -1 when the row count is 0 or the band is empty (the caller shows
// "用紙の設定が不正です！").
int SetupCardPage(const BarcardRecord& record, int rows, CardPage& page);

// The origin of slot n (1..10) on the page.
struct SlotOrigin {
  int x0 = 0, y0 = 0;
};
SlotOrigin CardSlotOrigin(const CardPage& page, int slot);

struct CardUser {
  QString id;    // first 15 bytes
  QString name;  // first 20 bytes
};
// The cards of the data lines (barnum.$$$ lines 2 onward): only a line of exactly two fields makes a card.
QList<CardUser> CardUsersOf(const QStringList& dataLines);
// The users in pages of `perPage`.
QList<QList<CardUser>> CardPages(const QList<CardUser>& users, int perPage);

}  // namespace lx::barcodes
