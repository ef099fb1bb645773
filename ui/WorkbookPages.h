#pragma once
// The pages of a print workbook's document (printing/PrintReport.h), on A4 in report pixels (96 to the
// inch) in the IPA fonts: lists with the title, the school and the date on the first page of each part,
// the headings over the columns on every page, columns sized to their texts (wrapped where the page is too
// narrow), totals after the rows and the page number under every page; letters one per person per page.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "printing/PrintReport.h"

class QPainter;
class QWidget;

namespace lx::ui {

struct PageItem {
  enum Kind { Text, Box, Rule, Bars };
  Kind kind = Text;
  QRectF rect;
  QString text;     // Bars: the NW-7 text
  int font = 0;   // 0 body, 1 bold body, 2 title, 3 letter title, 4 small
  int flags = 0;  // Qt alignment and wrap flags
};
using LaidOutPage = QList<PageItem>;

// Whether the document's widest list needs the page turned (its columns do not fit across a portrait A4).
bool WantsLandscape(const printing::PrintDocument& doc);
// The pages of the document on a band (the page inside its margins) of that size.
QList<LaidOutPage> LayOutDocument(const printing::PrintDocument& doc, const QSizeF& band);
void PaintLaidOutPage(QPainter& painter, const LaidOutPage& page);

// Prints the document: preview true shows the print preview, false prints on the default printer (the PDF
// of LX_PRINT_PDF instead when it is set). False when it could not be printed; `error` says why.
bool PrintDocumentPages(const printing::PrintDocument& doc, bool preview, QWidget* owner, QString* error = nullptr);

}  // namespace lx::ui
