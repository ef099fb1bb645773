#include "index/IndexFileBatch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Parts.h"
#include "platform/Paths.h"

namespace lx::index {
namespace {

// The threads that write behind the caller (IndexFileBatch::LocksComplete): each takes a lock, writes its
// files and lets it go, and the share's client makes the lock folder's changes one at a time, so a few keep
// that folder busy.
constexpr int kBehindWriters = 16;

quint32 PackKey(const IndexFileKey& k) { return quint32(k.a) << 14 | quint32(k.b) << 7 | quint32(k.c); }
IndexFileKey UnpackKey(quint32 v) { return {int(v >> 14 & 0x7F), int(v >> 7 & 0x7F), int(v & 0x7F)}; }
// The lock of a file, "index<a><b>" (IndexLockName), as the number its digits make.
qint64 LockNumber(quint32 key) {
  const int a = int(key >> 14 & 0x7F), b = int(key >> 7 & 0x7F);
  return qint64(a) * (b < 10 ? 10 : b < 100 ? 100 : 1000) + b;
}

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

// "<n>,<word>,1" CR LF in CP932. The number and the commas are ASCII, which the code page keeps as they
// stand, so the word is encoded alone; a word with a surrogate goes through the encoder as a whole line.
void AppendIndexLineBytes(QByteArray& out, const QByteArray& number, const QString& word) {
  for (const QChar c : word) {
    if (c.isSurrogate()) {
      out += platform::ToCp932(IndexLine(QString::fromLatin1(number), word));
      out += "\r\n";
      return;
    }
  }
  out += number;
  out += ',';
  out += platform::ToCp932(word);
  out += ",1\r\n";
}

}  // namespace

qint64 IndexLockNumber(quint32 key) { return LockNumber(key); }

void EncodeIndexLines(int materialNumber, const QStringList& preparedWords, RecordIndexLines& out) {
  out.bytes.clear();
  out.pieces.clear();
  const QByteArray number = IndexEntryNumberText(materialNumber).toLatin1();
  QSet<QStringView> seen;
  for (const QString& w : preparedWords) {
    IndexFileKey key;
    if (!IndexFileKeyOf(w, &key) || seen.contains(w)) continue;
    seen.insert(w);
    const qsizetype before = out.bytes.size();
    AppendIndexLineBytes(out.bytes, number, w);
    out.pieces.append({PackKey(key), static_cast<qint32>(before), static_cast<qint32>(out.bytes.size() - before)});
  }
}

QList<int> IndexFileBatch::Add(int materialNumber, const QStringList& preparedWords) {
  EncodeIndexLines(materialNumber, preparedWords, scratch_);
  return Add(materialNumber, scratch_);
}

QList<int> IndexFileBatch::Add(int materialNumber, const RecordIndexLines& lines) {
  if (slotOf_.empty()) slotOf_.assign(std::size_t(1) << 21, -1);
  for (const RecordIndexLines::Piece& piece : lines.pieces) {
    qint32& slot = slotOf_[piece.key];
    if (slot < 0) {
      slot = static_cast<qint32>(pending_.size());
      pending_.append(Pending{piece.key, {}, materialNumber});
      if (lockSession_) slotsOfLock_[LockNumber(piece.key)].append(slot);
    }
    pending_[slot].lines.append(lines.bytes.constData() + piece.offset, piece.size);
    bytes_ += piece.size;
  }
  if (bytes_ >= flushBytes_) return Flush();
  return {};
}

// \LXBASEIDX\<a>\<b>, found missing: one mkdir when the folder \<a> is there.
bool IndexFileBatch::MakeWordFolder(const QString& folderPath) {
  const QByteArray path = QFile::encodeName(folderPath);
  if (::mkdir(path.constData(), 0777) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  if (!rootMade_.load() && !platform::MakeFolders(root_)) return false;
  rootMade_.store(true);
  const QByteArray parentPath = QFile::encodeName(folderPath.section(QLatin1Char('/'), 0, -2));
  if (::mkdir(parentPath.constData(), 0777) != 0 && errno != EEXIST) return false;
  return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST;
}

// The files [first, end), each written or counted as failed, under lock `lockName` of `session` when one is
// named, refreshed while they are written. False when a refresh found the lock another terminal's: the files
// from there on are counted as failed.
bool IndexFileBatch::WriteFiles(frame::Session* session, const QString& lockName, const Pending* first,
                                const Pending* end, Made& made, qint64 writtenMsAgo) {
  QElapsedTimer fresh;
  fresh.start();
  for (const Pending* p = first; p != end; ++p) {
    if (!lockName.isEmpty() && fresh.elapsed() + writtenMsAgo >= frame::kLockRefreshMs) {
      if (frame::RefreshHaitaLock(*session, lockName, session->terminalNumber) != 1) {
        // Another terminal may hold the lock by now: nothing more under it.
        frame::AppendOpLog(*session, 1, frame::EventCode(session->programCode, 951),
                           QStringLiteral("排他ファイル更新失敗"), lockName);
        for (; p != end; ++p) made.failed.append(p->firstNumber);
        return false;
      }
      fresh.restart();
      writtenMsAgo = 0;
    }
    if (WriteOneUnlocked(UnpackKey(p->key), *p, made)) ++made.written;
    else made.failed.append(p->firstNumber);
  }
  return true;
}

// The files [first, end), all under one lock "index<a><b>" (every file of it when a session is given); the
// lock is taken once for them all.
void IndexFileBatch::WriteUnderOneLock(frame::Session* session, const Pending* first, const Pending* end, Made& made) {
  if (!session) {
    WriteFiles(nullptr, {}, first, end, made);
    return;
  }
  const QString name = IndexLockName(UnpackKey(first->key));
  frame::ScopedHaitaLock lock(*session, name, frame::kLockAutomatic);
  if (!lock.held()) {
    for (const Pending* p = first; p != end; ++p) made.failed.append(p->firstNumber);
    return;
  }
  IndexTailAfterTake(lock.take(), name);  // a writer gone may have cut any file of the lock
  WriteFiles(session, session->lockMode >= frame::kLockAutomatic ? name : QString(), first, end, made);
}

// The same for a thread writing behind, which keeps the lock `held` of its last files while more wait: the
// lock is moved on to this one (one rename in the lock folder), or let go and this one taken. `held` names
// the lock kept afterwards (empty: none).
void IndexFileBatch::WriteBehindOneLock(frame::Session& session, QString& held, const Pending* first,
                                        const Pending* end, Made& made) {
  if (session.lockMode < frame::kLockAutomatic) {
    WriteFiles(nullptr, {}, first, end, made);
    return;
  }
  const QString name = IndexLockName(UnpackKey(first->key));
  const int owner = session.terminalNumber;
  frame::LockTake how = frame::LockTake::Fresh;
  bool taken = false;
  qint64 writtenMsAgo = 0;  // a lock moved on keeps the time its file was written
  if (!held.isEmpty()) {
    taken = frame::MoveHaitaLock(session, held, name, owner, &writtenMsAgo) == 1;
    if (!taken) frame::AcquireHaitaLock(session, held, owner, 9);
    held.clear();
  }
  if (!taken) taken = frame::TakeHaitaLock(session, name, owner, &how) == 1;
  if (!taken) {
    for (const Pending* p = first; p != end; ++p) made.failed.append(p->firstNumber);
    return;
  }
  IndexTailAfterTake(how, name);  // a writer gone may have cut any file of the lock
  if (WriteFiles(&session, name, first, end, made, writtenMsAgo)) held = name;
  else frame::AcquireHaitaLock(session, name, owner, 9);  // leaves the other terminal's lock file
}

bool IndexFileBatch::WriteOneUnlocked(const IndexFileKey& key, const Pending& p, Made& made) {
  const QString folderPath = root_ + QLatin1Char('/') + QString::number(key.a) + QLatin1Char('/') + QString::number(key.b);
  const QString native = folderPath + QLatin1Char('/') + QString::number(key.c);
  if (created_.contains(p.key)) return platform::AppendToFile(native, p.lines);
  // A file made here takes the lines as they are, in one step (a writer killed meanwhile leaves no empty or
  // cut file); one that is there already is merged. The folder is made only when the file's creation finds
  // it missing (a clearing leaves every folder).
  const quint32 folder = p.key >> 7;
  const bool folderKnown = folders_.contains(folder) || (!made.folders.isEmpty() && made.folders.last() == folder);
  const auto create = [&] {
    return expectAbsent_ ? platform::CreateAbsentFileExclusive(native, p.lines)
                         : platform::CreateFileExclusive(native, p.lines);
  };
  int result = create();
  if (result < 0 && errno == ENOENT && !folderKnown) {
    if (!MakeWordFolder(folderPath)) return false;
    // The folder was missing a moment ago, so the file is made without a look first; one made meanwhile by
    // another terminal is still found by the rename.
    result = platform::CreateAbsentFileExclusive(native, p.lines);
  }
  if (!folderKnown && result >= 0) made.folders.append(folder);
  if (result == 0) {
    made.files.append(p.key);
    return true;
  }
  if (result != 1) return false;
  if (mergeSession_ && expectAbsent_ && !lockSession_ && !mergingLocked_) {
    made.toMerge.append(&p - pending_.constData());  // merged after the parts, under its lock
    return true;
  }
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
  // The names below the root are decimal numbers, which no letter case can change: the root is mapped once.
  if (root_.isEmpty()) root_ = platform::MapPath(kIndexRoot);
  pending_.removeIf([](const Pending& p) { return p.lines.isEmpty(); });  // handed over behind the caller
  slotsOfLock_.clear();
  // Lock by lock, and within a lock folder by folder: the files of one lock "index<a><b>" (two folders may
  // share one, "index1" "23" and "index12" "3") are written one after the other by one part, under one take
  // of the lock. The parts run side by side; the files are the same whichever part writes them, as no two
  // parts share a file or a lock. Without a lock session (the index builder) a part is over whole folders.
  if (lockSession_) {
    std::sort(pending_.begin(), pending_.end(), [](const Pending& x, const Pending& y) {
      return std::pair(LockNumber(x.key), x.key) < std::pair(LockNumber(y.key), y.key);
    });
  } else {
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.key < b.key; });
  }
  for (const Pending& p : std::as_const(pending_)) slotOf_[p.key] = -1;
  if (lockSession_ && WritesBehind()) {
    // The rest goes the way of the locks handed over, lock by lock, on the threads writing behind.
    std::vector<std::vector<Pending>> rest;
    for (qsizetype i = 0; i < pending_.size(); ++i) {
      if (i == 0 || LockNumber(pending_[i].key) != LockNumber(pending_[i - 1].key)) rest.emplace_back();
      rest.back().push_back(std::move(pending_[i]));
    }
    pending_.clear();
    bytes_ = 0;
    HandOver(rest);
    QList<int> failed = FinishBehind();
    std::sort(failed.begin(), failed.end());
    return failed;
  }
  // The runs of files a part takes whole: a lock's with a session, else a folder's.
  const auto unitOf = [this](qsizetype i) -> qint64 {
    return lockSession_ ? LockNumber(pending_[i].key) : qint64(pending_[i].key >> 7);
  };
  std::vector<qsizetype> units;  // where each run begins
  for (qsizetype i = 0; i < pending_.size(); ++i)
    if (i == 0 || unitOf(i) != unitOf(i - 1)) units.push_back(i);
  units.push_back(pending_.size());
  // On a share a file's writing (and a lock's take) is a few round trips, which the share answers side by
  // side: there the parts run on lanes of their own, many more than the processors. On local disk with a
  // lock session one part writes them all. The data folder is asked, as the index root may not be there yet.
  const bool onLanes = platform::OnNetworkFolder(root_.section(QLatin1Char('/'), 0, -2));
  const std::size_t runs = units.size() - 1;
  const std::size_t parts =
      onLanes       ? std::clamp<std::size_t>(lockSession_ ? runs : std::size_t(pending_.size()) / 16, 1,
                                              platform::CallLanes::kLanes)
      : lockSession_ ? 1
                     : platform::PartsFor(std::size_t(pending_.size()), 64, 8);
  // Part i takes the runs [firstRun[i], firstRun[i + 1]), about as many files each.
  std::vector<std::size_t> firstRun(parts + 1, runs);
  firstRun[0] = 0;
  for (std::size_t i = 1, r = 0; i < parts; ++i) {
    const qsizetype want = pending_.size() * qsizetype(i) / qsizetype(parts);
    while (r < runs && units[r] < want) ++r;
    firstRun[i] = std::max(firstRun[i - 1], r);
  }
  std::vector<Made> made(parts);
  const auto writePart = [&](std::size_t part) {
    for (std::size_t r = firstRun[part]; r < firstRun[part + 1]; ++r)
      WriteUnderOneLock(lockSession_, pending_.constData() + units[r], pending_.constData() + units[r + 1], made[part]);
  };
  if (onLanes) {
    if (!lanes_) lanes_ = std::make_unique<platform::CallLanes>();
    // The lock wait mark is the window's: the takes made on lanes show none.
    const auto indicator = lockSession_ ? std::exchange(lockSession_->lockWaitIndicator, nullptr) : nullptr;
    if (pump_) {
      // The calling thread lets the window's messages run while the lanes write.
      QList<int> on{-1};
      for (std::size_t i = 0; i < parts; ++i) on.append(int(i));
      std::atomic<std::size_t> left = parts;
      lanes_->RunOn(on, [&](qsizetype i) {
        if (i > 0) {
          writePart(std::size_t(i - 1));
          --left;
          return;
        }
        QElapsedTimer since;
        since.start();
        pump_();
        while (left.load() > 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (since.elapsed() < 250) continue;
          since.restart();
          pump_();
        }
      });
    } else {
      lanes_->Run(qsizetype(parts), [&](qsizetype part) { writePart(std::size_t(part)); });
    }
    if (lockSession_) lockSession_->lockWaitIndicator = indicator;
  } else {
    platform::RunInParts(parts, writePart);
  }
  // Files another terminal made meanwhile, merged one at a time under their locks (a few, if any).
  // Each was counted as written by its part already.
  Made merged;
  mergingLocked_ = true;
  for (const Made& m : made)
    for (const qsizetype i : m.toMerge) {
      const Pending* p = pending_.constData() + i;
      WriteUnderOneLock(mergeSession_, p, p + 1, merged);
      --merged.written;
    }
  mergingLocked_ = false;
  QList<int> failed;
  for (const Made& m : made) Taken(m, failed);
  Taken(merged, failed);
  pending_.clear();
  bytes_ = 0;
  std::sort(failed.begin(), failed.end());
  return failed;
}

