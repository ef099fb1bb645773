#pragma once
// Index words of subject headings, keyword texts, class numbers and the publisher reading. These items are
// cut at their own separators and each piece becomes one index word (IndexWordCutter::AddIndexWord):
//   " -- "          subdivisions of a subject heading (at most five split off, a sixth taken whole)
//   "/" then "／"   parts inside a subdivision
//   "－", then "／" pieces of a keyword text ("／" only once no "－" is left)
//   "∥"            end of the keyword part;  "キーワード：" start of the keywords
//   "分類キーワード:" … "//"   the classification keywords inside a related-items text
#include <QString>

#include <array>

#include "store/collection/IndexWords.h"

namespace lx::store {

using SubjectSlots = std::array<QString, 30>;

// Cuts a subject at " -- " into parts 1..6 (index 0..5). Returns the number of parts (0 for an empty text or
// one beginning with " -- "). When a sixth part is followed by a further " -- ", slot 6 stays empty and
// `subject` becomes the text from the sixth part on.
int SplitKeywordSeparators(QString& subject, SubjectSlots& parts);
// "0" for an empty text or one beginning with "/"; otherwise the text after the first "/" (else the first
// "／"), the text before it going into *part when given; empty when the text has no slash.
QString SplitAtSlash(const QString& text, QString* part);
// The pieces of a keyword text into the word list.
void AddSubjectWords(IndexWordCutter& cutter, QString text);
// The subject steps of one subject (or subject reading) text, then the keyword text when not empty.
void AddSubjectItemWords(IndexWordCutter& cutter, const QString& subject, const QString& keywordText);
// The classification keywords of a related-items text; empty without the marker or the closing "//".
QString ExtractBunruiKeywords(const QString& relatedText);
// E/e -> 726.6, C/c -> 779.8, K/k -> the six characters after it, else the class number itself.
void NormalizeNdcNumber(IndexWordCutter& cutter, const QString& classNumber);
// "2013.4" (or "2013/4") -> 201304; a text without "." or "/" as it is.
void NormalizeNumberText(IndexWordCutter& cutter, const QString& text);

}  // namespace lx::store
