/*
 * Turns the hand-off files into card pages. The caller loads the numbers and the record, passes
 * the row count to SetupCardPage, and prints with the design made from that page.
 */
#include "C_barcard.h"

#include <QPainter>

#include "barcodes/BarnumList.h"
#include "ui/DirectPrint.h"
#include "ui/MessageBox.h"

namespace lx::barcard {

using namespace lx::barcodes;

int LoadCardNumbers(QStringList& lines) {
  if (!ReadBarnumList(lines)) return -1;
  return static_cast<int>(lines.size());
}

int LoadBarcardRecord(BarcardRecord& record, int& rows) {
  rows = 0;
  const int read = ReadBarcardRecord(record);
  if (read != 0) return read;
  rows = CardRows(record.paper);
  return 0;
}

int SetupCardPage(const BarcardRecord& record, int rows, CardPage& page, QWidget* owner) {
  if (barcodes::SetupCardPage(record, rows, page) == 0) return 0;
  ui::ShowMessage(owner, kBadPaperText);
  return -1;
}

int PrintCardPages(const CardDesign& d, const QStringList& dataLines, bool preview, QWidget* owner, QString* message) {
  message->clear();
  ui::PageSetup setup;
  // The page keeps its margins in tenths of a millimetre, the print setup in whole ones.
  for (int i = 0; i < 4; ++i) setup.marginsMm[i] = d.page.marginsMm[i] / 10.0;
  ui::DirectPrint print(setup);
  // Cards stand two to a row, so 5 rows give 10 slots, and 21 users make pages of 10, 10 and 1.
  for (const QList<CardUser>& page : CardPages(CardUsersOf(dataLines), d.page.rows * 2)) {
    if (!print.OutputPage(preview, [&](QPainter& p) { PaintCardPage(p, d, page); }, owner)) {
      *message = print.error();
      return -1;
    }
  }
  if (!print.Finish()) {
    *message = QStringLiteral("印刷を完了できませんでした。");
    return -1;
  }
  return 0;
}

}  // namespace lx::barcard