void IndexFileBatch::Taken(const Made& m, QList<int>& failed) {
  for (const quint32 f : m.folders) folders_.insert(f);
  for (const quint32 k : m.files) created_.insert(k);
  filesWritten_ += m.written;
  failed += m.failed;
}

IndexFileBatch::~IndexFileBatch() { FinishBehind(); }

bool IndexFileBatch::WritesBehind() {
  if (root_.isEmpty()) root_ = platform::MapPath(kIndexRoot);
  if (writesBehind_ < 0) writesBehind_ = platform::OnNetworkFolder(root_.section(QLatin1Char('/'), 0, -2)) ? 1 : 0;
  return writesBehind_ == 1 && lockSession_;
}

void IndexFileBatch::LocksComplete(const QList<qint64>& lockNumbers) {
  if (lockNumbers.isEmpty() || !WritesBehind()) return;
  std::vector<std::vector<Pending>> handed;
  for (const qint64 lock : lockNumbers) {
    const auto it = slotsOfLock_.find(lock);
    if (it == slotsOfLock_.end()) continue;
    std::vector<Pending> files;
    for (const qint32 slot : std::as_const(*it)) {
      Pending& p = pending_[slot];
      slotOf_[p.key] = -1;
      bytes_ -= p.lines.size();
      files.push_back(Pending{p.key, std::exchange(p.lines, QByteArray()), p.firstNumber});
    }
    slotsOfLock_.erase(it);
    std::sort(files.begin(), files.end(), [](const Pending& x, const Pending& y) { return x.key < y.key; });
    handed.push_back(std::move(files));
  }
  HandOver(handed);
}

