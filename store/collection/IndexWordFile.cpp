#include "store/collection/IndexWordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/WriteOpen.h"
#include "platform/Files.h"
#include "platform/FilesAhead.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "platform/WriterFiles.h"
#include "platform/WritesTogether.h"

namespace lx::index {
namespace {

QString LeftUnitsWhole(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
  return text.left(n);
}

// Reads `size` bytes at `offset` whole: a share may give less than asked before the end.
bool ReadFullAt(int fd, char* out, size_t size, off_t offset) {
  for (size_t got = 0; got < size;) {
    const ssize_t n = ::pread(fd, out + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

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

QString IndexLockName(const IndexFileKey& key) {
  return QStringLiteral("index") + QString::number(key.a) + QString::number(key.b);
}

QString IndexEntryNumberText(int materialNumber) {
  int n = materialNumber % kIndexEntryModulus;
  if (n < 0) n += kIndexEntryModulus;
  return QString::number(n);
}

QString IndexLine(const QString& entryNumberText, const QString& word) {
  return entryNumberText + QLatin1Char(',') + word + QStringLiteral(",1");
}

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

bool MergeIndexLines(QByteArray& fileBytes, const QString& entryNumberText, const QStringList& words, bool* replaced) {
  *replaced = false;
  // One pass over the file: only lines that begin with "<n>," can belong to one of the words, and each
  // word takes the first of them that begins with "<n>,<word>,".
  const QByteArray number = platform::ToCp932(entryNumberText + QLatin1Char(','));
  QList<QByteArray> prefixes;
  prefixes.reserve(words.size());
  for (const QString& word : words) prefixes.append(platform::ToCp932(entryNumberText + QLatin1Char(',') + word + QLatin1Char(',')));
  QList<qsizetype> found(prefixes.size(), -1);
  qsizetype open = prefixes.size();
  for (qsizetype from = 0; open > 0;) {
    const qsizetype pos = fileBytes.indexOf(number, from);
    if (pos < 0) break;
    from = pos + 1;
    if (pos != 0 && fileBytes.at(pos - 1) != '\n' && fileBytes.at(pos - 1) != '\r') continue;
    const QByteArrayView rest = QByteArrayView(fileBytes).sliced(pos);
    for (qsizetype w = 0; w < prefixes.size(); ++w) {
      if (found[w] >= 0 || !rest.startsWith(prefixes[w])) continue;
      found[w] = pos;
      --open;
    }
  }
  // Refresh the lines found, from the last one back so that earlier positions stay valid; a line found
  // by two words (one word a prefix of the other's line) is refreshed once, by the first.
  QList<qsizetype> order;
  for (qsizetype w = 0; w < prefixes.size(); ++w)
    if (found[w] >= 0 && !order.contains(found[w])) order.append(found[w]);
  std::sort(order.begin(), order.end(), std::greater<>());
  bool changed = false;
  for (const qsizetype pos : std::as_const(order)) {
    const qsizetype w = found.indexOf(pos);
    const QByteArray line = prefixes[w] + '1';
    qsizetype end = pos;
    while (end < fileBytes.size() && fileBytes.at(end) != '\r' && fileBytes.at(end) != '\n') ++end;
    if (QByteArrayView(fileBytes).sliced(pos, end - pos) != QByteArrayView(line)) {
      fileBytes.replace(pos, end - pos, line);
      changed = true;
      *replaced = true;
    }
  }
  QList<QByteArray> appended;
  for (qsizetype w = 0; w < prefixes.size(); ++w) {
    if (found[w] >= 0 || appended.contains(prefixes[w])) continue;
    appended.append(prefixes[w]);
    if (!fileBytes.isEmpty() && !fileBytes.endsWith('\n') && !fileBytes.endsWith('\r')) fileBytes += "\r\n";
    fileBytes += prefixes[w];
    fileBytes += "1\r\n";
    changed = true;
  }
  return changed;
}

namespace {

// Appends `lines` to the open index word file `fd`; its last byte is read (for a last line without a line
// break) only when `tail` is Unknown.
bool AppendLinesTo(int fd, QByteArray lines, IndexTail tail) {
  // The size the server tells now (platform/Files.h): the share's client may hold a size from before
  // another terminal's lines.
  const qint64 size = tail == IndexTail::Unknown ? platform::SizeNow(fd) : 0;
  bool ok = size >= 0;
  if (ok && size > 0) {
    char lastByte = 0;
    ok = ReadFullAt(fd, &lastByte, 1, size - 1);
    if (lastByte != '\n' && lastByte != '\r') lines.prepend("\r\n");
  }
  for (qsizetype done = 0; ok && done < lines.size();) {
    const ssize_t n = ::write(fd, lines.constData() + done, static_cast<size_t>(lines.size() - done));
    if (n <= 0) ok = false;
    else done += n;
  }
  return ok;
}

// The lines of `words` for a number that has none in the file yet, each pair once.
QByteArray NewNumberLines(const QString& entryNumberText, const QStringList& words) {
  QByteArray bytes;
  QStringList seen;
  for (const QString& w : words) {
    if (seen.contains(w)) continue;
    seen.append(w);
    bytes += platform::ToCp932(IndexLine(entryNumberText, w)) + "\r\n";
  }
  return bytes;
}

// Appends `lines` to file `name` of the index folder `suiteFolder`, creating it (and its folders) when
// missing; a last line without a line break first gets one. `native` is the folder when it is known, else
// the folder as spelt is tried first (a number as the file's name has no letter case) and the folder looked
// up only when nothing lies there. The file is opened once; only its last byte is read, and only when
// `tail` is Unknown. A missing file is made with its lines in one step (CreateAbsentFileExclusive), so a
// writer killed while it makes one leaves no empty or cut file behind.
bool AppendIndexLines(const QString& suiteFolder, QString folder, const QString& name, QByteArray lines,
                      IndexTail tail) {
  constexpr int kFlags = O_RDWR | O_APPEND;
  bool created = false;
  // The file's descriptor; -1 with errno ENOENT when the folder is missing, errno 0 when the file was made.
  const auto openIn = [&](const QString& in) {
    const QString path = in + QLatin1Char('/') + name;
    int fd = platform::OpenForWrite(path, kFlags);  // a link in the file's place is refused
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = platform::CreateAbsentFileExclusive(path, lines);
    if (made == 0) {
      created = true;
      errno = 0;
      return -1;
    }
    if (made == 1) fd = platform::OpenForWrite(path, kFlags);  // made meanwhile by another writer
    return fd;
  };
  // A file its registration opened ahead (platform/FilesAhead.h) is written through that descriptor.
  const int ahead = platform::BorrowFileAhead(suiteFolder + QLatin1Char('\\') + name, O_RDWR | O_APPEND, nullptr);
  if (ahead >= 0) {
    const bool ok = AppendLinesTo(ahead, lines, tail);
    platform::ReturnFileAhead(ahead);
    return ok;
  }
  const bool known = !folder.isEmpty();
  if (!known) folder = platform::SpeltPath(suiteFolder);
  int fd = openIn(folder);
  // A missing folder is made as spelt (its two levels are numbers) while the index folder lies as spelt.
  if (fd < 0 && errno == ENOENT && !known && platform::MakeSpeltFolders(folder, 2)) fd = openIn(folder);
  if (fd < 0 && errno == ENOENT && !known) {
    const QString found = platform::MapPath(suiteFolder);
    if (found != folder) {
      folder = found;
      fd = openIn(folder);
    }
  }
  if (fd < 0 && errno == ENOENT && platform::MakeFolders(folder)) fd = openIn(folder);
  if (created) return true;
  if (fd < 0) return false;
  const bool ok = AppendLinesTo(fd, lines, tail);
  return ::close(fd) == 0 && ok;
}

}  // namespace

int WriteIndexFileWords(const IndexFileKey& key, const QString& entryNumberText, const QStringList& words) {
  return WriteIndexFileWords(key, entryNumberText, words, IndexWrite::Merge);
}

int WriteIndexFileWords(const IndexFileKey& key, const QString& entryNumberText, const QStringList& words,
                        IndexWrite mode, IndexTail tail) {
  if (words.isEmpty()) return kIndexWritten;
  // The file's name is a decimal number, which no letter case can change: only the folder is looked up.
  const QString suiteFolder = IndexWordFolderPath(key.a, key.b);
  const QString name = QString::number(key.c);
  QByteArray bytes;
  if (mode == IndexWrite::NewNumber)
    return AppendIndexLines(suiteFolder, QString(), name, NewNumberLines(entryNumberText, words), tail)
               ? kIndexWritten
               : kIndexFileFailed;
  const QString folder = platform::MapPath(suiteFolder);
  const QString native = folder + QLatin1Char('/') + name;
  if (!platform::ReadWholeFile(native, bytes)) {
    if (QFileInfo::exists(native)) return kIndexFileFailed;  // there, but not a readable file
    bytes.clear();
  }
  const qsizetype oldSize = bytes.size();
  bool replaced = false;
  if (!MergeIndexLines(bytes, entryNumberText, words, &replaced)) return kIndexWritten;
  // Only new pairs: the file as it was stays a prefix, and the new lines are appended to it (a new file is
  // created so). The lock keeps other writers out; a reader meeting a line being appended rejects it as it
  // has fewer than three fields. A line refreshed in place rewrites the whole file.
  // The read saw the file's end, and MergeIndexLines gave a cut last line its break.
  if (!replaced)
    return AppendIndexLines(suiteFolder, folder, name, bytes.mid(oldSize), IndexTail::Whole) ? kIndexWritten
                                                                                              : kIndexFileFailed;
  return platform::WriteFileAtomic(native, bytes) ? kIndexWritten : kIndexFileFailed;
}

QList<int> AppendNewNumberLines(platform::CallLanes& lanes, const QString& entryNumberText,
                               const QList<IndexAppend>& appends) {
  QStringList paths;
  QList<QByteArray> lines;
  for (const IndexAppend& a : appends) {
    paths.append(a.words.isEmpty() ? QString()
                                   : IndexWordFolderPath(a.key.a, a.key.b) + QLatin1Char('\\') + QString::number(a.key.c));
    lines.append(NewNumberLines(entryNumberText, a.words));
  }
  // A file that ends with a whole line (its lock taken fresh) takes its lines as a plain append: where the
  // commit holds its writes back to make them side by side at its end (platform/WritesTogether.h), they
  // join those.
  QList<bool> held(appends.size(), false);
  for (qsizetype i = 0; i < appends.size(); ++i) {
    if (paths[i].isEmpty() || appends[i].tail != IndexTail::Whole) continue;
    const int fd = platform::BorrowFileAhead(paths[i], O_RDWR | O_APPEND, nullptr);
    if (fd < 0) continue;
    held[i] = platform::HoldWrite(fd, -1, lines[i]);
    platform::ReturnFileAhead(fd);
    if (held[i]) paths[i].clear();
  }
  const QList<int> ahead = platform::WriteFilesAhead(
      lanes, paths, O_RDWR | O_APPEND, [&](qsizetype i, int fd) { return AppendLinesTo(fd, lines[i], appends[i].tail); });
  QList<int> results;
  for (qsizetype i = 0; i < appends.size(); ++i) {
    const IndexAppend& a = appends[i];
    if (a.words.isEmpty() || held[i]) results.append(kIndexWritten);
    else if (ahead[i] >= 0) results.append(ahead[i] == 1 ? kIndexWritten : kIndexFileFailed);
    else results.append(WriteIndexFileWords(a.key, entryNumberText, a.words, IndexWrite::NewNumber, a.tail));
  }
  return results;
}

IndexTail IndexTailAfterTake(frame::LockTake take, const QString& lockName) {
  if (take == frame::LockTake::Fresh) return IndexTail::Whole;
  if (take == frame::LockTake::TakenOver) RepairIndexLockFolders(lockName);
  return IndexTail::Unknown;
}

int WriteIndexFileWordsLocked(frame::Session& session, const IndexFileKey& key, const QString& entryNumberText,
                              const QStringList& words, IndexWrite mode) {
  frame::ScopedHaitaLock lock(session, IndexLockName(key), frame::kLockAutomatic);
  if (!lock.held()) return kIndexLockRefused;
  return WriteIndexFileWords(key, entryNumberText, words, mode, IndexTailAfterTake(lock.take(), IndexLockName(key)));
}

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
    if (WriteIndexFileWords(g.key, number, g.words) != kIndexWritten) ++failed;
  }
  return -failed;
}

}  // namespace lx::index

namespace lx::index {

int RepairIndexWordFileTail(const QString& nativePath) {
  const int fd = platform::OpenForWrite(nativePath, O_RDWR);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  // Its end as the server tells it now (platform/Files.h): a size the share's client held from before another
  // terminal's lines would cut them off as a torn line.
  const qint64 size = platform::SizeNow(fd);
  int result = size >= 0 ? 0 : -1;
  off_t end = result == 0 ? static_cast<off_t>(size) : 0;
  char last = '\n';
  if (end > 0 && !ReadFullAt(fd, &last, 1, end - 1)) result = -1;
  if (result == 0 && end == 0) {
    result = 2;  // no line at all: a file made empty by a writer that died
  } else if (result == 0 && last == '\r') {
    result = ::pwrite(fd, "\n", 1, end) == 1 ? 1 : -1;
  } else if (result == 0 && last != '\n') {
    // Back from the end, a block at a time, to the last line break ('\n' is never the second byte of a
    // CP932 character); the bytes after it are the cut line.
    char block[4096];
    off_t keep = 0;
    for (off_t to = end; to > 0 && keep == 0;) {
      const off_t from = to > static_cast<off_t>(sizeof block) ? to - static_cast<off_t>(sizeof block) : 0;
      const ssize_t n = to - from;
      if (!ReadFullAt(fd, block, static_cast<size_t>(n), from)) {
        result = -1;
        break;
      }
      for (ssize_t i = n - 1; i >= 0; --i)
        if (block[i] == '\n') {
          keep = from + i + 1;
          break;
        }
      to = from;
    }
    if (result == 0) result = keep == 0 ? 2 : ::ftruncate(fd, keep) == 0 ? 1 : -1;
  }
  if (::close(fd) != 0) result = -1;
  // A file without a whole line holds no index word: it goes, as if its writer had never made it.
  if (result == 2) result = platform::RemoveFile(nativePath) ? 1 : -1;
  return result;
}

int RepairIndexLockFolders(const QString& lockName) {
  if (!lockName.startsWith(QLatin1String("index"))) return 0;
  const QString digits = lockName.mid(5);
  const auto part = [](const QString& text, int* value) {
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && QString::number(*value) == text && *value >= 0 && *value <= 127;
  };
  int cut = 0;
  for (qsizetype k = 1; k < digits.size(); ++k) {
    int a = 0, b = 0;
    if (!part(digits.left(k), &a) || !part(digits.mid(k), &b)) continue;
    const QString folder = platform::MapPath(IndexWordFolderPath(a, b));
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::NoSort))
      if (RepairIndexWordFileTail(folder + QLatin1Char('/') + name) == 1) ++cut;
    // The new copy of a file rewritten whole that the writer never renamed over it (another PC's too once it
    // stood as long as the dead holder's lock).
    platform::CleanDeadWriterFiles(folder, frame::kShortLockSeconds);
  }
  return cut;
}

}  // namespace lx::index
