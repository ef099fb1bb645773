#pragma once
// The locks of the lending files taken together: every lending file's lock "counter<file>" and the borrowed
// items' lock "sougokasi". A commit holds its lending file's lock from the record to its last count (the
// history lines, the borrower's summary, the reservation lists, the lending summary, the statistics), and the
// inter-library loan's lends and returns hold "sougokasi"; with all of them held no commit is half done, so
// the lending files read or copied then are a state that existed. The start-up count check counts under
// them (LoanCountCheck.h) and the image backup copies the lending folders under them (backup/ImageBackup.h).
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

#include "frame/HaitaLock.h"
#include "frame/Session.h"

namespace lx::store::lending {

// The lending files "KASI_<n>" of a native lending folder (one listing), ascending by number.
QList<QPair<int, QString>> ListKasiFiles(const QString& nativeFolder);

// The locks "counter<file>" of the given lending files, taken in ascending order and held together; when one
// is not obtained none is kept (held() false).
class CounterLocks {
 public:
  CounterLocks(frame::Session& session, const QList<int>& ascendingFileNumbers);
  ~CounterLocks();
  CounterLocks(const CounterLocks&) = delete;
  CounterLocks& operator=(const CounterLocks&) = delete;
  bool held() const { return held_; }
  // The locks taken.
  QList<frame::ScopedHaitaLock*> all() const;

 private:
  std::vector<std::unique_ptr<frame::ScopedHaitaLock>> locks_;
  int lastNumber_ = -1;
  bool held_ = true;
};

// Every lending file's lock of the lending root (`rootMoved`, LendingPaths.h), then "sougokasi", kept fresh
// while they are held (frame::HaitaLockRefresher: their holders copy or check every lending file under them).
class LendingLocks {
 public:
  LendingLocks(frame::Session& session, bool rootMoved);
  bool held() const { return counters_.held() && sougo_.held(); }
  // A refresh of one of the locks failed: another terminal may have taken it over; write nothing more.
  bool lost() const { return keep_ && keep_->lost(); }
  // The locks refreshed now (frame::HaitaLockRefresher::StillHeld): false when one is another terminal's.
  bool StillHeld() const { return held() && (!keep_ || keep_->StillHeld()); }
  // The lending folder (native) and its lending files, as listed before the locks were taken.
  const QString& folder() const { return folder_; }
  const QList<QPair<int, QString>>& files() const { return files_; }

 private:
  static QList<int> Numbers(const QList<QPair<int, QString>>& files);
  QString folder_;
  QList<QPair<int, QString>> files_;
  CounterLocks counters_;
  frame::ScopedHaitaLock sougo_;
  std::unique_ptr<frame::HaitaLockRefresher> keep_;  // ends before the locks
};

}  // namespace lx::store::lending
