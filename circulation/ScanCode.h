#pragma once
// Scanned codes at the counter.
//
// Every code scanned or typed into one of the counter's scan fields is brought to the suite's ten-digit form
// and classified. Ten-digit codes, position 1 leftmost:
//   "0" LLL nnnnnn       an item: library number LLL, material number nnnnnn
//   "1" LLL yy nnnn      a pupil: year of entry yy, number nnnn
//   "2" LLL "00" nnnn    a staff member
//   "3" LLL "00" nnnn    a general user
//   "6" .........        an item of another library
//   "9999999999"         the commit code;  "8888888888" the cancel code
// Library number 000 counts as this library's. Shorter codes are expanded by the barcode digit modes of the
// system settings (ExpandScannedCode); a code outside every rule may be read by its last six or five digits
// (the tail rule of the barcode-format panel).
#include <QString>

#include <array>

namespace lx::circulation {

// Scan fields.
enum ScanField : int {
  kFieldLendUser = 0,
  kFieldLendItem = 1,
  kFieldReturnItem = 2,
  kFieldReservationUser = 3,
  kFieldReservationItem = 5,
};

// Expected kinds.
enum ScanExpect : int { kExpectAny = 0, kExpectUser = 1, kExpectItem = 2 };

// Results of DecodeCounterBarcode.
enum ScanResult : int {
  kScanCommit = 9,
  kScanCancel = 8,
  kScanStudent = 1,
  kScanStaff = 2,
  kScanGeneral = 3,
  kScanOtherLibraryUser = 4,
  kScanItem = 5,
  kScanOtherLibraryItem = 6,
  kScanBad = -1,           // not all digits, or no kind
  kScanNotExpandable = -2,
  kScanTailRule5 = -5,     // any-kind pass under a tail rule: decode again as an item or a user
  kScanTailRule6 = -6,
  kScanNotUser = -12,      // user pass: under seven digits, or ten digits beginning "0"
  kScanNotItem = -13,      // item pass: ten digits beginning "1", "2" or "3"
};

// The barcode settings of the counter.
struct BarcodeSettings {
  int ownLibraryNumber = 0;
  int itemDigitMode = 0;  // 0 standard 10, 1 standard 7, 2 V3-compatible 10, 3 V3-compatible 6, 4 custom
  int userDigitMode = 0;  // 0 standard 10, 1 standard 7, 2 V3-compatible 6, 3 custom
  int tailRule = 0;       // 6 or 5: codes outside the rules are read by their last six / five digits; 0 off
  // The format fields of the system settings as written, for the barcode-format panel: item line (type 4)
  // fields 2..11, user line (type 5) fields 2..18, from index 0; a field after the line's first empty one
  // keeps its earlier text.
  std::array<QString, 10> itemFormatTexts;
  std::array<QString, 17> userFormatTexts;

  // The library number as three digits. A school number of 1000 or more keeps its last three digits, and the
  // library check compares codes with those three digits, so that its own codes stay its own.
  QString ownLibraryText() const;
  int ownLibraryCheckNumber() const { return ownLibraryNumber % 1000; }
  QString studentPrefix() const { return QStringLiteral("1") + ownLibraryText(); }
  QString staffPrefix() const { return QStringLiteral("2") + ownLibraryText(); }
  QString generalPrefix() const { return QStringLiteral("3") + ownLibraryText(); }
  QString itemPrefix() const { return QStringLiteral("0") + ownLibraryText(); }
};

// The decoded-scan state of the counter window.
struct DecodedScan {
  QString code;  // the ten-digit form of the last decode, emptied at every decode
  qint64 userId = 0;
  QString userCode;
  QString userLibraryText, userYearText, userNumberText;
  int userLibrary = 0, userYear = 0, userNumber = 0;
  QString itemLibraryText, materialNumberText;
  int itemLibrary = 0, materialNumber = 0;
  int currentMaterialNumber = 0;
  // Armed by every decode: the next key press of a scan field only disarms it.
  bool keyGuard = false;
};

// The ten-digit form of `text`, or an empty text when no rule applies.
QString ExpandScannedCode(const BarcodeSettings& settings, int field, int expected, const QString& text);

// Classifies `text` and fills `scan`; see ScanResult.
int DecodeCounterBarcode(const BarcodeSettings& settings, DecodedScan& scan, int field, int expected,
                         const QString& text);

// The decode of one scan field as the pages run it: the lending page's user field decodes as any kind and,
// on a negative result, again as a user; the reservation page's user field as a user only; each item field
// as any kind and, on a negative result, again as an item. Under a tail rule the lending page's item field,
// the return field and the reservation page's user field first turn a result 6 into -6 or -5 (so the item
// fields read such a code by its tail, and the reservation page's user field refuses it).
int DecodeScanField(const BarcodeSettings& settings, DecodedScan& scan, int field, const QString& text);

// What a page's key handler does with the key guard: true when the key press is to be acted upon (the guard
// was not armed); an armed guard is disarmed and false returned.
bool PassKeyGuard(DecodedScan& scan);

// Replaces every ASCII comma by an ASCII blank (full-width commas stay). -1 for a text of fewer than two
// characters (unchanged); 1 when a comma was replaced; 0 when there was none.
int ReplaceCommasWithBlanks(QString& text);

}  // namespace lx::circulation
