#include "index/IndexFileBatch.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::index {
namespace {

quint32 PackKey(const IndexFileKey& k) { return quint32(k.a) << 14 | quint32(k.b) << 7 | quint32(k.c); }
IndexFileKey UnpackKey(quint32 v) { return {int(v >> 14 & 0x7F), int(v >> 7 & 0x7F), int(v & 0x7F)}; }

QList<QByteArray> SplitByteLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char ch = bytes.at(i);
    if (ch != '\r' && ch != '\n') continue;
    lines.append(bytes.mid(start, i - start));
    if (ch == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(bytes.mid(start));
  return lines;
}

// Merges the new lines into the file's lines: a line beginning with a new line's "<n>,<word>," takes its
// place (the first such line), other new lines are appended. True when anything changed.
bool MergeInto(QList<QByteArray>& lines, const QByteArray& newLines) {
  QHash<QByteArray, qsizetype> prefixes;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray& l = lines.at(i);
    for (qsizetype p = l.indexOf(','); p >= 0; p = l.indexOf(',', p + 1)) {
      const QByteArray prefix = l.left(p + 1);
      if (!prefixes.contains(prefix)) prefixes.insert(prefix, i);
    }
  }
  bool changed = false;
  for (const QByteArray& line : SplitByteLines(newLines)) {
    if (line.isEmpty()) continue;
    const QByteArray prefix = line.chopped(1);
    const auto it = prefixes.constFind(prefix);
    if (it != prefixes.cend()) {
      if (lines[*it] != line) {
        lines[*it] = line;
        changed = true;
      }
      continue;
    }
    prefixes.insert(prefix, lines.size());
    lines.append(line);
    changed = true;
  }
  return changed;
}

}  // namespace

QList<int> IndexFileBatch::Add(int materialNumber, const QStringList& preparedWords) {
  const QString number = IndexEntryNumberText(materialNumber);
  QSet<QString> seen;
  for (const QString& w : preparedWords) {
    IndexFileKey key;
    if (!IndexFileKeyOf(w, &key) || seen.contains(w)) continue;
    seen.insert(w);
    const quint32 k = PackKey(key);
    auto it = pending_.find(k);
    if (it == pending_.end()) {
      it = pending_.insert(k, Pending{{}, materialNumber});
      order_.append(k);
    }
    const QByteArray line = platform::ToCp932(IndexLine(number, w)) + "\r\n";
    it->lines += line;
    bytes_ += line.size();
  }
  if (bytes_ >= flushBytes_) return Flush();
  return {};
}

bool IndexFileBatch::WriteOne(quint32 k, const Pending& p) {
  const IndexFileKey key = UnpackKey(k);
  if (lockSession_) {
    frame::ScopedHaitaLock lock(*lockSession_, IndexLockName(key), frame::kLockAutomatic);
    if (!lock.held()) return false;
    IndexTailAfterTake(lock.take(), IndexLockName(key));  // a writer gone may have cut any file of the lock
    return WriteOneUnlocked(k, key, p);
  }
  return WriteOneUnlocked(k, key, p);
}

bool IndexFileBatch::WriteOneUnlocked(quint32 k, const IndexFileKey& key, const Pending& p) {
  // The names below the root are decimal numbers, which no letter case can change: the root is mapped once.
  if (root_.isEmpty()) root_ = platform::MapPath(kIndexRoot);
  const QString folderPath = root_ + QLatin1Char('/') + QString::number(key.a) + QLatin1Char('/') + QString::number(key.b);
  const quint32 folder = k >> 7;
  if (!folders_.contains(folder)) {
    if (!platform::MakeFolders(folderPath)) return false;
    folders_.insert(folder);
  }
  const QString native = folderPath + QLatin1Char('/') + QString::number(key.c);
  if (created_.contains(k)) return platform::AppendToFile(native, p.lines);
  // A file made here takes the lines as they are; one that is there already is merged.
  const QByteArray path = QFile::encodeName(native);
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    bool ok = true;
    for (qsizetype done = 0; ok && done < p.lines.size();) {
      const ssize_t n = ::write(fd, p.lines.constData() + done, static_cast<size_t>(p.lines.size() - done));
      if (n <= 0) ok = false;
      else done += n;
    }
    ok = ::close(fd) == 0 && ok;
    if (ok) created_.insert(k);
    return ok;
  }
  if (errno != EEXIST) return false;
  const QFileInfo info(native);
  QByteArray bytes;
  if (!info.isFile() || !platform::ReadWholeFile(native, bytes)) return false;
  QList<QByteArray> lines = SplitByteLines(bytes);
  if (!MergeInto(lines, p.lines)) return true;
  QByteArray out;
  out.reserve(bytes.size() + p.lines.size());
  for (const QByteArray& l : std::as_const(lines)) {
    out += l;
    out += "\r\n";
  }
  return platform::WriteFileAtomic(native, out);
}

QList<int> IndexFileBatch::Flush() {
  QList<int> failed;
  // Folder by folder: the files of one folder are made one after the other.
  std::sort(order_.begin(), order_.end());
  for (const quint32 k : std::as_const(order_)) {
    const Pending& p = pending_[k];
    if (WriteOne(k, p)) ++filesWritten_;
    else failed.append(p.firstNumber);
  }
  pending_.clear();
  order_.clear();
  bytes_ = 0;
  std::sort(failed.begin(), failed.end());
  return failed;
}

}  // namespace lx::index
