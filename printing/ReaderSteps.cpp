/*
 * Cuts comma-joined lines into fields and shapes them as rows and report parts. Readers take
 * single values of the first line through Field and PreviewAt, and the table below it through Rows
 * or ListPart. A field past the end of a line reads as empty, so short lines need no check there.
 */
#include "printing/Readers.h"

namespace lx::printing::readers {

QStringList Fields(const QString& line) { return line.split(QLatin1Char(',')); }

QStringList Fields(const QString& line, qsizetype maxFields) {
  QStringList out;
  qsizetype from = 0;
  while (out.size() < maxFields) {
    const qsizetype comma = line.indexOf(QLatin1Char(','), from);
    // Without a further comma the length -1 takes the rest of the line. With maxFields 2, "a,b,c"
    // gives "a" and "b"; the tail is dropped, not kept in the last field.
    out << line.mid(from, comma < 0 ? -1 : comma - from);
    if (comma < 0) break;
    from = comma + 1;
  }
  return out;
}

QString Field(const QString& line, int i) { return Fields(line, i + 1).value(i); }

bool PreviewAt(const QStringList& lines, int i) { return !lines.isEmpty() && Field(lines[0], i).trimmed() == QLatin1String("1"); }

QStringList Trimmed(QStringList fields) {
  while (!fields.isEmpty() && fields.last().trimmed().isEmpty()) fields.removeLast();
  return fields;
}

QList<QStringList> Rows(const QStringList& lines, int from, int columns) {
  QList<QStringList> rows;
  for (qsizetype i = from; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    QStringList f = columns > 0 ? Fields(lines[i], columns) : Fields(lines[i]);
    // The fixed width lets a reader index a column directly, as Hat does with rows[0][0].
    if (columns > 0) {
      while (f.size() < columns) f << QString();
      f = f.mid(0, columns);
    }
    f.squeeze();  // a document of many rows holds no spare room in each
    rows << f;
  }
  return rows;
}

QList<QStringList> Spread(const QStringList& fields, int fixed, int group) {
  QList<QStringList> out;
  const QStringList head = fields.mid(0, fixed);
  // Trimmed first, so that trailing commas make no empty group. With fixed 1 and group 2,
  // "a,1,2,3," gives the rows a,1,2 and blank,3,blank.
  const QStringList rest = Trimmed(fields.mid(fixed));
  QStringList blank;
  for (int i = 0; i < fixed; ++i) blank << QString();
  if (rest.isEmpty()) {
    QStringList row = head;
    for (int i = 0; i < group; ++i) row << QString();
    out << row;
    return out;
  }
  for (qsizetype at = 0; at < rest.size(); at += group) {
    QStringList row = out.isEmpty() ? head : blank;
    for (int i = 0; i < group; ++i) row << rest.value(at + i);
    out << row;
  }
  return out;
}

bool AddCountedPart(PrintDocument& doc, ReportPart part, const QString& label, const QString& more) {
  part.totals << label + QStringLiteral("：") + QString::number(part.rows.size()) + more;
  doc.parts << part;
  return true;
}

QString DateText(const QString& yyyymmdd) {
  const QString t = yyyymmdd.trimmed();
  if (t.size() != 8) return t;
  // The length alone does not tell: "2026/4/1" has 8 characters too and is kept as it stands by
  // this test.
  for (const QChar c : t)
    if (!c.isDigit()) return t;
  return t.left(4) + QLatin1Char('/') + t.mid(4, 2) + QLatin1Char('/') + t.mid(6, 2);
}

}  // namespace lx::printing::readers

namespace lx::printing::readers {

ReportPart ListPart(const QString& title, const QStringList& lines, int headingLine) {
  ReportPart part;
  part.title = title;
  part.headings = Trimmed(Fields(lines.value(headingLine)));
  for (const QStringList& r : Rows(lines, headingLine + 1)) {
    QStringList t = Trimmed(r);
    t.squeeze();
    // A line of commas alone passes Rows, which skips blank lines only, and is dropped here once
    // trimmed.
    if (!t.isEmpty()) part.rows << t;
  }
  return part;
}

}  // namespace lx::printing::readers
