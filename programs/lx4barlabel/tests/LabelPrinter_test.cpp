// Label jobs printed to PDF and checked by the bars read back from each page.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "C_barcode.h"
#include "U_printbar.h"
#include "barcodes/BarnumList.h"
#include "barcodes/LabelPainter.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/Nw7Decode.h"

namespace lx::barlabel {
namespace {

using namespace lx::barcodes;

// Fields not set here keep the defaults of BarlabelRecord, so a test that needs another margin or
// pattern changes it on the returned record.
BarlabelRecord Record(int paper, int C, int R, int digits) {
  BarlabelRecord r;
  r.paper = paper;
  r.perRow = C;
  r.rows = R;
  r.digits = digits;
  r.text = QStringLiteral("みどり小学校");
  r.fontName = QStringLiteral("ＭＳ Ｐゴシック");
  return r;
}

// Sends the output of a job to a PDF under the test's roots for as long as the object lives. The
// destructor clears the variable, so a later test in this process does not inherit the path.
struct PdfRun {
  explicit PdfRun(const platform::TestRoots& roots) : pdf(roots.base() + QStringLiteral("/labels.pdf")) {
    qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  }
  ~PdfRun() { qunsetenv("LX_PRINT_PDF"); }
  QList<QStringList> Pages() const {
    QList<QStringList> pages;
    for (const QImage& img : ui::testing::RasterisePdf(pdf)) pages.append(ui::testing::DecodeNw7Symbols(img));
    return pages;
  }
  QString pdf;
};

// The symbols expected for an inclusive range, with the start and stop letter a: 123 at ten digits
// gives a0000000123a. A number longer than digits is kept whole, since rightJustified does not cut
// by default.
QStringList Codes(int from, int to, int digits) {
  QStringList codes;
  for (int n = from; n <= to; ++n) codes << QLatin1Char('a') + QString::number(n).rightJustified(digits, QLatin1Char('0')) + QLatin1Char('a');
  return codes;
}

// Takes the same steps as the window, without a window. The -9 is none of the results of
// PrintLabelPages(), so a test that expects a refusal (-1) cannot pass because the files failed to
// load.
int RunJob(QString* message) {
  QStringList lines;
  BarlabelRecord record;
  if (LoadLabelNumbers(lines) < 1 || LoadBarlabelRecord(record) != 0) return -9;
  return PrintLabelPages(MakeLabelJob(lines, record), nullptr, message);
}

// The width of the bars of a one-label page drawn in the pattern, checked to read back.
int BarsWidth(int pattern) {
  BarlabelRecord r = Record(2, 1, 1, 10);
  r.pattern = pattern;
  const LabelJob job = MakeLabelJob({QStringLiteral("00"), QStringLiteral("0000000123,本")}, r);
  QList<LabelPage> pages;
  // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed layout
  // value(0) below still yields an empty page instead of reading outside the list.
  EXPECT_EQ(LayoutLabelPages(job, MeasureLabel(job), pages), kLayoutOk);
  QImage page(BandWidth(job), BandHeight(job), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The inner block ends the painter before the image is decoded and its pixels are read.
    QPainter p(&page);
    PaintLabelPage(p, job, pages.value(0));
  }
  EXPECT_EQ(ui::testing::DecodeNw7Symbols(page), QStringList{"a0000000123a"});
  const LabelCell& c = pages.value(0).value(0);
  const int y = c.y + c.h.s + c.h.tH + c.h.g + c.h.bH / 2;
  // The first and last dark pixel of one row through the bars; -1 means none met yet. A row
  // without dark pixels returns 0, which the caller's lower bound of 100 catches before it
  // divides.
  int first = -1, last = -1;
  for (int x = 0; x < page.width(); ++x) {
    if (qGray(page.pixel(x, y)) >= 128) continue;
    if (first < 0) first = x;
    last = x;
  }
  return last - first;
}

TEST(LabelPrinter, SmallFontPatternIsLonger) {
  platform::TestRoots roots;
  const int normal = BarsWidth(0), small = BarsWidth(1);
  ASSERT_GT(normal, 100);
  // A ratio, so the test does not depend on the resolution: if the normal bars were 200 pixels
  // wide, the small pattern would have to measure from 270 to 290.
  EXPECT_NEAR(double(small) / normal, 1.4, 0.05);
}

TEST(LabelPrinter, PageSetupOfTheJob) {
  BarlabelRecord r = Record(3, 7, 6, 10);
  r.left = 140;
  r.top = 105;
  // The first line is the header and not a label, so this job holds the single label 1.
  ui::PageSetup s = LabelPageSetup(MakeLabelJob({QStringLiteral("00"), QStringLiteral("1")}, r));
  EXPECT_TRUE(s.landscape);
  EXPECT_DOUBLE_EQ(s.marginsMm[0], 14.0);
  EXPECT_DOUBLE_EQ(s.marginsMm[2], 10.5);
  EXPECT_TRUE(s.manualFeed);  // label sheets go through the manual tray
  r.paper = 1;
  EXPECT_FALSE(LabelPageSetup(MakeLabelJob({QStringLiteral("00"), QStringLiteral("1")}, r)).landscape);
}

TEST(LabelPrinter, PagesOfOneRowsTimesColumnsAndOneMore) {
  struct Case {
    int lines;
    int pages;
  } cases[] = {{1, 1}, {48, 1}, {49, 2}};
  for (const Case& c : cases) {
    platform::TestRoots roots;
    PdfRun run(roots);
    // Both ends count: 49 lines run from 123 to 171. With 4 labels a row and 12 rows a page holds
    // 48, so 171 is the one label left for page two.
    ASSERT_EQ(WriteRangeBarnum(false, 10, QStringLiteral("123"), QString::number(122 + c.lines), QString()), 0);
    ASSERT_EQ(WriteBarlabelRecord(Record(2, 4, 12, 10)), 0);
    QString message;
    ASSERT_EQ(RunJob(&message), 0) << message.toStdString();
    const QList<QStringList> pages = run.Pages();
    ASSERT_EQ(pages.size(), c.pages) << c.lines;
    QStringList all;
    for (const QStringList& p : pages) all << p;
    // Compared as one ordered list over all pages, so a label lost, doubled or out of sequence at
    // the page break fails here.
    EXPECT_EQ(all, Codes(123, 122 + c.lines, 10)) << c.lines;
    if (c.pages == 2) {
      EXPECT_EQ(pages[1], QStringList{"a0000000171a"});
    }
  }
}

TEST(LabelPrinter, LandscapePaperAndDataLines) {
  platform::TestRoots roots;
  PdfRun run(roots);
  // Six digits are asked for: 12 is filled up to 000012, while the twelve-digit number is longer
  // than that and stays as it is.
  ASSERT_EQ(WriteFileBarnum(false, 6, {"12,山田 花子", "A1,\"佐藤 一郎\"", "123456789012,本"}, 0, 1, false, QString()), 0);
  ASSERT_EQ(WriteBarlabelRecord(Record(3, 7, 6, 6)), 0);
  QString message;
  ASSERT_EQ(RunJob(&message), 0);
  const QList<QStringList> pages = run.Pages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0], (QStringList{"a000012a", "a123456789012a"}));  // "A1" is no NW-7 text: no bars
}

