#pragma once
// The index builder's writer: the lines of a whole rebuild are collected per index word file in memory
// and each file is written once (IndexWordFile.h gives the file format and the line rule).
//
// A file that did not exist before this writer created it gains its lines by appends (its pairs are this
// run's, each once). A file that existed (a rebuild without clearing the index) is read and merged: the first
// line beginning with "<n>,<word>," is refreshed in place, the other pairs are appended, and the file is
// rewritten whole (new file renamed over it). Collected lines are written when they pass `flushBytes` and
// at Flush().
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include "frame/Session.h"
#include "store/collection/IndexWordFile.h"

namespace lx::index {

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
  // Writes every collected file, folder by folder. Returns, for each file that could not be read or
  // written, the first material number that had lines for it, in ascending order (the file keeps its
  // previous content).
  QList<int> Flush();

  int filesWritten() const { return filesWritten_; }

 private:
  struct Pending {
    QByteArray lines;
    int firstNumber = 0;
  };
  bool WriteOne(quint32 key, const Pending& p);
  bool WriteOneUnlocked(quint32 k, const IndexFileKey& key, const Pending& p);

  qsizetype flushBytes_;
  frame::Session* lockSession_ = nullptr;
  qsizetype bytes_ = 0;
  QHash<quint32, Pending> pending_;
  QList<quint32> order_;       // the files met, written folder by folder
  QSet<quint32> created_;      // files this writer created: appends only
  QSet<quint32> folders_;      // folders \LXBASEIDX\<a>\<b> made
  int filesWritten_ = 0;
  QString root_;               // native path of \LXBASEIDX
};

}  // namespace lx::index
