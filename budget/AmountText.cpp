/*
 * Turns numbers into table cell text and back, so that one text serves both display and
 * calculation. FormatAmount, PadNumber and FormatTenths build cells; ParseAmount reads them again,
 * undoing separators and blanks and leaving the digits to LeadingInteger. LookupCode finds the
 * code of a name in a code list. The routines keep no state and report no errors: a text without
 * digits simply counts as 0.
 */
#include "budget/AmountText.h"

#include <cstdlib>

#include "platform/CommaText.h"

namespace lx::budget {

qint64 LeadingInteger(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  qint64 v = 0;
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
    // Tested before a digit is added, so at most 15 significant digits count and v cannot
    // overflow; the rest is ignored.
    if (v > 99999999999999LL) break;
    v = v * 10 + (text[i].unicode() - u'0');
  }
  return negative ? -v : v;
}

QString FormatAmount(const QString& text, int width, bool separators) {
  if (text.isEmpty()) return text;
  QString out = text;
  if (separators) {
    QString sign;
    QString digits = text;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
      sign = digits.left(1);
      digits = digits.mid(1);
    }
    if (digits.size() >= 4) {
      QString grouped;
      // The first group takes the remainder: 1234567 has lead 1 and gives 1,234,567, while 150000
      // has lead 3 and gives 150,000.
      const qsizetype lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
      grouped = digits.left(lead);
      for (qsizetype p = lead; p < digits.size(); p += 3) grouped += QLatin1Char(',') + digits.mid(p, 3);
      out = sign + grouped;
    }
  }
  if (out.size() < width) out = QString(width - out.size(), QLatin1Char(' ')) + out;
  return out;
}

QString PadNumber(const QString& text, int width, int mode) {
  if (text.isEmpty()) return text;
  bool negative = false;
  bool plus = false;
  QString digits = text;
  // Text before the sign is dropped, so a negative cell already padded with blanks can be padded
  // anew. The width counts the digits without the sign: "-5" in mode 1 with width 6 gives five
  // blanks and "-5".
  if (const qsizetype p = text.indexOf(QLatin1Char('+')); p >= 0) {
    digits = text.mid(p + 1);
    plus = true;
  } else if (const qsizetype m = text.indexOf(QLatin1Char('-')); m >= 0) {
    digits = text.mid(m + 1);
    negative = true;
  }
  Q_UNUSED(plus);
  if (digits.size() < width) {
    const QString n = QString(width - digits.size(), mode == 0 ? QLatin1Char('0') : QLatin1Char(' '));
    switch (mode) {
      case 0: return (negative ? QStringLiteral("-") : QString()) + n + digits;
      case 1: return n + (negative ? QStringLiteral("-") : QString()) + digits;
      case 2: return n + (negative ? QStringLiteral("-") : QStringLiteral("+")) + digits;
      default: return digits;
    }
  }
  return (negative ? QStringLiteral("-") : QString()) + digits;
}

qint64 ParseAmount(const QString& text, int mode) {
  if (mode == 0) {
    QString t = text;
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char(' '));
    return LeadingInteger(t.left(15));
  }
  QString t = text;
  // LeadingInteger would stop at a blank between sign and digits, so blanks become zeros: "+ 15.4"
  // turns into "0015.4" and gives 1540.
  t.replace(QLatin1Char(' '), QLatin1Char('0'));
  bool negative = false;
  if (const qsizetype p = t.indexOf(QLatin1Char('+')); p >= 0) t[p] = QLatin1Char('0');
  if (const qsizetype m = t.indexOf(QLatin1Char('-')); m >= 0) {
    t[m] = QLatin1Char('0');
    negative = true;
  }
  qint64 v;
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  if (dot < 0) {
    v = LeadingInteger(t) * 100;
  } else {
    const QString decimals = t.mid(dot + 1, 2);
    qint64 d = decimals.isEmpty() ? 0 : LeadingInteger(decimals);
    if (decimals.size() == 1) d *= 10;
    v = LeadingInteger(t.left(dot)) * 100 + d;
  }
  return negative ? -v : v;
}

QString FormatTenths(qint64 v, int width) {
  // Adding 5 rounds to the nearest tenth: 1995 becomes 2000 and shows as 20.0.
  const qint64 a = std::llabs(v) + 5;
  QString t = QString::number(a / 100) + QLatin1Char('.') + QString::number((a / 10) % 10);
  if (v < 0) t = QLatin1Char('-') + t;
  if (t.size() < width) t = QString(width - t.size(), QLatin1Char(' ')) + t;
  return t;
}

int LookupCode(const QStringList& list, const QString& name) {
  for (const QString& e : list) {
    const QStringList f = platform::SplitCommaText(e);
    if (f.size() >= 2 && f[1] == name) return static_cast<int>(LeadingInteger(f[0]));
  }
  // Every name begins with the empty text, so an empty name must not reach the prefix search.
  if (name.isEmpty()) return 0;
  for (const QString& e : list) {
    const QStringList f = platform::SplitCommaText(e);
    if (f.size() >= 2 && f[1].startsWith(name)) return static_cast<int>(LeadingInteger(f[0]));
  }
  return 0;
}

}  // namespace lx::budget
