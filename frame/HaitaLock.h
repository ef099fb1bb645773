#pragma once
// Exclusive locks between terminals.
//
// A lock is the file \LXBASEGYO\HAITA\<name>_H.txt; it exists while the file exists. Its lines (CP932, CR LF):
//   1  the holder's terminal number (the only line older versions wrote)
//   2  the holder's PC (platform::WriterHost)
//   3  the holder's process id
//   4  when it was taken or last refreshed, "yyyy/MM/dd hh:mm:ss"
// A missing file, an empty file or a file whose first line is this terminal's number counts as free. A free
// lock is taken by creating the file exclusively, so two terminals never both succeed: the lines are written
// to a private file beside it, which is then linked to the lock name (the link fails when the name exists),
// so nobody ever meets a lock file that exists but is still empty.
//
// Locks of writers that died: every holder refreshes line 4 of a lock it keeps every two seconds (a dialog
// waiting for the operator through HaitaLockKeeper, long work through HaitaLockRefresher, a take that waits
// for the next lock the ones its holder took before), so a lock whose file has not changed for
// kShortLockSeconds, measured on the taker's own clock from when it first read the file (the PCs' clocks may
// differ), or one whose holder ran on this PC and no longer runs, is taken over, and the operation log names
// the old holder (kind 1, "排他ファイル引継ぎ"). A holder whose refresh finds its lock another terminal's writes
// nothing more under it (logged "排他ファイル更新失敗"; a take that waits then gives up), and its release leaves
// that terminal's lock file where it is. A lock file to be cleared (empty, or taken over) is renamed to a
// private name first, which only one taker can do, and put back when it turns out to be another lock after
// all.
//
// Turns: a terminal that waits for a lock leaves a wait mark (HAITA\.lxwait\<lock file name>, its own
// lines, renewed each second of the wait); one that takes again a lock it let go a moment ago leaves the
// free lock to a fresh mark's waiter for up to half a second, so a batch on one terminal never keeps the
// others out until their wait runs out.
//
// Record-edit locks \LXBASEGYO\HAITA\ZN<material number>_H.txt stay held while their record is open and are
// never taken over by age: the operator takes one over (LockZnRecord mode 2).
#include <QDateTime>
#include <QString>
#include <QList>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "frame/Session.h"
#include "platform/WriterFiles.h"

namespace lx::platform {
class CallLanes;
}

