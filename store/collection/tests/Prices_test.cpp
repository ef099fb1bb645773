/*
 * Checks the values worked out while a material is registered: purchase and taxed prices, book
 * symbols, class codes and today's date as text. The last test then opens materials from a
 * hand-over list, where each call takes entries off the same list and reports by its return code
 * how far it got.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/Prices.h"
#include "store/collection/SyosiRecords.h"

namespace lx::store {
namespace {

TEST(Prices, FromListPriceAndFromPurchasePrice) {
  const struct {
    QString list, discount, tax;
    int formula, rounding;
    QString purchase, taxed;
  } cases[] = {
      {"1500", "0", "8", 1, 0, "1500", "1620"},
      {"1000", "15", "8", 0, 1, "850", "918"},
      {"999", "3", "8", 1, 0, "969", "1046"},
      {"999", "3", "8", 1, 1, "969", "1047"},
      {"999", "3", "8", 0, 1, "969", "1047"},
      {"999", "3", "8", -1, -1, "969", "1047"},
      {"", "3", "8", 1, 1, "", ""},
      {"0", "3", "8", 1, 1, "0", "0"},
      {"abc", "3", "8", 1, 1, "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.toStdString() + "/" + std::to_string(c.formula) + "/" + std::to_string(c.rounding));
    // 999 less 3 % is 969.03, so the purchase price is 969. With 8 % tax that makes 1046.52, which
    // is 1046 under rounding 0 and 1047 under rounding 1; -1 for both settings gives 1047 too. An
    // empty list price leaves both results empty, but text that is no number counts as 0.
    const Prices p = ComputePricesFromTeika({c.list, c.discount, c.tax, c.formula, c.rounding, {}});
    EXPECT_EQ(p.purchasePrice, c.purchase);
    EXPECT_EQ(p.taxedPrice, c.taxed);
  }
  // From the purchase price: formula 1 takes the typed purchase price, formula 0 the list price.
  EXPECT_EQ(ComputePricesFromKprice({"999", "3", "8", 1, 1, "1000"}).taxedPrice, "1080");
  EXPECT_EQ(ComputePricesFromKprice({"999", "3", "8", 1, 1, "1000"}).purchasePrice, "1000");
  EXPECT_EQ(ComputePricesFromKprice({"999", "3", "8", 0, 1, "1000"}).taxedPrice, "1047");
  EXPECT_EQ(ComputePricesFromKprice({"999", "3", "8", 1, 1, "0"}).taxedPrice, "0");
  // An empty purchase price is worked out from the list price, whereas the typed "0" above stays a
  // price of 0.
  EXPECT_EQ(ComputePricesFromKprice({"999", "3", "8", 1, 1, ""}).purchasePrice, "969");
  EXPECT_EQ(ComputePricesFromKprice({"", "3", "8", 0, 1, "500"}).taxedPrice, "0");
}

TEST(Prices, BookSymbolsAndCodes) {
  // Lengths 3 and 4 take one and two characters from each name and put "・" for each one missing.
  // Lengths 1 and 2 use the first name alone, without filling up.
  EXPECT_EQ(MakeTosyoKigou(3, "ヤマダ", "サクラ"), "ヤサ");
  EXPECT_EQ(MakeTosyoKigou(4, "", "サクラ"), "・・サク");
  EXPECT_EQ(MakeTosyoKigou(3, "", "サクラ"), "・サ");
  EXPECT_EQ(MakeTosyoKigou(1, "", "サクラ"), "");
  EXPECT_EQ(MakeTosyoKigou(2, "ヤマダ", "サクラ"), "ヤマ");
  EXPECT_EQ(MakeTosyoKigou(0, "ヤマダ", "サクラ"), "");
  // The surrogate pair counts as one character, so length 1 returns both of its units.
  EXPECT_EQ(MakeTosyoKigou(1, QStringLiteral("\U00020B9Fヤ"), ""), QStringLiteral("\U00020B9F"));

  const std::pair<const char*, int> sizes[] = {{"21", 0}, {"15", 1}, {"17", 2}, {"30", 3}, {"20x25", 4},
                                               {"20×25", 4}, {"20*25", 4}, {"なし", 5}, {"", 0}, {"10", 5},
                                               {"cm", 5}, {"26", 3}, {"18", 0}, {"13", 5}};
  // An empty size gives 0 like 18 and 21, while text without a number gives 5.
  for (const auto& [text, code] : sizes) EXPECT_EQ(SizeClassCode(QString::fromUtf8(text)), code) << text;
  const std::pair<const char*, int> classes[] = {{"E726.6", 1}, {"K913", 2}, {"C779.8", 3}, {"913.6", 0},
                                                 {"e726", 0}, {"", 0}};
  // Only the capital prefix letter counts: "e726" gets 0, as a number without a letter does.
  for (const auto& [text, code] : classes) EXPECT_EQ(BunruiClassCode(QString::fromUtf8(text)), code) << text;
  EXPECT_EQ(ParseTwoDigitCode("0:未設定"), 0);
  // Three digits give 0, not the code 10 of the first two.
  EXPECT_EQ(ParseTwoDigitCode("100"), 0);
  EXPECT_EQ(ParseTwoDigitCode("12:参考図書"), 12);
  EXPECT_EQ(ParseTwoDigitCode(""), 0);
}

TEST(Prices, TodayText) {
  platform::SetTestClock(QDateTime(QDate(2016, 3, 5), QTime(9, 0)));
  // Month and day carry no leading zeros.
  EXPECT_EQ(MakeTodayText(), "2016/3/5");
  platform::ClearTestClock();
}

TEST(Prices, OpenMaterialForEditFromTheHandOverList) {
  platform::TestRoots roots;
  frame::Session session;
  EntryState st;
  QStringList list = {"0", "77", "78", "5"};
  // A failed call still uses up its line, so the next call goes on with the one after it.
  EXPECT_EQ(OpenMaterialForEdit(list, st), -1);  // the line 0 is dropped
  EXPECT_EQ(list, QStringList({"77", "78", "5"}));
  EXPECT_EQ(OpenMaterialForEdit(list, st), -2);  // 77: the entry file did not exist (it is created)
  EXPECT_EQ(OpenMaterialForEdit(list, st), -3);  // 78: no record place
  ZentoryWrite w;
  w.placeFile = 0;
  w.placeRecord = 3;
  ASSERT_EQ(WriteZentorySlot(session, 5, w), 0);
  ASSERT_EQ(WriteBsyosiRecord(session, 0, 3, ",$v5,$T1本,$$"), 0);
  EXPECT_EQ(OpenMaterialForEdit(list, st), -4);  // holding record file missing
  // The failed call above has already taken 5 off the list, so it is put back before the retry.
  list = {"5"};
  ASSERT_EQ(WriteLsyosiRecord(session, 0, 3, ",$v5,$$"), 0);
  EXPECT_EQ(OpenMaterialForEdit(list, st), 0);
  EXPECT_EQ(st.materialNumber, 5);
  EXPECT_EQ(st.place, 3);
  EXPECT_EQ(RecordBody(st.basicRecord), ",$v5,$T1本,$$");
  // The list is empty by now, which has a code of its own.
  EXPECT_EQ(OpenMaterialForEdit(list, st), -9);
}

}  // namespace
}  // namespace lx::store
