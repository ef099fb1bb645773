#pragma once
// How the label printer lays a label job out on A4 pages. Positions and sizes are report pixels: 96 to the
// inch, measured from the top left of the band (the printable area inside the page margins).
//
// The band of a paper: 0 190.3 x 228.6 mm, 1 and 2 193.2 x 279.4 mm portrait, 3 (and any other value)
// 279.4 x 193.2 mm landscape. With C patterns a row and R rows a page, W x H the band in report pixels:
// column pitch P = W / C, row pitch Q = H / R, cell width w = (W - hGap) / C with hGap = hInterval x 180 / 483
// (all divisions whole-number). A label is four cells stacked: band strip (s), text (tH), barcode (bH) after a
// gap g, number (nH). The heights come from the first data line (SplitLabelHeight).
//
// A function-code job takes paper 2, C 2, R 10, hInterval 200, the default band colour, no zero padding, and
// is always previewed.
#include <QList>
#include <QString>
#include <QStringList>

#include "barcodes/BarlabelRecord.h"

namespace lx::barcodes {

// Report pixels per millimetre and the size of a band in report pixels.
inline constexpr double kReportPixelsPerMm = 96.0 / 25.4;
int MmToReport(double mm);

struct LabelPaper {
  double widthMm;
  double heightMm;
  bool landscape;
};
LabelPaper LabelPaperOf(int paper);

struct HeightSplit {
  int s = 0;   // band strip
  int tH = 0;  // text cell
  int g = 0;   // gap between text and barcode
  int bH = 0;  // barcode cell
  int nH = 0;  // number cell
};
// The height split of one label of row pitch Q from the measured heights of text, barcode and number.
HeightSplit SplitLabelHeight(int Q, int tH, int bH, int nH);

// One label as it is drawn.
struct LabelCell {
  int x = 0, y = 0, width = 0;
  HeightSplit h;
  QString text;        // text cell (empty when text printing is off)
  QString barcode;     // "a" + zeros + number + "a"
  QString number;      // zeros + number (empty when number printing is off)
};
using LabelPage = QList<LabelCell>;

// What the layout needs to know of the job.
struct LabelJob {
  BarlabelRecord record;  // after the function-code overrides
  bool functionCodes = false;
  bool preview = false;
  QStringList dataLines;  // barnum.$$$ lines 2 onward
};

// The job of the two hand-off files' contents: the header decides the kind and preview; a function-code job
// gets its overrides.
LabelJob MakeLabelJob(const QStringList& barnumLines, const BarlabelRecord& record);

// Layout results.
inline constexpr int kLayoutOk = 0;
inline constexpr int kLayoutNoField = -1;      // the first data line has no field
inline constexpr int kLayoutOver50 = -2;       // a page would receive its 51st label
inline constexpr int kLayoutBadLayout = -3;    // columns or rows are 0 (or out of range): cannot be laid out

// Whether a label sheet of `perRow` labels a row and `rows` rows a page can be laid out (1..8 and 1..15).
inline bool LabelSheetLaidOut(int perRow, int rows) { return perRow >= 1 && perRow <= 8 && rows >= 1 && rows <= 15; }

// The measured heights of a text in report pixels; given by the window layer.
struct LabelMeasures {
  int textHeight = 0;     // height of the text in the text font (0 for an empty text)
  int barcodeHeight = 0;  // height of the barcode
  int numberHeight = 0;   // height of the number
};

// The text in effect, the barcode and the number of one data line, as step 7 of the layout takes them.
struct LabelContent {
  bool hasField = false;
  QString n;  // the number as read (field 1, or the previous line's)
  QString text, barcode, number;
};
// A line without any field repeats the number of the line before (`previousNumber`).
LabelContent LabelContentOf(const QString& line, const LabelJob& job, const QString& previousText,
                            const QString& previousNumber = QString());

// Lays the job out into pages. `measure` gives the heights for the first data line's text and barcode.
// Every page has at most 50 labels; on kLayoutOver50 `pages` holds the pages before the failing one.
int LayoutLabelPages(const LabelJob& job, const LabelMeasures& measures, QList<LabelPage>& pages);

// The band size in report pixels of the job's paper.
int BandWidth(const LabelJob& job);
int BandHeight(const LabelJob& job);

}  // namespace lx::barcodes
