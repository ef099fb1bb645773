// The target list: typed numbers, ranges, number-list and hand-off files, marks and the list's limits.
#include <gtest/gtest.h>

#include "CorrectionTargets.h"
#include "IkkatuFixture.h"

namespace lx::ikkatu {
namespace {

// Joins each entry's text with a star when it is ticked, so one list comparison checks order, text
// and ticks together.
QStringList Texts(const CorrectionTargets& t) {
  QStringList out;
  for (const TargetEntry& e : t.entries()) out << e.text + (e.ticked ? QStringLiteral("*") : QString());
  return out;
}

TEST(Targets, TypedNumbersAndRanges) {
  CorrectionTargets t;
  // Seven digits come back as the last six: 1234567 gives 234567. Zero and text without a number
  // add nothing and return the empty text.
  EXPECT_EQ(t.AddNumber(1234567), "234567");
  EXPECT_EQ(t.AddNumber(0), "");
  EXPECT_EQ(t.AddNumber(NumberValue(QStringLiteral("abc"))), "");
  t.AddNumber(4);
  // The repeated 4 adds no second entry, and the range below may be given high end first.
  t.AddNumber(4);
  EXPECT_TRUE(t.AddRange(5, 3));
  EXPECT_EQ(Texts(t), (QStringList{"000003*", "000004*", "000005*", "234567*"}));
  EXPECT_TRUE(t.AddRange(40000, 40010));
  // Both ends count: 40000 to 40010 is 11 numbers, and 4 + 11 = 15.
  EXPECT_EQ(t.size(), 15);
  EXPECT_EQ(NumberValue(QStringLiteral("  -12x")), -12);
}

TEST(Targets, LimitIsRefusedWithAMessage) {
  CorrectionTargets t;
  QString message;
  EXPECT_TRUE(t.AddRange(1, 32767, &message));
  EXPECT_EQ(t.size(), 32767);
  EXPECT_TRUE(message.isEmpty());
  EXPECT_FALSE(t.AddRange(40000, 40001, &message));
  EXPECT_EQ(message, kTargetLimitMessage);
  EXPECT_EQ(t.AddNumber(50000, &message), "");
  EXPECT_EQ(t.size(), 32767);
  // Already listed numbers still count as found.
  EXPECT_EQ(t.AddNumber(5), "000005");
}

TEST(Targets, FilesAndMarks) {
  platform::TestRoots roots;
  CorrectionTargets t;
  EXPECT_EQ(t.LoadCorrectionTargets(kHumeiSyosiHandoffPath), -1);
  // "10,//x" is read as 10 and so repeats 000010, the empty line is skipped, and 7 sorts before
  // 10.
  testing::PutLines(kHumeiSyosiHandoffPath, {"000010", "10,//x", "", "000010", "7,//y"});
  EXPECT_EQ(t.LoadCorrectionTargets(kHumeiSyosiHandoffPath), 0);
  EXPECT_EQ(Texts(t), (QStringList{"000007*", "000010*"}));
  // Number-list lines are appended in file order, unpadded and unticked; "abc" is not counted.
  EXPECT_EQ(t.AddNumberListLines({"12,title", "abc", "3 4"}), 2);
  EXPECT_EQ(Texts(t), (QStringList{"000007*", "000010*", "12", "3"}));
  EXPECT_EQ(t.AddNumberListLines({}), -2);

  t.Mark(0, u'+');
  // The second mark replaces the first, so no "+" remains.
  t.Mark(0, u'-');
  EXPECT_EQ(t.entries().at(0).text, "-000007");
  t.ClickCheck();
  EXPECT_FALSE(t.entries().at(0).ticked);
  t.SelectAll();
  EXPECT_TRUE(t.entries().at(0).ticked);
  t.CancelAll();
  EXPECT_EQ(t.entries().at(0).text, "000007");
  EXPECT_EQ(t.tickedCount(), 0);
  // Entry 1 is 000010, the one Contains(10) must then miss.
  t.SetTicked(1, true);
  t.DeleteTicked();
  EXPECT_EQ(Texts(t), (QStringList{"000007", "12", "3"}));
  EXPECT_FALSE(t.Contains(10));
}

}  // namespace
}  // namespace lx::ikkatu
