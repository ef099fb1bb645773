#pragma once
// The word dictionaries of the index builder, in \LXBASEGYO\LXI (CP932 unless a byte-order mark says
// otherwise, CR LF):
//   kana_zisyo.txt        fixed words: indexed whole wherever a text contains them
//   hukugougo_zisyo.txt   compound words: "学校教育/教育", the compound and up to three further elements
//   del_zisyo.txt         excluded words: taken out of a segment before it is cut
//   tankanji_zisyo.txt    single kanji that may stand alone as index words, one per line
// The first three are comma text (commas and ASCII blanks separate entries, double quotes group); every
// non-empty entry of every line is one entry. Their lists hold the entries in descending list order, an
// entry that merely begins another entry left out. The single-kanji list is sorted, each entry once.
// The user dictionaries beside them (chkana.txt, chkotoba.txt, delkotoba.txt, chtankan.txt) are the
// dictionary program's; only the import's loader falls back on chkana.txt and delkotoba.txt.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::index {

inline const QString kDictionaryFolder = QStringLiteral("\\LXBASEGYO\\LXI\\");
inline const QString kKanaZisyoName = QStringLiteral("kana_zisyo.txt");
inline const QString kHukugougoZisyoName = QStringLiteral("hukugougo_zisyo.txt");
inline const QString kDelZisyoName = QStringLiteral("del_zisyo.txt");
inline const QString kTankanjiZisyoName = QStringLiteral("tankanji_zisyo.txt");
inline const QString kKanaUserZisyoName = QStringLiteral("chkana.txt");
inline const QString kDelUserZisyoName = QStringLiteral("delkotoba.txt");

// The dictionary lists of one run of the builder; each status is 0 loaded, -1 file missing or empty.
struct IndexDictionaries {
  QStringList kana;        // LBchkana, descending
  QStringList hukugougo;   // LBchhukugougo, descending
  QStringList del;         // LBdelkotoba, descending
  QStringList tankanzi;    // LBchtankanzi, sorted, each entry once
  int kanaStatus = -1;
  int hukugougoStatus = -1;
  int delStatus = -1;
  int tankanziStatus = -1;
};

// 0 loaded, -1 missing or without lines (the list is then empty).
int LoadKanaZisyo(IndexDictionaries& d);
int LoadHukugougoZisyo(IndexDictionaries& d);
int LoadDelZisyo(IndexDictionaries& d);
int LoadTankanjiZisyo(IndexDictionaries& d);
// All four, in that order.
void LoadIndexDictionaries(IndexDictionaries& d);
// The three the import and the bulk registration use (kana, compound, deletion, in that order), where a
// missing kana_zisyo.txt is replaced by chkana.txt and a missing del_zisyo.txt by delkotoba.txt; the
// single-kanji list stays unloaded.
void LoadImportDictionaries(IndexDictionaries& d);

// The list a comma-text dictionary becomes: sorted; an entry that the next entry begins with is dropped;
// entries beginning with "*" dropped; descending.
QStringList DictionaryListForIndex(const QStringList& entries);
// The single-kanji list: sorted, repeated entries removed.
QStringList UniqueSortedList(QStringList entries);

// The dictionary editor's side of the four files. It opens a file (or, when it is missing, the older user
// dictionary of its kind, which is only ever read), keeps the entries sorted, each once, none empty or
// beginning with "*", and writes them back: kinds 1 to 3 grouped, one line per run of entries that begin
// with the same character ("あいだ,あう"), kind 4 one kanji per line, the form every reader above takes.
struct WordDictionaryKind {
  int kind = 0;
  QString title;         // the row title of the editor
  QString fileName;      // in kDictionaryFolder
  QString olderName;     // read when fileName is missing (empty: none)
  QString downName;      // the download list of the kind
  QString logDetail;     // of the save's log line
  int logSerial = 0;     // 408nnn of the save's log line
};
// Kinds 1 kana words, 2 compounds, 3 deletion words, 4 single kanji; nullptr for any other number.
const WordDictionaryKind* WordDictionaryKindOf(int kind);

// Sorts in the suite's list order and removes empty entries, entries beginning with "*" and repeats.
void CleanWordList(QStringList& list);
// The cleaned entries of the lines: every non-empty comma-text field one entry.
QStringList WordEntriesOfLines(const QStringList& lines);
// The entries of the kind's dictionary as the editor opens it; `found` false when neither the file nor
// its older file exists.
QStringList ReadWordDictionary(int kind, bool* found = nullptr);
// The file lines of the entries (kept in their order). An entry that the comma-text reader would not give
// back whole (one holding a blank, a control character, a comma or a quote) is written quoted.
QStringList WordDictionaryLines(int kind, const QStringList& entries);
// A word as the editor takes it from its input: cleaned as a typed text value of a record is (half-width
// blanks full-width, commas "，"), so that it stays one entry and matches the record texts it is meant for.
QString TypedDictionaryWord(const QString& typed);

// Results of SaveWordDictionary.
inline constexpr int kZisyoSaved = 0;
inline constexpr int kZisyoEmpty = -1;         // nothing to write: the file is left as it was
inline constexpr int kZisyoReadOnly = -2;      // a read-only terminal writes no dictionary
inline constexpr int kZisyoLockRefused = -3;   // another terminal is saving the dictionary
inline constexpr int kZisyoWriteFailed = -4;   // the old file stays
// The lock of a dictionary file while it is saved: "zisyo_<file name without .txt>".
QString WordDictionaryLockName(int kind);

// Saves the editor's list `edited` of a dictionary opened as `opened`. Under the dictionary's lock (when
// the lock mode asks for locks) the file is read again; when another terminal saved it since it was opened,
// its changes are kept and only this editor's own additions and removals are applied to them. On
// kZisyoSaved `edited` holds what was written and the log line of the kind is written.
int SaveWordDictionary(frame::Session& session, int kind, const QStringList& opened, QStringList& edited);

}  // namespace lx::index
