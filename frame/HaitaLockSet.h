#pragma once
// The locks of one commit: each taken once, held until the commit ends, and always taken in one fixed order.
//
// A commit writes several files, each under its own lock (a lend: the lending record under "counter<file>",
// the history under "kasikirokuA" and "kasikirokuB", the statistics under "kasitoukei<year>", the borrower's
// summary under "userkasi<folder>", the school's under "kasiinfo<year>"). While a set lives on a session,
// every ScopedHaitaLock of a name the set orders joins it instead of taking and letting go of the lock file by
// itself: the first take takes the lock, the later ones find it held, and the set lets go of them all at its
// end. On a share each take and each release is a round trip, so a lock costs one of each per commit however
// many writes it covers.
//
// Order: the set is given the names in the order they are taken, as stems ("counter*": every name that starts
// with "counter", ordered among themselves by the number after the stem, else by the text) or whole names. A
// lock is never taken while a later one is held: taking it lets go of the later ones first (they are taken
// again when they are next needed), so the set never waits for a lock while holding one that comes after it,
// and two writers that keep to the order never wait for each other. A name outside the order comes after
// every name in it.
//
// Together: on a share each take is a round trip or two, so a commit that knows the locks it will need tries
// them all at once (TakeTogether), side by side on the session's lanes (platform/CallLanes.h). When every one
// is free they are all held, as though taken one by one in the order; when one is held by another (or left
// to a terminal waiting its turn) the ones just taken are let go again and the commit goes on as without,
// taking each in the order when it is needed: nothing is held while a lock is waited for, so this adds no
// wait to the order's. A lock is let go on the lane it was taken on; the set lets go of its locks side by
// side, and closes the files its commit opened ahead (platform/FilesAhead.h) before it lets go of any. On a
// share the commit's end does not wait for that: the closes and the releases run on the lanes while the
// commit's caller goes on, and a later take of one of those locks in the process waits until its release is
// done (LetGoLater in HaitaLock.h).
//
// A set made while another one lives on the same session takes and holds its locks in that one.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/CallLanes.h"
#include "platform/FilesAhead.h"

namespace lx::frame {

class HaitaLockSet {
 public:
  HaitaLockSet(Session& session, QStringList order);
  ~HaitaLockSet();
  HaitaLockSet(const HaitaLockSet&) = delete;
  HaitaLockSet& operator=(const HaitaLockSet&) = delete;

  // True when `name` has a place in the order (a ScopedHaitaLock of it joins the set).
  bool Orders(const QString& name) const;
  // Takes `name` when the session's lock mode is at least `level`, as ScopedHaitaLock does; true when it is
  // held (taken now or before) or none was needed. A lock held before is confirmed first (Confirm: the
  // write that joins it may come long after its take); one found lost, now or before, is refused (false) to
  // every later write until it is taken again: while FinishWrites is on, or named to TakeTogether. *how (when given) tells how it was taken (Shared when it
  // was held already, but for the first take of a lock taken together, which is told how that took it).
  bool Take(const QString& name, int level, LockTake* how = nullptr);
  // Tries to take every name of `names` the set does not hold yet at once, when the session's lock mode is at
  // least `level`; true when they are all held (or none was needed). False, holding none of them, when one
  // is not free, when a name has no place in the order, when the set holds a lock that comes after one of
  // them, or when they are more than the lanes (CallLanes::kLanes): the names are then taken one by one as
  // they are needed (a lock the set lost among them included), and those another terminal holds have been
  // looked at together, so a dead writer's locks among them are waited for once (LookAtHaitaLocks).
  // `whenTaken` (when given) runs on the thread that took a lock, right after the take, with the lock's name
  // (a commit opens the files it writes under that lock there, beside the takes of the others). With
  // `inOrder`, side by side, each lock is tried a moment after the one named before it, so the share's client
  // (which makes one change of a folder at a time, in the order they come) takes them in the order named (the
  // order of the set does not depend on it): a commit names first those whose files it needs first.
  bool TakeTogether(const QStringList& names, int level, const std::function<void(const QString&)>& whenTaken = {},
                    bool inOrder = false);
  // True when the set holds `name` now.
  bool Holds(const QString& name) const;
  // Sets the time of every lock the set holds to now, for a batch that holds them across many writes (called
  // every kLockRefreshMs). A lock found no longer the terminal's (another terminal took it over) is logged
  // and let go, its file left to its holder, the writes held back under it dropped (never made), and it is
  // refused to later writes as by Take; false then.
  bool RefreshHeld();
  // Before a write under the set's locks (the lease, HaitaLock.h): true while every lock the set holds is still
  // the terminal's, those confirmed longer ago than kLeaseMs confirmed now, side by side. A lock found no
  // longer the terminal's is logged and let go, its file left to its holder, as by RefreshHeld; false then,
  // and lostAny() from then on: the commit starts nothing more.
  bool Confirm();
  bool lostAny() const { return outer_ ? outer_->lostAny() : lostAny_; }
  // A commit that has made the first write of a step (a lending record) finishes the step's writes: while on,
  // a write under a lock found lost takes the lock again (waiting for it) instead of being refused. With
  // `stopUnder` (a lock of the set under which the step can take back what it wrote), the person may stop a
  // take's wait past the lock wait while the set holds that lock (TakeHaitaLockUntilHeld): the take fails and
  // stopped() is true until the next call.
  void FinishWrites(bool on, const QString& stopUnder = {}) {
    if (outer_) {
      outer_->FinishWrites(on, stopUnder);
      return;
    }
    finishing_ = on;
    stopUnder_ = on ? stopUnder : QString();
    stopped_ = false;
  }
  bool stopped() const { return outer_ ? outer_->stopped() : stopped_; }
  // For a writer of a step being finished whose write under the set's locks failed: true when a lock of the
  // set was found lost (another terminal took it over while this one stood still; the write check refused
  // the write, or the writer's confirmation found it). Those locks are let go, the writes held back under
  // them dropped, and the writer makes its write again, its file read again under its lock taken again.
  bool AgainAfterLoss();
  // Lets go of every lock but `name`, before the operator is asked something while `name` stays held.
  void KeepOnly(const QString& name);
  // Lets go of every lock the set holds.
  void ReleaseAll();
  Session& session() const { return session_; }
  // The session's lanes (made when first asked for).
  platform::CallLanes& lanes();
  // Runs `work` with the set stepped aside: the locks it holds stay held, and the locks `work` takes are
  // taken and let go by themselves, as without a set (for a dialog that waits for the operator).
  void Aside(const std::function<void()>& work);