namespace lx::frame {

// Lock modes of the system settings: which locks are taken.
enum LockLevel {
  kLockNone = 0,        // one terminal: no locks
  kLockSettings = 1,    // settings and list files
  kLockAutomatic = 2,   // also the control record, the search index, the code tables
  kLockFull = 3,        // also the collection files and the record being edited
};

// A lock whose file has not changed for this long (on the taker's clock) is taken over.
inline constexpr int kShortLockSeconds = 10;
static_assert(kShortLockSeconds == platform::kOtherPcLockFileSeconds);
// How often a holder refreshes a lock it keeps.
inline constexpr int kLockRefreshMs = 2000;

// Mode 9 releases (deletes the file, returns 0; a lock found another terminal's by a refresh is left to it).
// Any other mode takes the lock for `owner`: 1 when held, -1 when not obtained within the session's lock wait
// (tried once, then once after each one-second wait, giving up when the waits exceed the lock wait, or when a
// lock `owner` holds in this process, refreshed meanwhile, is found no longer its). A lock wait above 30 is
// stored as 30 first.
// Programs of read-only terminals on such a terminal take no lock and get 1 (also for a release).
// A name that is no lock name (IsLockName) is refused: -1 for every mode, and no file is touched.
int AcquireHaitaLock(Session& session, const QString& name, int owner, int mode);
// Lets go of the locks `names`, each taken on the lane `onLanes` gives it, after the files the calling thread
// opened ahead are closed (platform/FilesAhead.h), all side by side on `lanes`, and returns before they are
// done: a commit's caller goes on while the share answers. Every take, release or refresh of one of these
// locks made afterwards on another thread than a lane's waits until its release is done, and the process's
// end waits for them all.
// False, with nothing done, where the session takes no locks (the caller lets go of them itself).
bool LetGoLater(Session& session, platform::CallLanes& lanes, const QStringList& names, const QList<int>& onLanes);
// Waits until the locks LetGoLater lets go are gone, or those of them among `names` (at once on a lane's
// thread, which never waits).
void WaitForLocksLetGo();
void WaitForLocksLetGo(const QStringList& names);
// Per name of `names`: kNotBeingLetGo when no release of that lock by LetGoLater is on its way; else the lane
// of `lanes` its release is queued on in one call (a call queued on that lane after now runs after it), or
// kLetGoAfterCloses (it is queued once the files of its commit are closed, or on other lanes).
inline constexpr int kNotBeingLetGo = -1;
inline constexpr int kLetGoAfterCloses = -2;
QList<int> LocksBeingLetGo(const QStringList& names, const platform::CallLanes* lanes);
// A lock whose release is queued on lane `lane` of `lanes` in one call and has not begun is kept instead: the
// release leaves the lock file where it is, and the caller holds the lock, taken on that lane (whose private
// file it is), as the last commit held it. A commit of this program that follows the last at once (a place
// reserved, then the registration that writes it) takes no lock let go a moment ago, and no other terminal
// could have had it meanwhile. Not kept when another terminal marked its wait for the lock (its turn comes
// first, as TakeHaitaLock gives turns). True when kept.
bool KeepLockBeingLetGo(const Session& session, const QString& name, const platform::CallLanes* lanes, int lane);
// How a lock was taken, for a writer whose writes under it are not all-or-nothing (an append):
enum class LockTake {
  Fresh,      // the lock file was created where none was: its last holder let go of it, its writes finished
  TakenOver,  // from a holder that is gone (another terminal's lock past two minutes, or one under this
              // terminal's number whose process on this PC has ended): it may have died in mid-write
  Shared,     // found empty, or under this terminal's number with a holder that runs or cannot be told
              // (another program of this terminal, or this one), or no lock file taken at all
};
// The take of AcquireHaitaLock (any mode but 9), telling how it was taken (*how is Shared when it fails
// and for a read-only terminal that takes none).
int TakeHaitaLock(Session& session, const QString& name, int owner, LockTake* how);
// The same, waiting however long it takes (the wait indicator shown meanwhile): for a writer that has begun
// what it must finish. A lock the waiter held before that a refresh finds another terminal's meanwhile is
// marked lost (HaitaLockFoundLost) and the wait goes on. -1 only for a name that is no lock name. With
// `mayStop` (a writer that can take back what it began): once the wait has lasted the lock wait, each second
// that `mayStop` is true the session's wait message is shown (Session::lockWaitMessage), and 0 when the person
// stopped the wait there (the lock not taken).
int TakeHaitaLockUntilHeld(Session& session, const QString& name, int owner, LockTake* how,
                           const std::function<bool()>& mayStop = {});
// One try at a free lock, without waiting: 1 taken (created where no lock file was, *how Fresh; or none
// needed on a read-only terminal), 0 not taken (a lock file is there, whoever holds it, or it is left to a
// terminal waiting its turn), -1 no lock name. What TakeHaitaLock does with a lock file that is there (take
// it over, share it, wait) is left to a take of that kind.
int TryHaitaLock(Session& session, const QString& name, int owner, LockTake* how);
// Lets go of lock `from` and takes lock `to` in one rename of the lock file, where no file of `to` is: a
// batch going from one lock to the next makes one call in the lock folder in place of a release and a take,
// and no other terminal ever meets the two held or both free but as a release and a take would leave them.
// Only for a lock `owner` took in this process and wrote within a refresh period (kLockRefreshMs): the file
// keeps its time through the rename. 1 moved (`to` held, taken Fresh, `from` let go); 0 `to` is there, whoever holds it; -1 not
// done (no lock name, `from` not held so, a file system without such a rename, a read-only terminal that takes
// no locks). On 0 and -1 `from` is held as before. On 1 `writtenMsAgo` (when given) tells how long ago the
// file was written: its next refresh is due a refresh period after that, not after the move.
int MoveHaitaLock(Session& session, const QString& from, const QString& to, int owner, qint64* writtenMsAgo = nullptr);
// On a lane, the look that this lane's next try at lock `name` needs first (platform::LookBeforeLockFile):
// takes tried one a moment after another make it all at once, before their tries.
void LookBeforeHaitaTake(const Session& session, const QString& name);
// Mode 1 takes the record-edit lock (1, or -1 after six tries), mode 2 takes it over (deletes any lock file
// of the record first, returns 1), mode 9 releases it (returns 0).
int LockZnRecord(Session& session, int materialNumber, int owner, int mode);

// Sets the time of a held lock to now, for a program that keeps the lock while a dialog waits for the
// operator or long work runs (call it every kLockRefreshMs). 1 refreshed; 0 the lock is not `owner`'s (missing, or another
// terminal's); -1 it could not be written. Read-only terminals that take no lock get 1.
int RefreshHaitaLock(Session& session, const QString& name, int owner);

// Reads the lock files of `names` that another terminal holds (side by side on `lanes` when given), so that
// each one's age counts from this look: a step that needs several locks of a dead writer waits the take-over
// age once for all of them, not once for each as its takes come to it.
void LookAtHaitaLocks(Session& session, const QStringList& names, int owner, platform::CallLanes* lanes = nullptr);

// A lock is a lease: another terminal takes a lock over once its file stood unchanged for the take-over age,
// so a holder that stood still (stopped, swapped out, cut off from the share) may have lost it without
// knowing. A holder writes under a lock only while its last confirmation (its take or its last refresh, from
// when that write began, on the holder's steady clock) is younger than kLeaseMs, the take-over age less a
// margin for the share's caches and the write itself; an older one is confirmed first (ConfirmHaitaLocks).
inline constexpr int kLeaseMs = (kShortLockSeconds - 4) * 1000;
// Before a write under locks `names`, taken from lock mode `level` on: true at once where the session's mode
// takes no such lock. Else each must be held by `owner` in this process: true at once while each was
// confirmed within kLeaseMs (no call); else each older one is refreshed now (one look at its file, its time
// set in the same open), side by side on `lanes` when there are several, and true while all are still
// `owner`'s. False, logged ("排他ファイル更新失敗"), once one is not (another terminal took it over), cannot be
// written, or is not held at all (never taken, or let go): the caller writes nothing under it and lets go of
// its locks (a release leaves the new holder's file). `lost` (when given) gets the names that failed.
bool ConfirmHaitaLocks(Session& session, const QStringList& names, int owner, int level,
                       platform::CallLanes* lanes = nullptr, QStringList* lost = nullptr);
// Notes locks `names`, held now by this process, as confirmed by their holder itself until they are let go
// or taken again: a holder that confirms them before each write under them (ConfirmHaitaLocks) and, when one
// is lost, knows which of its writes it covers (the discard's item lock:
// its archive lines go under locks of their own and are taken back). The write check of the lock layer
// (platform/WriteGuard.h), which cannot tell which lock covers a file, leaves them to it.
void LeaveLeasesToHolder(const Session& session, const QStringList& names);
// Notes locks `names`, held now by this process (taken on this thread or for it on the lanes), as covering
// the writes of the calling thread and of the lanes running its calls: the write check confirms each as it
// does a lock the thread took itself (a lease due is confirmed at the write; a fresh one costs no call). A
// lock set's locks are noted so: a writer that stood still right after a take writes nothing under a lock
// another terminal took over meanwhile.
void CheckWritesUnder(const Session& session, const QStringList& names);
// True when this process holds lock `name` for `owner` and a refresh found it another terminal's (no call).
bool HaitaLockFoundLost(const Session& session, const QString& name, int owner);
// The text a holder shows when a lock it held was taken over before it could write.
inline const QString kLockLostText =
    QStringLiteral("他の端末に排他を引き継がれたため、書き込みを中止しました。\nもう一度操作してください。");

// The text of the lock-status label of a main form: "排他無効" (mode 1), "自動排他" (2), "排他有効" (3);
// empty (the label hidden) for mode 0 or any other value.
QString LockStatusText(int lockMode);
// The wait indicator shown while a lock is waited for.
inline const QString kLockWaitText = QStringLiteral("＊");

// True when `name` can name a lock: one file name inside the lock folder (platform::IsSafeName), not hidden
// (hidden names are the writers' private files).
bool IsLockName(const QString& name);

// The suite path of a lock file.
QString HaitaLockPath(const QString& name);

// True when lock file `native`, read as `bytes`, has stood unchanged past the take-over age as this PC has
// seen it: from the first look of any of its processes at it so (HaitaLockSeen.h), on the steady clock. A
// first look starts its age (and is noted); no file time or clock of another PC or of the server enters.
bool HaitaLockStoodPastTakeOver(const QString& native, const QByteArray& bytes);

// Deletes the lock file at native path `native` only when it still holds `seen` (the bytes read from it
// before): it is renamed to a private name first, which only one remover can do, and put back when it holds
// another lock by then. True when the file seen is gone.
bool ClearLockFileSeen(const QString& native, const QByteArray& seen);

// Takes lock `name` for the session's terminal when the session's lock mode is at least `level`, and releases
// it when it goes out of scope. held() is true when the lock is held or none was needed. While a commit's lock
// set lives on the session (HaitaLockSet.h) a lock of a name it orders is taken in the set, or found held
// there, and stays held until the set ends.
class ScopedHaitaLock {
 public:
  ScopedHaitaLock(Session& session, const QString& name, int level);
  ~ScopedHaitaLock();
  ScopedHaitaLock(const ScopedHaitaLock&) = delete;
  ScopedHaitaLock& operator=(const ScopedHaitaLock&) = delete;
  bool held() const { return held_; }
  // How this object took the lock (TakeHaitaLock); Shared when it took none.
  LockTake take() const { return take_; }
  void Release();
  // RefreshHaitaLock for a lock this object took (1 when none was taken).
  int Refresh();
  // ConfirmHaitaLocks for this lock, before a write under it: true when the lock mode takes none, false when
  // it is not held (not obtained, or let go).
  bool Confirm();
  const QString& name() const { return name_; }

