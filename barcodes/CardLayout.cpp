/*
 * Turns the margins and gaps of a record into card places on a page, and data lines into pages of
 * users. SetupCardPage must succeed first, since CardSlotOrigin only multiplies the pitches it
 * left in the page.
 */
#include "barcodes/CardLayout.h"

#include "barcodes/LabelLayout.h"
#include "barcodes/Cp932Cut.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"

namespace lx::barcodes {

int CardRows(int paper) {
  if (paper < 0 || paper > 20) paper = 0;
  return paper == 1 || paper == 3 ? 5 : 4;
}

int SetupCardPage(const BarcardRecord& record, int rows, CardPage& page) {
  page = {};
  page.rows = rows;
  int adj[6];
  for (int i = 0; i < 6; ++i) adj[i] = platform::FieldInt(record.adjust[i]);
  for (int i = 0; i < 4; ++i) page.marginsMm[i] = adj[i];
  page.bandWidthMm = static_cast<int>(210 - adj[0] * 0.1 - adj[1] * 0.1);
  page.bandHeightMm = static_cast<int>(297 - adj[2] * 0.1 - adj[3] * 0.1);
  // This check must stand before the divisions by band size and row count. With all margins 100
  // and a horizontal gap of 50, the band is 190 mm wide, W is 718, hGap 18 and X 368.
  if (rows <= 0 || page.bandWidthMm <= 0 || page.bandHeightMm <= 0) return -1;
  page.W = MmToReport(page.bandWidthMm);
  page.H = MmToReport(page.bandHeightMm);
  page.hGap = (page.W * adj[4] / page.bandWidthMm) / 10;
  page.vGap = (page.H * adj[5] / page.bandHeightMm) / 10;
  page.X = (page.W + page.hGap) / 2;
  page.Y = (page.H + page.vGap) / rows;
  return 0;
}

// Slots run left to right, then down: slot 4 is column 1, row 1.
SlotOrigin CardSlotOrigin(const CardPage& page, int slot) {
  const int column = (slot - 1) % 2, row = (slot - 1) / 2;
  return {column == 0 ? 0 : page.X, row * page.Y};
}

QList<CardUser> CardUsersOf(const QStringList& dataLines) {
  QList<CardUser> users;
  for (const QString& line : dataLines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() != 2) continue;
    users.append({Cp932Left(f[0], 15), Cp932Left(f[1], 20)});
  }
  return users;
}

// perPage must be above 0, as the loop advances by it; 10 users at 8 a page give pages of 8 and 2.
QList<QList<CardUser>> CardPages(const QList<CardUser>& users, int perPage) {
  QList<QList<CardUser>> pages;
  for (qsizetype i = 0; i < users.size(); i += perPage) pages.append(users.mid(i, perPage));
  return pages;
}

}  // namespace lx::barcodes
