#pragma once
// What one catalogue search keeps between its steps: the switches of the main window, the word
// dictionaries loaded at start, the word lists of the current query and the hits of the last search.
// The program's main unit owns one SearchState (the kiosk owns its own); nothing here is global.
//
// Sorted lists keep the suite's list order (platform/TextCompare.h); unsorted lists keep the order of
// adding.
//
// Hit entry: position i of the three parallel lists zn, per, title (ascending material number):
//   zn     the material number, six digits ("000123")
//   per    the match rate, four digits per mille ("0500"; "100" for a classification hit)
//   title  the title text (an index search's hit: empty until read, search/HitTitles.h)
// Shown hit list (itiran), one line per hit, by sort order (see HitListNumberField):
//   0 match rate   " 50 ,000123,<title>"
//   1 number       "000123, 50 ,<title>"
//   2 title        "<title padded to 14>, 50 ,000123"
#include <QString>
#include <QStringList>

namespace lx::search {

struct SearchSwitches {
  bool autoSplit = true;          // CBauto 自動区切り
  bool wordSplit = true;          // CBtango 単語区切り: hiragana separates
  bool oneCharWords = false;      // CBmono 1語の検索キー
  bool kanaDictionary = true;     // CBtango_zisyo 単語辞書
  bool compoundDictionary = true; // CBhukugou_zisyo 複合語辞書
  bool singleKanjiDictionary = true;  // CBtankanji_zisyo 単漢字辞書
  bool kanaExtension = true;      // CBkana カナ拡張検索
  bool synonyms = true;           // N36 類語検索
  bool holdingRecords = false;    // CBkobetu 個別館も検索 (full scan)
  int maxHits = 0;                // 最大検索数: 50, 100, 500, 1000, 0 no limit
  int threshold = 0;              // 一致度制限 in per cent: 100, 75, 66, 50, 33, 25, 0 all
};

// The word dictionaries (WordDictionaries.h), loaded once at program start.
struct WordDictionaries {
  QStringList kanaWords;      // LBkanatango, descending
  QStringList compoundLines;  // LBhukugougo, "compound,part,part..." descending
  QStringList deletionWords;  // LBdelkotoba, ascending
  QStringList singleKanji;    // LBchtankan, file order
};

// Narrowing by publisher and publication year (SearchConditions.h).
struct SearchConditions {
  QString publisher;  // empty: no publisher condition
  int year = 0;       // 0: no year condition
  int mode = 0;       // 1 up to the year (以前), 2 the year (一致), 3 from the year on (以降)
  bool any() const { return !publisher.isEmpty() || (year > 0 && mode > 0); }
};

struct SearchHits {
  QStringList zn;
  QStringList per;
  QStringList title;
  // Index search: where each hit's title is still to be read from (search/HitTitles.h); empty when every
  // title is in `title`.
  QList<int> titleFrom;
  void clear() { zn.clear(); per.clear(); title.clear(); titleFrom.clear(); }
  qsizetype size() const { return zn.size(); }
};

struct SearchState {
  SearchSwitches switches;
  SearchConditions conditions;
  WordDictionaries dictionaries;

  QStringList keyList;   // LBkeylist (sorted): the search words of the current query
  QStringList index2;    // LBindex2 (sorted): words being collected
  QStringList synonymScratch;  // synonyms collected for one query
  int wordCount = 0;     // N: words before synonym expansion (the weight is 1000 / N)

  SearchHits hits;       // LBzn, LBper, LBtitle
  QStringList itiran;    // LBitiran: the shown hit list
  QStringList hitKeys;   // LBhitkey: titles of classification hits

  // Sentory list (SearchReaders.h): "Sentory<k>" of the existing files, sorted.
  QStringList sentoryList;
};

// Inserts `s` into a sorted list at its place (after equal lines).
void InsertSorted(QStringList& list, const QString& s);
// Sorts a list in the suite's list order, equal lines keeping their order.
void SortList(QStringList& list);

}  // namespace lx::search