 private:
  Session& session_;
  QString name_;
  int level_;
  bool taken_ = false;
  bool held_ = false;
  bool inSet_ = false;  // held by the session's lock set
  LockTake take_ = LockTake::Shared;
};

// Keeps a held lock fresh while it lives: refreshes it at once and every `intervalMs` on the window thread's
// timer. A dialog that waits for the operator while holding a lock (the counter's hold dialog under
// "counter"+place file) keeps one for as long as it is shown. A refresh that finds the lock no longer
// `owner`'s, or cannot write it, stops the refreshes and is logged; lost() then tells the owner to write
// nothing more under the lock.
class HaitaLockKeeper {
 public:
  HaitaLockKeeper(Session& session, const QString& name, int owner, int intervalMs = kLockRefreshMs);
  HaitaLockKeeper(const HaitaLockKeeper&) = delete;
  HaitaLockKeeper& operator=(const HaitaLockKeeper&) = delete;
  // Before a write under the lock: true once a refresh found it lost. While its last refresh is younger than
  // kLeaseMs that is all (no call); an older one (the program stood still, the timer has not fired since) is
  // refreshed now, and a lock found another terminal's is lost from then on.
  bool lost() const;
  // Refreshes the lock now, for an owner about to write under it: true while it is still `owner`'s. False,
  // logged as a failed refresh and lost() from then on, once it is not (the timer may not have fired since
  // this program stood still past the take-over age).
  bool StillHeld();

