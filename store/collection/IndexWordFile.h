#pragma once
// The index word files of the search index: which material numbers hold which index words.
//
//   \LXBASEIDX\<a>\<b>\<c>      no extension; a, b, c in decimal without leading zeros, each 0..127
//     a = first UTF-16 unit of the word AND 0x7F
//     b = (second unit >> 7) AND 0x7F
//     c = second unit AND 0x7F
//   日本 (U+65E5 U+672C) -> \LXBASEIDX\101\78\44     ab -> \LXBASEIDX\97\0\98     犬＊ -> \LXBASEIDX\44\126\10
//
// Lines, CP932 (a character CP932 cannot hold is written "?"), CR LF, no byte-order mark, no header:
//   <n>,<word>,1       n = material number mod 1,000,000 in decimal; word 2..50 characters, never quoted
// Readers split a line as comma text (blanks separate too) and keep lines of exactly three fields.
// Lines are in no order: a writer refreshes the first line that begins with "<n>,<word>," in place and
// appends a new pair at the end; lines of other pairs keep their bytes and their place.
//
// Writers beside other terminals (the registration programs) hold the lock "index<a><b>" around the
// read-modify-write of one file when the lock mode is above 1; the index builder runs alone and takes none.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/CallLanes.h"

namespace lx::index {

inline const QString kIndexRoot = QStringLiteral("\\LXBASEIDX");
inline constexpr int kMaxIndexWordLength = 50;
inline constexpr int kIndexEntryModulus = 1000000;
// A single kanji is indexed as the kanji followed by this mark (犬＊).
inline constexpr char16_t kSingleKanjiMark = 0xFF0A;

struct IndexFileKey {
  int a = 0;
  int b = 0;
  int c = 0;
  bool operator==(const IndexFileKey&) const = default;
};

// The file of a word; false for a word of fewer than two units.
bool IndexFileKeyOf(QStringView word, IndexFileKey* key);
// Suite paths: \LXBASEIDX\<a>\<b> and \LXBASEIDX\<a>\<b>\<c>.
QString IndexWordFolderPath(int a, int b);
QString IndexWordFilePath(const IndexFileKey& key);
// "index<a><b>", the two folder numbers run together (index10178).
QString IndexLockName(const IndexFileKey& key);

// The entry number text of a material number: n mod 1,000,000 in decimal (1234567 -> "234567").
QString IndexEntryNumberText(int materialNumber);
// "<n>,<word>,1".
QString IndexLine(const QString& entryNumberText, const QString& word);

// The words of one file, in the order they came.
struct IndexFileWords {
  IndexFileKey key;
  QStringList words;
};
// Sorts words into their files (first appearance decides the order of files); words of fewer than two
// units are left out.
QList<IndexFileWords> GroupIndexWordsByFile(const QStringList& words);

// Adds or refreshes the lines of `words` for one entry number in the bytes of one file, in one pass over
// them: the first line that begins with "<n>,<word>," becomes "<n>,<word>,1", and a pair without such a
// line is appended (after a CR LF when the file does not end with a line break). Returns true when the
// bytes changed.
bool MergeIndexLines(QByteArray& fileBytes, const QString& entryNumberText, const QStringList& words);
// The same; *replaced tells whether a line was changed in place (otherwise lines were only appended).
bool MergeIndexLines(QByteArray& fileBytes, const QString& entryNumberText, const QStringList& words, bool* replaced);

// Results of the writers.
inline constexpr int kIndexWritten = 0;
inline constexpr int kIndexLockRefused = -1;   // the lock "index<a><b>" was not obtained; nothing written
inline constexpr int kIndexFileFailed = -2;    // the file or its folders could not be read or written

// How a writer meets the lines already in a file.
enum class IndexWrite {
  Merge,      // read the file and refresh the pair's line where it stands (MergeIndexLines)
  NewNumber,  // the number has never been registered, so no line of it can be there: append only
};

// What a writer knows of the end of a file it appends to. Appends are the only writes that are not whole
// (a refresh in place renames a new file over the old one), so a file can end inside a line only when its
// last writer died while it appended, holding the lock "index<a><b>".
enum class IndexTail {
  Unknown,  // read the last byte first: a last line without a break gets one before the new lines
  Whole,    // the lock was taken fresh (frame::TakeHaitaLock), so its last holder finished: no look
};
// Called by a writer that has just taken the lock `lockName` ("index<a><b>") with ScopedHaitaLock: after a
// take-over from a writer that is gone the files of the lock are repaired first (RepairIndexLockFolders,
// below), as that writer may have cut any of them. Whole after a fresh take; Unknown otherwise (a take-over,
// a shared take, or no lock taken), so the appends look at the last byte.
IndexTail IndexTailAfterTake(frame::LockTake take, const QString& lockName);

// Writes the lines of `words` (all of one file) for one entry number. Merge reads the file once and merges;
// a file that only gains new lines gets them appended, a file with a line refreshed in place is rewritten
// whole (temporary file renamed over it); an unchanged file is not written. NewNumber appends the lines
// without reading the file, only its last byte when `tail` is Unknown. Missing folders are created. No
// lock. 0, or kIndexFileFailed with the file left as it was.
int WriteIndexFileWords(const IndexFileKey& key, const QString& entryNumberText, const QStringList& words);
int WriteIndexFileWords(const IndexFileKey& key, const QString& entryNumberText, const QStringList& words,
                        IndexWrite mode, IndexTail tail = IndexTail::Unknown);
// The lines of one number registered for the first time (IndexWrite::NewNumber) for one index word file.
struct IndexAppend {
  IndexFileKey key;
  QStringList words;  // all of the file
  IndexTail tail = IndexTail::Unknown;
};
// Appends of a registration that holds the files' locks and opened the files ahead (platform/FilesAhead.h),
// made side by side on `lanes`: on a share each append is a round trip of its own and the files are apart,
// so what a registration cut off leaves in the index is as before (some of its files with its lines, the
// others without). A file not opened ahead is written as WriteIndexFileWords writes it, after the others.
// Gives per append kIndexWritten or kIndexFileFailed.
QList<int> AppendNewNumberLines(platform::CallLanes& lanes, const QString& entryNumberText, const QList<IndexAppend>& appends);
// The same under the lock "index<a><b>" when the session's lock mode is above 1: kIndexLockRefused when
// the lock is not obtained. The lock is released whatever the outcome. A lock taken fresh
// spares the look at the file's end.
int WriteIndexFileWordsLocked(frame::Session& session, const IndexFileKey& key, const QString& entryNumberText,
                              const QStringList& words, IndexWrite mode = IndexWrite::Merge);

// ---- after a writer that died ------------------------------------------------------------------------
//
// An append is the one write of an index file that is not all-or-nothing: a writer killed in the middle of
// one leaves a last line without its line break. (A new file is made whole with its first lines, so none is
// left empty; an empty one that older versions left is deleted by the repair.) Only a writer holding the file's lock
// appends (lock mode 2 and 3), so whoever takes over or clears the lock of such a writer repairs the files of
// that lock first, while it holds the lock; below lock mode 2 the appender itself looks at the last byte.

// Cuts a partial last line of one index file back to the last line break (a last CR only gets its LF); a
// file left without a whole line (empty, or one cut line) is deleted. 1 the file was cut, completed or
// deleted, 0 it was whole (or is missing), -1 it could not be read or written.
int RepairIndexWordFileTail(const QString& nativePath);
// The files one lock "index<a><b>" stands for: every file of the folder(s) \LXBASEIDX\<a>\<b> whose
// numbers run together to the lock's digits (both folders for "index570": 57\0 and 5\70). Each gets
// RepairIndexWordFileTail, and the private files writers that are gone left there go. Returns how many files
// were cut; 0 for any other lock name.
int RepairIndexLockFolders(const QString& lockName);

// ---- the index builder's word list --------------------------------------------------------------------

// Merges the dictionary words into the sorted word list (suite list order) and drops redundant words: from
// the last entry down to the second, an entry equal to the one before it goes, and an entry that begins
// with the whole of the one before it makes that one go. The list ends sorted.
void FinishIndexWordList(QStringList& sortedWords, const QStringList& dictionaryWords);
// The words the builder writes for a record: a one-character word only when single kanji are indexed and
// the character occurs in the single-kanji list, then as the character and "＊"; other one-character words
// dropped; longer words cut to 50 characters (a surrogate pair never split).
QStringList PrepareIndexWords(const QStringList& words, bool singleKanji, const QString& singleKanjiListText);
// Writes every word of one record, one file at a time, without locks. Returns 0, or the number of files that
// failed as a negative value (the other files are written).
int WriteIndexWords(int materialNumber, const QStringList& words);

}  // namespace lx::index
