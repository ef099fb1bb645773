#pragma once
// The index builder's writer: the lines of a whole rebuild are collected per index word file in memory
// and each file is written once (IndexWordFile.h gives the file format and the line rule).
//
// A file that did not exist before this writer creates it with its first lines in one step (written beside
// it, then renamed to its name), so a builder killed part-way leaves no empty or cut new file; it gains its
// later lines by appends (its pairs are this run's, each once). A file that existed (a rebuild without clearing the index) is read and merged: the first
// line beginning with "<n>,<word>," is refreshed in place, the other pairs are appended, and the file is
// rewritten whole (new file renamed over it). Collected lines are written when they pass `flushBytes` and
// at Flush().
//
// Writing behind: a caller that knows a lock's files will get no more lines (the import, which knows every
// line's words before it registers them) hands them over with LocksComplete, and on a share they are written
// by threads of the batch, each lock taken once for its files and held only while they are written, while the
// caller goes on; Flush() then writes the rest the same way and waits for them all. A lock handed over too
// early is no fault: lines added afterwards are written at Flush(), appended or merged as any later lines are.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "frame/Session.h"
#include "platform/CallLanes.h"
#include "store/collection/IndexWordFile.h"

namespace lx::index {

// The lines "<n>,<word>,1" CR LF of one record in CP932, each with the file it goes to.
struct RecordIndexLines {
  struct Piece {
    quint32 key = 0;  // the file: a << 14 | b << 7 | c
    qint32 offset = 0;
    qint32 size = 0;
  };
  QByteArray bytes;
  QList<Piece> pieces;
};
// The lines of one record's prepared words (PrepareIndexWords); a word given twice is written once. Needs
// no batch, so records can be encoded side by side.
void EncodeIndexLines(int materialNumber, const QStringList& preparedWords, RecordIndexLines& out);
// The lock "index<a><b>" (IndexLockName) of the file of `key` (RecordIndexLines::Piece), as the number its digits
// make: two folders may share one ("index1" "23" and "index12" "3").
qint64 IndexLockNumber(quint32 key);

class IndexFileBatch {
 public:
  explicit IndexFileBatch(qsizetype flushBytes = qsizetype(64) * 1024 * 1024) : flushBytes_(flushBytes) {}
  // A writer beside other terminals (the import): each file is read, merged and written under its lock
  // "index<a><b>" (when the session's lock mode is above 1); a file whose lock is refused counts as failed.
  explicit IndexFileBatch(frame::Session* lockSession, qsizetype flushBytes = qsizetype(64) * 1024 * 1024)
      : flushBytes_(flushBytes), lockSession_(lockSession) {}
  // Writes what was handed over behind the caller and not written yet (Flush() is the one that reports).
  ~IndexFileBatch();
  IndexFileBatch(const IndexFileBatch&) = delete;
  IndexFileBatch& operator=(const IndexFileBatch&) = delete;

  // The lines "<n>,<word>,1" of one record's prepared words (PrepareIndexWords); a pair given twice for
  // the same number is written once. Returns the material numbers of files that failed when the collected
  // lines had to be written now (see Flush).
  QList<int> Add(int materialNumber, const QStringList& preparedWords);
  // The same with the lines already encoded.
  QList<int> Add(int materialNumber, const RecordIndexLines& lines);
  // Writes every collected file, folder by folder (with a lock session lock by lock, each lock taken once for
  // all its files), several folders or locks side by side (with a lock session on a share only).
  // Returns, for each file that could not be read or
  // written, the first material number that had lines for it, in ascending order (the file keeps its
  // previous content).
  QList<int> Flush();

  // True when LocksComplete writes behind the caller: a writer with a lock session on a share, where each
  // lock's take and each file's writing is a few round trips (or, for tests, as SetWritesBehind says).
  bool WritesBehind();
  void SetWritesBehind(bool on) { writesBehind_ = on ? 1 : 0; }
  // The files of the locks `lockNumbers` (IndexLockNumber) get no more lines: with WritesBehind() they are
  // written now by the batch's threads, the caller going on meanwhile; else they wait for Flush().
  void LocksComplete(const QList<qint64>& lockNumbers);

