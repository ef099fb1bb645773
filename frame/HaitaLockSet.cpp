#include "frame/HaitaLockSet.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "frame/OpLog.h"
#include "platform/CallLanes.h"
#include "platform/ClosesBehind.h"
#include "platform/FilesAhead.h"
#include "platform/WritesTogether.h"

namespace lx::frame {

HaitaLockSet::HaitaLockSet(Session& session, QStringList order)
    : session_(session), order_(std::move(order)), outer_(session.lockSet) {
  if (!outer_) session_.lockSet = this;
}

HaitaLockSet::~HaitaLockSet() {
  if (outer_) return;
  ReleaseAll();
  session_.lockSet = nullptr;
}

HaitaLockSet::Rank HaitaLockSet::RankOf(const QString& name) const {
  int best = -1;
  qsizetype bestLength = -1;
  for (qsizetype i = 0; i < order_.size(); ++i) {
    const QString& entry = order_[i];
    const bool stem = entry.endsWith(QLatin1Char('*'));
    const QString text = stem ? entry.chopped(1) : entry;
    const bool matches = stem ? name.startsWith(text) : name == text;
    if (matches && text.size() > bestLength) {
      best = static_cast<int>(i);
      bestLength = text.size();
    }
  }
  if (best < 0) return Rank{static_cast<int>(order_.size()), name};
  return Rank{best, name.mid(bestLength)};
}

bool HaitaLockSet::Before(const Rank& a, const Rank& b) {
  if (a.stem != b.stem) return a.stem < b.stem;
  bool aNumber = false, bNumber = false;
  const qlonglong x = a.rest.toLongLong(&aNumber);
  const qlonglong y = b.rest.toLongLong(&bNumber);
  if (aNumber && bNumber && x != y) return x < y;
  return a.rest < b.rest;
}

bool HaitaLockSet::Orders(const QString& name) const {
  if (outer_) return outer_->Orders(name);
  return RankOf(name).stem < order_.size();
}

bool HaitaLockSet::Holds(const QString& name) const {
  if (outer_) return outer_->Holds(name);
  for (const Held& h : held_)
    if (h.name == name) return true;
  return false;
}

bool HaitaLockSet::Take(const QString& name, int level, LockTake* how) {
  if (how) *how = LockTake::Shared;
  if (session_.lockMode < level || level <= kLockNone) return true;
  if (outer_) return outer_->Take(name, level, how);
  // A lock lost is refused to every later write of the set, but to those of a step that finishes its writes.
  if (lost_.contains(name) && !finishing_) return false;
  if (Holds(name) && !Confirm() && !Holds(name) && !finishing_) return false;
  for (Held& h : held_) {
    if (h.name != name) continue;
    if (how && !h.joined) *how = h.how;
    h.joined = true;
    return true;
  }
  const Rank rank = RankOf(name);
  // Never wait for a lock while holding one that comes after it.
  QList<qsizetype> later;
  for (qsizetype i = 0; i < held_.size(); ++i)
    if (Before(rank, held_[i].rank)) later.append(i);
  ReleaseMany(later);
  LockTake taken = LockTake::Shared;
  // A step that has begun its writes waits however long it takes: its line is never left half written, but
  // for a wait the person stops while the step can take back what it wrote.
  std::function<bool()> mayStop;
  if (finishing_ && !stopUnder_.isEmpty())
    mayStop = [this] {
      return Holds(stopUnder_) && !HaitaLockFoundLost(session_, stopUnder_, session_.terminalNumber);
    };
  const int rc = finishing_ ? TakeHaitaLockUntilHeld(session_, name, session_.terminalNumber, &taken, mayStop)
                            : TakeHaitaLock(session_, name, session_.terminalNumber, &taken);
  if (rc != 1) {
    stopped_ = finishing_ && rc == 0;
    DropWritesOfLost({});  // the wait may have found a held lock lost (its refresh)
    return false;
  }
  lost_.removeAll(name);
  if (how) *how = taken;
  held_.append(Held{name, rank, -1, taken, true});
  CheckWritesUnder(session_, {name});
  // The locks the wait found lost are let go: the write check refuses every write while one is held.
  if (finishing_) (void)LetGoOfLost();
  return true;
}

bool HaitaLockSet::LetGoOfLost() {
  QStringList names;
  QList<qsizetype> at;
  for (qsizetype i = 0; i < held_.size(); ++i) {
    if (!HaitaLockFoundLost(session_, held_[i].name, session_.terminalNumber)) continue;
    names.append(held_[i].name);
    at.append(i);
  }
  if (at.isEmpty()) return false;
  DropWritesOfLost(names);
  ReleaseMany(at);
  return true;
}

bool HaitaLockSet::AgainAfterLoss() {
  if (outer_) return outer_->AgainAfterLoss();
  return finishing_ && LetGoOfLost();
}

bool WriteAgainAfterLoss(Session& session) { return session.lockSet && session.lockSet->AgainAfterLoss(); }

platform::CallLanes& HaitaLockSet::lanes() {
  if (outer_) return outer_->lanes();
  if (!session_.lanes) {
    session_.lanes = std::make_shared<platform::CallLanes>();
    // The session's thread closes the files it only reads on them (on a share).
    platform::CloseBehindOn(session_.lanes);
  }
  return *session_.lanes;
}

namespace {

// Less than a round trip to a share, more than the spread of the lanes' starts.
constexpr std::chrono::nanoseconds kTakeStagger{250 * 1000};

}  // namespace

bool HaitaLockSet::TakeTogether(const QStringList& names, int level,
                                const std::function<void(const QString&)>& whenTaken, bool inOrder) {
  if (session_.lockMode < level || level <= kLockNone) return true;
  if (outer_) return outer_->TakeTogether(names, level, whenTaken, inOrder);
  // Named here, a lock lost is taken again.
  for (const QString& name : names) lost_.removeAll(name);
  QList<Held> wanted;
  bool outOfOrder = false;
  for (const QString& name : names) {
    if (Holds(name)) continue;
    bool twice = false;
    for (const Held& w : wanted) twice = twice || w.name == name;
    if (twice) continue;
    const Rank rank = RankOf(name);
    outOfOrder = outOfOrder || rank.stem >= order_.size();
    for (const Held& h : held_) outOfOrder = outOfOrder || Before(rank, h.rank);
    wanted.append(Held{name, rank});
  }
  if (wanted.isEmpty()) return true;
  QStringList wantedNames;
  for (const Held& w : wanted) wantedNames.append(w.name);
  if (outOfOrder || wanted.size() > platform::CallLanes::kLanes) {
    // Not tried together: they are taken one by one as they are needed. They are looked at together still,
    // so a dead writer's locks among them are waited for once, not once each.
    LookAtHaitaLocks(session_, wantedNames, session_.terminalNumber, &lanes());
    return false;
  }
  QList<int> results(wanted.size(), 0);
  // Each call writes only its own elements (no list is changed while the lanes run).
  Held* const w = wanted.data();
  int* const r = results.data();
  // A quarter of a call's time, at most kTakeStagger: the takes never wait on the stagger.
  const std::chrono::nanoseconds stagger =
      inOrder ? std::min<std::chrono::nanoseconds>(kTakeStagger, std::chrono::nanoseconds(lanes().callNs() / 4))
              : std::chrono::nanoseconds(0);
  // The lanes take them: a lane never waits for the locks let go after the last commit, so this thread waits.
  QList<int> going = LocksBeingLetGo(wantedNames, &lanes());
  // One still held for the last commit, its release queued on a lane in one call and not begun, is kept on
  // that lane: its take costs nothing.
  QList<bool> kept(wanted.size(), false);
  for (qsizetype i = 0; i < wanted.size(); ++i)
    kept[i] = going[i] >= 0 && lanes().sideBySide() &&
              KeepLockBeingLetGo(session_, wanted[i].name, &lanes(), going[i]);
  const bool* const keptAt = kept.constData();
  const auto take = [&](qsizetype i) {
    if (keptAt[i]) {
      r[i] = 1;
      w[i].how = LockTake::Fresh;
      if (whenTaken) whenTaken(w[i].name);
      return;
    }
    if (inOrder && platform::CallLanes::OnLane()) {
      LookBeforeHaitaTake(session_, w[i].name);
      std::this_thread::sleep_for(i * stagger);
    }
    r[i] = TryHaitaLock(session_, w[i].name, session_.terminalNumber, &w[i].how);
    if (r[i] == 1 && whenTaken) whenTaken(w[i].name);
  };
  const bool anyGoing = std::any_of(going.cbegin(), going.cend(), [](int g) { return g != kNotBeingLetGo; });
  QList<int> on;
  if (!anyGoing || !lanes().sideBySide()) {
    WaitForLocksLetGo(wantedNames);
    on = lanes().Spread(wanted.size(), take);
  } else {
    // A lock whose release is still on its way (the last commit of this program let go of it behind its
    // end) is taken after it: on the lane its release is queued on, right behind it, where that is one of
    // the takes' lanes; else once the release is done, while the others are taken beside that wait.
    QList<qsizetype> now, later;
    for (qsizetype i = 0; i < wanted.size(); ++i) on.append(static_cast<int>(i % platform::CallLanes::kLanes));
    // A lock kept is held on the lane it was taken on (held below), where its release is still queued: what
    // follows its take (the opens of its files) runs on another, one no take of this set goes on.
    for (qsizetype i = 0; i < wanted.size(); ++i) {
      if (!kept[i]) continue;
      for (qsizetype j = 0; j < wanted.size(); ++j)
        if (j != i && !kept[j] && on[j] == going[i]) on[j] = on[i];
      on[i] = static_cast<int>(wanted.size() % platform::CallLanes::kLanes);
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
      if (going[i] == kNotBeingLetGo || kept[i]) continue;
      const qsizetype j = on.indexOf(going[i]);
      if (going[i] < 0 || j < 0 || (j != i && (going[j] != kNotBeingLetGo || kept[j]))) {
        later.append(i);
        continue;
      }
      std::swap(on[i], on[j]);
    }
    for (qsizetype i = 0; i < wanted.size(); ++i)
      if (!later.contains(i)) now.append(i);
    QList<int> nowOn;
    for (const qsizetype i : now) nowOn.append(on[i]);
    nowOn.append(-1);  // this thread's call: the wait, then the takes of the others
    lanes().RunOn(nowOn, [&](qsizetype k) {
      if (k < now.size()) {
        take(now[k]);
        return;
      }
      QStringList laterNames;
      QList<int> laterOn;
      for (const qsizetype i : later) {
        laterNames.append(w[i].name);
        laterOn.append(on[i]);
      }
      WaitForLocksLetGo(laterNames);
      lanes().RunOn(laterOn, [&](qsizetype j) { take(later[j]); });
    });
  }
  for (qsizetype i = 0; i < wanted.size(); ++i) wanted[i].lane = kept[i] ? going[i] : on[i];
  const qsizetype first = held_.size();
  bool all = true;
  QStringList takenNames;
  for (qsizetype i = 0; i < wanted.size(); ++i) {
    if (results[i] == 1) {
      held_.append(wanted[i]);
      takenNames.append(wanted[i].name);
    } else {
      all = false;
    }
  }
  CheckWritesUnder(session_, takenNames);
  if (all) return true;
  // The ones another holds are looked at together, so the age of a dead writer's locks counts from now for
  // all of them: the takes one by one that follow wait the take-over age once.
  QStringList busy;
  for (qsizetype i = 0; i < wanted.size(); ++i)
    if (results[i] != 1) busy.append(wanted[i].name);
  LookAtHaitaLocks(session_, busy, session_.terminalNumber, session_.lanes.get());
  QList<qsizetype> taken;
  for (qsizetype i = first; i < held_.size(); ++i) taken.append(i);
  ReleaseMany(taken);
  return false;
}

void HaitaLockSet::ReleaseAt(qsizetype i) { ReleaseMany({i}); }

void HaitaLockSet::DropWritesOfLost(const QStringList& found) {
  QStringList lost = found;
  for (const Held& h : held_)
    if (!lost.contains(h.name) && HaitaLockFoundLost(session_, h.name, session_.terminalNumber)) lost.append(h.name);
  if (lost.isEmpty()) return;
  // Dropped before any file opened ahead is closed (a close makes the writes held back).
  platform::DropHeldWrites(lost);
  for (const QString& name : lost)
    if (!lost_.contains(name)) lost_.append(name);
  lostAny_ = true;
}

void HaitaLockSet::ReleaseMany(QList<qsizetype> at) {
  if (at.isEmpty()) return;
  DropWritesOfLost({});
  platform::CloseFilesAhead(session_.lanes.get());
  QList<int> on;
  for (const qsizetype i : at) on.append(held_[i].lane);
  const auto release = [&](qsizetype k) {
    AcquireHaitaLock(session_, held_[at[k]].name, session_.terminalNumber, 9);
  };
  if (at.size() == 1 && on[0] < 0) release(0);
  else lanes().RunOn(on, release);
  std::sort(at.begin(), at.end());
  for (qsizetype k = at.size() - 1; k >= 0; --k) held_.removeAt(at[k]);
}

bool HaitaLockSet::LetGoBehind() {
  if (held_.isEmpty() || !session_.lanes || !session_.lanes->sideBySide()) return false;
  DropWritesOfLost({});
  QStringList names;
  QList<int> on;
  for (const Held& h : held_) {
    // A lock taken on the commit's own thread is let go there (its private file is that thread's).
    if (h.lane < 0) return false;
    names.append(h.name);
    on.append(h.lane);
  }
  if (!LetGoLater(session_, *session_.lanes, names, on)) return false;
  held_.clear();
  return true;
}

bool HaitaLockSet::RefreshHeld() {
  if (outer_) return outer_->RefreshHeld();
  QList<qsizetype> lost;
  QStringList names;
  for (qsizetype i = 0; i < held_.size(); ++i) {
    if (RefreshHaitaLock(session_, held_[i].name, session_.terminalNumber) == 1) continue;
    AppendOpLog(session_, 1, EventCode(session_.programCode, 951), QStringLiteral("排他ファイル更新失敗"), held_[i].name);
    lost.append(i);
    names.append(held_[i].name);
  }
  if (lost.isEmpty()) return true;
  DropWritesOfLost(names);
  ReleaseMany(lost);
  return false;
}

bool HaitaLockSet::Confirm() {
  if (outer_) return outer_->Confirm();
  QStringList names;
  for (const Held& h : held_) names.append(h.name);
  QStringList lost;
  if (ConfirmHaitaLocks(session_, names, session_.terminalNumber, kLockSettings, session_.lanes.get(), &lost))
    return true;
  QList<qsizetype> at;
  for (qsizetype i = 0; i < held_.size(); ++i)
    if (lost.contains(held_[i].name)) at.append(i);
  DropWritesOfLost(lost);
  ReleaseMany(at);
  return false;
}

void HaitaLockSet::KeepOnly(const QString& name) {
  if (outer_) {
    outer_->KeepOnly(name);
    return;
  }
  QList<qsizetype> others;
  for (qsizetype i = 0; i < held_.size(); ++i)
    if (held_[i].name != name) others.append(i);
  ReleaseMany(others);
}

void HaitaLockSet::Aside(const std::function<void()>& work) {
  HaitaLockSet* const active = session_.lockSet;
  session_.lockSet = nullptr;
  work();
  session_.lockSet = active;
}

void HaitaLockSet::ReleaseAll() {
  if (outer_) return;
  if (LetGoBehind()) return;
  DropWritesOfLost({});
  platform::CloseFilesAhead(session_.lanes.get());
  QList<qsizetype> all;
  for (qsizetype i = 0; i < held_.size(); ++i) all.append(i);
  ReleaseMany(all);
}

LockWithFilesAhead::LockWithFilesAhead(Session& session, const QString& name, int level,
                                       const QList<platform::AheadFile>& files) {
  if (session.lockSet || session.lockMode < level || level <= kLockNone || !session.lanes ||
      !session.lanes->sideBySide())
    return;
  set_.emplace(session, QStringList{name});
  platform::FilesAheadPlan plan(files, true);
  plan.SpreadOver(set_->lanes(), 1);
  if (set_->TakeTogether({name}, level, [&plan](const QString& lock) { plan.OpenUnder(lock); })) plan.Keep();
  else set_.reset();
}

}  // namespace lx::frame
