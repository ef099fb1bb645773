#pragma once
// The kiosk's search engine: one word typed on the kiosk keyboard, with its katakana forms, looked up in the
// search index with the match rate of the catalogue search, and narrowing of the current hits by further
// words.
//
// Word list: the word, its half-width katakana form and its full-width form, each only when it differs from
// those before; N words, each weighing 1000 / N. One-character words are not looked up. A record's rate is
// the sum over the words that found it, above 990 counted as 1000 (IndexSearch.h).
//
// Kiosk hit list line (LBdata): "<six-digit number>/<four-digit rate>/<title>"; after narrowing the rate is
// "0000". Titles: the holding record's title with commas and blanks as "/"; "廃棄資料" for a discarded item;
// kKioskUnknownTitle when none is found. Every hit is listed: the kiosk keeps no maximum.
//
// Every index word file is read once per search, every entry file once, the holding records for the titles
// from their files in bulk (SearchConditions.h ReadRecordsAtPlaces); nothing is probed per hit.
#include <QString>
#include <QStringList>

#include "search/IndexSearch.h"
#include "search/SearchReaders.h"

namespace lx::search {

inline const QString kKioskDiscardedTitle = QStringLiteral("廃棄資料");
inline const QString kKioskUnknownTitle = QStringLiteral("タイトル不明　　　　　　　　");

// The hit entries and the shown list of the kiosk's search page.
struct KioskSearchState {
  QStringList keyList;  // LBkeylist: the words of one search
  QStringList zn;       // LBzn: six-digit material numbers, ascending
  QStringList per;      // LBper: four-digit rates (empty after narrowing)
  QStringList title;    // LBtitle
  QStringList data;     // LBdata: the shown hit lines (also the my-page list)
  int found = 0;        // hit lines the last lookup found (before narrowing)
};

// The word list of one kiosk search (see above).
QStringList KioskWordList(const QString& word);

// The merged hit lines "<six digits>,<rate>,<word>" of all words, in order of material number.
QStringList LookUpKioskWords(const QStringList& words, SearchReport* report = nullptr);

// A new search: the number of hits; 0 nothing found (the hit entries of the last search stay, the shown
// list is empty); -1 no word.
int SearchByKeyword(KioskSearchState& state, const QString& word, SearchReport* report = nullptr);
// Keeps the current hits that `word` also finds: their number; 0 when the word finds nothing (the hits and
// the shown list stay); -1 no word.
int RefineByKeyword(KioskSearchState& state, const QString& word, SearchReport* report = nullptr);

// The kiosk's entry slot lookup of material number n: 1 found (a slot without a place gives place -1),
// -1 entry file missing, -2 entry file short (the slot cannot be read), -4 discarded (state 4).
int ReadKioskSlot(int materialNumber, SearchSlot& slot);
int ReadKioskSlot(SlotCache& cache, int materialNumber, SearchSlot& slot);

// Every comma and every blank (U+0020) to "/"; ideographic spaces stay.
QString SlashSeparators(const QString& text);

// The material number at the head of a kiosk hit line (the integer before the first "/"); -1 when the
// line holds no "/".
int KioskHitNumber(const QString& line);

}  // namespace lx::search
