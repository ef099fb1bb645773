// Card jobs printed to PDF and checked by the bars read back from each page.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "C_barcard.h"
#include "barcodes/BarnumList.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Nw7Decode.h"

namespace lx::barcard {
namespace {

using namespace lx::barcodes;

// A complete card record in which only the paper varies, as that decides how many cards fit a
// sheet. The barcode font size of 18 is also the base of the bar width worked out further down.
BarcardRecord Record(int paper) {
  BarcardRecord r;
  r.paper = paper;
  r.title = QStringLiteral("図書館利用者証");
  r.school = QStringLiteral("みどり市立みどり小学校");
  r.titleFont = {QStringLiteral("ＭＳ Ｐゴシック"), 14, 0};
  r.schoolFont = {QStringLiteral("ＭＳ Ｐ明朝"), 12, 0};
  r.nameFont = {QStringLiteral("ＭＳ Ｐゴシック"), 12, 0};
  r.barcodeFont = {QStringLiteral("QVNBAR7W"), 18, 0};
  r.frame = 1;
  for (QString& a : r.adjust) a = QStringLiteral("0");
  r.adjust[0] = r.adjust[1] = QStringLiteral("140");
  r.adjust[2] = r.adjust[3] = QStringLiteral("110");
  return r;
}

// Rows of an ID and a quoted name. User 1 has the ID 1005170001, and Codes builds the expected
// bars from the same base number.
QStringList Users(int n) {
  QStringList rows;
  for (int i = 1; i <= n; ++i) rows << QStringLiteral("%1,\"山田 %2\"").arg(1005170000 + i).arg(i);
  return rows;
}

// Takes the whole way of a job: writes both hand-off files, loads them back in the order the
// window uses, prints to the PDF named in the environment, and returns the codes found on each
// page. The variable is removed after printing so that a later test does not inherit the file
// name.
QList<QStringList> RunAndRead(const BarcardRecord& record, int users, const QString& pdf) {
  qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  EXPECT_EQ(WriteCardBarnum(false, 10, Users(users), 0, 1, QString()), 0);
  EXPECT_EQ(WriteBarcardRecord(record), 0);
  QStringList lines;
  EXPECT_GT(LoadCardNumbers(lines), 1);
  BarcardRecord r;
  int rows = 0;
  EXPECT_EQ(LoadBarcardRecord(r, rows), 0);
  CardPage page;
  EXPECT_EQ(SetupCardPage(r, rows, page, nullptr), 0);
  QString message;
  EXPECT_EQ(PrintCardPages(ApplyCardDesign(r, page), lines.mid(1), false, nullptr, &message), 0);
  qunsetenv("LX_PRINT_PDF");
  QList<QStringList> pages;
  for (const QImage& img : ui::testing::RasterisePdf(pdf)) pages.append(ui::testing::DecodeNw7Symbols(img));
  return pages;
}

// The bars carry the letter a before and after the number as start and stop characters, so user 1
// reads as a1005170001a.
QStringList Codes(int from, int to) {
  QStringList c;
  for (int i = from; i <= to; ++i) c << QStringLiteral("a%1a").arg(1005170000 + i);
  return c;
}

TEST(CardPrinter, EightAndTenCardsASheet) {
  struct Case {
    int paper, users;
    QList<int> perPage;
  } cases[] = {{0, 3, {3}}, {0, 8, {8}}, {1, 21, {10, 10, 1}}};
  for (const Case& c : cases) {
    platform::TestRoots roots;
    const QList<QStringList> pages = RunAndRead(Record(c.paper), c.users, roots.base() + QStringLiteral("/cards.pdf"));
    ASSERT_EQ(pages.size(), c.perPage.size()) << c.users;
    int next = 1;
    for (int i = 0; i < pages.size(); ++i) {
      QStringList got = pages[i];
      // Sorting makes the check independent of the order in which the symbols are found on the
      // page. All IDs have ten digits, so text order is number order.
      got.sort();
      EXPECT_EQ(got, Codes(next, next + c.perPage[i] - 1)) << c.users << " page " << i;
      next += c.perPage[i];
    }
  }
}

TEST(CardPrinter, BarsStartAtTheLeftOfTheirPlace) {
  // A short ID's bars begin at the left of their place, after the quiet zone, like the number below them.
  const CardDesign d = ApplyCardDesign(Record(0), CardPage());
  QImage card(kCardWidth, kCardHeight, QImage::Format_RGB32);
  card.fill(Qt::white);
  const CardUser user{QStringLiteral("12345"), QStringLiteral("山田")};
  {
    // The inner block ends the painter before the image is read.
    QPainter p(&card);
    PaintCard(p, d, QPoint(0, 0), false, &user);
  }
  EXPECT_EQ(ui::testing::DecodeNw7Symbols(card), QStringList{"a12345a"});
  int first = -1;
  // Looks along one row of pixels for the first dark one, starting just left of the place at 154.
  for (int x = 150; x < kCardWidth && first < 0; ++x)
    if (qGray(card.pixel(x, 140)) < 128) first = x;
  // 18 points at 96 dots an inch are 24 pixels, and a fourteenth of that is about 1.71. Ten such
  // widths of quiet zone put the first bar near 154 + 17.1, so about 171.
  const double narrow = 18 * 96 / 72.0 / 14.0;
  EXPECT_NEAR(first, 154 + 10 * narrow, 2);
}

TEST(CardPrinter, DamagedRecordIsRefused) {
  platform::TestRoots roots;
  BarcardRecord r;
  int rows = 0;
  EXPECT_EQ(LoadBarcardRecord(r, rows), -1);
  EXPECT_EQ(rows, 0);
  ui::TestScript script;
  CardPage page;
  // The rows left at 0 by the failed load are what makes the page fail here. The message is then
  // looked up in the script's list of boxes.
  EXPECT_EQ(SetupCardPage(r, rows, page, nullptr), -1);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kBadPaperText);
}

TEST(CardPrinter, RealProgramPrintsUnattended) {
  platform::TestRoots roots;
  // Nine users and one row with the name in two fields make ten cards, so at 8 a sheet the second
  // page holds two.
  ASSERT_EQ(WriteCardBarnum(true, 10, Users(9) << QStringLiteral("1,山田,花子"), 0, 1, QString()), 0);
  ASSERT_EQ(WriteBarcardRecord(Record(4)), 0);  // 8 a sheet
  const QString pdf = roots.base() + QStringLiteral("/real.pdf");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_PRINT_PDF"), pdf);
  // The offscreen platform lets the program open its window without a display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4barcard"), {QStringLiteral("0")});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  const QList<QImage> images = ui::testing::RasterisePdf(pdf);
  ASSERT_EQ(images.size(), 2);
  QStringList first = ui::testing::DecodeNw7Symbols(images[0]);
  first.sort();
  EXPECT_EQ(first, Codes(1, 8));
  // The three-field row became an ID and a name when the list was written.
  EXPECT_EQ(ui::testing::DecodeNw7Symbols(images[1]), (QStringList{"a1005170009a", "a0000000001a"}));
}

}  // namespace
}  // namespace lx::barcard
