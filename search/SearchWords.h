#pragma once
// Search words: the keyword text of a search cut into the words the index search and the full scan look for.
//
// Every UTF-16 unit of the text gets a class (hiragana, kanji, katakana, digit, Latin, separator; see
// ClassOfUnit). Kanji runs (with their hiragana ending unless hiragana separates) and katakana runs become
// words; a number directly before a counter character (年月日時分秒章節回円千万億兆) becomes a word with it;
// Latin, digits alone and hiragana alone are no words. The kana, deletion, compound-word and single-kanji
// dictionaries (WordDictionaries.h) and the synonym dictionary (Synonyms.h) then change the list, and
// katakana may be folded between full-width and half-width forms.
#include <QString>
#include <QStringList>

#include "search/SearchState.h"

namespace lx::search {

// Kanji are the CJK ideographs U+4E00-U+9FCF, U+3400-U+4DBF, U+F900-U+FAFF and those of the supplementary
// planes (U+20000-U+2A6DF, U+2A700-U+2B81F, U+2F800-U+2FA1F; both units of their surrogate pair). Punctuation
// and symbols (U+2000-U+2BFF among them) separate, as the index building deletes them.
enum class UnitClass { Hiragana, Kanji, Katakana, Digit, Latin, Separator };
UnitClass ClassOfUnit(char16_t u);
UnitClass ClassOfCharacter(char32_t c);

// ---- steps of the word list ----
// Adds the words found by character class to state.index2.
void SplitWordsAuto(SearchState& state, const QString& text, bool wordSplit);
// Replaces state.index2 by the pieces of the text between separators (／ / ， commas, blanks).
void SplitWordsBySeparators(SearchState& state, const QString& text);
// Moves the kana dictionary words found in the text into state.index2 (each first occurrence becomes "*").
QString TakeKanaWords(SearchState& state, const QString& text);
// Takes the deletion words out of the text (each first occurrence becomes "*").
QString RemoveDeletionWords(const SearchState& state, const QString& text);
// Drops empty, "*", short ASCII and prefix words and words beginning with a small kana from state.index2.
void CleanWordList(SearchState& state);
// Adds the parts of compound words to state.keyList.
void ExpandCompoundWords(SearchState& state);
// Drops one-character words of state.keyList that are not in the single-kanji list.
void FilterSingleKanjiWords(SearchState& state);
// Adds the half-width and full-width katakana forms of every word of state.keyList.
void AddKanaVariants(SearchState& state);
QString ToHalfWidthKana(const QString& text);
QString ToFullWidthKana(const QString& text);
// Removes empty words (and one-character words while they are off) and duplicates from state.keyList;
// returns how many remain.
int CountSearchWords(SearchState& state);
// Adds the synonyms of all words of state.keyList (only while synonym search is on; see Synonyms.h).
void CollectSearchKeys(SearchState& state);

// The word list of an index search (the search itself: IndexSearch.h PrepareSearch). A repeated search
// keeps the word list the user left and only applies the compound, single-kanji and kana steps again.
void BuildIndexKeyList(SearchState& state, const QString& text, bool repeated);
// The word list of a full scan.
void BuildSearchKeyList(SearchState& state, const QString& text);

}  // namespace lx::search
