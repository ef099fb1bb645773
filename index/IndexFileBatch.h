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
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <memory>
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

class IndexFileBatch {
 public:
  explicit IndexFileBatch(qsizetype flushBytes = qsizetype(64) * 1024 * 1024) : flushBytes_(flushBytes) {}
  // A writer beside other terminals (the import): each file is read, merged and written under its lock
  // "index<a><b>" (when the session's lock mode is above 1); a file whose lock is refused counts as failed.
  explicit IndexFileBatch(frame::Session* lockSession, qsizetype flushBytes = qsizetype(64) * 1024 * 1024)
      : flushBytes_(flushBytes), lockSession_(lockSession) {}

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

  int filesWritten() const { return filesWritten_; }
  // The index was cleared just before (a rebuild from scratch): a file met for the first time is made at
  // once, without looking whether it is there first; one there all the same is still found and merged.
  void ExpectAbsentFiles() { expectAbsent_ = true; }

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
    int written = 0;
  };
  void WriteUnderOneLock(qsizetype from, qsizetype to, Made& made);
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
  std::unique_ptr<platform::CallLanes> lanes_;  // the parts of a flush to a share
};

}  // namespace lx::index
