#pragma once
// Direct printing of report pages on Qt PrintSupport, in place of the report library.
//
// A page is drawn by a callback in report pixels, 96 to the inch, from the top left of the band (the area
// inside the page margins). Each page is output on its own: printed on the default printer without a
// dialog, or shown in a modal print preview (from which the user may also print), and the next page is
// drawn only after the preview has closed. All printed pages of one DirectPrint go to the printer as one job.
//
// While printed pages are output a small progress window says which page is being printed; it closes when
// the job ends.
//
// When LX_PRINT_PDF names a file, every page, printed or previewed, is written to that PDF file instead
// (unattended runs and tests); a later DirectPrint writes a file of its own beside it (PdfJobPath), so that
// no print of a run overwrites an earlier one.
// Under a test script (Script.h) a preview without LX_PRINT_PDF is recorded as a box "印刷プレビュー" and
// not shown; in an unattended run (LX_UI_ANSWERS) it is logged as that box and not shown, unless the run is
// for the picture of the program (LX_SCREENSHOT).
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QProgressDialog;
class QWidget;

namespace lx::ui {

struct PageSetup {
  bool landscape = false;
  double marginsMm[4] = {0, 0, 0, 0};  // left, right, top, bottom
  bool manualFeed = false;  // sheets fed by hand (the manual envelope tray), else the printer's automatic tray
};

// The file a print job writes when LX_PRINT_PDF names `pdf` ("x.pdf"): that file while none is there, else the
// first of "x-2.pdf", "x-3.pdf", … that is not there.
QString PdfJobPath(const QString& pdf);

// Report pixels to the inch.
inline constexpr double kReportDpi = 96.0;

class DirectPrint {
 public:
  using PagePainter = std::function<void(QPainter&)>;

  explicit DirectPrint(const PageSetup& setup);
  ~DirectPrint();
  DirectPrint(const DirectPrint&) = delete;
  DirectPrint& operator=(const DirectPrint&) = delete;

  // Outputs one page. False when it could not be printed (no printer, the PDF file cannot be written):
  // error() says why, in Japanese.
  bool OutputPage(bool preview, const PagePainter& paint, QWidget* owner = nullptr);
  // Outputs a whole document whose pages depend on the page's size: `layout` gets the band in report pixels
  // and returns the number of pages, `paintPage` draws page i (from 0). Printed on the default printer, or
  // shown in one print preview of all pages (print, page set-up, save as PDF: a changed page size lays the
  // pages out again). The same PDF rule as OutputPage.
  using DocumentLayout = std::function<int(const QSizeF& band)>;
  using DocumentPainter = std::function<void(QPainter&, int page)>;
  bool OutputDocument(bool preview, const DocumentLayout& layout, const DocumentPainter& paintPage,
                      QWidget* owner = nullptr);
  // Ends the print job (also done by the destructor). False when the job failed.
  bool Finish();

  const QString& error() const { return error_; }
  int pagesOutput() const { return pages_; }

 private:
  void Configure(QPrinter& printer) const;
  bool OpenJob(const QString& pdf);
  static QSizeF BandOf(QPrinter& printer);
  static int PaintDocument(QPrinter& printer, QPainter& painter, const DocumentLayout& layout,
                           const DocumentPainter& paintPage);
  void ShowProgress(QWidget* owner);

  PageSetup setup_;
  std::unique_ptr<QPrinter> job_;  // the open job of printed pages (or of the PDF file)
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QProgressDialog> progress_;
  QString error_;
  int pages_ = 0;
};

}  // namespace lx::ui
