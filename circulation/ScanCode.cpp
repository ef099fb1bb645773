/*
 * Turns the text of a counter field into a ten-digit user or item code and splits that code into
 * library, year and number parts. DecodeScanField picks the expectation for the field and runs
 * DecodeCounterBarcode once, or a second time when the first result is negative. That decoder
 * sorts out the special codes, has ExpandScannedCode lengthen short forms according to the digit
 * modes, and leaves the library check and the splitting to FillDecodedScan. The outcome travels in
 * the shared DecodedScan, whose key guard is set by decoding and used up by PassKeyGuard.
 */
#include "circulation/ScanCode.h"

#include "store/lending/KasiRecord.h"

namespace lx::circulation {

namespace {

// Text already longer than the width comes back uncut, so callers shorten it first.
QString Pad(const QString& digits, int width) { return digits.rightJustified(width, QLatin1Char('0')); }

// T[from..to], positions counted from 1.
QString Span(const QString& t, int from, int to) { return t.mid(from - 1, to - from + 1); }

// Seven-digit forms lose their first digit and gain a prefix, which must be four characters long
// to reach the ten the decoder demands. Positions 2-3 of the short form thereby become the year
// positions 5-6.
QString ExpandUser(const BarcodeSettings& s, const QString& t) {
  const qsizetype n = t.size();
  if (n == 10) {
    if ((t[0] == QLatin1Char('2') || t[0] == QLatin1Char('3')) && Span(t, 5, 6) == QLatin1String("00")) return t;
    if (t[0] == QLatin1Char('1')) return t;
    return {};
  }
  if (n == 7) {
    if (t[0] == QLatin1Char('2') && Span(t, 2, 3) == QLatin1String("00")) return s.staffPrefix() + Span(t, 2, 7);
    if (t[0] == QLatin1Char('3') && Span(t, 2, 3) == QLatin1String("00")) return s.generalPrefix() + Span(t, 2, 7);
    if (t[0] == QLatin1Char('1')) return s.studentPrefix() + Span(t, 2, 7);
  }
  return {};
}

QString ExpandItem(const BarcodeSettings& s, const QString& t) {
  const qsizetype n = t.size();
  if (n < 6) return s.itemPrefix() + Pad(t, 6);
  // The first digit is overwritten, not shifted: 4123056789 becomes 0123056789.
  if (s.itemDigitMode == 2 && n == 10 && t[4] == QLatin1Char('0')) return QStringLiteral("0") + t.mid(1);
  if (n == 10 && t[0] == QLatin1Char('0')) return t;
  if (n == 7 && t[0] == QLatin1Char('0')) return s.itemPrefix() + Span(t, 2, 7);
  if (s.itemDigitMode == 3 && n == 6 && t[0] == QLatin1Char('0')) return s.itemPrefix() + QStringLiteral("0") + Span(t, 2, 6);
  return {};
}

QString ExpandAny(const BarcodeSettings& s, int field, const QString& t) {
  const qsizetype n = t.size();
  if (n == 10) {
    const QChar c = t[0];
    const bool zeroes = Span(t, 5, 6) == QLatin1String("00");
    if (((c == QLatin1Char('2') || c == QLatin1Char('3')) && zeroes) || c == QLatin1Char('1') || c == QLatin1Char('0'))
      return t;
    // Must follow the direct test above, which keeps real user codes. 2001051234 fails that test
    // because positions 5-6 are "05", and so becomes item code 0001051234.
    if (s.itemDigitMode == 2 && t[4] == QLatin1Char('0')) return QStringLiteral("0") + t.mid(1);
    return {};
  }
  if (n == 7) {
    if (t[0] == QLatin1Char('0')) return s.itemPrefix() + Span(t, 2, 7);
    return ExpandUser(s, t);
  }
  // Six digits are spread over year and number: 912345 gives the student prefix plus 120345 (year
  // 12, number 0345), while 988123 gives the staff prefix plus 000123.
  if (s.userDigitMode == 2 && n == 6 && t[0] == QLatin1Char('9')) {
    if (Span(t, 2, 3) == QLatin1String("88")) return s.staffPrefix() + QStringLiteral("000") + Span(t, 4, 6);
    if (Span(t, 2, 3) == QLatin1String("89")) return s.generalPrefix() + QStringLiteral("000") + Span(t, 4, 6);
    return s.studentPrefix() + Span(t, 2, 3) + QStringLiteral("0") + Span(t, 4, 6);
  }
  if (s.itemDigitMode == 3 && n == 6 && t[0] == QLatin1Char('0'))
    return s.itemPrefix() + QStringLiteral("0") + Span(t, 2, 6);
  // Only the lending user field takes a short number as an item here, since its second pass
  // expects a user and refuses fewer than seven digits. Other fields reach the same padding
  // through ExpandItem.
  if (field == kFieldLendUser && n < 6) return s.itemPrefix() + Pad(t, 6);
  return {};
}

}  // namespace

QString BarcodeSettings::ownLibraryText() const {
  // Keeps the text at three digits: 7 gives 007, 1234 gives 234, and a negative number gives 000.
  return QString::number(ownLibraryNumber < 0 ? 0 : ownLibraryNumber % 1000).rightJustified(3, QLatin1Char('0'));
}

QString ExpandScannedCode(const BarcodeSettings& settings, int field, int expected, const QString& text) {
  // The helpers index the first character, so empty text has to stop here. An empty result means
  // that no form matched.
  if (text.isEmpty()) return {};
  if (expected == kExpectUser) return ExpandUser(settings, text);
  if (expected == kExpectItem) return ExpandItem(settings, text);
  return ExpandAny(settings, field, text);
}

namespace {

enum class ScanKind { None, User, Item };

// A decoded user's or item's code split into its parts; another library's code is refused, except one read by
// its tail, which holds no library.
int FillDecodedScan(const BarcodeSettings& s, DecodedScan& scan, ScanKind kind, int userKind, bool byTail) {
  const int library = Span(scan.code, 2, 4).toInt();
  // Library 000 is accepted as well as the own number. A refusal returns before the parts are
  // written, so they are valid only after an accepted result, although scan.code is already set.
  const bool other = !byTail && library != 0 && library != s.ownLibraryCheckNumber();
  if (kind == ScanKind::User) {
    if (other) return kScanOtherLibraryUser;
    // Needs 64 bits: a code such as 3007001234 exceeds a signed 32-bit integer.
    scan.userId = scan.code.toLongLong();
    scan.userCode = scan.code;
    scan.userLibraryText = Span(scan.code, 2, 4);
    scan.userYearText = Span(scan.code, 5, 6);
    scan.userNumberText = Span(scan.code, 7, 10);
    scan.userLibrary = scan.userLibraryText.toInt();
    scan.userYear = scan.userYearText.toInt();
    scan.userNumber = scan.userNumberText.toInt();
    return userKind;
  }
  if (other) return kScanOtherLibraryItem;
  scan.itemLibraryText = Span(scan.code, 2, 4);
  scan.materialNumberText = Span(scan.code, 5, 10);
  scan.itemLibrary = scan.itemLibraryText.toInt();
  scan.materialNumber = scan.materialNumberText.toInt();
  scan.currentMaterialNumber = scan.materialNumber;
  return kScanItem;
}

}  // namespace

int DecodeCounterBarcode(const BarcodeSettings& s, DecodedScan& scan, int field, int expected, const QString& text) {
  // Set before any check, so a refused scan arms the guard too.
  scan.keyGuard = true;
  scan.code.clear();
  if (store::lending::IsNotAllDigits(text)) return kScanBad;
  // Both control codes are compared before any expansion; under tail rule 6 the item pass would
  // otherwise read 9999999999 as item 999999.
  if (text == QLatin1String("9999999999")) return kScanCommit;
  if (text == QLatin1String("8888888888")) return kScanCancel;
  const qsizetype n = text.size();
  // In the item pass under a tail rule a code beginning "6" is read by its tail like any other code: the
  // fields that run that pass have turned the first pass's 6 into -6 or -5 for exactly this.
  const bool tailItemPass = expected == kExpectItem && (s.tailRule == 6 || s.tailRule == 5);
  if (n == 10 && text[0] == QLatin1Char('6') && !tailItemPass) {
    scan.code = text;
    return kScanOtherLibraryItem;
  }

  ScanKind kind = ScanKind::None;
  int userKind = 1;
  bool byTail = false;
  if (expected == kExpectUser) {
    if (n < 7 || (n == 10 && text[0] == QLatin1Char('0'))) return kScanNotUser;
    const QString e = ExpandScannedCode(s, field, kExpectUser, text);
    if (e.size() != 10) return kScanNotExpandable;
    scan.code = e;
    kind = ScanKind::User;
    userKind = e[0] == QLatin1Char('2') ? 2 : e[0] == QLatin1Char('3') ? 3 : 1;
  } else if (expected == kExpectItem) {
    // Comes before the tail rules, which would otherwise turn user code 1012120034 into item
    // 120034.
    if (n == 10 && (text[0] == QLatin1Char('1') || text[0] == QLatin1Char('2') || text[0] == QLatin1Char('3')))
      return kScanNotItem;
    if (s.tailRule == 6) {
      scan.code = s.itemPrefix() + Pad(text.right(6), 6);
      kind = ScanKind::Item;
      byTail = true;
    } else if (s.tailRule == 5) {
      // Five digits are kept behind a fixed zero: 1234567 yields material number 034567.
      scan.code = s.itemPrefix() + QStringLiteral("0") + Pad(text.right(5), 5);
      kind = ScanKind::Item;
      byTail = true;
    } else {
      const QString e = ExpandScannedCode(s, field, kExpectItem, text);
      if (e.size() != 10) return kScanNotExpandable;
      if (e[0] == QLatin1Char('0')) {
        scan.code = e;
        kind = ScanKind::Item;
      }
    }
  } else {
    // A tail alone cannot tell a user from an item, so this pass decodes nothing and
    // DecodeScanField repeats with a definite expectation.
    if (s.tailRule == 6) return kScanTailRule6;
    if (s.tailRule == 5) return kScanTailRule5;
    const QString e = ExpandScannedCode(s, field, kExpectAny, text);
    if (e.size() != 10) return kScanNotExpandable;
    const QChar c = e[0];
    if (c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('3')) {
      scan.code = e;
      kind = ScanKind::User;
      userKind = c.digitValue();
    } else if (c == QLatin1Char('0')) {
      scan.code = e;
      kind = ScanKind::Item;
    }
  }
  if (kind == ScanKind::None) return kScanBad;
  return FillDecodedScan(s, scan, kind, userKind, byTail);
}

int DecodeScanField(const BarcodeSettings& s, DecodedScan& scan, int field, const QString& text) {
  // Under a tail rule, 6001234567 in the return field is first refused as another library's item;
  // the changed result is negative, so the item pass runs and tail rule 6 reads 234567.
  const auto tail = [&s, field](int r) {
    const bool turns = field == kFieldLendItem || field == kFieldReturnItem || field == kFieldReservationUser;
    if (r != kScanOtherLibraryItem || !turns) return r;
    return s.tailRule == 6 ? int(kScanTailRule6) : s.tailRule == 5 ? int(kScanTailRule5) : r;
  };
  if (field == kFieldReservationUser) return tail(DecodeCounterBarcode(s, scan, field, kExpectUser, text));
  int r = tail(DecodeCounterBarcode(s, scan, field, kExpectAny, text));
  if (r >= 0) return r;
  return tail(DecodeCounterBarcode(s, scan, field, field == kFieldLendUser ? kExpectUser : kExpectItem, text));
}

// Works once per decode: the first call after it returns false and clears the guard, and later
// calls return true until the next decode.
bool PassKeyGuard(DecodedScan& scan) {
  if (!scan.keyGuard) return true;
  scan.keyGuard = false;
  return false;
}

// Gives -1 for text under two characters, leaving even a lone comma as it is, 0 when there is no
// comma, and 1 after replacing them all.
int ReplaceCommasWithBlanks(QString& text) {
  if (text.size() < 2) return -1;
  if (!text.contains(QLatin1Char(','))) return 0;
  text.replace(QLatin1Char(','), QLatin1Char(' '));
  return 1;
}

}  // namespace lx::circulation
