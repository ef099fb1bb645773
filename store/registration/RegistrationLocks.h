#pragma once
// The locks of one registration taken together. A registration writes some fifteen files, each under its own
// lock (the records "bsyosi<file>" and "lsyosi<file>", the slots "zentory<file>" and "sentory<file>", the
// statistics "ztoukei<file>", the number index "zsx<..>", the control record "ebase", the index word files
// "index<..>", the lists "sintyaku" and "saitouroku"), and took and let go of each one after the other. With
// all of them free it now takes them at once, side by side (frame/HaitaLockSet.h, TakeTogether), holds them
// to its end, where it lets go of them side by side; its writes find their locks held. When one is held by
// another writer none is kept and each write takes its lock by itself, as before, so a registration never
// waits for a lock while holding another one.
#include <QList>
#include <QString>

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
  // `files`: the files the registration opens under them, opened ahead side by side when the locks are held
  // together (platform/FilesAhead.h).
  RegistrationLocks(frame::Session& session, const QList<LeveledLock>& locks, const QList<platform::AheadFile>& files);
  RegistrationLocks(const RegistrationLocks&) = delete;
  RegistrationLocks& operator=(const RegistrationLocks&) = delete;
  // True when the locks are held together.
  bool together() const { return set_.has_value(); }

 private:
  std::optional<frame::HaitaLockSet> set_;
};

// The locks of a registration of material `materialNumber` at place file `placeFile`: the record files (the
// basic record only when `basic`), the slots, the statistics (when `statistics`), the number index of
// `bibliographicNumber` (when above 0), the control record, the index word files of `indexWords`, and the
// lists written.
// The files of those records and slots, the control record and the list of new books (when `sintyaku`).
// The index word files of `indexWords` and the number index file of `bibliographicNumber` are looked up ahead.
QList<platform::AheadFile> RegistrationFiles(int materialNumber, int placeFile, bool basic, bool statistics,
                                             qint64 bibliographicNumber, const QStringList& indexWords, bool sintyaku);

QList<LeveledLock> RegistrationLockNames(int materialNumber, int placeFile, bool basic, bool statistics,
                                         qint64 bibliographicNumber, const QStringList& indexWords, bool sintyaku,
                                         bool saitouroku);

}  // namespace lx::store