// Queues the locks `handed` (each its files) for the threads writing behind, which start with the first. They
// are plain threads, not lanes: a take there links the lock file and its release removes it, three calls in the
// lock folder where a lane's take renames it there and its release renames it back (four), and one going on
// to the next lock moves its lock file there (one). Each has the lock session's values of its own, without the
// window's wait mark and callbacks, and joins no commit's lock set.
void IndexFileBatch::HandOver(std::vector<std::vector<Pending>>& handed) {
  if (handed.empty()) return;
  if (!behind_) {
    behind_ = std::make_unique<Behind>();
    Behind* b = behind_.get();
    b->made.resize(kBehindWriters);
    b->sessions.resize(kBehindWriters, *lockSession_);
    for (int w = 0; w < kBehindWriters; ++w) {
      frame::Session& session = b->sessions[std::size_t(w)];
      session.lockWaitIndicator = nullptr;
      session.showMessage = nullptr;
      session.lockSet = nullptr;
      session.lanes = nullptr;
      b->writers.emplace_back([this, b, w] {
        frame::Session& mine = b->sessions[std::size_t(w)];
        QString held;  // kept from the last files while more wait, never while this thread waits
        qint64 heldLock = -1;
        for (;;) {
          std::vector<Pending> files;
          qint64 lock = -1;
          {
            std::unique_lock<std::mutex> hold(b->mutex);
            // The first files of a lock no other writer holds: this terminal's own lock counts as taken for
            // any of its programs, so two writers here would write one file side by side, and one's release
            // or move would let the lock go under the other.
            auto next = b->locks.end();
            const auto found = [&] {
              next = std::find_if(b->locks.begin(), b->locks.end(), [&](const std::vector<Pending>& f) {
                const qint64 l = LockNumber(f.front().key);
                return l == heldLock || !b->busy.contains(l);
              });
              return next != b->locks.end();
            };
            if (!found() && !held.isEmpty()) {
              hold.unlock();
              frame::AcquireHaitaLock(mine, held, mine.terminalNumber, 9);
              held.clear();
              hold.lock();
              b->busy.remove(std::exchange(heldLock, -1));
              b->wake.notify_all();
            }
            b->wake.wait(hold, [&] { return found() || (b->closing && b->locks.empty()); });
            if (next == b->locks.end()) return;
            files = std::move(*next);
            b->locks.erase(next);
            lock = LockNumber(files.front().key);
            b->busy.insert(lock);
          }
          WriteBehindOneLock(mine, held, files.data(), files.data() + files.size(), b->made[std::size_t(w)]);
          {
            // The lock held before is let go (moved on or released); this one is kept when it is held still.
            std::lock_guard<std::mutex> hold(b->mutex);
            if (heldLock != lock) b->busy.remove(heldLock);
            heldLock = held.isEmpty() ? -1 : lock;
            if (heldLock < 0) b->busy.remove(lock);
          }
          b->wake.notify_all();
        }
      });
    }
  }
  {
    std::lock_guard<std::mutex> hold(behind_->mutex);
    for (std::vector<Pending>& files : handed) behind_->locks.push_back(std::move(files));
  }
  behind_->wake.notify_all();
}

// Tells the threads writing behind that no more locks come, waits until they have written every one handed
// over, and takes in what they made. The files that failed, unsorted.
QList<int> IndexFileBatch::FinishBehind() {
  QList<int> failed;
  if (!behind_) return failed;
  {
    std::lock_guard<std::mutex> hold(behind_->mutex);
    behind_->closing = true;
  }
  behind_->wake.notify_all();
  for (std::thread& t : behind_->writers) t.join();
  for (const Made& m : behind_->made) Taken(m, failed);
  behind_.reset();
  return failed;
}

}  // namespace lx::index
