/*
 * Decoding runs in stages: special cards are matched on the raw text, the rest is brought to ten
 * digits, and the first digit and the school number then decide the result.
 */
#include "kiosk/KioskCodes.h"

namespace lx::kiosk {

namespace {
// An empty text passes here; the decoder then reports it as not ten digits.
bool AllDigits(const QString& t) {
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}
}  // namespace

QString FormatScannedNumber(const QString& t, const KioskCodeSettings& s) {
  const qsizetype n = t.size();
  if (n == 0) return QString();
  const QChar c1 = t[0];
  const QString sss = s.schoolText;
  auto is = [](QChar c, char a) { return c == QLatin1Char(a); };
  if (n == 10) {
    if ((is(c1, '2') || is(c1, '3')) && is(t[4], '0') && is(t[5], '0')) return t;
    if (is(c1, '1') || is(c1, '0')) return t;
    // In this mode the first digit gives way to the item digit: "5123012345" becomes "0123012345".
    if (s.registrationMode == 2 && is(t[4], '0')) return QStringLiteral("0") + t.mid(1);
    return QString();
  }
  if (n == 7) {
    if ((is(c1, '2') || is(c1, '3')) && is(t[1], '0') && is(t[2], '0')) return QString();
    // The school number goes in after the kind digit: with school "123", "1240012" becomes
    // "1123240012".
    if (is(c1, '1')) return QStringLiteral("1") + sss + t.mid(1, 6);
    if (is(c1, '0')) return QStringLiteral("0") + sss + t.mid(1, 6);
    return QString();
  }
  if (n == 6 && s.userIdMode == 2 && is(c1, '9')) {
    const QString c23 = t.mid(1, 2);
    if (c23 == QLatin1String("88") || c23 == QLatin1String("89")) return QString();
    // With school "123", "924005" becomes "1123240005": year 24, number 0005.
    return QStringLiteral("1") + sss + t.mid(1, 2) + QStringLiteral("0") + t.mid(3, 3);
  }
  if (n == 6 && s.registrationMode == 3 && is(c1, '0')) return QStringLiteral("0") + sss + QStringLiteral("0") + t.mid(1, 5);
  // Zeros pad the serial to six digits: "42" with school "123" becomes "0123000042".
  if (n <= 5) return QStringLiteral("0") + sss + QString(6 - n, QLatin1Char('0')) + t;
  return QString();
}

int DecodeKioskBarcode(const QString& text, const KioskCodeSettings& s, KioskDecoded& out) {
  out = KioskDecoded{};
  if (!AllDigits(text)) return kKioskNotDigits;
  // Must come before formatting, which would return an empty text for both cards.
  if (text == QLatin1String("9999999999")) return kKioskGeneralCard;
  if (text == QLatin1String("8888888888")) return kKioskStaffCard;
  const QString t = FormatScannedNumber(text, s);
  out.shown = t;
  if (t.size() != 10) return kKioskNotTenDigits;
  const int school = t.mid(1, 3).toInt();
  const bool other = school != 0 && school != s.schoolNumber;
  const QChar c1 = t[0];
  if (c1 == QLatin1Char('1') || c1 == QLatin1Char('2') || c1 == QLatin1Char('3')) {
    out.code = t;
    // Another school's code keeps its text, but the ID fields stay zero.
    if (other) return kKioskOtherSchoolUser;
    out.userId = t.toLongLong();
    out.userIdText = t;
    out.school = school;
    out.year = t.mid(4, 2).toInt();
    out.number = t.mid(6, 4).toInt();
    // The digit itself is the result, so the pupil, staff and general values of KioskScan must
    // stay 1, 2 and 3.
    return c1.digitValue();
  }
  if (c1 == QLatin1Char('0')) {
    out.code = t;
    if (other) return kKioskOtherSchoolItem;
    out.school = school;
    out.materialNumber = t.mid(4, 6).toInt();
    return kKioskItem;
  }
  return kKioskBadKind;
}

}  // namespace lx::kiosk
