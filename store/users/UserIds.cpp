/*
 * Builds, checks and takes apart user IDs as short strings, and reads the settings that describe
 * the card layouts. FillUserIdFormat supplies character positions and LoadCustomIdFormat supplies
 * identification codes; SplitUserIdByFormat needs both for the custom form and neither for the
 * three fixed forms. The code file's path comes from CustomIdFormatPath, which validates the name
 * before reordering it. No state is kept between calls, so callers own the format, layout and
 * parts they pass in.
 */
#include "store/users/UserIds.h"

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::store::users {
namespace {

// The suite's fixed position table for custom layout file names: output character i is input character
// kPositions[i] (1-based). For a text shorter than ten characters the entries beyond its length are
// skipped, which leaves a permutation of its own positions.
constexpr int kPositions[10] = {2, 4, 1, 3, 6, 5, 8, 7, 10, 9};

// The explicit ranges keep out full-width digits and letters as well as dots and backslashes,
// which would alter a path. An empty text passes, so the caller tests for that itself.
bool IsAsciiAlnumText(const QString& s) {
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))) return false;
  }
  return true;
}

// A number of 1..5 ASCII digits, else -1.
int SmallNumber(const QString& s) {
  // Five digits keep n at 99999 or less, so the sum below cannot overflow.
  if (s.isEmpty() || s.size() > 5) return -1;
  int n = 0;
  for (QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

// Positions count from 1, as in the settings: start 2, length 3 of "1007170001" gives "007". A
// range running past the end is shortened by mid.
QString Cut(const QString& id, int start, int length) {
  if (start <= 0 || length <= 0) return QString();
  return id.mid(start - 1, length);
}

int DigitValue(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - u'0' : -1; }

}  // namespace

void FillUserIdFormat(const QStringList& fields, UserIdFormat& f) {
  int* const numbers[] = {&f.mode, &f.digits, &f.kindStart, &f.kindLength, &f.identStart, &f.identLength,
                          &f.schoolStart, &f.schoolLength, &f.yearStart, &f.yearLength, &f.numberStart,
                          &f.numberLength};
  for (int i = 1; i <= 13; ++i) {
    const QString v = platform::FieldAt(fields, i);
    if (v.isEmpty()) break;
    f.texts[static_cast<size_t>(i - 1)] = v;
    // The pointer table ends with field 12, so field 13, kept as text, must not reach the lookup
    // in the else branch.
    if (i == 13) {
      f.customNumber = v;
    } else {
      *numbers[i - 1] = platform::FieldInt(v);
      // A digits value of 0 may be written or merely the default; this flag tells the two apart.
      if (i == 2) f.digitsFound = true;
    }
  }
}

QString UserBarcodeModeLabel(int mode) {
  switch (mode) {
    case kBarcode10: return QStringLiteral("10桁標準");
    case kBarcode7: return QStringLiteral("7桁標準");
    case kBarcodeV3: return QStringLiteral("V3互換6桁");
    case kBarcodeCustom: return QStringLiteral("カスタム設定");
    default: return QString();
  }
}

QString ThreeDigitSchoolNumber(int schoolNumber) {
  // Negative numbers are not school numbers; they count as 0.
  const int n = schoolNumber < 0 ? 0 : schoolNumber;
  // Adding 1000 keeps leading zeros, and taking the remainder first keeps the sum at four digits
  // for any int.
  return QString::number(1000 + n % 1000).right(3);
}

QString IdPrefixOf(int kind, const QString& school3) {
  const QChar digit = kind == kKindStaff ? QLatin1Char('2') : kind == kKindGeneral ? QLatin1Char('3') : QLatin1Char('1');
  return QString(digit) + school3;
}

QString MakeStandardUserId(int kind, const QString& school3, const QString& yearText, int number) {
  // The second remainder brings negative numbers into 0..9999: -1 becomes 9999, and 12345 becomes
  // 2345. Kind 2, school "007", year "00" and number 12 give "2007000012"; the lengths of school
  // and year are not checked here.
  const int n = ((number % 10000) + 10000) % 10000;
  return IdPrefixOf(kind, school3) + yearText + QString::number(10000 + n).right(4);
}

// The offsets in mid count from 0. A part "0041" gives 42, while "0000", a part with a non-digit,
// or an ID too short to hold any of the part gives 0.
int NextUserNumberFromId(int /*kind*/, int mode, const QString& id) {
  QString part;
  switch (mode) {
    case kBarcode10: part = id.mid(6, 4); break;
    case kBarcode7: part = id.mid(3, 4); break;
    case kBarcodeV3: part = id.mid(3, 3); break;
    default: return 0;
  }
  const int n = SmallNumber(part);
  return (n >= 1 && n <= 99999) ? n + 1 : 0;
}

int CheckUserIdLength(const QString& text, const UserIdFormat& format) {
  return text.size() == format.digits ? 0 : -1;
}

QString ReorderCustomFileName(const QString& text) {
  const qsizetype len = text.size();
  if (len > 10) return text;
  QString out;
  out.reserve(len);
  // Worked case: "0071" has length 4, so entries 2, 4, 1, 3 apply and give "0107"; the larger
  // entries are skipped.
  for (int p : kPositions)
    if (p <= len) out += text[p - 1];
  return out;
}

QString CustomIdFormatPath(const QString& school3, const QString& customNumber) {
  const QString name = school3 + customNumber;
  // The check covers the joined name because both pieces end up in the path. School "007" with
  // custom number "1" leads to the file u0107.txt.
  if (name.isEmpty() || name.size() > 10 || !IsAsciiAlnumText(name)) return QString();
  return QStringLiteral("\\LXBASEGYO\\LXI\\u") + ReorderCustomFileName(name) + QStringLiteral(".txt");
}

int LoadCustomIdFormat(const QString& school3, const QString& customNumber, CustomIdLayout& layout) {
  const QString path = CustomIdFormatPath(school3, customNumber);
  if (path.isEmpty()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  if (lines.size() != 5) return -2;
  // From here on the layout is changed even if a later line fails; results -1 and -2 leave it
  // untouched.
  layout.lines = lines;
  for (int i = 1; i <= 4; ++i) {
    const QStringList fields = platform::SplitCommaText(lines[i]);
    if (fields.isEmpty()) return -(i + 2);
    layout.parts[static_cast<size_t>(i - 1)] = fields[0];
  }
  return 0;
}

// Results -3 to -6 give an empty text just as 0 does, so success must be judged by the number, not
// by the message.
QString CustomIdFormatMessage(int result) {
  if (result == -1) return kCustomFileMissingMessage;
  if (result == -2) return kCustomFileInvalidMessage;
  return QString();
}

int SplitUserIdByFormat(int form, const QString& id, const UserIdFormat& format, const CustomIdLayout& custom,
                        UserIdParts& parts) {
  switch (form) {
    case kBarcode10: {
      if (id.size() != 10) return -1;
      const int k = DigitValue(id[0]);
      parts.kind = id.left(1);
      parts.school = id.mid(1, 3);
      parts.year = id.mid(4, 2);
      return (k >= 0 && k <= 2) ? k : -2;
    }
    case kBarcode7: {
      if (id.size() != 7) return -1;
      const int k = DigitValue(id[0]);
      parts.kind = id.left(1);
      parts.year = id.mid(1, 2);
      return (k >= 0 && k <= 2) ? k : -2;
    }
    case kBarcodeV3: {
      if (id.size() != 6) return -1;
      if (id[0] != QLatin1Char('9')) return -3;
      // The same two characters serve as kind and year: "88" and "89" mark staff and general
      // users, anything else is left to be read as a year. "917012" gives year "17" and result 0.
      parts.kind = id.mid(1, 2);
      parts.year = id.mid(1, 2);
      if (parts.kind == QLatin1String("88")) return kKindStaff;
      if (parts.kind == QLatin1String("89")) return kKindGeneral;
      return 0;
    }
    case kBarcodeCustom: {
      if (id.size() != format.digits) return -1;
      // A start of 0 means the layout lacks the field and the part keeps its old value; a positive
      // start with length 0 empties it.
      if (format.kindStart > 0) parts.kind = Cut(id, format.kindStart, format.kindLength);
      if (format.identStart > 0) parts.ident = Cut(id, format.identStart, format.identLength);
      if (format.schoolStart > 0) parts.school = Cut(id, format.schoolStart, format.schoolLength);
      if (format.yearStart > 0) parts.year = Cut(id, format.yearStart, format.yearLength);
      const auto firstField = [&](int line) {
        // An unloaded layout has no lines; the bounds test turns that into an empty list, which
        // the comparisons below skip.
        return line < custom.lines.size() ? platform::SplitCommaText(custom.lines[line]) : QStringList();
      };
      const QStringList general = firstField(2), pupils = firstField(3), staff = firstField(4);
      int kind = 0;
      // Later matches override earlier ones: a code listed first for both staff and pupils counts
      // as pupil, and a general match resets the kind to 0.
      if (!staff.isEmpty() && parts.ident == staff[0]) kind = kKindStaff;
      if (!pupils.isEmpty() && parts.ident == pupils[0]) kind = kKindPupil;
      if (!general.isEmpty() && (parts.ident == QLatin1String("0") || parts.ident == general[0])) kind = 0;
      return kind;
    }
    default: return 0;
  }
}

}  // namespace lx::store::users
