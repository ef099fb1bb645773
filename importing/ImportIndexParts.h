#pragma once
// The index words of an imported record. Every field of the basic text is an item by its tag, each one cut
// on its own (a repeated tag, such as two subject headings, gives the words of both):
//   T t    titles and readings (after the index digit)   as the index builder cuts them
//   S s    series and reading                            as the builder
//   A a    names (after the index digit)                 the import's own: SplitNameWords, then the joined name
//   K k    subject headings and reading                  the import's own: IndexSubjectWords
//   N      contents                                      as the builder: segments, no whole-value word
//   L      national bibliography number                  one word
//   b      classification (also the holding record's)    E, C and K classes normalised
//   i j    ISBN and JAN code                             hyphens out, up to "(", as the builder files an ISBN
//   x      reference bibliography                        its classification keywords ("分類キーワード:" … "//")
//                                                        cut at "－" (else "／")
// Other fields give no words. All values are ASCII-folded first except the codes, which keep the check
// letter "X" as the registration and the builder file it.
#include <QString>
#include <QStringList>

#include <array>

#include "store/collection/IndexWordCutting.h"

namespace lx::importing {

// IndexPartTable: 30 part texts and one overflow text.
struct IndexPartTable {
  std::array<QString, 30> parts;
  QString overflow;
};

// SplitNameWords: the family part and the first given part ("山田，太郎，1900-1980" files 山田 and 太郎 and gives
// 山田太郎); full-width blanks and "‖" become half-width blanks first. Both parts are filed in the cutter.
QString SplitNameWords(index::IndexBuildCutter& cutter, const QString& text);
// IndexSubjectHeadings: headings cut at " -- " (or "　--　", index::FindSubjectSeparator) into the table (at most five parts and the rest as overflow);
// the number of parts, 0 for an empty text or one that begins with " -- ".
int IndexSubjectHeadings(const QString& text, IndexPartTable& table);
// IndexSeriesParts: the part in front of the first "/" (else "／") into entry `index` (-1: the overflow); the
// rest. "0" for an empty text or a text that begins with "/"; empty (the table unchanged) without a slash.
QString IndexSeriesParts(QString text, int index, IndexPartTable& table);
// IndexSubjectWords: the words of a subject value: each heading, the pieces around its first two slashes,
// and the overflow headings as one text.
void IndexSubjectWords(index::IndexBuildCutter& cutter, const QString& value);

// The index words of a registered record from its basic and holding texts (table above): dictionary words
// merged, no word that begins with a small kana, を or ん, no word of one unit (single kanji are not indexed);
// ready for index::IndexFileBatch. The cutter's lists are emptied first. `stage`, when given, follows the
// steps for the run's failure log: 61 emptying, 62 the basic fields done, 65 the second classification, 66
// cleaning up, 69 finishing the list.
QStringList ImportIndexWords(index::IndexBuildCutter& cutter, const QString& basicText, const QString& holdingText,
                             int* stage = nullptr);

}  // namespace lx::importing
