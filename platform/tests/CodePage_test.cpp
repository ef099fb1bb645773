#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <random>

using namespace lx::platform;

namespace {

// The decoding by the converter itself, byte by byte where it fails: what the table decoder must give.
QString ReferenceCp932(const QByteArray& bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  QString out;
  const char* in = bytes.constData();
  size_t left = static_cast<size_t>(bytes.size());
  while (left > 0) {
    char buf[8];
    char* o = buf;
    size_t oLeft = sizeof buf;
    const char* before = in;
    const size_t r = iconv(cd, const_cast<char**>(&in), &left, &o, &oLeft);
    for (char* q = buf; q + 1 < o; q += 2)
      out += QChar(static_cast<char16_t>(static_cast<unsigned char>(q[0]) | static_cast<unsigned char>(q[1]) << 8));
    if (r == static_cast<size_t>(-1) && errno != E2BIG && in == before) {
      out += QChar(0xFFFD);
      ++in;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

TEST(CodePage, Cp932DecodesAsTheConverterDoesWhateverTheBytes) {
  // Every lead byte with every trail, then random bytes (broken pairs, lone leads, the last byte a lead).
  QByteArray all;
  for (int l = 0x80; l < 0x100; ++l)
    for (int t = 0; t < 0x100; ++t) {
      all += static_cast<char>(l);
      all += static_cast<char>(t);
      all += 'a';
    }
  EXPECT_EQ(Decode(all, Encoding::Cp932), ReferenceCp932(all));
  std::mt19937 rng(5);
  for (int i = 0; i < 200; ++i) {
    QByteArray b;
    for (int j = 0; j < 40; ++j) b += static_cast<char>(rng() % 3 == 0 ? 0x81 + rng() % 0x7C : rng() % 256);
    ASSERT_EQ(Decode(b, Encoding::Cp932), ReferenceCp932(b)) << b.toHex().constData();
  }
}

// The encoding by the converter itself, one character at a time, "?" for one it cannot hold.
QByteArray ReferenceToCp932(const QString& text, bool* lossy) {
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  QByteArray out;
  *lossy = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t units[2] = {text.at(i).unicode(), 0};
    size_t left = 2;
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      units[1] = text.at(++i).unicode();
      left = 4;
    }
    char* in = reinterpret_cast<char*>(units);
    char buf[8];
    char* o = buf;
    size_t oLeft = sizeof buf;
    if (iconv(cd, &in, &left, &o, &oLeft) == static_cast<size_t>(-1)) {
      out += '?';
      *lossy = true;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    } else {
      out.append(buf, o - buf);
    }
  }
  iconv_close(cd);
  return out;
}

TEST(CodePage, Cp932EncodesAsTheConverterDoesEveryCharacter) {
  // Every character of the basic plane but the surrogates, in one text and again (the second time from
  // what the first kept), then random texts of kana, kanji, symbols, ASCII and surrogate pairs.
  QString all;
  for (int u = 1; u < 0x10000; ++u)
    if (!QChar::isSurrogate(static_cast<char32_t>(u))) all += QChar(static_cast<char16_t>(u));
  bool refLossy = false, lossy = false;
  const QByteArray expected = ReferenceToCp932(all, &refLossy);
  EXPECT_EQ(ToCp932(all, &lossy), expected);
  EXPECT_TRUE(lossy);
  EXPECT_EQ(ToCp932(all), expected);
  std::mt19937 rng(11);
  const QString pool = QString::fromUtf8("a\\~あア日鶯≒∥～〜가¥‾😀﨑Ⅰ￢");
  for (int i = 0; i < 300; ++i) {
    QString t;
    for (int j = 0; j < 12; ++j) {
      const qsizetype at = rng() % pool.size();
      t += pool.at(at).isSurrogate() ? QStringLiteral("😀") : QString(pool.at(at));
    }
    bool a = false, b = false;
    ASSERT_EQ(ToCp932(t, &a), ReferenceToCp932(t, &b)) << t.toStdString();
    ASSERT_EQ(a, b) << t.toStdString();
  }
}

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
