#include "platform/CommaText.h"

#include <gtest/gtest.h>

using lx::platform::FieldInt;
using lx::platform::JoinCommaText;
using lx::platform::SplitCommaText;

namespace {

struct SplitCase {
  const char* line;
  QStringList fields;
};

TEST(CommaText, SplitFollowsEveryRule) {
  const SplitCase cases[] = {
      {"", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},                        // two commas: an empty field
      {"a,", {"a", ""}},                               // a comma at the end: one empty last field
      {",a", {"", "a"}},
      {",", {"", ""}},
      {"a b,c", {"a", "b", "c"}},                      // a blank ends a field outside quotes
      {"  a ,  b  ", {"a", "b"}},                      // blanks next to separators are skipped
      {"a\tb", {"a", "b"}},                            // control characters end fields too
      {"\"a, b\",c", {"a, b", "c"}},                   // quotes keep commas and blanks
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},   // a doubled quote stands for one
      {"\"\",x", {"", "x"}},
      {"\"open", {"open"}},                            // an unclosed quote runs to the end
      {"1,テスト　図書館,3", {"1", "テスト　図書館", "3"}},  // a full-width blank is an ordinary character
      {"8,,,", {"8", "", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.line)), c.fields) << c.line;
    // A split to k fields is the first k fields of the whole split.
    for (qsizetype k = 0; k <= 5; ++k)
      EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.line), k), c.fields.mid(0, k)) << c.line << " k=" << k;
  }
  // A line of nothing but commas holds no more than the fields asked for.
  const QString commas(1 << 20, QLatin1Char(','));
  EXPECT_EQ(SplitCommaText(commas, 16), QStringList(16));
  EXPECT_EQ(SplitCommaText(QStringLiteral("1,\"a,b\",") + commas, 3), (QStringList{"1", "a,b", ""}));
}

TEST(CommaText, ANulNeverCutsTheLine) {
  const QChar nul(0);
  // Outside quotes it ends a field like any control character; the fields after it stay.
  EXPECT_EQ(SplitCommaText(QStringLiteral("a,b") + nul + QStringLiteral(",c")), (QStringList{"a", "b", "c"}));
  // A quoted field keeps it, and a field holding one is quoted when joined.
  const QStringList fields{QStringLiteral("x") + nul + QStringLiteral("y"), QStringLiteral("z")};
  EXPECT_EQ(JoinCommaText(fields), QStringLiteral("\"x") + nul + QStringLiteral("y\",z"));
  EXPECT_EQ(SplitCommaText(JoinCommaText(fields)), fields);
}

TEST(CommaText, JoinRoundTrips) {
  const QStringList lists[] = {
      {"a", "b"}, {"a", "", "b"}, {"a b", "c,d", "e\"f"}, {""}, {"", ""}, {"x", ""}, {"図書", "館 名"}};
  for (const auto& l : lists) EXPECT_EQ(SplitCommaText(JoinCommaText(l)), l) << JoinCommaText(l).toStdString();
}

TEST(CommaText, FieldIntTakesSignAndLeadingDigits) {
  const std::pair<const char*, int> cases[] = {{"", 0},       {"12", 12},     {"-3", -3},   {"+7", 7},
                                               {"12ab", 12},  {"ab12", 0},    {"-", 0},     {" 5", 5},
                                               {"007", 7},    {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(FieldInt(QString::fromUtf8(text)), value) << text;
}

}  // namespace
