/*
 * Splits a line into fields at commas and at blanks outside quotes, and joins fields so that
 * splitting gives the same list back. A blank is any character up to U+0020, control characters
 * included. The number reader and the CSV quoting work on single fields and share no state with
 * the rest.
 */
#include "platform/CommaText.h"

#include <climits>

namespace lx::platform {
namespace {
inline bool IsBlank(QChar c) { return c.unicode() <= 0x20; }
}  // namespace

QStringList SplitCommaText(const QString& line) { return SplitCommaText(line, -1); }

// A negative maxFields means no limit; once the limit is reached the rest of the line is dropped.
QStringList SplitCommaText(const QString& line, qsizetype maxFields) {
  QStringList out;
  if (maxFields == 0) return out;
  // A NUL is a control character like any other: it never cuts the rest of the line off.
  const qsizetype n = line.size();
  qsizetype p = 0;
  while (p < n && IsBlank(line[p])) ++p;
  while (p < n && (maxFields < 0 || out.size() < maxFields)) {
    QString field;
    if (line[p] == QLatin1Char('"')) {
      ++p;
      while (p < n) {
        if (line[p] == QLatin1Char('"')) {
          // Inside quotes a doubled quote stands for one: "a""b" gives a"b. An unclosed field runs
          // to the line's end.
          if (p + 1 < n && line[p + 1] == QLatin1Char('"')) {
            field += QLatin1Char('"');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        field += line[p++];
      }
    } else {
      const qsizetype start = p;
      while (p < n && !IsBlank(line[p]) && line[p] != QLatin1Char(',')) ++p;
      field = line.mid(start, p - start);
    }
    out.append(field);
    while (p < n && IsBlank(line[p])) ++p;
    if (p < n && line[p] == QLatin1Char(',')) {
      // The loop ends with the line, so the empty field after a final comma is added here: a,
      // gives two fields.
      if (p + 1 == n && (maxFields < 0 || out.size() < maxFields)) out.append(QString());
      do {
        ++p;
      } while (p < n && IsBlank(line[p]));
    }
  }
  return out;
}

QString JoinCommaText(const QStringList& fields) {
  QString out;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i) out += QLatin1Char(',');
    const QString& f = fields[i];
    // A lone empty field needs quotes, since an empty line splits into no fields.
    bool quote = f.isEmpty() && fields.size() == 1;
    for (QChar c : f) {
      if (IsBlank(c) || c == QLatin1Char(',') || c == QLatin1Char('"')) {
        quote = true;
        break;
      }
    }
    if (quote) {
      QString q = f;
      q.replace(QLatin1String("\""), QLatin1String("\"\""));
      out += QLatin1Char('"') + q + QLatin1Char('"');
    } else {
      out += f;
    }
  }
  return out;
}

// Reads leading digits after blanks and a sign: 12ab gives 12, no digits give 0.
int FieldInt(const QString& field) {
  qsizetype p = 0;
  const qsizetype n = field.size();
  while (p < n && IsBlank(field[p])) ++p;
  bool neg = false;
  if (p < n && (field[p] == QLatin1Char('-') || field[p] == QLatin1Char('+'))) {
    neg = field[p] == QLatin1Char('-');
    ++p;
  }
  long long v = 0;
  while (p < n && field[p] >= QLatin1Char('0') && field[p] <= QLatin1Char('9')) {
    v = v * 10 + (field[p].unicode() - u'0');
    // Capped at each digit so v never overflows, one above INT_MAX so that INT_MIN stays
    // reachable.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    ++p;
  }
  if (neg) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

// Unlike JoinCommaText, leaves blanks unquoted: a b stays as it is.
QString CsvField(const QString& value) {
  if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
      !value.contains(QLatin1Char('\r')))
    return value;
  QString q = value;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace lx::platform
