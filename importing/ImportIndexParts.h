#pragma once
// The import's index-word cutting of bibliographic items: the parts between full-width slashes, names cut to
// the family part and the first given part, subject headings cut at " -- ", the series part in front of a
// slash, and code-like texts (ISBNs) without hyphens and remarks. Each routine gives the texts to be filed as
// index words; the caller files them.
#include <QString>
#include <QStringList>

#include <array>

namespace lx::importing {

// IndexPartTable: 30 part texts and one overflow text.
struct IndexPartTable {
  std::array<QString, 30> parts;
  QString overflow;
};

// IndexSlashParts: the parts between the full-width slashes "／" (empty parts kept), the last at most 300 units.
QStringList IndexSlashParts(const QString& text);
// SplitNameWords: the family part and the first given part ("山田，太郎，1900-1980" files 山田 and 太郎 and gives
// 山田太郎); full-width blanks and "‖" become half-width blanks first. `filed` gets the words to file.
QString SplitNameWords(const QString& text, QStringList& filed);
// IndexSubjectHeadings: headings cut at " -- " into the table (at most five parts and the rest as overflow);
// the number of parts, 0 for an empty text or one that begins with " -- ".
int IndexSubjectHeadings(const QString& text, IndexPartTable& table);
// IndexSeriesParts: the part in front of the first "/" (else "／") into entry `index` (-1: the overflow); the
// rest. "0" for an empty text or a text that begins with "/"; empty (the table unchanged) without a slash.
QString IndexSeriesParts(const QString& text, int index, IndexPartTable& table);
// FileCodeIndexWord: of the first 17 units, those before the first "(" without "-".
QString FileCodeIndexWord(const QString& text);

}  // namespace lx::importing
