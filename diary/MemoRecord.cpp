/*
 * Turns memo lines into one comma-text record and back; both writers quote through the same item
 * rule, so MemoLines can split what they write without losing a line.
 */
#include "diary/MemoRecord.h"

#include "platform/CommaText.h"

namespace lx::diary {

QString MemoItem(const QString& line) {
  bool quote = false;
  for (const QChar c : line) {
    if (c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() <= 0x20) {
      quote = true;
      break;
    }
  }
  if (!quote) return line;
  QString out = line;
  out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

QString MemoRecord(const QString& head, const QStringList& lines) {
  QString out = head + QLatin1Char(',');
  for (const QString& l : lines) out += MemoItem(l) + QLatin1Char(',');
  return out;
}

QString OpenMemoRecord(const QString& head, const QStringList& lines) {
  QString out = head;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString item = MemoItem(lines[i]);
    // A bare empty last item would leave a closing comma, which MemoLines drops: {"A", ""} would
    // come back as {"A"}.
    out += QLatin1Char(',') + (item.isEmpty() && i + 1 == lines.size() ? QStringLiteral("\"\"") : item);
  }
  return out;
}

QStringList MemoLines(const QString& line, QString* head) {
  QStringList items = platform::SplitCommaText(line);
  if (head) *head = items.isEmpty() ? QString() : items.first();
  if (items.isEmpty()) return {};
  items.removeFirst();
  // The comma test keeps a last line written as "", because that record ends in a quote.
  if (!items.isEmpty() && items.last().isEmpty() && line.endsWith(QLatin1Char(','))) items.removeLast();
  return items;
}

}  // namespace lx::diary