TEST(LabelPrinter, DamagedLayoutsAreRefused) {
  platform::TestRoots roots;
  PdfRun run(roots);
  ASSERT_EQ(WriteRangeBarnum(false, 10, QStringLiteral("1"), QStringLiteral("60"), QString()), 0);
  QString message;
  // No patterns a row: refused with a message, on purpose (fault: the layout divided by zero).
  ASSERT_EQ(WriteBarlabelRecord(Record(2, 0, 12, 10)), 0);
  EXPECT_EQ(RunJob(&message), -1);
  EXPECT_EQ(message, kBadLayoutText);
  ASSERT_EQ(WriteBarlabelRecord(Record(2, 6, 10, 10)), 0);  // 60 places a page, 51st label refused
  EXPECT_EQ(RunJob(&message), -1);
  EXPECT_EQ(message, kOver50Text);
  // Neither refusal may leave a file behind, as the layout is checked before any page is output.
  EXPECT_FALSE(QFile::exists(run.pdf));

  // A short record: the window says so and prints nothing. On purpose, where the missing bytes counted as
  // zero (fault: labels laid out from a damaged record).
  QFile f(platform::MapPath(kBarlabelFile));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // 30 bytes are fewer than the 192 of a record, so loading gives -2. The 60 numbers written above
  // are still there, which lets FormCreate() get past the list and reach the record.
  f.write(QByteArray(30, '\0'));
  f.close();
  ui::TestScript script;
  frame::ProgramInfo info;
  TMainForm form(info);
  ASSERT_TRUE(ui::testing::ShowStarted(&form));
  // Exactly one box: the activation that follows finds the job not ready and must add no second
  // message.
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kShortRecordText);
  EXPECT_FALSE(QFile::exists(run.pdf));
}

