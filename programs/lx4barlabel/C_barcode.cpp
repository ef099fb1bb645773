/*
 * Turns the two hand-off files into label pages, printed or previewed. The loaders fill the number
 * lines and the record, from which the caller makes a LabelJob. The job is laid out completely
 * before the print object exists, so a refused layout outputs nothing and leaves only its message.
 */
#include "C_barcode.h"

#include <QPainter>

#include "barcodes/BarnumList.h"
#include "barcodes/LabelPainter.h"
#include "ui/DirectPrint.h"

namespace lx::barlabel {

using namespace lx::barcodes;

int LoadLabelNumbers(QStringList& lines) {
  if (!ReadBarnumList(lines)) return -1;
  return static_cast<int>(lines.size()) - 1;
}

int LoadBarlabelRecord(BarlabelRecord& record) { return ReadBarlabelRecord(record); }

ui::PageSetup LabelPageSetup(const LabelJob& job) {
  ui::PageSetup setup;
  setup.landscape = LabelPaperOf(job.record.paper).landscape;
  // The record keeps margins in tenths of a millimetre, so a left of 140 becomes 14.0 mm; the
  // array order is left, right, top, bottom.
  setup.marginsMm[0] = job.record.left / 10.0;
  setup.marginsMm[1] = job.record.right / 10.0;
  setup.marginsMm[2] = job.record.top / 10.0;
  setup.marginsMm[3] = job.record.bottom / 10.0;
  setup.manualFeed = true;
  return setup;
}

int PrintLabelPages(const LabelJob& job, QWidget* owner, QString* message) {
  message->clear();
  QList<LabelPage> pages;
  const int laid = LayoutLabelPages(job, MeasureLabel(job), pages);
  if (laid == kLayoutBadLayout) *message = kBadLayoutText;
  if (laid == kLayoutOver50) *message = kOver50Text;
  if (laid != kLayoutOk) return -1;
  ui::DirectPrint print(LabelPageSetup(job));
  for (const LabelPage& page : pages) {
    if (!print.OutputPage(job.preview, [&](QPainter& p) { PaintLabelPage(p, job, page); }, owner)) {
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

}  // namespace lx::barlabel