  int filesWritten() const { return filesWritten_; }
  // The index was cleared just before (a rebuild from scratch): a file met for the first time is made at
  // once, without looking whether it is there first; one there all the same is still found and merged.
  void ExpectAbsentFiles() { expectAbsent_ = true; }
  // A writer without a lock session on a cleared index (the index builder) that still meets files other
  // terminals made meanwhile (a registration during the rebuild): those are merged after the flush's parts,
  // each under its lock "index<a><b>" taken with `session`, so a line written to them meanwhile is never
  // written over. (Over an index not cleared every file is there, and is merged without the lock as before.)
  void LockMergesWith(frame::Session* session) { mergeSession_ = session; }
  // Lets queued window messages run on the calling thread while a flush's parts write on a share's lanes: at
  // once and then four times a second (on local disk a flush takes a moment).
  void PumpWhileWriting(std::function<void()> pump) { pump_ = std::move(pump); }

 private:
  struct Pending {
    quint32 key = 0;  // a << 14 | b << 7 | c
    QByteArray lines;
    int firstNumber = 0;
  };
  // What one part of a flush made and wrote; taken into the batch's sets once every part has ended.
  struct Made {
    QList<quint32> folders;
    QList<quint32> files;
    QList<int> failed;
    QList<qsizetype> toMerge;  // places in pending_ of files found there, to merge under their locks
    int written = 0;
  };
  // Writes the files [first, end), all of one lock, under one take of it with `session` (none: no lock).
  bool WriteFiles(frame::Session* session, const QString& lockName, const Pending* first, const Pending* end,
                  Made& made, qint64 writtenMsAgo = 0);
  void WriteUnderOneLock(frame::Session* session, const Pending* first, const Pending* end, Made& made);
  void WriteBehindOneLock(frame::Session& session, QString& held, const Pending* first, const Pending* end,
                          Made& made);
  void Taken(const Made& m, QList<int>& failed);
  void HandOver(std::vector<std::vector<Pending>>& handed);
  QList<int> FinishBehind();
  bool WriteOneUnlocked(const IndexFileKey& key, const Pending& p, Made& made);
  bool MakeWordFolder(const QString& folderPath);

  qsizetype flushBytes_;
  frame::Session* lockSession_ = nullptr;
  qsizetype bytes_ = 0;
  QList<Pending> pending_;        // the files met since the last flush
  std::vector<qint32> slotOf_;    // by key: the file's place in pending_, -1 none (made at the first Add)
  RecordIndexLines scratch_;      // the lines of Add(n, words)
  QSet<quint32> created_;         // files this writer created: appends only
  QSet<quint32> folders_;         // folders \LXBASEIDX\<a>\<b> made
  int filesWritten_ = 0;
  QString root_;                  // native path of \LXBASEIDX
  std::atomic<bool> rootMade_ = false;
  bool expectAbsent_ = false;
  frame::Session* mergeSession_ = nullptr;  // LockMergesWith
  std::function<void()> pump_;              // PumpWhileWriting
  bool mergingLocked_ = false;              // the merges after a flush's parts, each under its lock
  std::unique_ptr<platform::CallLanes> lanes_;  // the parts of a flush to a share
  QHash<qint64, QList<qint32>> slotsOfLock_;    // with a lock session: each lock's files in pending_
  int writesBehind_ = -1;                       // -1 not decided yet

  // The locks handed over, each as its files, taken in turn by the threads that write behind.
  struct Behind {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::vector<Pending>> locks;
    QSet<qint64> busy;  // the locks a writer holds or is taking (IndexLockNumber)
    bool closing = false;
    std::vector<Made> made;                // one per writer
    std::vector<frame::Session> sessions;  // one per writer
    std::vector<std::thread> writers;
  };
  std::unique_ptr<Behind> behind_;
};

}  // namespace lx::index
