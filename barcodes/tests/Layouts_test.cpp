// The label printer's and card printer's page layouts.
#include <gtest/gtest.h>

#include "barcodes/CardLayout.h"
#include "barcodes/LabelLayout.h"

namespace lx::barcodes {
namespace {

// The last three arguments stay the same while Q shrinks. At Q 60 both s and g are 0 and bH falls
// from 35 to 25; the four values add up to 45, which leaves 15 of Q, the last argument.
TEST(LabelLayout, HeightSplitExamples) {
  struct Case {
    int Q, s, tH, g, bH;
  } cases[] = {{96, 7, 29, 9, 35}, {80, 7, 27, 7, 35}, {60, 0, 20, 0, 25}};
  for (const Case& c : cases) {
    const HeightSplit h = SplitLabelHeight(c.Q, 20, 35, 15);
    EXPECT_EQ(h.s, c.s) << c.Q;
    EXPECT_EQ(h.tH, c.tH) << c.Q;
    EXPECT_EQ(h.g, c.g) << c.Q;
    EXPECT_EQ(h.bH, c.bH) << c.Q;
  }
  // Q 96: the cells start at y, y + 7, y + 45 and y + 80; the last ends at y + 95.
  const HeightSplit h = SplitLabelHeight(96, 20, 35, 15);
  EXPECT_EQ(h.s + h.tH + h.g, 45);
  EXPECT_EQ(h.s + h.tH + h.g + h.bH, 80);
  EXPECT_EQ(h.s + h.tH + h.g + h.bH + h.nH, 95);
}

// Builds a preview job: the first line, "01", is the list's opening line, and the numbers 1 to
// `lines` follow without a text. Paper stays 2 throughout, so tests vary only the grid, the label
// count and the digits.
LabelJob Job(int C, int R, int lines, int digits = 10) {
  BarlabelRecord r;
  r.paper = 2;
  r.perRow = C;
  r.rows = R;
  r.digits = digits;
  QStringList barnum{QStringLiteral("01")};
  for (int i = 1; i <= lines; ++i) barnum << QString::number(i);
  return MakeLabelJob(barnum, r);
}

TEST(LabelLayout, PagesAndPlaces) {
  // The same list is passed to each call. A job that fits one page gives size 1 again, so a call
  // replaces the pages and does not add to them.
  QList<LabelPage> pages;
  const LabelMeasures m{20, 35, 15};
  ASSERT_EQ(LayoutLabelPages(Job(4, 12, 1), m, pages), kLayoutOk);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].size(), 1);
  EXPECT_EQ(pages[0][0].x, 0);
  EXPECT_EQ(pages[0][0].y, 0);
  ASSERT_EQ(LayoutLabelPages(Job(4, 12, 48), m, pages), kLayoutOk);
  EXPECT_EQ(pages.size(), 1);
  // A grid of 4 by 12 has 48 places, so label 49 opens a second page and starts again at its top
  // left corner.
  ASSERT_EQ(LayoutLabelPages(Job(4, 12, 49), m, pages), kLayoutOk);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[1].size(), 1);
  EXPECT_EQ(pages[1][0].x, 0);
  EXPECT_EQ(pages[1][0].y, 0);
  // Columns step by W / C, rows by H / R.
  const LabelJob j = Job(4, 12, 6);
  ASSERT_EQ(LayoutLabelPages(j, m, pages), kLayoutOk);
  // Index 5 in rows of four is column 1, row 1 (5 % 4 and 5 / 4), one step from the corner both
  // ways.
  EXPECT_EQ(pages[0][5].x, BandWidth(j) / 4);
  EXPECT_EQ(pages[0][5].y, BandHeight(j) / 12);
  EXPECT_EQ(pages[0][5].width, BandWidth(j) / 4);
  // C 6, R 10: 50 labels fit one page; the 51st is refused.
  EXPECT_EQ(LayoutLabelPages(Job(6, 10, 50), m, pages), kLayoutOk);
  // The grid has 6 * 10 = 60 places, so it is the limit of 50 and not a lack of room that refuses
  // this job.
  EXPECT_EQ(LayoutLabelPages(Job(6, 10, 51), m, pages), kLayoutOver50);
  // Damaged layouts.
  EXPECT_EQ(LayoutLabelPages(Job(0, 10, 5), m, pages), kLayoutBadLayout);
  EXPECT_EQ(LayoutLabelPages(Job(4, 0, 5), m, pages), kLayoutBadLayout);
}

