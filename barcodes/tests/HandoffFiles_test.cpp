// The three hand-off files, byte for byte.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "barcodes/BarcardRecord.h"
#include "barcodes/BarlabelRecord.h"
#include "barcodes/BarnumList.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

namespace lx::barcodes {
namespace {

// The result of the read is not checked here; the tests compare the returned bytes with the
// expected list.
QByteArray Barnum() {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(kBarnumFile), b);
  return b;
}
QByteArray Sjis(const QString& s) { return platform::ToCp932(s); }

// Each list opens with a two-digit line, "00" for printing and "01" for preview. The cases cover
// padding to the digit count, a start after the end (only the first line is written, still a
// success), numbers above 2147483647, which a signed 32-bit counter could not hold, and an
// eleven-digit prefix kept whole in front of the padded number.
TEST(BarnumList, RangesArePaddedAndExact) {
  platform::TestRoots roots;
  struct Case {
    bool preview;
    int digits;
    QString start, end, prefix;
    QByteArray expected;
  } cases[] = {
      {false, 10, "0000000001", "0000000003", "", "00\r\n0000000001\r\n0000000002\r\n0000000003\r\n"},
      {true, 15, "1", "2", "", "01\r\n000000000000001\r\n000000000000002\r\n"},
      {false, 4, "5", "3", "", "00\r\n"},
      {false, 10, "2200000001", "2200000002", "", "00\r\n2200000001\r\n2200000002\r\n"},
      {false, 3, "1", "1", "12345678901", "00\r\n12345678901001\r\n"},
      {false, 1, "9", "10", "", "00\r\n9\r\n10\r\n"},  // a two-digit end is written whole
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WriteRangeBarnum(c.preview, c.digits, c.start, c.end, c.prefix), kListWritten);
    EXPECT_EQ(Barnum(), c.expected) << c.start.toStdString();
  }
}

TEST(BarnumList, RefusedJobsLeaveNoList) {
  platform::TestRoots roots;
  const QString path = platform::MapPath(kBarnumFile);
  // Every job first removes the list of the job before, so a printer started after a refusal finds none.
  const struct {
    const char* what;
    // The job is held as a function so that it runs inside the loop, after the good list has been
    // written, and not while the table is built.
    std::function<int()> job;
    int rc;
  } cases[] = {
      {"no start", [] { return WriteRangeBarnum(false, 3, "", "5", ""); }, kListNoStart},
      {"no end", [] { return WriteRangeBarnum(false, 3, "1", "", ""); }, kListNoEnd},
      // 40 prefix digits and 10 number digits: 50 bytes.
      {"long range line", [] { return WriteRangeBarnum(false, 10, "1", "1", QString(40, QLatin1Char('9'))); },
       kListLineTooLong},
      {"long data line", [] { return WriteFileBarnum(false, 5, {"1," + QString(45, QChar(0x3042))}, 0, 1, false, ""); },
       kListLineTooLong},
  };
  for (const auto& c : cases) {
    // Puts a valid list in place first. Without it the check that the file is gone would pass even
    // if the refused job removed nothing.
    ASSERT_EQ(WriteRangeBarnum(false, 3, "1", "1", ""), kListWritten);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(c.job(), c.rc) << c.what;
    EXPECT_FALSE(QFile::exists(path)) << c.what;
  }
}

// The two numbers after the lines are column indexes counted from 0, first the number's and then
// the text's.
TEST(BarnumList, DataLinesAndCards) {
  platform::TestRoots roots;
  // A blank inside an unquoted name splits it (the row is read as the user typed it); an ideographic space
  // does not; a quoted name stays whole and is written quoted.
  ASSERT_EQ(WriteFileBarnum(true, 6, {"A001,山田 花子", "A002,山田　花子", "A003,\"山田 花子\"", ""}, 0, 1, false, ""),
            kListWritten);
  // Padding counts the letter too: "A001" at 6 digits becomes "00A001". An empty data line stays
  // in the list as an empty line.
  EXPECT_EQ(Barnum(), "01\r\n" + Sjis("00A001,山田\r\n00A002,山田　花子\r\n00A003,\"山田 花子\"\r\n\r\n"));
  // No text; number and text the same column: the number alone.
  ASSERT_EQ(WriteFileBarnum(false, 4, {"7,x"}, 0, 1, true, "9"), kListWritten);
  // Prefix "9" and 7 padded to four digits give "90007". The comma is written even when no text
  // follows.
  EXPECT_EQ(Barnum(), "00\r\n90007,\r\n");
  ASSERT_EQ(WriteFileBarnum(false, 4, {"7,x"}, 0, 0, false, ""), kListWritten);
  EXPECT_EQ(Barnum(), "00\r\n0007,\r\n");
  // Cards: the prefix is cut to ten bytes; a double-byte prefix is cut at a character boundary.
  ASSERT_EQ(WriteCardBarnum(false, 3, {"1,2,12,佐藤　一郎"}, 2, 3, "12345678901"), kListWritten);
  // Column 2 holds "12", padded to "012" behind the ten bytes left of the prefix. Card lists open
  // with "10", or "11" for preview.
  EXPECT_EQ(Barnum(), "10\r\n" + Sjis("1234567890012,佐藤　一郎\r\n"));
  ASSERT_EQ(WriteCardBarnum(true, 1, {"5,名"}, 0, 1, "ａｂｃｄｅｆ"), kListWritten);
  // Six double-byte letters are 12 bytes; five of them fill the ten bytes exactly, so the sixth is
  // dropped.
  EXPECT_EQ(Barnum(), "11\r\n" + Sjis("ａｂｃｄｅ5,名\r\n"));
  // No data lines is a valid job: the list holds its first line alone.
  ASSERT_EQ(WriteCardBarnum(true, 1, {}, 0, 1, ""), kListWritten);
  EXPECT_EQ(Barnum(), "11\r\n");
}

