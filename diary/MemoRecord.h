#pragma once
// The memo records of the diary's files: a head item followed by one comma-text item per memo line.
//
//   <head>,<line 1>,<line 2>,...,      the form the diary writes (every line followed by a comma)
//   <head>,<line 1>,<line 2>           the form the alarm list dialog writes (no closing comma)
//
// Heads: "Y" (schedule) and "N" (diary) in a day file, the date key yyyymmdd in an alarm line. Reading splits
// the line by the comma-text rule; the one empty item behind a closing comma adds no line. A memo line that
// holds a comma, a double quote, an ASCII blank or a control character is written in double quotes (inner
// quotes doubled), so that it reads back as one line; other lines are written as they are, so older files
// and the lines other programs write keep their form. Full-width blanks are ordinary characters.
#include <QString>
#include <QStringList>

namespace lx::diary {

// One memo line as an item of a record.
QString MemoItem(const QString& line);
// "<head>," then every line as an item followed by ",".
QString MemoRecord(const QString& head, const QStringList& lines);
// "<head>" then "," and the item for every line (no closing comma; an empty last line is written "").
QString OpenMemoRecord(const QString& head, const QStringList& lines);
// The items of a record line: the head into `head` (empty when the line has no item), the memo lines as the
// result.
QStringList MemoLines(const QString& line, QString* head = nullptr);

}  // namespace lx::diary
