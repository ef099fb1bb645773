#pragma once
// The import's own cutting of bibliographic items into index words where its rules differ from the index
// builder's: names cut only at "，" to the family part and the first given part, and subject headings cut at
// " -- " without the whole value as a word. Parts between "／" and code-like texts (ISBNs) follow the builder
// (IndexBuildCutter::IndexSlashParts, AddIsbnWord).
#include <QString>

#include <array>

#include "index/IndexWordCutting.h"

namespace lx::importing {

// IndexPartTable: 30 part texts and one overflow text.
struct IndexPartTable {
  std::array<QString, 30> parts;
  QString overflow;
};

// SplitNameWords: the family part and the first given part ("山田，太郎，1900-1980" files 山田 and 太郎 and gives
// 山田太郎); full-width blanks and "‖" become half-width blanks first. Both parts are filed in the cutter.
QString SplitNameWords(index::IndexBuildCutter& cutter, const QString& text);
// IndexSubjectHeadings: headings cut at " -- " into the table (at most five parts and the rest as overflow);
// the number of parts, 0 for an empty text or one that begins with " -- ".
int IndexSubjectHeadings(const QString& text, IndexPartTable& table);
// IndexSeriesParts: the part in front of the first "/" (else "／") into entry `index` (-1: the overflow); the
// rest. "0" for an empty text or a text that begins with "/"; empty (the table unchanged) without a slash.
QString IndexSeriesParts(QString text, int index, IndexPartTable& table);
// IndexSubjectWords: the words of a subject value: each heading, the pieces around its first two slashes,
// and the overflow headings as one text.
void IndexSubjectWords(index::IndexBuildCutter& cutter, const QString& value);

}  // namespace lx::importing
