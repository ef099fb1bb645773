// Barcode jobs of N material-number labels and N user cards, from the hand-off files to a PDF file, as the
// label and card printers run them (LX_PRINT_PDF in place of the printer). Measured per job:
//   write   lx4barcode's side: the list barnum.$$$ from N data rows and the layout record
//   layout  the printer's side: both files read back, the labels laid out (cells measured in the fonts) or
//           the cards split into pages
//   pdf     every page drawn (text, NW-7 bars, a background and a point picture on each card) and written
// with the pages and the size of the PDF file. Labels on the free A4 paper, 4 x 12 a page; cards on the
// 8-card paper.
//
//   build/bin/barcode_bench [N ...]      (default 480 4800)
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "barcodes/BarcardRecord.h"
#include "barcodes/BarlabelRecord.h"
#include "barcodes/BarnumList.h"
#include "barcodes/CardLayout.h"
#include "barcodes/CardPainter.h"
#include "barcodes/LabelLayout.h"
#include "barcodes/LabelPainter.h"
#include "platform/TestRoots.h"
#include "ui/DirectPrint.h"

namespace {

using namespace lx;
using namespace lx::barcodes;

struct Times {
  qint64 write = 0, layout = 0, pdf = 0;
  int pages = 0;
  qint64 bytes = 0;
};

void Report(const char* what, int n, const Times& t) {
  std::printf("%-7s N=%6d  write %6lld ms  layout %6lld ms  pdf %7lld ms  (%d pages, %.1f MB, %.2f ms a page)\n",
              what, n, static_cast<long long>(t.write), static_cast<long long>(t.layout), static_cast<long long>(t.pdf),
              t.pages, t.bytes / 1048576.0, t.pages ? double(t.pdf) / t.pages : 0.0);
}

QStringList Rows(int n, bool cards) {
  QStringList rows;
  rows.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (cards)
      rows << QStringLiteral("%1,山田　花子%2").arg(1005170000 + i).arg(i % 100);
    else
      rows << QStringLiteral("%1,日本の歴史　第%2巻").arg(i + 1).arg(i % 50 + 1);
  }
  return rows;
}

Times LabelJobBench(int n, const QString& pdf) {
  Times t;
  QElapsedTimer clock;
  const QStringList rows = Rows(n, false);
  clock.start();
  BarlabelRecord rec;
  rec.paper = 2;
  rec.perRow = 4;
  rec.rows = 12;
  rec.left = rec.right = 150;
  rec.top = rec.bottom = 100;
  rec.hSpacing = 25;
  rec.text = QStringLiteral("みどり市立みどり小学校");
  rec.fontName = QStringLiteral("ＭＳ Ｐゴシック");
  rec.digits = 10;
  if (WriteFileBarnum(false, 10, rows, 0, 1, false, QString()) != 0 || WriteBarlabelRecord(rec) != 0) return t;
  t.write = clock.restart();
  QStringList lines;
  BarlabelRecord read;
  if (!ReadBarnumList(lines) || ReadBarlabelRecord(read) != 0) return t;
  const LabelJob job = MakeLabelJob(lines, read);
  QList<LabelPage> pages;
  if (LayoutLabelPages(job, MeasureLabel(job), pages) != kLayoutOk) return t;
  t.layout = clock.restart();
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  {
    ui::PageSetup setup;
    setup.marginsMm[0] = setup.marginsMm[1] = 15;
    setup.marginsMm[2] = setup.marginsMm[3] = 10;
    ui::DirectPrint print(setup);
    for (const LabelPage& page : pages) print.OutputPage(false, [&](QPainter& p) { PaintLabelPage(p, job, page); });
    print.Finish();
    t.pages = print.pagesOutput();
  }
  t.pdf = clock.elapsed();
  t.bytes = QFileInfo(pdf).size();
  return t;
}

Times CardJobBench(int n, const QString& pdf, const QString& folder) {
  Times t;
  QImage picture(680, 250, QImage::Format_RGB32);
  picture.fill(QColor(200, 230, 255));
  QPainter(&picture).fillRect(0, 200, 680, 50, QColor(120, 180, 240));
  picture.save(folder + QStringLiteral("/haikei.jpg"));
  QImage logo(74, 74, QImage::Format_RGB32);
  logo.fill(QColor(240, 160, 0));
  logo.save(folder + QStringLiteral("/point.png"));
  const QStringList rows = Rows(n, true);
  QElapsedTimer clock;
  clock.start();
  BarcardRecord rec;
  rec.backgroundImage = folder + QStringLiteral("/haikei.jpg");
  rec.pointImage = folder + QStringLiteral("/point.png");
  rec.title = QStringLiteral("図書館利用者証");
  rec.school = QStringLiteral("みどり市立みどり小学校");
  rec.titleFont = {QStringLiteral("ＭＳ Ｐゴシック"), 14, 0};
  rec.schoolFont = {QStringLiteral("ＭＳ Ｐ明朝"), 12, 0};
  rec.nameFont = {QStringLiteral("ＭＳ Ｐゴシック"), 12, 0};
  rec.barcodeFont = {QStringLiteral("QVNBAR7W"), 18, 0};
  rec.frame = 1;
  rec.paper = 0;
  const QString adjust[6] = {QStringLiteral("140"), QStringLiteral("140"), QStringLiteral("110"),
                             QStringLiteral("110"), QStringLiteral("50"), QStringLiteral("50")};
  for (int i = 0; i < 6; ++i) rec.adjust[i] = adjust[i];
  if (WriteCardBarnum(false, 10, rows, 0, 1, QString()) != 0 || WriteBarcardRecord(rec) != 0) return t;
  t.write = clock.restart();
  QStringList lines;
  BarcardRecord read;
  CardPage page;
  if (!ReadBarnumList(lines) || ReadBarcardRecord(read) != 0 || SetupCardPage(read, CardRows(read.paper), page) != 0)
    return t;
  const CardDesign design = ApplyCardDesign(read, page);
  const QList<QList<CardUser>> pages = CardPages(CardUsersOf(lines.mid(1)), page.rows * 2);
  t.layout = clock.restart();
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  {
    ui::PageSetup setup;
    for (int i = 0; i < 4; ++i) setup.marginsMm[i] = page.marginsMm[i] / 10.0;
    ui::DirectPrint print(setup);
    for (const QList<CardUser>& users : pages) print.OutputPage(false, [&](QPainter& p) { PaintCardPage(p, design, users); });
    print.Finish();
    t.pages = print.pagesOutput();
  }
  t.pdf = clock.elapsed();
  t.bytes = QFileInfo(pdf).size();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {480, 4800};
  for (int n : sizes) {
    platform::TestRoots roots;
    Report("labels", n, LabelJobBench(n, roots.base() + QStringLiteral("/labels.pdf")));
    Report("cards", n, CardJobBench(n, roots.base() + QStringLiteral("/cards.pdf"), roots.base()));
  }
  return 0;
}
