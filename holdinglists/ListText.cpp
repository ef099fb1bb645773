/*
 * Shapes dates, numbers and separators of record values by position and character, with no state
 * between calls. The date routines return a text unchanged when its separators are not where they
 * expect them, so callers get no error signal.
 */
#include "holdinglists/ListText.h"

#include "platform/CommaText.h"

namespace lx::holdinglists {

namespace {

// Position (from 1) of the first `a` in s, else of the first `b`; 0 when neither occurs.
qsizetype FirstOf(const QString& s, QChar a, QChar b, qsizetype from = 0) {
  qsizetype p = s.indexOf(a, from);
  if (p < 0) p = s.indexOf(b, from);
  return p < 0 ? 0 : p + 1;
}

}  // namespace

// Adding 100 supplies the leading zero: 4 becomes 104 and then "04".
QString TwoDigits(int value) { return QString::number(value + 100).mid(1, 2); }

QString UnderscoreSeparators(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char(' '), QLatin1Char('_'));
  return out;
}

QString NormalizeSlashes(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('_'), QLatin1Char(' '));
  out.replace(QLatin1Char('/'), QLatin1Char(' '));
  out.replace(QChar(0xFF0F), QChar(0x3000));
  return out;
}

QString FormatDateText(const QString& s) {
  const qsizetype c = FirstOf(s, u'/', u'.');
  if (s.size() == 8 && c == 0) return s.left(4) + u'/' + s.mid(4, 2) + u'/' + s.mid(6, 2);
  if (c != 5) return s;
  QString work = s;
  // The first separator is masked in a copy so that FirstOf finds the second. For "2011/4/1" d is
  // 7: the month is the one character at index 5, the day starts at index 7, and the result is
  // "2011/04/01".
  work[4] = u'_';
  const qsizetype d = FirstOf(work, u'/', u'.');
  if (d == 0) return s;
  const int month = platform::FieldInt(s.mid(5, d - 1 - 5));
  const int day = platform::FieldInt(s.mid(d, 2));
  return s.left(4) + u'/' + TwoDigits(month) + u'/' + TwoDigits(day);
}

QString FormatYearMonthText(const QString& s) {
  const qsizetype c = FirstOf(s, u'.', u'/');
  if (c != 5) return s;
  // At most two characters after the separator are read, so "2011.04.01" loses its day and gives
  // "2011.04".
  return s.left(4) + u'.' + TwoDigits(platform::FieldInt(s.mid(5, 2)));
}

QString RegNumberText(const QString& text) {
  if (text.isEmpty()) return QString();
  qint64 value = 0;
  for (QChar ch : text) {
    if (ch < u'0' || ch > u'9') break;
    // Reducing at each digit gives the same remainder as reducing the whole number, and keeps the
    // value below 10000000 however long the text is.
    value = (value * 10 + (ch.unicode() - u'0')) % 1000000;
  }
  return QString::number(value);
}

QString EscapeCommas(const QString& text, int mode) {
  QString out = text;
  out.replace(QLatin1Char(','), mode == 0 ? QChar(0xFF0C) : QChar(u';'));
  return out;
}

QString FormatNbookDate(const QString& text) {
  auto separator = [](const QString& s) {
    const qsizetype p = s.indexOf(u'/');
    return p >= 0 ? p : s.indexOf(u'.');
  };
  const qsizetype first = separator(text);
  if (first < 0) return text;
  const QString year = text.left(first);
  // `second` counts from the start of this remainder: "2017/4/6" leaves "4/6" with the separator
  // at 1. Unlike FormatDateText, the year may have any length.
  const QString rest = text.mid(first + 1, 10);
  const qsizetype second = separator(rest);
  if (second < 0) return text;
  const int y = platform::FieldInt(year);
  const int m = platform::FieldInt(rest.left(second));
  const int d = platform::FieldInt(rest.mid(second + 1, 2));
  // Negative parts are raised to 0, so no minus sign enters the padded fields.
  return QStringLiteral("%1/%2/%3").arg(qMax(0, y), 4, 10, QLatin1Char('0')).arg(qMax(0, m), 2, 10, QLatin1Char('0'))
      .arg(qMax(0, d), 2, 10, QLatin1Char('0'));
}

qint64 DigitsValue(const QString& text) {
  qint64 v = 0;
  // Ten characters cover "2011/04/01", which gives 20110401 as the slashes are skipped. Ten digits
  // can exceed 32 bits, hence the qint64.
  const qsizetype n = qMin<qsizetype>(10, text.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QChar ch = text[i];
    if (ch >= u'0' && ch <= u'9') v = v * 10 + (ch.unicode() - u'0');
  }
  return v;
}

}  // namespace lx::holdinglists
