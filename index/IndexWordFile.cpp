/*
 * Sorts index words into files by their first two UTF-16 units, merges "<number>,<word>,1" lines
 * into those files and prepares the word lists that go in. Words are grouped by file key, so that
 * a group costs one read, one merge in memory and one write. WriteIndexFileWords does this without
 * a lock; WriteIndexFileWordsLocked puts the folder's lock around it. Lines are searched and
 * compared as CP932 bytes, the form they have on disk.
 */
#include "index/IndexWordFile.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"

namespace lx::index {
namespace {

// The first position where a line begins with `prefix`, or -1. A line begins at the start of the file or
// after a CR or an LF; in CP932 neither byte occurs inside a double-byte character.
qsizetype FindLineWithPrefix(const QByteArray& bytes, const QByteArray& prefix) {
  qsizetype from = 0;
  for (;;) {
    // The bytes can also occur in the middle of a line: "5,学校," is found inside "15,学校,1", where
    // the byte before it is '1', so the search goes on one byte further.
    const qsizetype pos = bytes.indexOf(prefix, from);
    if (pos < 0) return -1;
    if (pos == 0 || bytes.at(pos - 1) == '\n' || bytes.at(pos - 1) == '\r') return pos;
    from = pos + 1;
  }
}

QString LeftUnitsWhole(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  // A cut after the first half of a surrogate pair would leave half a character, so such a pair is
  // dropped whole and the result is one unit shorter than n.
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return text.left(n);
}

}  // namespace

// Takes the low 7 bits of the first unit and the low 14 bits of the second, in two halves. For 学校
// (U+5B66, U+6821) that gives a = 102, b = 80, c = 33. Other words can fall on the same key, which
// is why a line carries its whole word. A word of fewer than two units has no key, and *key is
// left as it was.
bool IndexFileKeyOf(QStringView word, IndexFileKey* key) {
  if (word.size() < 2) return false;
  const char16_t c1 = word.at(0).unicode();
  const char16_t c2 = word.at(1).unicode();
  key->a = c1 & 0x7F;
  key->b = (c2 >> 7) & 0x7F;
  key->c = c2 & 0x7F;
  return true;
}

QString IndexWordFolderPath(int a, int b) {
  return kIndexRoot + QLatin1Char('\\') + QString::number(a) + QLatin1Char('\\') + QString::number(b);
}

QString IndexWordFilePath(const IndexFileKey& key) {
  return IndexWordFolderPath(key.a, key.b) + QLatin1Char('\\') + QString::number(key.c);
}

// The key's c is left out, so one lock covers all files of a folder. The numbers are joined
// without a separator: 1 and 23 share "index123" with 12 and 3, which still keeps two writers of
// one file apart.
QString IndexLockName(const IndexFileKey& key) {
  return QStringLiteral("index") + QString::number(key.a) + QString::number(key.b);
}

QString IndexEntryNumberText(int materialNumber) {
  int n = materialNumber % kIndexEntryModulus;
  // The remainder of a negative number is negative in C++; adding the modulus brings it back into
  // 0..modulus-1.
  if (n < 0) n += kIndexEntryModulus;
  return QString::number(n);
}

QString IndexLine(const QString& entryNumberText, const QString& word) {
  return entryNumberText + QLatin1Char(',') + word + QStringLiteral(",1");
}

// Groups come in the order in which their first word appears, and words keep their order within a
// group. Words too short for a key are left out without notice.
QList<IndexFileWords> GroupIndexWordsByFile(const QStringList& words) {
  QList<IndexFileWords> groups;
  for (const QString& w : words) {
    IndexFileKey key;
    if (!IndexFileKeyOf(w, &key)) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const IndexFileWords& g) { return g.key == key; });
    if (it == groups.end()) groups.append({key, {w}});
    else it->words.append(w);
  }
  return groups;
}

bool MergeIndexLines(QByteArray& fileBytes, const QString& entryNumberText, const QStringList& words) {
  bool replaced = false;
  return MergeIndexLines(fileBytes, entryNumberText, words, &replaced);
}

