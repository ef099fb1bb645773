/*
 * Turns the lines of a barcode list and a record into pages of placed labels. MakeLabelJob joins
 * the two, and LayoutLabelPages walks the lines, taking each label's content from LabelContentOf
 * and one shared height split from SplitLabelHeight. Text and number carry over from line to line,
 * so the lines must be taken in order.
 */
#include "barcodes/LabelLayout.h"

#include "barcodes/BarnumList.h"
#include "barcodes/Cp932Cut.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"

#include <cmath>

namespace lx::barcodes {

// The small addend keeps a product that should be whole from being floored one too low: 279.4 mm
// is 11 inches, so 1056.
int MmToReport(double mm) { return static_cast<int>(std::floor(mm * kReportPixelsPerMm + 1e-9)); }

LabelPaper LabelPaperOf(int paper) {
  switch (paper) {
    case 0: return {190.3, 228.6, false};
    case 1:
    case 2: return {193.2, 279.4, false};
    default: return {279.4, 193.2, true};
  }
}

HeightSplit SplitLabelHeight(int Q, int tH, int bH, int nH) {
  HeightSplit h{0, tH, 0, bH, nH};
  // Missing room is taken from the barcode alone: Q 50 with heights 20, 24 and 15 leaves -9, so
  // the bars get 15. With Q 104, 45 are free: 7 for the strip and 19 each for gap and text.
  const int free = Q - (tH + bH + nH);
  if (free <= 0) {
    h.bH = bH + free;
  } else if (free <= 21) {
    h.s = 7;
    h.g = 7;
    h.tH = tH + 7;
  } else {
    const int half = (free - 7) / 2;
    h.s = 7;
    h.g = half;
    h.tH = tH + half;
  }
  return h;
}

LabelJob MakeLabelJob(const QStringList& barnumLines, const BarlabelRecord& record) {
  LabelJob job;
  job.record = record;
  const QString header = barnumLines.value(0);
  job.functionCodes = header.startsWith(QLatin1Char('2'));
  job.preview = header.size() > 1 && header[1] == QLatin1Char('1');
  job.dataLines = barnumLines.mid(1);
  // Only the job's copy of the record is changed; its fonts and its text and number switches stay
  // in effect.
  if (job.functionCodes) {
    job.record.paper = 2;
    job.record.perRow = 2;
    job.record.rows = 10;
    job.record.hSpacing = 200;
    job.record.bandColour = kDefaultBandColour;
    job.preview = true;
  }
  return job;
}

int BandWidth(const LabelJob& job) { return MmToReport(LabelPaperOf(job.record.paper).widthMm); }
int BandHeight(const LabelJob& job) { return MmToReport(LabelPaperOf(job.record.paper).heightMm); }

LabelContent LabelContentOf(const QString& line, const LabelJob& job, const QString& previousText,
                            const QString& previousNumber) {
  const QStringList fields = platform::SplitCommaText(line);
  LabelContent c;
  c.hasField = !fields.isEmpty();
  const QString n = fields.isEmpty() ? previousNumber : Cp932Left(fields[0], 15);
  c.n = n;
  c.text = fields.size() > 1 ? Cp932Left(fields[1], 44) : previousText;
  // A digit count outside 1 to 15 means 10, so 123 becomes a0000000123a.
  const int digits = job.record.digits < 1 || job.record.digits > 15 ? 10 : job.record.digits;
  const QString zeros = job.functionCodes ? QString() : ZeroPadding(n, digits);
  c.barcode = QLatin1Char('a') + zeros + n + QLatin1Char('a');
  c.number = job.record.numberBelow ? zeros + n : QString();
  return c;
}

int LayoutLabelPages(const LabelJob& job, const LabelMeasures& m, QList<LabelPage>& pages) {
  pages.clear();
  const BarlabelRecord& r = job.record;
  const int C = r.perRow, R = r.rows;
  // This check also guards the divisions by C and R below.
  if (!LabelSheetLaidOut(C, R)) return kLayoutBadLayout;
  if (job.dataLines.isEmpty() || !LabelContentOf(job.dataLines.first(), job, QString()).hasField) return kLayoutNoField;
  const int W = BandWidth(job), H = BandHeight(job);
  const int hGap = r.hSpacing * 180 / 483;
  const int P = W / C, Q = H / R, w = (W - hGap) / C;
  const HeightSplit h = SplitLabelHeight(Q, m.textHeight, m.barcodeHeight, m.numberHeight);

  // Lines without a text field take the record's text until a line brings its own, which then
  // holds for the lines after it.
  QString text = r.text;
  QString number;
  LabelPage page;
  int place = 0;
  for (const QString& line : job.dataLines) {
    const LabelContent c = LabelContentOf(line, job, text, number);
    text = c.text;
    number = c.n;
    // The count is of the page being filled: a 5 by 10 sheet is closed by its 50th label and the
    // job goes on, while an 8 by 15 sheet stops at the 51st.
    if (page.size() == 50) return kLayoutOver50;
    LabelCell cell;
    cell.x = P * (place % C);
    cell.y = Q * (place / C);
    cell.width = w;
    cell.h = h;
    cell.text = r.textAbove ? c.text : QString();
    cell.barcode = c.barcode;
    cell.number = c.number;
    page.append(cell);
    if (++place == R * C) {
      pages.append(page);
      page.clear();
      place = 0;
    }
  }
  if (!page.isEmpty()) pages.append(page);
  return kLayoutOk;
}

}  // namespace lx::barcodes
