#pragma once
// The word dictionaries of keyword extraction, in \LXBASEGYO\LXI (text lines; the same files by which the
// index building cuts record texts):
//   kana_zisyo.txt       comma lines, every non-empty field one kana word
//   hukugougo_zisyo.txt  comma lines, every non-empty field "compound/part/part..."
//   del_zisyo.txt        comma lines, every non-empty field one word to delete
//   tankanji_zisyo.txt   one single kanji per line, taken whole
// A field beginning with "*" is never taken. Of words that each begin the next (in list order) only the
// longest stays, and the two lowest words of the sorted pool are never taken (the index builder's rule,
// store/collection/IndexWords.h DictionaryList).
#include "search/SearchState.h"

namespace lx::search {

// 0 loaded; -1 the file is missing or empty (the list stays empty).
int LoadKanaTangoList(WordDictionaries& d);   // descending
int LoadHukugougoList(WordDictionaries& d);   // descending, "/" turned into ","
int LoadDelKotobaList(WordDictionaries& d);   // ascending
int LoadTankanjiZisyo(WordDictionaries& d);   // file order, neighbouring duplicates dropped
// All four, in that order; results ignored.
void LoadWordDictionaries(WordDictionaries& d);

}  // namespace lx::search
