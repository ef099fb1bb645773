#pragma once
// Comma-text lines of the settings and list files.
//
// A line is split into fields at commas. Outside double quotes a blank or control character (NUL included:
// it never ends the line) also ends a field, and blanks next to a separator are skipped; a field in double quotes keeps its commas and blanks,
// a doubled quote inside it standing for one quote; two commas in a row give an empty field; a comma at the
// very end adds one empty last field; an empty line has no fields. A line whose text holds a space therefore
// has more fields than its commas suggest. (Full-width blanks are ordinary characters.)
#include <QString>
#include <QStringList>

namespace lx::platform {

QStringList SplitCommaText(const QString& line);
// The first `maxFields` fields only (the rest of the line is not split): a reader that uses a known number
// of fields holds no more than that, however many commas a hostile line has. A reader that tells lines by
// their field count asks for one more field than it compares with.
QStringList SplitCommaText(const QString& line, qsizetype maxFields);
// Joins fields so that SplitCommaText gives them back: a field holding a comma, a blank, a control
// character or a quote (or an empty field) is quoted, its quotes doubled.
QString JoinCommaText(const QStringList& fields);
// A field of a CSV file people open in a spreadsheet: quoted (inner quotes doubled) when it holds a comma, a
// quote or a line break, else as it is.
QString CsvField(const QString& value);
// The integer value of a field: its optional sign and leading decimal digits (after leading blanks), 0 when
// there are none. Saturates at the int range.
int FieldInt(const QString& field);
// Field i of a split line, or an empty text when the line has fewer fields (or i is negative).
inline QString FieldAt(const QStringList& fields, qsizetype i) {
  return i >= 0 && i < fields.size() ? fields[i] : QString();
}

}  // namespace lx::platform
