#include "platform/Cp932Forms.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "platform/CodePage.h"

using namespace lx::platform;

namespace {

TEST(Cp932Forms, OneFormGivesBytesThatEveryTextHoldingTheWordHolds) {
  const struct {
    const char* text;
    bool oneForm;
  } cases[] = {
      {"図書館", true},  {"マクリ", true}, {"ｱｲｳ", true},  {"ab,1", true}, {"①", true},
      {"∵", false},      // 0x81E6, 0x879A (NEC) and 0xFA5B (IBM)
      {"￢", false},     // 0x81CA, 0xEEF9, 0xFA54
      {"ⅰ", false},      // 0xEEEF and 0xFA40
      {"図書ⅰ", false},  {"本😀", false}, {"\xEF\xBF\xBD", false},  // U+FFFD: what broken bytes decode to
  };
  for (const auto& c : cases) {
    QByteArray bytes;
    EXPECT_EQ(Cp932OneForm(QString::fromUtf8(c.text), &bytes), c.oneForm) << c.text;
    if (c.oneForm) {
      EXPECT_EQ(bytes, ToCp932(QString::fromUtf8(c.text))) << c.text;
    }
  }
  // Random bytes from pieces around the word's bytes (lead bytes before them, broken pairs): wherever the
  // decoded text holds the word, the bytes hold its bytes.
  const QString word = QString::fromUtf8("マクｱ");
  QByteArray wb;
  ASSERT_TRUE(Cp932OneForm(word, &wb));
  const QByteArray pieces[] = {wb, wb.left(1), wb.mid(1), wb.mid(2), "\x83", "\x88", "\xFF", "\xB1", "a", "\x81\xE6"};
  std::mt19937 rng(7);
  int holding = 0;
  for (int i = 0; i < 3000; ++i) {
    QByteArray b;
    for (int j = 0; j < 12; ++j) b += pieces[rng() % std::size(pieces)];
    if (!FromCp932(b).contains(word)) continue;
    ++holding;
    ASSERT_TRUE(b.contains(wb)) << b.toHex().constData();
  }
  EXPECT_GT(holding, 100);
  // CR and LF end a line after any byte: never the second byte of a character.
  for (int b = 0; b < 256; ++b)
    for (const char brk : {'\r', '\n'}) {
      const QString d = FromCp932(QByteArray(1, static_cast<char>(b)) + brk + "a");
      ASSERT_EQ(d.size(), 3) << b;
      EXPECT_EQ(d[1], QLatin1Char(brk)) << b;
    }
}

}  // namespace
