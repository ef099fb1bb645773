/*
 * Takes the pending lines apart by plain text position, with no state between calls. The three
 * head functions count "//" from the left, while ReadWorkLineMarks works on fields the caller has
 * already split and hands on the copy field that ParseCopyGroupRef can read.
 */
#include "circulation/WorkLines.h"

#include "platform/CommaText.h"

namespace lx::circulation {

QString WorkLineHead(const QString& line) {
  const qsizetype b = line.indexOf(QStringLiteral("//"));
  return b < 0 ? line : line.left(b);
}

QString WorkLineLogHead(const QString& line) {
  const qsizetype first = line.indexOf(QStringLiteral("//"));
  if (first < 0) return {};
  // Searching two characters on keeps "///" from counting as two separators.
  const qsizetype second = line.indexOf(QStringLiteral("//"), first + 2);
  if (second < 0) return line.left(first);
  QString head = line.left(second);
  head.replace(first, 2, QStringLiteral(" /"));
  return head;
}

int WorkLineClassGroup(const QString& line) {
  const qsizetype first = line.indexOf(QStringLiteral("//"));
  const qsizetype second = first < 0 ? -1 : line.indexOf(QStringLiteral("//"), first + 2);
  if (second < 0) return 10;
  const QString digits = line.mid(second + 2, 3);
  int value = 0;
  for (const QChar c : digits) {
    // Stops at the first character that is no ASCII digit, and a short class is not padded: "91X"
    // gives 91 and so group 0, not 9.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = value * 10 + (c.unicode() - '0');
  }
  return value / 100;
}

WorkLineMarks ReadWorkLineMarks(const QStringList& fields, int markField) {
  WorkLineMarks m;
  for (qsizetype i = markField; i < fields.size(); ++i) {
    const QString& f = fields[i];
    if (f == QStringLiteral("引当")) m.held = true;
    else if (f == QStringLiteral("予約あり")) m.reserved = true;
    else if (m.copyField.isEmpty() && f.startsWith(QStringLiteral("複本/"))) m.copyField = f;
  }
  return m;
}

int ParseCopyGroupRef(const QString& text, int& group, int& copy) {
  QString t = text;
  // The last character is left alone, so "複本/12/" becomes "複本,12/", which has two items and is
  // refused.
  for (qsizetype i = 0; i + 1 < t.size(); ++i)
    if (t[i] == QLatin1Char('/')) t[i] = QLatin1Char(',');
  const QStringList items = platform::SplitCommaText(t);
  if (items.size() != 3) return -1;
  group = platform::FieldInt(items[1]);
  copy = platform::FieldInt(items[2]);
  if (group < 0) group = 0;
  if (copy < 0) copy = 0;
  return 0;
}

}  // namespace lx::circulation