TEST(LabelLayout, ContentOfLines) {
  LabelJob job = Job(4, 12, 0);
  LabelContent c = LabelContentOf(QStringLiteral("123"), job, QString());
  // The number is padded to the job's ten digits and set between two "a" characters, which the
  // number shown below does not carry. A number longer than ten digits is kept whole.
  EXPECT_EQ(c.barcode, QStringLiteral("a0000000123a"));
  EXPECT_EQ(c.number, QStringLiteral("0000000123"));
  c = LabelContentOf(QStringLiteral("123456789012"), job, QString());
  EXPECT_EQ(c.barcode, QStringLiteral("a123456789012a"));
  // The text of the last line that had one stays in effect; a blank splits an unquoted name.
  c = LabelContentOf(QStringLiteral("A001,山田 花子"), job, QString());
  EXPECT_EQ(c.text, QStringLiteral("山田"));
  c = LabelContentOf(QStringLiteral("A001,\"山田 花子\""), job, QString());
  EXPECT_EQ(c.text, QStringLiteral("山田 花子"));
  c = LabelContentOf(QString(), job, QStringLiteral("前"), QStringLiteral("77"));
  EXPECT_EQ(c.barcode, QStringLiteral("a0000000077a"));  // a line without fields repeats the number before
  c = LabelContentOf(QStringLiteral("5"), job, QStringLiteral("前"));
  EXPECT_EQ(c.text, QStringLiteral("前"));
  job.record.numberBelow = false;
  // The flag removes only the number below; the barcode does not depend on it.
  EXPECT_TRUE(LabelContentOf(QStringLiteral("5"), job, QString()).number.isEmpty());
  job.record.digits = 0;  // out of range: 10
  EXPECT_EQ(LabelContentOf(QStringLiteral("5"), job, QString()).barcode, QStringLiteral("a0000000005a"));
}

TEST(LabelLayout, FunctionCodeJob) {
  BarlabelRecord r;
  // Zero columns would be a bad layout in an ordinary job. The opening "21" makes MakeLabelJob put
  // in its own grid of 2 by 10 and its own band colour, whatever the record says.
  r.perRow = 0;
  r.bandColour = 255;
  QStringList lines{QStringLiteral("21"), QStringLiteral("9999999999,処理終了"), QStringLiteral("9999999999,処理終了"),
                    QStringLiteral("8888888888,処理中止")};
  const LabelJob job = MakeLabelJob(lines, r);
  EXPECT_TRUE(job.preview);
  EXPECT_EQ(job.record.perRow, 2);
  EXPECT_EQ(job.record.rows, 10);
  EXPECT_EQ(job.record.bandColour, kDefaultBandColour);
  QList<LabelPage> pages;
  ASSERT_EQ(LayoutLabelPages(job, {20, 35, 15}, pages), kLayoutOk);
  ASSERT_EQ(pages[0].size(), 3);
  EXPECT_EQ(pages[0][1].barcode, QStringLiteral("a9999999999a"));
  // Two labels a row: the second is still in the top row, the third starts the next one. Equal
  // codes one after the other stay separate labels.
  EXPECT_EQ(pages[0][1].y, 0);
  EXPECT_EQ(pages[0][2].barcode, QStringLiteral("a8888888888a"));
  EXPECT_EQ(pages[0][2].x, 0);
  EXPECT_GT(pages[0][2].y, 0);
  // Integer arithmetic: 200 * 180 / 483 is 74, taken off the band width before it is halved.
  EXPECT_EQ(pages[0][0].width, (BandWidth(job) - 200 * 180 / 483) / 2);
}

TEST(CardLayout, PageAndSlots) {
  BarcardRecord r;
  r.adjust[0] = r.adjust[1] = QStringLiteral("100");
  r.adjust[2] = r.adjust[3] = QStringLiteral("150");
  CardPage p;
  ASSERT_EQ(SetupCardPage(r, 4, p), 0);
  EXPECT_EQ(p.bandWidthMm, 190);
  EXPECT_EQ(p.bandHeightMm, 267);
  EXPECT_EQ(p.X, p.W / 2);
  EXPECT_EQ(p.Y, p.H / 4);
  // Slot 4 lies one step right and one step down, so slots count from 1 along rows of two.
  EXPECT_EQ(CardSlotOrigin(p, 4).x0, p.X);
  EXPECT_EQ(CardSlotOrigin(p, 4).y0, p.Y);
  EXPECT_EQ(SetupCardPage(r, 0, p), -1);
  EXPECT_EQ(CardRows(1), 5);
  EXPECT_EQ(CardRows(3), 5);
  EXPECT_EQ(CardRows(4), 4);
  EXPECT_EQ(CardRows(21), 4);

  QStringList lines;
  // arg() replaces both %1 marks, giving "0,名前0" to "20,名前20".
  for (int i = 0; i < 21; ++i) lines << QStringLiteral("%1,名前%1").arg(i);
  lines << QStringLiteral("1,山田,花子") << QStringLiteral("2,山田 花子") << QStringLiteral("3,\"山田 花子\"")
        << QStringLiteral("1234567890123456789,") + QString(15, QChar(0x540D));
  const QList<CardUser> users = CardUsersOf(lines);
  // 25 lines give 23 users. The first two added lines split into three fields, one at a comma and
  // one at the blank, and are left out; the quoted name stays one field.
  ASSERT_EQ(users.size(), 23);
  EXPECT_EQ(users[21].name, QStringLiteral("山田 花子"));
  // Long values are cut, not refused: the 19-digit number to 15 characters, the name from 15 to
  // 10.
  EXPECT_EQ(users[22].id, QStringLiteral("123456789012345"));
  EXPECT_EQ(users[22].name, QString(10, QChar(0x540D)));
  const auto pages = CardPages(users.mid(0, 21), 10);
  // 21 users at ten a page make 10, 10 and 1. A page filled exactly, as the eight below, is not
  // followed by an empty one.
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(pages[2].size(), 1);
  EXPECT_EQ(CardPages(users.mid(0, 8), 8).size(), 1);
}

}  // namespace
}  // namespace lx::barcodes
