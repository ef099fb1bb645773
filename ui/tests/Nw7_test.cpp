// The NW-7 painter, read back by the tests' decoder from a drawn image and from a PDF page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProgressDialog>
#include <QPainter>
#include <QTemporaryDir>

#include "ui/DirectPrint.h"
#include "ui/Nw7.h"
#include "ui/tests/Nw7Decode.h"

namespace lx::ui {
namespace {

TEST(Nw7, TextsAndPatterns) {
  EXPECT_TRUE(IsNw7Text(QStringLiteral("a0000000123a")));
  EXPECT_TRUE(IsNw7Text(QStringLiteral("B12-34$:/.+D")));
  EXPECT_FALSE(IsNw7Text(QStringLiteral("0123")));      // no start and stop
  EXPECT_FALSE(IsNw7Text(QStringLiteral("a12x3a")));    // x is no character
  EXPECT_FALSE(IsNw7Text(QStringLiteral("a12a3a")));    // a stop inside
  EXPECT_EQ(Nw7Pattern(QLatin1Char('0')), (QList<bool>{false, false, false, false, false, true, true}));
  // Every character has two or three wide elements.
  for (QChar c : QStringLiteral("0123456789-$:/.+ABCD")) {
    const auto p = Nw7Pattern(c);
    const auto wide = std::count(p.begin(), p.end(), true);
    EXPECT_TRUE(wide == 2 || wide == 3) << c.toLatin1();
  }
}

TEST(Nw7, DrawnBarsReadBack) {
  QImage img(900, 120, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    ASSERT_TRUE(PaintNw7(p, QRectF(0, 10, 450, 40), QStringLiteral("a0000000123a"), 3));
    ASSERT_TRUE(PaintNw7(p, QRectF(450, 10, 450, 40), QStringLiteral("a9876543210a"), 3));
    ASSERT_TRUE(PaintNw7(p, QRectF(0, 60, 900, 40), QStringLiteral("a1-2$3:4/5.6+7a"), 3));
    EXPECT_FALSE(PaintNw7(p, QRectF(0, 0, 100, 10), QStringLiteral("abc"), 3));
  }
  EXPECT_EQ(testing::DecodeNw7Symbols(img),
            (QStringList{"a0000000123a", "a9876543210a", "a1-2$3:4/5.6+7a"}));
}

TEST(DirectPrint, PagesToPdfReadBack) {
  QTemporaryDir dir;
  const QString pdf = dir.path() + QStringLiteral("/out.pdf");
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  {
    PageSetup setup;
    setup.marginsMm[0] = setup.marginsMm[2] = 10;
    DirectPrint print(setup);
    // The progress window names the page being printed, and closes with the job.
    auto progressText = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d->labelText();
      return QString();
    };
    for (const QString& code : {QStringLiteral("a0000000001a"), QStringLiteral("a0000000002a")}) {
      ASSERT_TRUE(print.OutputPage(false, [&code](QPainter& p) {
        PaintNw7(p, QRectF(0, 0, 300, 40), code, 2);
      }));
      EXPECT_EQ(progressText(), QStringLiteral("印刷中です…　%1 ページ").arg(print.pagesOutput()));
    }
    EXPECT_TRUE(print.Finish());
    EXPECT_TRUE(progressText().isEmpty());
  }
  qunsetenv("LX_PRINT_PDF");
  const QList<QImage> pages = testing::RasterisePdf(pdf);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(testing::DecodeNw7Symbols(pages[0]), QStringList{"a0000000001a"});
  EXPECT_EQ(testing::DecodeNw7Symbols(pages[1]), QStringList{"a0000000002a"});
}

// A run that prints letters and then a list keeps both: each later job writes a file of its own beside the
// first.
TEST(DirectPrint, LaterJobsOfARunWriteFilesOfTheirOwn) {
  QTemporaryDir dir;
  const QString pdf = dir.path() + QStringLiteral("/out.pdf");
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  const QStringList codes = {QStringLiteral("a0000000001a"), QStringLiteral("a0000000002a"), QStringLiteral("a0000000003a")};
  for (const QString& code : codes) {
    DirectPrint print(PageSetup{});
    ASSERT_TRUE(print.OutputPage(false, [&code](QPainter& p) { PaintNw7(p, QRectF(0, 0, 300, 40), code, 2); }));
    EXPECT_TRUE(print.Finish());
  }
  qunsetenv("LX_PRINT_PDF");
  const QStringList files = {pdf, dir.path() + QStringLiteral("/out-2.pdf"), dir.path() + QStringLiteral("/out-3.pdf")};
  for (int i = 0; i < 3; ++i) {
    const QList<QImage> pages = testing::RasterisePdf(files[i]);
    ASSERT_EQ(pages.size(), 1) << files[i].toStdString();
    EXPECT_EQ(testing::DecodeNw7Symbols(pages[0]), QStringList{codes[i]});
  }
  EXPECT_EQ(PdfJobPath(dir.path() + QStringLiteral("/list")), dir.path() + QStringLiteral("/list"));
  // A dangling link in the name's place takes the name: the job never writes through it.
  ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nowhere.pdf"), dir.path() + QStringLiteral("/link.pdf")));
  EXPECT_EQ(PdfJobPath(dir.path() + QStringLiteral("/link.pdf")), dir.path() + QStringLiteral("/link-2.pdf"));
}

}  // namespace
}  // namespace lx::ui
