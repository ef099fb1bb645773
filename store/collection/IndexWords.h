#pragma once
// Index word cutting: from the text of a record's items to the words of the search index.
//
// Japanese text has no spaces between words. The text is broken into segments at punctuation and blanks
// (MarkWordBreaks, SplitSegments); each segment gives its kanji runs (with the kana that follows them) and
// its numbers with a counter character (CutSegments, CutSegmentWords); whole phrases between corner brackets
// and the words of the fixed-word dictionary that occur in the text are added as they stand (AddPhraseWords).
// Katakana and Latin words are not cut out of running text.
//
// Lengths and positions count UTF-16 units; a cut never falls inside a surrogate pair.
//
// Dictionaries (in \LXBASEGYO\LXI, read once at program start when present; CP932 unless a byte-order mark
// says otherwise; words separated as in comma text, all lines one pool):
//   fixed words      kana_zisyo.txt, else chkana.txt
//   exclusion words  del_zisyo.txt, else delkotoba.txt
#include <QString>
#include <QStringList>

namespace lx::store {

// Full-width digits, "．" and Latin letters to ASCII, the ASCII comma to "，", then A-Z to a-z.
QString FoldAsciiCase(const QString& text);

// An author's name as the index takes it, one rule for the registrations and the index builder: the name
// ends at "‖" (or "∥") or " ("; family and given name are split at the first of "　", "／", "，", "．", " _",
// "_" and two blanks, the given name cut to 100 units and at a further "，", and dropped when it holds "-"
// (a span of years). The index words are the family name, the given name and the two joined.
struct AuthorIndexName {
  QString family, given;
};
AuthorIndexName SplitAuthorIndexName(QString name);

// Counter characters: a number directly before one of them forms a word (2016年, 3章, 100円).
bool IsCounterCharacter(QChar c);

class IndexWordCutter {
 public:
  // ---- dictionaries (once at program start) ----
  // 0 loaded; -1 no file or an empty file (the list stays empty).
  int LoadKanaZisyo();
  int LoadDelZisyo();
  // The compound-word dictionary plays no part in the cutting: always -1.
  int LoadHukugougoZisyo() { return -1; }
  // The pool of a dictionary as LoadKanaZisyo/LoadDelZisyo turn it into a list: sorted, words that merely
  // begin the next word and words beginning with "*" dropped, descending, without the two lowest words.
  static QStringList DictionaryList(const QStringList& words);
  void SetFixedWords(const QStringList& descending) { fixedWords_ = descending; }
  void SetExclusionWords(const QStringList& descending) { exclusionWords_ = descending; }
  const QStringList& fixedWords() const { return fixedWords_; }
  const QStringList& exclusionWords() const { return exclusionWords_; }

  // ---- one record ----
  // Empties the word list and the segment list (at the start of each record).
  void Clear();
  // Breaks marked with "／", other punctuation deleted; with `addJoined` the text without breaks and "，" is
  // also added as one word.
  QString MarkWordBreaks(const QString& text, bool addJoined);
  // The pieces between "／" into the segment list (empty pieces included; the last piece cut to 300 units).
  void SplitSegments(const QString& text);
  // Bracket phrases of 1-14 units and the fixed-dictionary words found in the text, added unchanged.
  void AddPhraseWords(const QString& text);
  // The word, with "*"/"　" marks and the two units after each removed, cut to 13 units; a single kana is
  // not added.
  void AddIndexWord(const QString& word);
  // Collapses the segment list (empty entries and prefixes of the next entry go), takes the exclusion words
  // out of each entry and cuts every entry.
  void CutSegments();
  // Number-with-counter words and kanji-run words of one segment, through AddIndexWord.
  void CutSegmentWords(const QString& segment);

  // The words, ascending in the suite's list order, duplicates kept.
  const QStringList& words() const { return words_; }
  const QStringList& segments() const { return segments_; }

 private:
  static void InsertSorted(QStringList& list, const QString& s);
  QStringList words_;
  QStringList segments_;
  QStringList fixedWords_;
  QStringList exclusionWords_;
};

}  // namespace lx::store
