/*
 * Reads PDF pages back as text through an external process, and prints a workbook to such a file
 * by setting an environment variable for the length of the print.
 */
#include "ui/PdfText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "ui/SpreadsheetPrint.h"

namespace lx::ui {

QStringList PdfPageTexts(const QString& pdfPath) {
  if (!QFile::exists(pdfPath)) return {};
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                        QStringLiteral("-")});
  // A program that cannot be started also fails here, as does one that needs longer than 60
  // seconds.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  // A form feed ends each page, so "A\fB\f" splits into three parts and the empty last one is
  // dropped.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString Squeezed(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

QStringList PrintWorkbookPages(const QString& workbook, const QString& pdfPath, int* code) {
  // Pages are drawn with the window system's fonts: a test binary without an application of its own gets one.
  if (!QCoreApplication::instance()) {
    // Static, because QApplication refers to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "print-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  // Keeps a failed print from passing off an earlier file's pages as its own.
  QFile::remove(pdfPath);
  const QByteArray before = qgetenv("LX_PRINT_PDF");
  qputenv("LX_PRINT_PDF", pdfPath.toLocal8Bit());
  const int rc = OpenPrintWorkbook(nullptr, workbook, 0);
  if (before.isEmpty()) qunsetenv("LX_PRINT_PDF");
  else qputenv("LX_PRINT_PDF", before);
  if (code) *code = rc;
  return PdfPageTexts(pdfPath);
}

}  // namespace lx::ui