TEST(BarnumList, FunctionCodes) {
  platform::TestRoots roots;
  ASSERT_EQ(WriteFunctionCodeBarnum(), kListWritten);
  const QByteArray b = Barnum();
  EXPECT_TRUE(b.startsWith("21\r\n9999999999,"));
  // The opening "21" line and ten code lines.
  EXPECT_EQ(b.count("\r\n"), 11);
  EXPECT_TRUE(b.endsWith(Sjis("5555555555,（　　　　）\r\n")));
}

TEST(BarlabelRecord, FieldsAtTheirOffsets) {
  platform::TestRoots roots;
  BarlabelRecord r;
  r.pattern = 1;
  r.sizeIndex = 19;
  r.paper = 3;
  r.perRow = 7;
  r.rows = 6;
  r.left = 140;
  r.right = 999;
  r.top = 100;
  r.bottom = 1;
  r.text = QString(30, QChar(0x6821));  // 60 bytes: cut to 44
  r.bandColour = -2147483647;  // eleven characters: the first ten are kept
  r.fontName = QStringLiteral("ＭＳ Ｐゴシック");
  r.fontSize = 12;
  r.fontColour = 255;
  r.hSpacing = 25;
  r.vSpacing = 99;
  r.numberBelow = true;
  r.textAbove = false;
  r.band = true;
  r.digits = 10;
  ASSERT_EQ(WriteBarlabelRecord(r), 0);
  QByteArray b;
  ASSERT_TRUE(platform::ReadWholeFile(platform::MapPath(kBarlabelFile), b));
  ASSERT_EQ(b.size(), 192);
  EXPECT_EQ(b.left(16), QByteArray(16, '\0'));
  // Nine 16-bit numbers, low byte first, from `pattern` to `bottom`: 0x8c is 140 and e7 03 is 999.
  // They fill offsets 16 to 33, so the text starts at 34.
  EXPECT_EQ(b.mid(16, 18), QByteArray::fromHex("010013000300070006008c00e70364000100"));
  EXPECT_EQ(b.mid(34, 44), Sjis(QString(22, QChar(0x6821))));
  EXPECT_EQ(b.mid(78, 2), QByteArray(2, '\0'));
  // The colours and the font size are stored as decimal text padded with zero bytes, unlike the
  // 16-bit numbers before them.
  EXPECT_EQ(b.mid(80, 31), QByteArray("-214748364").leftJustified(31, '\0'));
  EXPECT_EQ(b.mid(111, 31), Sjis("ＭＳ Ｐゴシック").leftJustified(31, '\0'));
  EXPECT_EQ(b.mid(142, 11), QByteArray("12").leftJustified(11, '\0'));
  EXPECT_EQ(b.mid(153, 11), QByteArray("255").leftJustified(11, '\0'));
  // Two 16-bit spacings, 25 and 99, then one byte each for numberBelow, textAbove, band and
  // digits, at offsets 168 to 171.
  EXPECT_EQ(b.mid(164, 8), QByteArray::fromHex("190063000100010a"));
  EXPECT_EQ(b.mid(172), QByteArray(20, '\0'));
  BarlabelRecord back;
  EXPECT_EQ(ReadBarlabelRecord(back), 0);
  EXPECT_EQ(back.text, QString(22, QChar(0x6821)));
  EXPECT_EQ(back.fontName, r.fontName);
  EXPECT_EQ(back.perRow, 7);
  // Reading back parses the ten kept characters, so the value has lost its last digit.
  EXPECT_EQ(back.bandColour, -214748364);
  // An empty text stays zero; the flag still tells.
  r.text.clear();
  r.textAbove = true;
  EXPECT_EQ(EncodeBarlabelRecord(r).mid(34, 44), QByteArray(44, '\0'));
  EXPECT_EQ(EncodeBarlabelRecord(r)[169], 1);
  // A short file reads as zeros and says so.
  QFile f(platform::MapPath(kBarlabelFile));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // 23 bytes reach past the paper index at offsets 20 and 21 but end before the row count at 24.
  // The paper is therefore still read as 3, while the rows come back as 0 and replace the 6 read
  // before.
  f.write(b.left(23));
  f.close();
  EXPECT_EQ(ReadBarlabelRecord(back), -2);
  EXPECT_EQ(back.paper, 3);
  EXPECT_EQ(back.rows, 0);
}

