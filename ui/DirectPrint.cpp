/*
 * Turns page callbacks into a print preview, a printer job or a PDF job, with one routine painting
 * for all of them. A single page is a document whose layout answers 1. The first output that is
 * not previewed opens a job, and later ones start a new page in it with the same painter, until
 * Finish ends it. The device's resolution becomes one scale factor, used both for the band given
 * to the layout and for the painter, so that callbacks work in report pixels on every device.
 */
#include "ui/DirectPrint.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolBar>
#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include "ui/Script.h"

namespace lx::ui {

QString PdfJobPath(const QString& pdf) {
  // A link in a name's place, dangling or not, takes the name: the job never writes through it.
  const auto taken = [](const QString& name) {
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
  };
  if (!taken(pdf)) return pdf;
  // The suffix keeps its spelling: with "a.PDF" taken, "a-2.PDF" is tried first. A name without
  // the suffix, "a", goes on to "a-2".
  const bool suffix = pdf.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
  const QString stem = suffix ? pdf.left(pdf.size() - 4) : pdf;
  for (int n = 2;; ++n) {
    const QString next = stem + QStringLiteral("-%1").arg(n) + (suffix ? pdf.right(4) : QString());
    if (!taken(next)) return next;
  }
}

DirectPrint::DirectPrint(const PageSetup& setup) : setup_(setup) {}

DirectPrint::~DirectPrint() { Finish(); }

void DirectPrint::Configure(QPrinter& printer) const {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(setup_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // QMarginsF takes left, top, right, bottom, while marginsMm holds left, right, top, bottom;
  // hence the index order 0, 2, 1, 3.
  printer.setPageMargins(QMarginsF(setup_.marginsMm[0], setup_.marginsMm[2], setup_.marginsMm[1], setup_.marginsMm[3]),
                         QPageLayout::Millimeter);
  // Keeps the painter's origin at the corner inside the margins, where the callbacks have their
  // 0,0.
  printer.setFullPage(false);
  printer.setCopyCount(1);
  printer.setPaperSource(setup_.manualFeed ? QPrinter::EnvelopeManual : QPrinter::Auto);
}

bool DirectPrint::OutputPage(bool preview, const PagePainter& paint, QWidget* owner) {
  return OutputDocument(
      preview, [](const QSizeF&) { return 1; }, [&paint](QPainter& painter, int) { paint(painter); }, owner);
}

bool DirectPrint::OpenJob(const QString& pdf) {
  job_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QString file = pdf.isEmpty() ? QString() : PdfJobPath(pdf);
  if (!pdf.isEmpty()) {
    job_->setOutputFormat(QPrinter::PdfFormat);
    job_->setOutputFileName(file);
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      job_.reset();
      error_ = QStringLiteral("プリンターが見つかりません。既定のプリンターを設定して下さい。");
      return false;
    }
    job_->setPrinterName(info.printerName());
  }
  Configure(*job_);
  // begin starts the job, so the page set-up has to be in place before it. On failure painter and
  // printer are both dropped: a null job_ makes the next output try to open a job again.
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(job_.get())) {
    painter_.reset();
    job_.reset();
    error_ = pdf.isEmpty() ? QStringLiteral("印刷を開始できませんでした。プリンターを確認して下さい。")
                           : QStringLiteral("印刷ファイルを作成できませんでした：") + file;
    return false;
  }
  return true;
}

QSizeF DirectPrint::BandOf(QPrinter& printer) {
  // At 600 dpi the scale is 6.25, so a page area 4800 device pixels wide gives a band 768 wide.
  const double scale = printer.resolution() / kReportDpi;
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  return QSizeF(page.width() / scale, page.height() / scale);
}

