#pragma once
// Scanned codes on the kiosk's self-service lending page: what a scanned code is (a special card, a user ID,
// an item's registration number, another school's code or a wrong code), brought to the ten-digit form.
//
// Ten-digit forms: user ID = kind digit (1 pupil, 2 staff, 3 general user), school number (3 digits), year
// (2 digits), number (4 digits); item = "0", school number (3 digits), serial (6 digits: the material
// number). Special cards: "9999999999" the general-user card, "8888888888" the staff card. A school number
// of 000 counts as the own school's.
#include <QString>

namespace lx::kiosk {

// Results of DecodeKioskBarcode.
enum KioskScan : int {
  kKioskGeneralCard = 9,
  kKioskStaffCard = 8,
  kKioskPupil = 1,
  kKioskStaff = 2,
  kKioskGeneral = 3,
  kKioskOtherSchoolUser = 4,
  kKioskItem = 5,
  kKioskOtherSchoolItem = 6,
  kKioskBadKind = -1,      // ten digits whose first digit is not 0-3
  kKioskNotDigits = -9,    // a character that is not a decimal digit
  kKioskNotTenDigits = -200,
};

// The settings the decoding uses: the registration-number mode (system settings type 4, field 1), the
// user-ID mode (type 5, field 1) and the own school number as text (three digits) and integer.
struct KioskCodeSettings {
  int registrationMode = 0;
  int userIdMode = 0;
  QString schoolText;
  int schoolNumber = 0;
};

// What a decoding found.
struct KioskDecoded {
  QString code;          // the ten-digit form (empty when the code did not reach it)
  QString shown;         // what the code field shows: the ten-digit form of every code that was formatted
  qint64 userId = 0;     // a user ID of the own school
  QString userIdText;
  int school = 0, year = 0, number = 0;
  int materialNumber = 0;  // an item of the own school
};

// The ten-digit form of a scanned text, or the empty text when it has none.
QString FormatScannedNumber(const QString& text, const KioskCodeSettings& settings);
// Classifies a scanned text (the results above).
int DecodeKioskBarcode(const QString& text, const KioskCodeSettings& settings, KioskDecoded& out);

}  // namespace lx::kiosk