// Returns whether the bytes changed at all; *replaced tells whether an existing line was altered,
// after which the old content is no longer a prefix of the new. A word given twice adds one line,
// as the second pass finds the line just appended.
bool MergeIndexLines(QByteArray& fileBytes, const QString& entryNumberText, const QStringList& words, bool* replaced) {
  *replaced = false;
  bool changed = false;
  for (const QString& word : words) {
    const QByteArray prefix = platform::ToCp932(entryNumberText + QLatin1Char(',') + word + QLatin1Char(','));
    const QByteArray line = prefix + '1';
    const qsizetype pos = FindLineWithPrefix(fileBytes, prefix);
    if (pos >= 0) {
      qsizetype end = pos;
      while (end < fileBytes.size() && fileBytes.at(end) != '\r' && fileBytes.at(end) != '\n') ++end;
      // An identical line counts as no change, so indexing the same record again writes nothing;
      // "5,学校,0" would become "5,学校,1".
      if (QByteArrayView(fileBytes).sliced(pos, end - pos) != QByteArrayView(line)) {
        fileBytes.replace(pos, end - pos, line);
        changed = true;
        *replaced = true;
      }
      continue;
    }
    // Without this break the new line would run into an unfinished last one. It lies behind the
    // old end, so it is part of what the caller appends.
    if (!fileBytes.isEmpty() && !fileBytes.endsWith('\n') && !fileBytes.endsWith('\r')) fileBytes += "\r\n";
    fileBytes += line;
    fileBytes += "\r\n";
    changed = true;
  }
  return changed;
}

int WriteIndexFileWords(const IndexFileKey& key, const QString& entryNumberText, const QStringList& words) {
  if (words.isEmpty()) return kIndexWritten;
  const QString folder = platform::MapPath(IndexWordFolderPath(key.a, key.b));
  if (!platform::MakeFolders(folder)) return kIndexFileFailed;
  const QString native = platform::MapPath(IndexWordFilePath(key));
  QByteArray bytes;
  const QFileInfo info(native);
  if (info.exists()) {
    // Going on with an empty buffer after a failed read would take every word for new and append
    // lines the file may already hold.
    if (!info.isFile() || !platform::ReadWholeFile(native, bytes)) return kIndexFileFailed;
  }
  const qsizetype oldSize = bytes.size();
  bool replaced = false;
  if (!MergeIndexLines(bytes, entryNumberText, words, &replaced)) return kIndexWritten;
  // Only new pairs: the file as it was stays a prefix, and the new lines are appended to it (a new file is
  // created so). The lock keeps other writers out; a reader meeting a line being appended rejects it as it
  // has fewer than three fields. A line refreshed in place rewrites the whole file.
  if (!replaced) {
    return platform::AppendToFile(native, bytes.mid(oldSize)) ? kIndexWritten : kIndexFileFailed;
  }
  return platform::WriteFileAtomic(native, bytes) ? kIndexWritten : kIndexFileFailed;
}

int WriteIndexFileWordsLocked(frame::Session& session, const IndexFileKey& key, const QString& entryNumberText,
                              const QStringList& words) {
  // The lock object lives until the return, so reading, merging and writing form one step for
  // others that take the same lock.
  frame::ScopedHaitaLock lock(session, IndexLockName(key), frame::kLockAutomatic);
  if (!lock.held()) return kIndexLockRefused;
  return WriteIndexFileWords(key, entryNumberText, words);
}

// Drops duplicates and every word that its right neighbour begins with: 学, 学校, 学校教育 ends as 学校教育
// alone. Only neighbours are compared, so the sort has to come first. Walking from the end lets a
// long word that stays meet its next shorter predecessor after each removal.
void FinishIndexWordList(QStringList& sortedWords, const QStringList& dictionaryWords) {
  sortedWords.append(dictionaryWords);
  platform::SortListText(sortedWords);
  for (qsizetype i = sortedWords.size() - 1; i >= 1; --i) {
    if (i >= sortedWords.size()) continue;
    const QString& cur = sortedWords.at(i);
    const QString& prev = sortedWords.at(i - 1);
    if (cur == prev) sortedWords.removeAt(i);
    else if (cur.startsWith(prev)) sortedWords.removeAt(i - 1);
  }
}

QStringList PrepareIndexWords(const QStringList& words, bool singleKanji, const QString& singleKanjiListText) {
  QStringList out;
  out.reserve(words.size());
  for (const QString& w : words) {
    if (w.size() == 1) {
      // The mark makes the word two units long, which IndexFileKeyOf needs to find a file. A kanji
      // stored as a surrogate pair already has two units and takes the path for longer words.
      if (singleKanji && singleKanjiListText.contains(w.at(0))) out.append(w + QChar(kSingleKanjiMark));
      continue;
    }
    if (w.isEmpty()) continue;
    out.append(LeftUnitsWhole(w, kMaxIndexWordLength));
  }
  return out;
}

int WriteIndexWords(int materialNumber, const QStringList& words) {
  const QString number = IndexEntryNumberText(materialNumber);
  int failed = 0;
  for (const IndexFileWords& g : GroupIndexWordsByFile(words)) {
    // A failed file does not stop the others; the result is minus the number of failed files, so
    // -1 means that one of them was not written.
    if (WriteIndexFileWords(g.key, number, g.words) != kIndexWritten) ++failed;
  }
  return -failed;
}

}  // namespace lx::index