 private:
  bool Refresh() const;  // the refresh of StillHeld, without stopping the timer
  Session& session_;
  const QString name_;
  const int owner_;
  mutable bool lost_ = false;
  mutable qint64 refreshed_ = 0;  // when the last refresh that found the lock held began (platform::SteadyMs)
  QTimer timer_;
};

// Keeps held locks fresh from a thread of its own while it lives, every kLockRefreshMs: for work that holds
// locks on the window thread, where no timer fires (an image backup, an initialisation, a start's count check,
// a statistics rebuild). It is made after the locks and ends before them. A refresh that finds a lock no
// longer the terminal's, or cannot write it, stops the refreshes and is logged; lost() then tells the work to
// write nothing more under those locks.
class HaitaLockRefresher {
 public:
  HaitaLockRefresher(Session& session, QList<ScopedHaitaLock*> locks);
  ~HaitaLockRefresher();
  HaitaLockRefresher(const HaitaLockRefresher&) = delete;
  HaitaLockRefresher& operator=(const HaitaLockRefresher&) = delete;
  // Before a write under the locks: true once a refresh found one lost. Else each held lock is confirmed
  // (ScopedHaitaLock::Confirm: no call while it was refreshed within kLeaseMs), for work that stood still
  // and goes on before the refresher's thread has run again; one found another terminal's makes it lost.
  bool lost() const;
  // Refreshes every lock now, for work about to write under them or to end what it did under them: true
  // while they are all still the terminal's. False, logged as a failed refresh and lost() from then on, once
  // one is not: the refresher may not have run since this program stood still past the take-over age, and
  // the release of a lock found another terminal's leaves that terminal's lock file.
  bool StillHeld();

 private:
  bool RefreshAll();  // mutex_ held
  Session& session_;
  const QList<ScopedHaitaLock*> locks_;
  mutable std::atomic<bool> lost_ = false;
  mutable std::mutex mutex_;  // held by a refresh of the thread or of lost() or StillHeld()
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace lx::frame
