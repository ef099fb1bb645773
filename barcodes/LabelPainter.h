#pragma once
// The drawing of material-number labels: the heights of a label's cells measured in the job's fonts, and a
// page of laid-out labels drawn in report pixels (band strip and text on the band colour, the bars, the
// number in "OCRB" 11 points).
#include "barcodes/LabelLayout.h"

class QPainter;

namespace lx::barcodes {

// The heights of the first data line's cells, measured in the job's fonts (report pixels).
LabelMeasures MeasureLabel(const LabelJob& job);
// Draws one page of labels.
void PaintLabelPage(QPainter& painter, const LabelJob& job, const LabelPage& page);

}  // namespace lx::barcodes
