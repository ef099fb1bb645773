// Scanned codes on the kiosk: special cards, user IDs and items of the own school and others, short codes
// brought to ten digits by the registration-number and user-ID modes.
#include <gtest/gtest.h>

#include "kiosk/KioskCodes.h"

namespace lx::kiosk {
namespace {

// Runs every row of the table for school 123. Ten digits are a kind digit, three school digits and
// six more: "1234" is filled up to 0 123 001234. In user ID mode 2, "915045" becomes 1 123 15
// 0045, year 15 and number 45, while "988045" is refused.
TEST(KioskCodesTest, CodesAreClassifiedAfterFormatting) {
  const struct {
    const char* text;
    int registrationMode, userIdMode;
    int result;
    const char* shown;
    int material, year, number;
  } cases[] = {
      {"1234", 0, 0, kKioskItem, "0123001234", 1234, 0, 0},
      {"0001234", 0, 0, kKioskItem, "0123001234", 1234, 0, 0},
      {"0123001234", 0, 0, kKioskItem, "0123001234", 1234, 0, 0},
      {"0000001234", 0, 0, kKioskItem, "0000001234", 1234, 0, 0},
      {"0456001234", 0, 0, kKioskOtherSchoolItem, "0456001234", 0, 0, 0},
      {"1456150012", 0, 0, kKioskOtherSchoolUser, "1456150012", 0, 0, 0},
      {"1123150012", 0, 0, kKioskPupil, "1123150012", 0, 15, 12},
      {"2123000045", 0, 0, kKioskStaff, "2123000045", 0, 0, 45},
      {"2123150012", 0, 0, kKioskNotTenDigits, "", 0, 0, 0},
      {"5123001234", 0, 0, kKioskNotTenDigits, "", 0, 0, 0},
      {"5123001234", 2, 0, kKioskItem, "0123001234", 1234, 0, 0},
      {"915045", 0, 2, kKioskPupil, "1123150045", 0, 15, 45},
      {"988045", 0, 2, kKioskNotTenDigits, "", 0, 0, 0},
      {"012345", 3, 0, kKioskItem, "0123012345", 12345, 0, 0},
      {"12345678", 0, 0, kKioskNotTenDigits, "", 0, 0, 0},
      {"", 0, 0, kKioskNotTenDigits, "", 0, 0, 0},
      {"12A45", 0, 0, kKioskNotDigits, "", 0, 0, 0},
      {"9999999999", 0, 0, kKioskGeneralCard, "", 0, 0, 0},
      {"8888888888", 0, 0, kKioskStaffCard, "", 0, 0, 0},
      {"1000001", 0, 0, kKioskPupil, "1123000001", 0, 0, 1},
      {"2000001", 0, 0, kKioskNotTenDigits, "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Settings and result are made anew for each row, so no mode or decoded value carries over
    // from the row before.
    KioskCodeSettings s;
    s.registrationMode = c.registrationMode;
    s.userIdMode = c.userIdMode;
    s.schoolText = QStringLiteral("123");
    s.schoolNumber = 123;
    KioskDecoded d;
    EXPECT_EQ(DecodeKioskBarcode(QString::fromLatin1(c.text), s, d), c.result) << c.text;
    // Refused codes and the special cards are expected to show nothing.
    EXPECT_EQ(d.shown, QString::fromLatin1(c.shown)) << c.text;
    EXPECT_EQ(d.materialNumber, c.material) << c.text;
    // Year and number are compared for the school's own pupils and staff; in the other rows their
    // zeros just fill the table.
    if (c.result == kKioskPupil || c.result == kKioskStaff) {
      EXPECT_EQ(d.year, c.year) << c.text;
      EXPECT_EQ(d.number, c.number) << c.text;
      // The numeric ID and its text must agree, since both forms are handed on.
      EXPECT_EQ(d.userId, d.userIdText.toLongLong());
    }
  }
}

}  // namespace
}  // namespace lx::kiosk
