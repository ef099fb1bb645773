/*
 * Prepares the text of an import file for cutting into cells: blanks are shielded, the lines of
 * one tagged record are joined, and the result goes to the comma-text splitter. The functions
 * share no state.
 */
#include "importing/ImportText.h"

#include "platform/CommaText.h"

namespace lx::importing {

QString RemoveWideBlanks(const QString& text) {
  if (!text.contains(QChar(kBlankPlaceholder))) return text;
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (c.unicode() != kBlankPlaceholder) out.append(c);
  return out;
}

QString WidenBlanks(const QString& text) {
  QString out = text;
  for (qsizetype i = 0; i + 1 < out.size(); ++i)
    if (out.at(i) == QLatin1Char(' ')) out[i] = QChar(kBlankPlaceholder);
  return out;
}

QStringList LoadImportColumns(const QStringList& lines) {
  const QString mark = QStringLiteral("v;");
  bool tagged = false;
  for (const QString& l : lines)
    if (l.contains(mark)) {
      tagged = true;
      break;
    }
  // Untagged: the lines as they are, empty ones too, so that record r is line r of the file.
  if (!tagged) return lines;
  QStringList records;
  QString gathering;
  for (const QString& raw : lines) {
    const QString l = WidenBlanks(raw);
    if (l.contains(mark)) {
      // Nothing has been gathered when the first marked line comes first, so no empty record is
      // put ahead of it.
      if (!gathering.isEmpty()) records.append(gathering);
      gathering = l;
    } else {
      gathering += l;
      gathering += QLatin1Char(',');
    }
  }
  if (!gathering.isEmpty()) records.append(gathering);
  return records;
}

QStringList SplitImportRecord(const QString& record) {
  // Widened again for gathered records too: a blank that ended its raw line was spared there, but
  // lies inside the record once the next line is joined.
  return platform::SplitCommaText(WidenBlanks(record), kImportCellCount);
}

int ImportLeadingInt(const QString& text) { return platform::FieldInt(text); }

}  // namespace lx::importing
