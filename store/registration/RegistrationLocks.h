#pragma once
// The locks of one registration on a share. A registration writes some fifteen files, each under its own lock
// (the records "bsyosi<file>" and "lsyosi<file>", the slots "zentory<file>" and "sentory<file>", the
// statistics "ztoukei<file>", the number index "zsx<..>", the copy groups "hukubase" and "huku", the control
// record "ebase", the index word files "index<..>", the lists "sintyaku" and "saitouroku"), and takes and lets
// go of each one after the other, opening and closing each file by itself: on a share every one of those is a
// round trip. Where the session's lanes run calls side by side (platform/CallLanes.h: its calls are slow) it
// takes them at once instead (frame/HaitaLockSet.h, TakeTogether), opens each file on the lane that took its
// lock (a lock's further files on lanes of their own beside it) as soon as it is held, reading there the ranges the writes will read (platform/FilesAhead.h,
// FilesAheadPlan), and holds them to its end, where the files are closed and the locks let go side by side;
// its writes find their locks held, their files open and the records they read at hand; the records and the
// slots still go one after another in their order, the writes after them side by side at the end
// (RegisterEntry). When one lock is held by another writer none is kept and each write takes its
// lock by itself, as on local disk, so a registration never waits for a lock while holding another one.
//
// On local disk a call costs less than handing it to a lane: there the registration takes its locks one by
// one as its writes need them (looked at together first, so that a dead writer's locks among them are waited
// for once), and only the control record's lock is taken through the lanes (TimedLockTake), so that they learn
// what a call costs on this data folder.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "frame/HaitaLockSet.h"
#include "frame/Session.h"
#include "platform/FilesAhead.h"

namespace lx::store {

// A lock name with the lock mode from which its writer takes it.
using LeveledLock = std::pair<QString, int>;

class RegistrationLocks {
 public:
  // `locks`: the locks in the order the registration takes them; `files`: the files it opens under them (each
  // asked only on a share).
  RegistrationLocks(frame::Session& session, const std::function<QList<LeveledLock>()>& locks,
                    const std::function<QList<platform::AheadFile>()>& files);
  RegistrationLocks(const RegistrationLocks&) = delete;
  RegistrationLocks& operator=(const RegistrationLocks&) = delete;
  // True when the locks are held together.
  bool together() const { return set_.has_value(); }
  // Before the writes: the locks held together are still this terminal's (the lease, frame/HaitaLock.h);
  // false, with the lost ones let go, when another terminal took one over meanwhile.
  bool Confirm() { return !set_ || set_->Confirm(); }
  // True when a lock held together was found taken over, now (Confirm) or by a write under it before.
  bool Lost() { return set_ && (set_->lostAny() || !set_->Confirm()); }
  // Closes the files and lets go of the locks now.
  void Release() { set_.reset(); }

 private:
  std::optional<frame::HaitaLockSet> set_;
};

// True when the session's lanes run calls side by side (its data folder answers slowly: a share).
bool CallsSideBySide(const frame::Session& session);

// Lock `name` (from lock mode `level`) taken as the registration's one timed take: on the session's lanes,
// which time it, as the calling thread's own call. The writer that then takes `name` finds it held; the lock
// is let go when this ends (a writer that finds it refused waits for it as without). Nothing when a lock set
// lives on the session already.
class TimedLockTake {
 public:
  TimedLockTake(frame::Session& session, const QString& name, int level);
  TimedLockTake(const TimedLockTake&) = delete;
  TimedLockTake& operator=(const TimedLockTake&) = delete;

 private:
  std::optional<frame::HaitaLockSet> set_;
};

// The locks of a registration of material `materialNumber` at place file `placeFile`, in the order its writes
// take them: the record files (the basic record only when `basic`), the slots, the statistics (when
// `statistics`), the number index of `bibliographicNumber` (when above 0), the copy-group locks `groupLocks`,
// the control record, the index word files of `indexWords`, and the lists written.
QList<LeveledLock> RegistrationLockNames(int materialNumber, int placeFile, bool basic, bool statistics,
                                         qint64 bibliographicNumber, const QStringList& groupLocks,
                                         const QStringList& indexWords,
                                         bool sintyaku, bool saitouroku);

// The files those writes open, each with the lock it is written under and the ranges read before the write
// (the records of place `placeFile`/`placeRecord`, the slots, the control record): the records and slots, the
// statistics record, the number index file of `bibliographicNumber`, the control record, the index word files
// of `indexWords` and the list of new books (when `sintyaku`).
QList<platform::AheadFile> RegistrationFiles(int materialNumber, int placeFile, int placeRecord, bool basic,
                                             bool statistics, qint64 bibliographicNumber,
                                             const QStringList& indexWords, bool sintyaku);

}  // namespace lx::store
