#pragma once
// The label printer's job: reading the hand-off files, laying the labels out and outputting the pages.
#include <QString>
#include <QStringList>

#include "barcodes/BarlabelRecord.h"
#include "barcodes/LabelLayout.h"
#include "ui/DirectPrint.h"

class QWidget;

namespace lx::barlabel {

// Messages of a job that cannot be printed.
inline const QString kOver50Text = QStringLiteral("１ページのパターン数は、50までです。");
inline const QString kBadLayoutText =
    QStringLiteral("ラベル書式データが不正です！\n１行のパターン数（1～8）と１ページの行数（1～15）を指定して、"
                   "もう一度印刷して下さい。");
inline const QString kShortRecordText =
    QStringLiteral("ラベル書式データが壊れています！\nバーコード印刷から、もう一度印刷して下さい。");

// Loads barnum.$$$: the number of data lines (lines less the header), -1 when the file does not exist.
int LoadLabelNumbers(QStringList& lines);
// Loads barlabel.$$$: 0; -1 it cannot be opened; -2 it is shorter than 192 bytes.
int LoadBarlabelRecord(barcodes::BarlabelRecord& record);

// The page of a job: A4 in the paper's orientation, the record's margins, the sheets fed through the manual
// envelope tray.
ui::PageSetup LabelPageSetup(const barcodes::LabelJob& job);

// Lays out and outputs all pages (printed, or each previewed). 0 done; -1 nothing could be printed, with
// *message the text to show (empty when the Part's rule says nothing is shown).
int PrintLabelPages(const barcodes::LabelJob& job, QWidget* owner, QString* message);

}  // namespace lx::barlabel
