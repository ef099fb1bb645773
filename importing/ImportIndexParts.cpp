#include "importing/ImportIndexParts.h"

namespace lx::importing {

QStringList IndexSlashParts(const QString& text) {
  QStringList parts = text.split(QChar(0xFF0F));
  if (!parts.isEmpty()) parts.last() = parts.last().left(300);
  return parts;
}

QString SplitNameWords(const QString& text, QStringList& filed) {
  if (text.isEmpty()) return QString();
  QString t = text;
  t.replace(QChar(0x3000), QLatin1Char(' '));
  t.replace(QChar(0x2016), QLatin1Char(' '));
  const QChar comma(0xFF0C);
  QString family = t, given;
  if (const qsizetype c = t.indexOf(comma); c >= 0) {
    family = t.left(c);
    const QString rest = t.mid(c + 1, 100);
    const qsizetype d = rest.indexOf(comma);
    given = d < 0 ? rest : rest.left(d);
    if (given.contains(QLatin1Char('-'))) given.clear();
  }
  if (!family.isEmpty()) filed << family;
  if (!given.isEmpty()) filed << given;
  return family + given;
}

int IndexSubjectHeadings(const QString& text, IndexPartTable& table) {
  for (QString& p : table.parts) p.clear();
  const QString separator = QStringLiteral(" -- ");
  if (text.isEmpty() || text.startsWith(separator)) return 0;
  QString t = text;
  int n = 0;
  for (;;) {
    const qsizetype at = t.indexOf(separator);
    if (at < 0) {
      table.parts[n] = t;
      break;
    }
    if (n == 5) {
      table.overflow = t;
      break;
    }
    table.parts[n] = t.left(at);
    t = t.mid(at + separator.size());
    ++n;
  }
  return n + 1;
}

QString IndexSeriesParts(const QString& text, int index, IndexPartTable& table) {
  if (text.isEmpty()) return QStringLiteral("0");
  qsizetype at = text.indexOf(QLatin1Char('/'));
  if (at == 0) return QStringLiteral("0");
  if (at < 0) at = text.indexOf(QChar(0xFF0F));
  if (at < 0) return QString();
  (index < 0 || index >= 30 ? table.overflow : table.parts[index]) = text.left(at);
  return text.mid(at + 1);
}

QString FileCodeIndexWord(const QString& text) {
  QString kept;
  for (const QChar c : text.left(17)) {
    if (c == QLatin1Char('(')) break;
    if (c != QLatin1Char('-')) kept += c;
  }
  return kept;
}

}  // namespace lx::importing
