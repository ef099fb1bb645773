#pragma once
// Small text routines of the holdings lists (catalogue, material list, their outputs): they shape record
// values so that the lists split, sort and read alike. None has side effects.
#include <QString>

namespace lx::holdinglists {

// Every half-width blank becomes "_", so that a comma-text split keeps a value's words together.
QString UnderscoreSeparators(const QString& text);
// For lines written to files and print data: "_" and "/" become half-width blanks, "／" the ideographic
// space (2011/04/01 is written 2011 04 01).
QString NormalizeSlashes(const QString& text);
// An acceptance date in one form: yyyymmdd, yyyy/m/d and yyyy.m.d become yyyy/mm/dd; other texts stay.
QString FormatDateText(const QString& text);
// A publication year in one form: yyyy.m, yyyy/m (and longer) become yyyy.mm; other texts stay.
QString FormatYearMonthText(const QString& text);
// The registration-number text of a typed or scanned number: its leading digits modulo 1000000 without
// leading zeros ("1234567" gives "234567", "12ab" "12", "ab" "0"); empty for an empty text.
QString RegNumberText(const QString& text);
// Each "," replaced by the full-width comma "，" (mode 0) or by ";" (mode 1), so that a value stays one field.
QString EscapeCommas(const QString& text, int mode);
// A date of the new-arrivals and published lists as yyyy/mm/dd: "2017/4/6" and "2017.04.06" give
// "2017/04/06", "17/4/6" "0017/04/06"; a text without two separators ("/" or ".") stays as it is.
QString FormatNbookDate(const QString& text);
// The digits among the first ten characters of a text read as one decimal number (0 when there are none).
qint64 DigitsValue(const QString& text);
// The number in two digits as the lists write months and days: the second and third characters of
// value + 100 (123 gives "23").
QString TwoDigits(int value);

}  // namespace lx::holdinglists
