#pragma once
// The index search (インデックス検索) and the ordering of the hit list shared with the other searches.
//
// Each search word is looked up in its index word file (store/collection/IndexWordFile.h: \LXBASEIDX\<a>\<b>\<c>,
// lines "<n>,<index word>,<x>"); a record is found by a word when the word occurs inside one of its index
// words. A one-character word is looked up as the character and "＊".
//
// Hit line (sorted working list): "<six-digit number>,<four-digit rate>,<word>"; the rate stands at units
// 7..10. Match rate: with N words before synonym expansion every word (synonyms and kana variants too) weighs
// 1000 / N (integer division); a record's rate is the sum over the distinct words that found it, a sum above
// 990 counting as 1000. The word kept with a record is the one that sorts first.
#include "search/SearchState.h"

namespace lx::search {

// Results of the searches.
inline constexpr int kSearchNoWords = -1;       // the word list is empty at the start
inline constexpr int kSearchNoWordsLeft = -3;   // no word left after CountSearchWords (index search)

// What one search met on its way (for the log or a status line).
struct SearchReport {
  int filesRead = 0;     // index word files read (index search) or record files read (full scan)
  // Index lines without three fields or without a material number, skipped, among the lines decoded: those
  // that hold a word's CP932 bytes, or every line of a file a word needed decoded whole (a file with a
  // byte-order mark, a word with a character CP932 holds in two forms).
  int badLines = 0;
  int damagedFiles = 0;  // record or entry files shorter than their records (full scan: examined as far as whole)
};

// Builds the word list (SearchWords.h BuildIndexKeyList) and runs SearchIndexFiles.
int PrepareSearch(SearchState& state, const QString& text, bool repeated, SearchReport* report = nullptr);
// The index search on state.keyList: the number of hit entries, or kSearchNoWords / kSearchNoWordsLeft.
// Every index word file is read once, whole, and only its lines that hold a word's bytes are decoded.
// No title is read: each is read when it is needed (HitTitles.h); the narrowing by publisher and year
// reads the hits' entry slots and basic records, each file once.
int SearchIndexFiles(SearchState& state, SearchReport* report = nullptr);

// Merges sorted hit lines per record (same text before the first comma): rates added, above 990 counted as
// 1000, written into the first line of the record. One linear pass.
void MergeHitLines(QStringList& sortedLines);
// "000123" from 123 (the last six digits, zero-padded).
QString SixDigits(qint64 n);
// "0500" from 500 (the last four digits, zero-padded).
QString FourDigits(int n);

inline const QString kDiscardedTitle = QStringLiteral("(廃棄データ)　　　　　　　　");
inline const QString kUnknownTitle = QStringLiteral("(タイトル不明)　　　　　　　");

// Builds state.itiran from the hit entries by order (0 match rate, 1 number, 2 title), then drops lines
// below the match threshold and trims to the maximum hits. The order by title reads every title first; the
// other orders leave a title not read yet out of its line (HitTitles.h ShownLines gives the line whole).
void SortSearchResults(SearchState& state, int order);
// The shown form of a four-digit rate: "0500" -> " 50 ", "1000" -> "100 ".
QString ShownRate(const QString& rate);

}  // namespace lx::search