int DirectPrint::PaintDocument(QPrinter& printer, QPainter& painter, const DocumentLayout& layout,
                               const DocumentPainter& paintPage) {
  const int pages = layout(BandOf(printer));
  const double scale = printer.resolution() / kReportDpi;
  for (int i = 0; i < pages; ++i) {
    // The first page is already open, through begin or through OutputDocument's newPage, so only
    // the following ones are started here. When that fails, i is the number of pages drawn so far.
    if (i > 0 && !printer.newPage()) return i;
    // Without save and restore the scale would multiply from page to page, and a callback's pen or
    // font would carry over.
    painter.save();
    painter.scale(scale, scale);
    paintPage(painter, i);
    painter.restore();
  }
  return pages;
}

bool DirectPrint::OutputDocument(bool preview, const DocumentLayout& layout, const DocumentPainter& paintPage,
                                 QWidget* owner) {
  const QString pdf = qEnvironmentVariable("LX_PRINT_PDF");
  if (preview && pdf.isEmpty()) {
    if (TestScript* script = TestScript::Current()) {
      script->Record(ShownBox{QStringLiteral("印刷プレビュー"), QString(), BoxIcon::None, BoxButtons::OK, Answer::OK, false});
      ++pages_;
      return true;
    }
    if (!qEnvironmentVariableIsEmpty("LX_UI_ANSWERS") && qEnvironmentVariableIsEmpty("LX_SCREENSHOT")) {
      // An unattended run: nobody would close the preview. It is logged as a box and not shown. A run for
      // the picture of the program (LX_SCREENSHOT) shows it: the frame takes its picture and closes it.
      LogShown(QStringLiteral("印刷プレビュー"), QString(), QStringLiteral("OK"), true);
      ++pages_;
      return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    Configure(printer);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // Runs again whenever the preview needs its pages, for instance after a change of page set-up,
    // so the layout is asked anew for the printer handed in.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
      QPainter painter(p);
      PaintDocument(*p, painter, layout, paintPage);
    });
    // Save as PDF: the pages as the preview shows them, into a file the user names.
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
      bar->addSeparator();
      QAction* save = bar->addAction(QStringLiteral("PDFに保存"));
      save->setObjectName(QStringLiteral("ApdfSave"));
      QObject::connect(save, &QAction::triggered, &dialog, [&] {
        const QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("PDFに保存"), QString(),
                                                          QStringLiteral("PDFファイル (*.pdf)"));
        if (file.isEmpty()) return;
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setOutputFileName(file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf"));
        // Takes over the page size, orientation and margins as they stand in the preview,
        // including what the user changed there.
        out.setPageLayout(printer.pageLayout());
        QPainter painter;
        if (!painter.begin(&out)) return;
        PaintDocument(out, painter, layout, paintPage);
        painter.end();
      });
    }
    dialog.exec();
    // A preview counts as one, however many pages it showed.
    ++pages_;
    return true;
  }
  if (!job_) {
    if (!OpenJob(pdf)) return false;
  } else if (!job_->newPage()) {
    error_ = QStringLiteral("印刷を続けられませんでした。");
    return false;
  }
  ShowProgress(owner);
  pages_ += PaintDocument(*job_, *painter_, layout, paintPage);
  return true;
}

void DirectPrint::ShowProgress(QWidget* owner) {
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(owner);
    progress_->setWindowTitle(QStringLiteral("印刷"));
    progress_->setCancelButton(nullptr);
    // An empty range shows a busy bar without a percentage.
    progress_->setRange(0, 0);
    progress_->setMinimumDuration(0);
  }
  // Set once per document, before painting: after 3 pages it says 4, also while a longer document
  // goes on.
  progress_->setLabelText(QStringLiteral("印刷中です…　%1 ページ").arg(pages_ + 1));
  progress_->show();
  // Lets the window paint itself before the painting blocks the event loop. User input is held
  // back, so no click or key can start another action in the middle of the job.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The painter must end before its printer is destroyed. With no job open this returns true, so the
// destructor may call it again; the page count and error text remain, and a later output opens a
// new job.
bool DirectPrint::Finish() {
  bool ok = true;
  if (painter_) ok = painter_->end();
  painter_.reset();
  job_.reset();
  progress_.reset();
  return ok;
}

}  // namespace lx::ui
