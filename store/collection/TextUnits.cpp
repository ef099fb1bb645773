/*
 * Cuts UTF-16 text by units or characters and turns leading ASCII digits into numbers, each
 * function working only on its arguments.
 */
#include "store/collection/TextUnits.h"

#include <climits>

namespace lx::store {

QString LeftUnits(const QString& text, qsizetype n) {
  if (n <= 0) return {};
  if (n >= text.size()) return text;
  // Both indexes are valid because 0 < n < size here; a lone pair cut at 1 gives an empty text.
  if (text[n - 1].isHighSurrogate() && text[n].isLowSurrogate()) --n;
  return text.left(n);
}

QString LeftCharacters(const QString& text, qsizetype n) {
  qsizetype i = 0;
  for (qsizetype c = 0; c < n && i < text.size(); ++c) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) i += 2;
    else ++i;
  }
  return text.left(i);
}

QString MidUnits(const QString& text, qsizetype start1, qsizetype length) {
  if (start1 < 1 || length <= 0 || start1 > text.size()) return {};
  qsizetype from = start1 - 1;
  qsizetype to = qMin(text.size(), from + length);
  if (from > 0 && text[from].isLowSurrogate() && text[from - 1].isHighSurrogate()) ++from;
  if (to < text.size() && to > from && text[to - 1].isHighSurrogate() && text[to].isLowSurrogate()) --to;
  // Dropping half pairs can leave nothing: start 2, length 1 on a lone pair makes from and to both
  // 2.
  return from < to ? text.mid(from, to - from) : QString();
}

qint64 LeadingNumber(const QString& text) {
  qint64 v = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    const int d = c.unicode() - u'0';
    // Tested before multiplying, as signed overflow is undefined.
    if (v > (LLONG_MAX - d) / 10) return LLONG_MAX;
    v = v * 10 + d;
  }
  return v;
}

int LeadingInt(const QString& text) {
  const qint64 v = LeadingNumber(text);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

int LeadingNumberMod(const QString& text, int modulus) {
  qint64 v = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    // Reducing at each digit keeps v below a positive modulus, however many digits follow: 12345
    // modulo 100 runs 1, 12, 23, 34, 45.
    v = (v * 10 + (c.unicode() - u'0')) % modulus;
  }
  return static_cast<int>(v);
}

}  // namespace lx::store