 private:
  struct Rank {
    int stem = 0;
    QString rest;
  };
  struct Held {
    QString name;
    Rank rank;
    int lane = -1;  // the lane it was taken on (-1: the commit's own thread)
    LockTake how = LockTake::Shared;  // how it was taken, told to the first writer that joins it
    bool joined = false;
  };
  Rank RankOf(const QString& name) const;
  static bool Before(const Rank& a, const Rank& b);
  void ReleaseAt(qsizetype i);
  // Lets go of the held locks found lost (their writes held back dropped); true when there was one.
  bool LetGoOfLost();
  // Lets go of the locks at `at` (indexes into held_) side by side, and takes them out of held_.
  void ReleaseMany(QList<qsizetype> at);
  // The writes held back (platform/WritesTogether.h) under the locks `found` lost, and under any held lock a
  // refresh found lost, are dropped, never made, and those locks noted lost.
  void DropWritesOfLost(const QStringList& found);
  // At the commit's end on a share (the lanes run calls side by side): lets go of every lock, all taken on
  // the lanes, after the files opened ahead are closed, without waiting for the share (LetGoLater). False
  // when the locks are to be let go here and now.
  bool LetGoBehind();

  Session& session_;
  QStringList order_;
  HaitaLockSet* outer_ = nullptr;  // the set this one takes its locks in
  QList<Held> held_;               // in the order taken
  QStringList lost_;               // the locks found lost, refused until taken again
  bool lostAny_ = false;
  bool finishing_ = false;
  QString stopUnder_;  // while finishing: the lock whose holding lets the person stop a wait
  bool stopped_ = false;
};

// HaitaLockSet::AgainAfterLoss of the session's lock set (false without one): a writer under the set's locks
// whose write failed makes it again when this is true.
bool WriteAgainAfterLoss(Session& session);
// Runs `write` (a read and a write under a lock, answering below 0 when it failed) and, while it fails and
// WriteAgainAfterLoss says so, again.
template <class Write>
int WriteUnderSetAgain(Session& session, const Write& write) {
  int rc = write();
  while (rc < 0 && WriteAgainAfterLoss(session)) rc = write();
  return rc;
}

// One lock of a short write taken on a share's lane, with the files written under it opened there and read in
// their ranges as soon as it is held (platform::FilesAheadPlan), and let go behind the caller (its files
// closed first) when this ends: a ScopedHaitaLock of the name meanwhile finds it held, and the write waits for
// the take, the open and the read side by side where they went one after another. Nothing where calls go one
// after another, below the lock's mode, when a set lives on the session already, or when the lock is held by
// another (the writer's own take then waits for it).
class LockWithFilesAhead {
 public:
  LockWithFilesAhead(Session& session, const QString& name, int level, const QList<platform::AheadFile>& files);
  LockWithFilesAhead(const LockWithFilesAhead&) = delete;
  LockWithFilesAhead& operator=(const LockWithFilesAhead&) = delete;

 private:
  std::optional<HaitaLockSet> set_;
};

}  // namespace lx::frame
