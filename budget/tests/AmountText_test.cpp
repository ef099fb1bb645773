// The number texts of the budget tables and the name lookups.
#include <gtest/gtest.h>

#include "budget/AmountText.h"

// Pins the number texts by exact comparison, padding included, and then the name lookup. PrintTo
// sits in Qt's namespace so that GoogleTest finds it for QString and shows readable text when a
// comparison fails.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace lx::budget {
namespace {

TEST(AmountText, FormatPadAndParse) {
  EXPECT_EQ(FormatAmount("1234567", 10, true), " 1,234,567");
  EXPECT_EQ(FormatAmount("123", 10, true), "       123");
  EXPECT_EQ(FormatAmount("-200000", 10, true), "  -200,000");
  EXPECT_EQ(FormatAmount("-500", 10, true), "      -500");
  EXPECT_EQ(FormatAmount("", 10, true), "");
  EXPECT_EQ(FormatAmount("12345678901", 10, true), "12,345,678,901");
  EXPECT_EQ(PadNumber("42", 6, 0), "000042");
  EXPECT_EQ(PadNumber("12", 6, 1), "    12");
  // A sign widens the field by one: "-3" takes seven characters at width 6.
  EXPECT_EQ(PadNumber("-3", 6, 1), "     -3");
  EXPECT_EQ(PadNumber("-2.7", 6, 2), "   -2.7");
  EXPECT_EQ(PadNumber("  0.5", 6, 2), " +  0.5");
  // A number too long for the field is never cut.
  EXPECT_EQ(PadNumber("-1234567", 6, 1), "-1234567");
  EXPECT_EQ(ParseAmount("   -12,345", 0), -12345);
  EXPECT_EQ(ParseAmount("", 0), 0);
  EXPECT_EQ(ParseAmount("abc", 0), 0);
  // Kind 1 returns hundredths, so "12.3" becomes 1230.
  EXPECT_EQ(ParseAmount("15", 1), 1500);
  EXPECT_EQ(ParseAmount("  12.3", 1), 1230);
  EXPECT_EQ(ParseAmount(" -2.7", 1), -270);
  EXPECT_EQ(ParseAmount(" +  0.5", 1), 50);
  EXPECT_EQ(FormatTenths(1234, 5), " 12.3");
  EXPECT_EQ(FormatTenths(-1234, 5), "-12.3");
  EXPECT_EQ(FormatTenths(4, 5), "  0.0");
  // Input is in hundredths, and a half rounds up: 5 gives 0.1 and 9995 gives 100.0.
  EXPECT_EQ(FormatTenths(5, 5), "  0.1");
  EXPECT_EQ(FormatTenths(9995, 5), "100.0");
  EXPECT_EQ(FormatTenths(99995, 5), "1000.0");
}

// An exact name beats an earlier partial match; no match and an empty name both give 0.
TEST(AmountText, LookupsPreferTheExactName) {
  const QStringList items{"1,図書費", "2,図書"};
  EXPECT_EQ(LookupCode(items, "図書"), 2);
  EXPECT_EQ(LookupCode(items, "図"), 1);
  EXPECT_EQ(LookupCode(items, "雑誌"), 0);
  EXPECT_EQ(LookupCode(items, ""), 0);
}

}  // namespace
}  // namespace lx::budget
