#include "frame/HaitaLockSet.h"

#include <utility>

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
  if (Holds(name)) return true;
  const Rank rank = RankOf(name);
  // Never wait for a lock while holding one that comes after it.
  for (qsizetype i = held_.size() - 1; i >= 0; --i)
    if (Before(rank, held_[i].rank)) ReleaseAt(i);
  LockTake taken = LockTake::Shared;
  if (TakeHaitaLock(session_, name, session_.terminalNumber, &taken) != 1) return false;
  if (how) *how = taken;
  held_.append(Held{name, rank});
  return true;
}

void HaitaLockSet::ReleaseAt(qsizetype i) {
  AcquireHaitaLock(session_, held_[i].name, session_.terminalNumber, 9);
  held_.removeAt(i);
}

void HaitaLockSet::KeepOnly(const QString& name) {
  if (outer_) {
    outer_->KeepOnly(name);
    return;
  }
  for (qsizetype i = held_.size() - 1; i >= 0; --i)
    if (held_[i].name != name) ReleaseAt(i);
}

void HaitaLockSet::Aside(const std::function<void()>& work) {
  HaitaLockSet* const active = session_.lockSet;
  session_.lockSet = nullptr;
  work();
  session_.lockSet = active;
}

void HaitaLockSet::ReleaseAll() {
  if (outer_) return;
  for (qsizetype i = held_.size() - 1; i >= 0; --i) ReleaseAt(i);
}

}  // namespace lx::frame
