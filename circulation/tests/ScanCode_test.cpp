#include <gtest/gtest.h>

#include "circulation/ScanCode.h"

namespace lx::circulation {
namespace {

struct Case {
  int itemMode, userMode, tail, field, expected;
  const char* text;
  int result;
  const char* code;  // the ten-digit form, "" when none
  int material;      // for result 5, else -1
  qint64 userId;     // for results 1-3, else -1
};

// Own library number 12 (text "012").
const Case kCases[] = {
    // Command codes before every rule, in every mode and field.
    {0, 0, 0, 0, kExpectAny, "9999999999", 9, "", -1, -1},
    {2, 2, 6, 2, kExpectItem, "9999999999", 9, "", -1, -1},
    {0, 0, 5, 3, kExpectUser, "8888888888", 8, "", -1, -1},
    // Another library's item.
    {0, 0, 0, 1, kExpectAny, "6123456789", 6, "6123456789", -1, -1},
    {3, 2, 0, 1, kExpectItem, "6123456789", 6, "6123456789", -1, -1},
    {0, 0, 0, 1, kExpectUser, "6123456789", 6, "6123456789", -1, -1},
    // Under a tail rule the item pass reads it by its tail.
    {0, 0, 6, 1, kExpectItem, "6123456789", 5, "0012456789", 456789, -1},
    {0, 0, 5, 2, kExpectItem, "6123456789", 5, "0012056789", 56789, -1},
    // Ten-digit items: own library, another, library 000.
    {0, 0, 0, 1, kExpectAny, "0012000345", 5, "0012000345", 345, -1},
    {0, 0, 0, 1, kExpectAny, "0013000345", 6, "0013000345", -1, -1},
    {0, 0, 0, 1, kExpectAny, "0000000345", 5, "0000000345", 345, -1},
    {0, 0, 0, 2, kExpectItem, "0012000345", 5, "0012000345", 345, -1},
    // Users in each form.
    {0, 0, 0, 0, kExpectAny, "1013990001", 4, "1013990001", -1, -1},
    {0, 0, 0, 0, kExpectUser, "1012990001", 1, "1012990001", -1, 1012990001},
    {0, 0, 0, 0, kExpectUser, "2012000015", 2, "2012000015", -1, 2012000015},
    {0, 0, 0, 3, kExpectUser, "3000000007", 3, "3000000007", -1, 3000000007},
    {0, 0, 0, 0, kExpectAny, "2001234", 2, "2012001234", -1, 2012001234},
    {0, 0, 0, 0, kExpectUser, "3000042", 3, "3012000042", -1, 3012000042},
    {0, 0, 0, 0, kExpectUser, "1240005", 1, "1012240005", -1, 1012240005},
    {0, 0, 0, 0, kExpectUser, "2101234", -2, "", -1, -1},
    {0, 0, 0, 0, kExpectAny, "2101234", -2, "", -1, -1},
    // 2012010001 is no staff code; under item mode 2 its fifth digit makes it an item.
    {0, 0, 0, 0, kExpectUser, "2012010001", -2, "", -1, -1},
    {2, 0, 0, 0, kExpectAny, "2012010001", 5, "0012010001", 10001, -1},
    {0, 0, 0, 0, kExpectAny, "2012010001", -2, "", -1, -1},
    // Seven-digit items.
    {0, 0, 0, 1, kExpectAny, "0000123", 5, "0012000123", 123, -1},
    {1, 0, 0, 1, kExpectItem, "0000456", 5, "0012000456", 456, -1},
    // V3-compatible six-digit users (any-kind pass only).
    {0, 2, 0, 0, kExpectAny, "988123", 2, "2012000123", -1, 2012000123},
    {0, 2, 0, 0, kExpectAny, "989123", 3, "3012000123", -1, 3012000123},
    {0, 2, 0, 0, kExpectAny, "912345", 1, "1012120345", -1, 1012120345},
    {0, 2, 0, 0, kExpectUser, "988123", -12, "", -1, -1},
    {0, 0, 0, 0, kExpectAny, "988123", -2, "", -1, -1},
    // V3-compatible six-digit items.
    {3, 0, 0, 1, kExpectItem, "012345", 5, "0012012345", 12345, -1},
    {3, 0, 0, 1, kExpectAny, "012345", 5, "0012012345", 12345, -1},
    {0, 0, 0, 1, kExpectItem, "012345", -2, "", -1, -1},
    // Short numbers: items in the lending user field's first pass, elsewhere only in the item pass.
    {0, 0, 0, 0, kExpectAny, "123", 5, "0012000123", 123, -1},
    {0, 0, 0, 2, kExpectAny, "123", -2, "", -1, -1},
    {0, 0, 0, 2, kExpectItem, "123", 5, "0012000123", 123, -1},
    // Codes refused by one pass, for the other field.
    {0, 0, 0, 1, kExpectItem, "1012990001", -13, "", -1, -1},
    {0, 0, 0, 0, kExpectUser, "0012000345", -12, "", -1, -1},
    {0, 0, 0, 0, kExpectUser, "123456", -12, "", -1, -1},
    // Tail rules.
    {0, 0, 6, 1, kExpectAny, "0012000345", -6, "", -1, -1},
    {0, 0, 5, 1, kExpectAny, "0012000345", -5, "", -1, -1},
    {0, 0, 6, 1, kExpectItem, "98765432", 5, "0012765432", 765432, -1},
    {0, 0, 5, 1, kExpectItem, "98765432", 5, "0012065432", 65432, -1},
    {0, 0, 6, 1, kExpectItem, "", 5, "0012000000", 0, -1},
    // Bad codes.
    {0, 0, 0, 1, kExpectAny, "12a4", -1, "", -1, -1},
    {0, 0, 0, 1, kExpectAny, "１２３", -1, "", -1, -1},
    {0, 0, 0, 1, kExpectAny, "", -2, "", -1, -1},
    {0, 0, 0, 0, kExpectUser, "", -12, "", -1, -1},
    {0, 0, 0, 1, kExpectItem, "", -2, "", -1, -1},
    {0, 0, 0, 1, kExpectAny, "5012000345", -2, "", -1, -1},
    {2, 0, 0, 1, kExpectAny, "5012000345", 5, "0012000345", 345, -1},
    {0, 0, 0, 1, kExpectAny, "12345678", -2, "", -1, -1},
};

TEST(ScanCode, ClassificationTable) {
  for (const Case& c : kCases) {
    BarcodeSettings s;
    s.ownLibraryNumber = 12;
    s.itemDigitMode = c.itemMode;
    s.userDigitMode = c.userMode;
    s.tailRule = c.tail;
    DecodedScan scan;
    scan.materialNumber = -1;
    scan.userId = -1;
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(QStringLiteral("%1 field %2 expected %3 modes %4/%5 tail %6")
                     .arg(text).arg(c.field).arg(c.expected).arg(c.itemMode).arg(c.userMode).arg(c.tail)
                     .toStdString());
    EXPECT_EQ(DecodeCounterBarcode(s, scan, c.field, c.expected, text), c.result);
    EXPECT_TRUE(scan.keyGuard);
    EXPECT_EQ(scan.code, QString::fromLatin1(c.code));
    if (c.result == 5) {
      EXPECT_EQ(scan.materialNumber, c.material);
      EXPECT_EQ(scan.currentMaterialNumber, c.material);
      EXPECT_EQ(scan.materialNumberText, QString::fromLatin1(c.code).mid(4, 6));
    } else {
      EXPECT_EQ(scan.materialNumber, -1) << "item fields are written only for an item of this library";
    }
    if (c.result >= 1 && c.result <= 3) {
      EXPECT_EQ(scan.userId, c.userId);
      EXPECT_EQ(scan.userCode, QString::fromLatin1(c.code));
      EXPECT_EQ(scan.userYearText, QString::fromLatin1(c.code).mid(4, 2));
      EXPECT_EQ(scan.userNumber, QString::fromLatin1(c.code).mid(6, 4).toInt());
    } else {
      EXPECT_EQ(scan.userId, -1) << "user fields are written only for a user of this library";
    }
  }
}

TEST(ScanCode, FieldsDecodeAsThePagesDo) {
  BarcodeSettings s;
  s.ownLibraryNumber = 12;
  DecodedScan scan;
  // Lending user field: any kind, then user.
  EXPECT_EQ(DecodeScanField(s, scan, kFieldLendUser, QStringLiteral("1240005")), 1);
  EXPECT_EQ(DecodeScanField(s, scan, kFieldLendUser, QStringLiteral("123")), 5);
  // Return field: the short number becomes an item in the item pass.
  EXPECT_EQ(DecodeScanField(s, scan, kFieldReturnItem, QStringLiteral("123")), 5);
  EXPECT_EQ(scan.materialNumber, 123);
  EXPECT_EQ(DecodeScanField(s, scan, kFieldReturnItem, QStringLiteral("1012990001")), 1);

  s.tailRule = 6;
  // Item fields read another library's code by its tail; the reservation user field refuses it; the lending
  // user field and the reservation item field keep it.
  EXPECT_EQ(DecodeScanField(s, scan, kFieldLendItem, QStringLiteral("6123456789")), 5);
  EXPECT_EQ(scan.materialNumber, 456789);
  EXPECT_EQ(DecodeScanField(s, scan, kFieldReturnItem, QStringLiteral("6123456789")), 5);
  EXPECT_EQ(DecodeScanField(s, scan, kFieldReservationUser, QStringLiteral("6123456789")), -6);
  EXPECT_EQ(DecodeScanField(s, scan, kFieldLendUser, QStringLiteral("6123456789")), 6);
  EXPECT_EQ(DecodeScanField(s, scan, kFieldReservationItem, QStringLiteral("6123456789")), 6);
  // Under the tail rule a user code in the lending user field is read by the user pass.
  EXPECT_EQ(DecodeScanField(s, scan, kFieldLendUser, QStringLiteral("1012990001")), 1);
  s.tailRule = 5;
  EXPECT_EQ(DecodeScanField(s, scan, kFieldReservationUser, QStringLiteral("6123456789")), -5);
}

TEST(ScanCode, SchoolNumberAboveThreeDigitsKeepsItsOwnCodes) {
  BarcodeSettings s;
  s.ownLibraryNumber = 1012;
  EXPECT_EQ(s.ownLibraryText(), QStringLiteral("012"));
  DecodedScan scan;
  EXPECT_EQ(DecodeCounterBarcode(s, scan, 1, kExpectAny, QStringLiteral("0012000345")), 5);
  EXPECT_EQ(DecodeCounterBarcode(s, scan, 1, kExpectAny, QStringLiteral("0013000345")), 6);
  EXPECT_EQ(DecodeCounterBarcode(s, scan, 1, kExpectAny, QStringLiteral("0000123")), 5);
  EXPECT_EQ(scan.code, QStringLiteral("0012000123"));
}

TEST(ScanCode, KeyGuardSwallowsOneKeyAfterEachDecode) {
  BarcodeSettings s;
  DecodedScan scan;
  EXPECT_TRUE(PassKeyGuard(scan));
  DecodeCounterBarcode(s, scan, 1, kExpectAny, QStringLiteral("12a4"));
  EXPECT_FALSE(PassKeyGuard(scan));
  EXPECT_TRUE(PassKeyGuard(scan));
}

TEST(ScanCode, ReplaceCommasWithBlanks) {
  QString lone = QStringLiteral(",");
  EXPECT_EQ(ReplaceCommasWithBlanks(lone), -1);
  EXPECT_EQ(lone, QStringLiteral(","));
  QString abc = QStringLiteral("A,B,C");
  EXPECT_EQ(ReplaceCommasWithBlanks(abc), 1);
  EXPECT_EQ(abc, QStringLiteral("A B C"));
  QString plain = QStringLiteral("ABC");
  EXPECT_EQ(ReplaceCommasWithBlanks(plain), 0);
  QString wide = QStringLiteral("山田，太郎");
  EXPECT_EQ(ReplaceCommasWithBlanks(wide), 0);
  EXPECT_EQ(wide, QStringLiteral("山田，太郎"));
}

}  // namespace
}  // namespace lx::circulation