TEST(LabelPrinter, RealProgramPrintsFunctionCodesUnattended) {
  platform::TestRoots roots;
  ASSERT_EQ(WriteFunctionCodeBarnum(), 0);
  ASSERT_EQ(WriteBarlabelRecord(Record(0, 0, 0, 10)), 0);  // the function-code job brings its own layout
  const QString pdf = roots.base() + QStringLiteral("/fc.pdf");
  QProcess p;
  // The child gets this process's environment plus the PDF path and a platform that needs no
  // display; the test process itself stays unchanged.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_PRINT_PDF"), pdf);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4barlabel"), {QStringLiteral("0")});
  // The wait is bounded, so a program stuck on a box or a preview fails the test after 60 seconds
  // instead of blocking the run.
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  const QList<QImage> pages = ui::testing::RasterisePdf(pdf);
  ASSERT_EQ(pages.size(), 1);
  QStringList expected;
  // Each code is expected twice in succession, ten symbols in all on the one page, and the order
  // counts.
  for (const char* c : {"9999999999", "8888888888", "7777777777", "6666666666", "5555555555"})
    expected << QStringLiteral("a%1a").arg(QLatin1String(c)) << QStringLiteral("a%1a").arg(QLatin1String(c));
  EXPECT_EQ(ui::testing::DecodeNw7Symbols(pages[0]), expected);
}

// The picture of the program (tools/screenshot.sh): an unattended run that is asked for its picture shows the
// job's preview, and that is the picture taken; without the picture it would end at once with none.
TEST(LabelPrinter, RealProgramShowsItsPreviewForThePicture) {
  platform::TestRoots roots;
  ASSERT_EQ(WriteFunctionCodeBarnum(), 0);  // always previewed
  ASSERT_EQ(WriteBarlabelRecord(Record(0, 0, 0, 10)), 0);
  const QString answers = roots.base() + QStringLiteral("/answers.txt");
  const QString picture = roots.base() + QStringLiteral("/shot.png");
  // Creates the file with no answers in it; the temporary QFile closes it at the end of the
  // statement, before the program starts.
  QFile(answers).open(QIODevice::WriteOnly);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_UI_ANSWERS"), answers);
  env.insert(QStringLiteral("LX_SCREENSHOT"), picture);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // A PDF path inherited from the caller's environment would send the job to a file, and this test
  // is about the preview.
  env.remove(QStringLiteral("LX_PRINT_PDF"));
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4barlabel"), {QStringLiteral("0")});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  const QImage shot(picture);
  // A null image means that the picture was not written or cannot be read; what it shows is not
  // compared.
  ASSERT_FALSE(shot.isNull());
}

}  // namespace
}  // namespace lx::barlabel
