// The two layout settings files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "barcodes/LayoutSettings.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"

namespace lx::barcodes {
namespace {

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test is marked as failed but runs on.
void WriteRaw(const QString& suitePath, const QByteArray& bytes) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  ASSERT_TRUE(platform::WriteFileAtomic(platform::MapPath(suitePath), bytes));
}
QByteArray Raw(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}

// The struct leaves both counts empty, so the expected bytes also pin the values filled in for
// them: "4" a row, and 11 rows for paper 1.
TEST(LabelSettings, WrittenInCodeOrderAndReadBack) {
  platform::TestRoots roots;
  LabelSettings s;
  s.paper = 1;
  s.fontName = QStringLiteral("ＭＳ Ｐゴシック");
  s.text = QStringLiteral("みどり小学校");
  ASSERT_EQ(WriteLabelSettings(s), kSettingsOk);
  EXPECT_EQ(Raw(kLabelSettingsFile),
            platform::ToCp932(QStringLiteral("1,0\r\n2,7\r\n3,1\r\n4,4\r\n5,11\r\n6,0\r\n7,0\r\n8,0\r\n9,0\r\n"
                                             "10,みどり小学校\r\n11,16744448\r\n12,ＭＳ Ｐゴシック\r\n13,9\r\n14,0\r\n"
                                             "15,0\r\n16,0\r\n17,1\r\n18,1\r\n19,0\r\n")));
  LabelSettings back;
  ASSERT_EQ(ReadLabelSettings(back), kSettingsOk);
  EXPECT_EQ(back.fontName, s.fontName);  // the blank inside the name is kept
  EXPECT_EQ(back.rowsText, QStringLiteral("11"));
  EXPECT_EQ(back.paper, 1);
}

TEST(LabelSettings, PartialAndDamagedFiles) {
  platform::TestRoots roots;
  LabelSettings s;
  EXPECT_EQ(ReadLabelSettings(s), kSettingsMissing);
  // One of each kind of trouble: a repeated code, an empty line, a line without a comma, an
  // unknown code and a number that is no number. Fields the file does not name must keep the
  // struct's defaults.
  WriteRaw(kLabelSettingsFile, "2,3\r\n\r\nnonsense\r\n99,1\r\n6,abc\r\n2,5\r\n15,07\r\n");
  ASSERT_EQ(ReadLabelSettings(s), kSettingsOk);
  EXPECT_EQ(s.sizeIndex, 5);  // the last line of a code
  EXPECT_EQ(s.margins[0], 0);
  // The box text keeps its leading zero while the adjuster position is the number 7.
  EXPECT_EQ(s.hSpacingText, QStringLiteral("07"));
  EXPECT_EQ(s.hSpacing, 7);
  EXPECT_EQ(s.pattern, 0);
  EXPECT_TRUE(s.textAbove);
  EXPECT_EQ(s.paper, -1);
}

TEST(LabelSettings, UnwritableFileIsReported) {
  platform::TestRoots roots;
  // A folder where the file should be: nothing can be written over it.
  QDir().mkpath(platform::MapPath(kLabelSettingsFile));
  EXPECT_EQ(WriteLabelSettings(LabelSettings{}), kSettingsNotWritten);
  EXPECT_EQ(WriteCardSettings(CardSettings{}), kSettingsOk);
}

TEST(CardSettings, LinesImagesAndPaper) {
  platform::TestRoots roots;
  const QString image = roots.base() + QStringLiteral("/bg.png");
  // Opening for writing creates an empty file, and the temporary closes it at once. That is
  // enough, since reading asks only whether the image exists, not whether it can be decoded.
  QFile(image).open(QIODevice::WriteOnly);
  CardSettings s;
  s.backgroundImage = image;
  s.titleFont = {QStringLiteral("IPAPGothic"), 14, 255};
  s.barcodeFont = {QStringLiteral("QVNBAR7W"), 18, 0};
  s.school.clear();
  s.paper = 31;
  s.adjust[0] = QStringLiteral("140");
  ASSERT_EQ(WriteCardSettings(s), kSettingsOk);
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(platform::MapPath(kCardSettingsFile), lines), 0);
  // 25 codes less the two that are left out. The title line is there because the struct starts
  // with a title.
  EXPECT_EQ(lines.size(), 23);  // no point image, no school name
  EXPECT_EQ(lines[0], QStringLiteral("1,") + image);
  EXPECT_EQ(lines[1], QStringLiteral("3,16777215"));
  EXPECT_TRUE(lines.contains(QStringLiteral("15,図書館利用者証")));
  EXPECT_TRUE(lines.contains(QStringLiteral("19,0")));
  EXPECT_TRUE(lines.contains(QStringLiteral("20,140")));

  CardSettings back;
  // An earlier image in the struct has to give way to the one named in the file.
  back.backgroundImage = QStringLiteral("/old.png");
  ASSERT_EQ(ReadCardSettings(back), kSettingsOk);
  EXPECT_EQ(back.backgroundImage, image);
  EXPECT_EQ(back.titleFont, s.titleFont);

  // An image that is gone is dropped and named; a file without line 1 clears the background image.
  WriteRaw(kCardSettingsFile, "2,/no/such/logo.png\r\n19,25\r\n");
  QStringList dropped;
  // Set to an image that does exist, so that an empty result can only come from the clearing and
  // not from the existence check.
  back.backgroundImage = image;
  ASSERT_EQ(ReadCardSettings(back, &dropped), kSettingsOk);
  EXPECT_TRUE(back.backgroundImage.isEmpty());
  EXPECT_TRUE(back.pointImage.isEmpty());
  EXPECT_EQ(dropped, QStringList{"/no/such/logo.png"});
  EXPECT_EQ(back.paper, 0);
  WriteRaw(kCardSettingsFile, "19,3\r\n");
  ASSERT_EQ(ReadCardSettings(back), kSettingsOk);
  EXPECT_EQ(back.paper, 3);
}

}  // namespace
}  // namespace lx::barcodes
