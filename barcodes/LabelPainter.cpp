/*
 * Measures the cell heights of a label job and draws its laid-out pages. MeasureLabel has to run
 * before the layout, whose cells PaintLabelPage then draws without measuring again. Both take
 * their fonts from TextFont and NumberFont, so a font changed there changes heights and drawing
 * together.
 */
#include "barcodes/LabelPainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "ui/DirectPrint.h"
#include "ui/Nw7.h"
#include "ui/ReportStyle.h"

namespace lx::barcodes {

namespace {

QFont TextFont(const BarlabelRecord& r) { return ui::ResolveFont(r.fontName, r.fontSize); }
QFont NumberFont() { return ui::ResolveFont(QStringLiteral("OCRB"), 11); }

// Font heights in report pixels.
int HeightOf(const QFont& font) {
  // Metrics are taken on a one-pixel image set to the report resolution, so point sizes turn into
  // report pixels whatever the screen; it is built once and kept.
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    img.setDotsPerMeterX(static_cast<int>(std::lround(ui::kReportDpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(ui::kReportDpi / 0.0254)));
    return img;
  }();
  return static_cast<int>(std::ceil(QFontMetricsF(font, &device).height()));
}
// The barcode's height: one em of the barcode font's size.
int BarcodeHeight(const BarlabelRecord& r) {
  return static_cast<int>(std::ceil(BarcodeSizeOfIndex(r.sizeIndex) * ui::kReportDpi / 72.0));
}

}  // namespace

// The heights come from the fonts and the barcode size, not from a label's text, so one
// measurement serves the whole job.
LabelMeasures MeasureLabel(const LabelJob& job) {
  LabelMeasures m;
  m.textHeight = HeightOf(TextFont(job.record));
  m.barcodeHeight = BarcodeHeight(job.record);
  m.numberHeight = HeightOf(NumberFont());
  return m;
}

// Font and pen are not put back, so after a page with labels the painter holds the number font and
// a black pen.
void PaintLabelPage(QPainter& p, const LabelJob& job, const LabelPage& page) {
  const BarlabelRecord& r = job.record;
  const QColor band = ui::ColourOfValue(r.bandColour, true);
  const QFont textFont = TextFont(r);
  const QFont numberFont = NumberFont();
  const double maxNarrow = BarNarrowLimit(BarcodeSizeOfIndex(r.sizeIndex) * ui::kReportDpi / 72.0, r.pattern);
  for (const LabelCell& c : page) {
    const auto& h = c.h;
    // Each cell starts where the one above ends; strip and text touch and share the band colour,
    // and the gap is left unpainted.
    const QRectF strip(c.x, c.y, c.width, h.s);
    const QRectF text(c.x, c.y + h.s, c.width, h.tH);
    const QRectF bars(c.x, c.y + h.s + h.tH + h.g, c.width, h.bH);
    const QRectF number(c.x, c.y + h.s + h.tH + h.g + h.bH, c.width, h.nH);
    p.fillRect(strip, band);
    p.fillRect(text, band);
    p.setFont(textFont);
    p.setPen(ui::ColourOfValue(r.fontColour, false));
    p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, c.text);
    ui::PaintNw7(p, bars, c.barcode, maxNarrow);
    p.setFont(numberFont);
    p.setPen(Qt::black);
    p.drawText(number, Qt::AlignCenter, c.number);
  }
}

}  // namespace lx::barcodes
