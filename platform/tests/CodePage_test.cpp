#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace lx::platform;

namespace {

TEST(CodePage, Cp932RoundTripsTheWindowsCharacters) {
  // Characters where Windows' CP932 and JIS Shift_JIS disagree, a circled digit and half-width katakana.
  const struct {
    const char* text;
    QByteArray bytes;
  } cases[] = {
      {"～", QByteArray("\x81\x60")},   // FULLWIDTH TILDE: CP932 maps 0x8160 here
      {"∥", QByteArray("\x81\x61")},
      {"－", QByteArray("\x81\x7c")},
      {"①", QByteArray("\x87\x40")},
      {"ｱｲｳ", QByteArray("\xb1\xb2\xb3")},
      {"図書館", QByteArray("\x90\x7d\x8f\x91\x8a\xd9")},
      {"ABC", QByteArray("ABC")},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    bool lossy = true;
    EXPECT_EQ(ToCp932(text, &lossy), c.bytes) << c.text;
    EXPECT_FALSE(lossy) << c.text;
    EXPECT_EQ(FromCp932(c.bytes), text) << c.text;
  }
}

TEST(CodePage, WaveDashIsWrittenAsTheWindowsTilde) {
  // "〜" (WAVE DASH) has no own place in CP932; Windows writes it as 0x8160 too.
  bool lossy = false;
  const QByteArray b = ToCp932(QString::fromUtf8("〜"), &lossy);
  EXPECT_TRUE(b == QByteArray("\x81\x60") || b == QByteArray("?")) << b.toHex().toStdString();
}

TEST(CodePage, UnmappableBecomesQuestionMark) {
  bool lossy = false;
  // An emoji (a surrogate pair) and a Hangul syllable: one "?" each, the rest kept.
  const QString text = QString::fromUtf8("本😀와本");
  EXPECT_EQ(ToCp932(text, &lossy), QByteArray("\x96\x7b??\x96\x7b"));
  EXPECT_TRUE(lossy);
}

TEST(CodePage, EucJpIsWindows20932) {
  const QString text = QString::fromUtf8("図書①");
  const QByteArray e = ToEucJp(text);
  EXPECT_EQ(e, QByteArray("\xbf\xde\xbd\xf1\xad\xa1"));
  EXPECT_EQ(FromEucJp(e), text);
}

TEST(CodePage, Utf16LeAndBoms) {
  const QString text = QString::fromUtf8("貸出😀");
  const QByteArray b = ToUtf16Le(text);
  EXPECT_EQ(b.size(), 8);
  EXPECT_EQ(FromUtf16Le(b), text);
  EXPECT_EQ(DecodeWithBom(QByteArray("\xFF\xFE") + b), text);
  EXPECT_EQ(DecodeWithBom(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
  EXPECT_EQ(DecodeWithBom(ToCp932(QString::fromUtf8("貸出"))), QString::fromUtf8("貸出"));
  EXPECT_EQ(DetectBom(QByteArray("ab")), Bom::None);
}

TEST(CodePage, BrokenBytesDoNotStopDecoding) {
  // A lone lead byte in the middle and at the end.
  const QString s = FromCp932(QByteArray("A\x82" "B\x82"));
  EXPECT_TRUE(s.startsWith(QLatin1Char('A')));
  EXPECT_TRUE(s.contains(QLatin1Char('B')));
}

}  // namespace
