#include "ui/DirectPrint.h"

#include <QCoreApplication>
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

DirectPrint::DirectPrint(const PageSetup& setup) : setup_(setup) {}

DirectPrint::~DirectPrint() { Finish(); }

void DirectPrint::Configure(QPrinter& printer) const {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(setup_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(setup_.marginsMm[0], setup_.marginsMm[2], setup_.marginsMm[1], setup_.marginsMm[3]),
                         QPageLayout::Millimeter);
  printer.setFullPage(false);
  printer.setCopyCount(1);
  printer.setPaperSource(setup_.manualFeed ? QPrinter::EnvelopeManual : QPrinter::Auto);
}

bool DirectPrint::PaintOn(QPrinter& printer, QPainter& painter, const PagePainter& paint) {
  painter.save();
  const double scale = printer.resolution() / kReportDpi;
  painter.scale(scale, scale);
  paint(painter);
  painter.restore();
  return true;
}

bool DirectPrint::OutputPage(bool preview, const PagePainter& paint, QWidget* owner) {
  const QString pdf = qEnvironmentVariable("LX_PRINT_PDF");
  if (preview && pdf.isEmpty()) {
    if (TestScript* script = TestScript::Current()) {
      script->Record(ShownBox{QStringLiteral("印刷プレビュー"), QString(), BoxIcon::None, BoxButtons::OK, Answer::OK, false});
      ++pages_;
      return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    Configure(printer);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &paint](QPrinter* p) {
      QPainter painter(p);
      PaintOn(*p, painter, paint);
    });
    dialog.exec();
    ++pages_;
    return true;
  }
  if (!job_) {
    job_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdf.isEmpty()) {
      job_->setOutputFormat(QPrinter::PdfFormat);
      job_->setOutputFileName(pdf);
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
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(job_.get())) {
      painter_.reset();
      job_.reset();
      error_ = pdf.isEmpty() ? QStringLiteral("印刷を開始できませんでした。プリンターを確認して下さい。")
                             : QStringLiteral("印刷ファイルを作成できませんでした：") + pdf;
      return false;
    }
  } else if (!job_->newPage()) {
    error_ = QStringLiteral("印刷を続けられませんでした。");
    return false;
  }
  ShowProgress(owner);
  PaintOn(*job_, *painter_, paint);
  ++pages_;
  return true;
}

void DirectPrint::ShowProgress(QWidget* owner) {
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(owner);
    progress_->setWindowTitle(QStringLiteral("印刷"));
    progress_->setCancelButton(nullptr);
    progress_->setRange(0, 0);
    progress_->setMinimumDuration(0);
  }
  progress_->setLabelText(QStringLiteral("印刷中です…　%1 ページ").arg(pages_ + 1));
  progress_->show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool DirectPrint::Finish() {
  bool ok = true;
  if (painter_) ok = painter_->end();
  painter_.reset();
  job_.reset();
  progress_.reset();
  return ok;
}

}  // namespace lx::ui
