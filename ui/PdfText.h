#pragma once
// For tests of printed pages: the text of each page of a PDF file, as poppler's pdftotext reads it back
// (in reading order, one page per entry). Empty when the file is missing or pdftotext cannot read it.
#include <QString>
#include <QStringList>

namespace lx::ui {

QStringList PdfPageTexts(const QString& pdfPath);
// The text without its blanks (half- and full-width) and line ends, so that a field is found whatever the
// columns' spacing on the page: Squeezed(page).contains(Squeezed(field)).
QString Squeezed(const QString& text);

// Prints the workbook's print data to a PDF file of the test (through LX_PRINT_PDF, as every print of the
// suite does when it is set) and gives its pages' texts. The result code of OpenPrintWorkbook in *code.
QStringList PrintWorkbookPages(const QString& workbook, const QString& pdfPath, int* code = nullptr);

}  // namespace lx::ui