TEST(BarcardRecord, FieldsCommasAndPaper) {
  platform::TestRoots roots;
  BarcardRecord r;
  r.backgroundImage = QStringLiteral("/img/背景.jpg");
  r.pointImage = QStringLiteral("/img/logo.png");
  r.cardColour = 16777215;
  r.titleFont = {QStringLiteral("IPAPGothic"), 14, 255};
  r.schoolFont = {QStringLiteral("ＭＳ Ｐ明朝"), 12, 0};
  r.nameFont = {QStringLiteral("IPAGothic"), 11, 8388608};
  r.barcodeFont = {QStringLiteral("QVNBAR7W"), 18, 0};
  r.title = QStringLiteral("図書館利用者証");
  r.school = QString(50, QChar(0x5B66));  // 100 bytes: cut to 86
  r.placement = 1;
  r.frame = 1;
  r.paper = -1;
  r.adjust[0] = QStringLiteral("140");
  r.adjust[1] = QStringLiteral("1000");
  r.adjust[5] = QStringLiteral("90");
  ASSERT_EQ(WriteBarcardRecord(r), 0);
  QByteArray b;
  ASSERT_TRUE(platform::ReadWholeFile(platform::MapPath(kBarcardFile), b));
  ASSERT_EQ(b.size(), 640);
  // Every field is followed by a comma at a fixed offset, so a field's width is the gap between
  // two commas: the 30 bytes from 202 to 231 hold the card colour. The barcode font has no colour
  // field; the title follows its size directly.
  for (int comma : {100, 201, 232, 263, 274, 285, 316, 327, 338, 369, 380, 391, 422, 433, 520, 607, 609, 611, 613,
                    617, 621, 625, 629, 633, 637})
    EXPECT_EQ(b[comma], ',') << comma;
  EXPECT_EQ(b.mid(0, 100), Sjis("/img/背景.jpg").leftJustified(100, '\0'));
  EXPECT_EQ(b.mid(202, 30), QByteArray("16777215").leftJustified(30, '\0'));
  EXPECT_EQ(b.mid(264, 10), QByteArray("14").leftJustified(10, '\0'));
  EXPECT_EQ(b.mid(381, 10), QByteArray("8388608").leftJustified(10, '\0'));
  EXPECT_EQ(b.mid(392, 30), QByteArray("QVNBAR7W").leftJustified(30, '\0'));
  EXPECT_EQ(b.mid(521, 86), Sjis(QString(43, QChar(0x5B66))));
  // Placement and frame are stored as the byte value 1, the paper index as a digit character.
  // Paper -1 is written as '0'.
  EXPECT_EQ(b[608], 1);
  EXPECT_EQ(b[610], 1);
  EXPECT_EQ(b[612], '0');
  EXPECT_EQ(b.mid(614, 3), "140");
  // The adjustments are three bytes wide and four apart, comma included. "1000" is cut to "100",
  // and adjust[5] lies at 614 + 5 * 4 = 634.
  EXPECT_EQ(b.mid(618, 3), "100");
  EXPECT_EQ(b.mid(634, 3), QByteArray("90").leftJustified(3, '\0'));
  EXPECT_EQ(b.mid(638), QByteArray(2, '\0'));
  r.paper = 3;
  EXPECT_EQ(EncodeBarcardRecord(r)[612], '3');
  BarcardRecord back;
  EXPECT_EQ(ReadBarcardRecord(back), 0);
  EXPECT_EQ(back.schoolFont.name, QStringLiteral("ＭＳ Ｐ明朝"));
  EXPECT_EQ(back.adjust[1], QStringLiteral("100"));
  EXPECT_EQ(back.title, r.title);
}

}  // namespace
}  // namespace lx::barcodes
