#pragma once
// The word cutting of the search index: from the item texts of one record to its index words, one cutting
// for the index builder's rebuild, the registrations and the import (store/collection/IndexRecordItems.h).
//
// Item stage: an item text is normalised and broken at separators into segments (LBindex2), while whole
// words that need no cutting (author names, numbers, codes, bracket phrases, fixed-dictionary words, the
// joined text of a title) go straight into the word list (LBindex). Segment stage: the segments are matched
// against the dictionaries and cut by character class (IndexCharClass) in four passes: numbers with a
// counter character, lone kanji (only when single kanji are indexed), kanji words with the kana that
// follows them, katakana words. Positions and lengths count UTF-16 units.
//
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/collection/IndexDictionaries.h"
#include "store/collection/IndexWords.h"

namespace lx::index {

// Character classes of the cutter (first matching row wins): 4 hiragana (and ゠ ・ ー), 5 kanji,
// 3 katakana, 1 digit, 2 Latin letter, 0 anything else.
int IndexCharClass(char16_t c);
// 年月日時分秒章節回円千万億兆
bool IsIndexCounter(char16_t c);

// Where the next subdivision separator of a subject heading begins, at or after `from` (-1: none): " -- ",
// or "　--　" as a record text holds it, its typed and looked-up blanks made full-width. Both forms are
// kSubjectSeparatorLength units long.
inline constexpr qsizetype kSubjectSeparatorLength = 4;
qsizetype FindSubjectSeparator(const QString& text, qsizetype from = 0);

// Inserts into a list kept in the suite's list order (after equal entries).
void InsertListSorted(QStringList& list, const QString& s);
// Inserts when not there yet (the list holds each entry once).
void InsertListSortedOnce(QStringList& list, const QString& s);

// The entries of a dictionary list that a text contains, found through the entries' first two units; the
// result keeps the list's order.
class ContainedWordFinder {
 public:
  ContainedWordFinder() = default;
  // `keys[i]` is what must occur in the text for entry i (the entry itself, or a compound's first element).
  explicit ContainedWordFinder(const QStringList& keys);
  // Indices of the entries whose key occurs in `text`, ascending.
  QList<int> Find(const QString& text) const;
  bool empty() const { return keys_.isEmpty(); }

 private:
  QStringList keys_;
  QHash<char16_t, QList<int>> byFirst_;  // keys of one unit
  QHash<quint32, QList<int>> byPair_;    // longer keys by their first two units
};

class IndexBuildCutter {
 public:
  // `unadopted` collects the lone kanji met that the single-kanji list does not hold (LBoutTANKAN, each
  // once, sorted); it outlives the cutter.
  IndexBuildCutter(const IndexDictionaries& dictionaries, QStringList& unadopted);

  void SetSingleKanji(bool on) { singleKanji_ = on; }
  bool singleKanji() const { return singleKanji_; }

  // Empties the word list, the segment list and the dictionary-word list (before each record).
  void Clear();

  // "*" and "　" removed; a one-character result is dropped when single kanji are off, and a single kana
  // always; anything else (the empty text too) is added as its first 13 units.
  void AddIndexWord(const QString& word);
  // The parts between "／" into the segment list, empty parts too; the last part cut to 300 units.
  void IndexSlashParts(const QString& text);
  // Bracket phrases and fixed words of the text, separators marked ("／"), with `joined` the text without
  // "，", "　" and "／" as one word, then the segments. Returns the marked text.
  QString TreatItemText(const QString& text, bool joined);
  // Family and given name of an author as two words; returns them joined.
  QString SplitAuthorNameForIndex(QString name);
  // Collapses the segment list, takes the kana and compound dictionary words of each segment into the
  // dictionary-word list, marks the excluded words with "*" and cuts every segment.
  void ApplySegmentDictionaries();
  // The four passes over one segment.
  void CutSegmentWords(const QString& segment);

  // Item steps shared by several items.
  void AddSubjectWords(QString text);
  void AddSubjectItemWords(const QString& subject);  // " -- " parts, their "/" pieces, the rest
  void NormalizeNdcNumber(const QString& classNumber);
  void NormalizeNumberText(const QString& text);
  void AddIsbnWord(const QString& isbn);

  QStringList& words() { return index_; }              // LBindex, sorted
  const QStringList& words() const { return index_; }
  QStringList& segments() { return index2_; }          // LBindex2, sorted
  QStringList& dictionaryWords() { return zisyoindex_; }  // LBzisyoindex, in the order found
  const QStringList& dictionaryWords() const { return zisyoindex_; }

 private:
  void Emit(const QString& segment, int s, int e);

  const IndexDictionaries& dictionaries_;
  QStringList& unadopted_;
  bool singleKanji_ = true;
  QStringList index_;
  QStringList index2_;
  QStringList zisyoindex_;
  ContainedWordFinder kana_;
  ContainedWordFinder compounds_;
  QList<QStringList> compoundParts_;
};

}  // namespace lx::index
