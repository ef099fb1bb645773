#include "store/registration/RegistrationLocks.h"

#include <fcntl.h>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "platform/CallLanes.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ZsxFile.h"
#include "store/registration/IndexEntries.h"
#include "store/registration/RegistrationLists.h"

namespace lx::store {

bool CallsSideBySide(const frame::Session& session) { return session.lanes && session.lanes->sideBySide(); }

RegistrationLocks::RegistrationLocks(frame::Session& session, const std::function<QList<LeveledLock>()>& locks,
                                     const std::function<QList<platform::AheadFile>()>& files) {
  if (session.lockSet) return;
  QStringList names;
  for (const LeveledLock& l : locks())
    if (session.lockMode >= l.second && l.second > frame::kLockNone && !names.contains(l.first)) names << l.first;
  if (names.isEmpty()) return;
  if (!CallsSideBySide(session)) {
    // Taken one by one as the writes come to them; looked at together first, so that a dead writer's locks
    // among them are waited for once, not once each.
    frame::LookAtHaitaLocks(session, names, session.terminalNumber);
    return;
  }
  set_.emplace(session, names);
  // Each file is opened, and its ranges read, on the lane that took its lock, right after the take and beside
  // the takes of the others. When the locks are not all taken, the files opened are closed unread and
  // unwritten, before the set lets go of the locks it holds.
  std::optional<platform::FilesAheadPlan> plan;
  if (session.lockMode >= frame::kLockFull) {
    plan.emplace(files(), true);
    // The lanes after those that take the locks (as many as there are, or as the locks) open a lock's further
    // files.
    plan->SpreadOver(set_->lanes(),
                     static_cast<int>(std::min<qsizetype>(names.size(), platform::CallLanes::kLanes)));
  }
  std::function<void(const QString&)> opened;
  if (plan) opened = [&plan](const QString& lock) { plan->OpenUnder(lock); };
  // As many at once as there are lanes; a later group comes after the ones held in the order.
  bool all = true;
  for (qsizetype from = 0; all && from < names.size(); from += platform::CallLanes::kLanes)
    all = set_->TakeTogether(names.mid(from, platform::CallLanes::kLanes), frame::kLockSettings, opened, true);
  if (!all) {
    plan.reset();
    set_.reset();
    return;
  }
  if (plan) plan->Keep();
}

TimedLockTake::TimedLockTake(frame::Session& session, const QString& name, int level) {
  if (session.lockSet || session.lockMode < level || level <= frame::kLockNone) return;
  set_.emplace(session, QStringList{name});
  set_->TakeTogether({name}, level);
}

QList<platform::AheadFile> RegistrationFiles(int materialNumber, int placeFile, int placeRecord, bool basic,
                                             bool statistics, qint64 bibliographicNumber,
                                             const QStringList& indexWords, bool sintyaku) {
  // Record `r` of `size` bytes, as the writes read it before they write it back.
  const auto record = [](qint64 r, int size) { return QList<platform::AheadRange>{{r * size, size}}; };
  const int entryFile = EntryFileOf(materialNumber);
  QList<platform::AheadFile> files;
  if (basic)
    files.append({BsyosiPath(placeFile), O_RDWR, record(placeRecord, kBsyosiRecordSize), false,
                  BsyosiLockName(placeFile)});
  files.append({LsyosiPath(placeFile), O_RDWR, record(placeRecord, kLsyosiRecordSize), false, LsyosiLockName(placeFile)});
  files.append({ZentoryPath(entryFile), O_RDWR, record(EntrySlotOf(materialNumber), kZentorySlotSize), false,
                ZentoryLockName(entryFile)});
  files.last().lookAfterWrite = true;  // the next number's entry slot is read there, and every book scan's
  files.append({SentoryPath(placeFile), O_RDWR, record(placeRecord, kSentorySlotSize), false, SentoryLockName(placeFile)});
  if (statistics) files.append({ZtoukeiPath(placeFile), O_RDWR, {}, false, ZtoukeiLockName(placeFile)});
  index::ZsxKey key;
  if (bibliographicNumber > 0 && index::ZsxKeyOf(bibliographicNumber, &key))
    files.append({index::ZsxFilePath(key), O_RDWR, {}, false, index::ZsxLockName(key), false, index::kZsxFileSize});
  files.append({EbasePath(), O_RDWR, record(0, kEbaseSize), false, kEbaseLockName});
  for (const IndexEntryFile& f : IndexEntryFiles(indexWords)) files.append({f.path, O_RDWR | O_APPEND, {}, false, f.lock});
  if (sintyaku) files.append({kSintyakuListPath, O_WRONLY | O_APPEND, {}, false, kSintyakuLockName});
  return files;
}

QList<LeveledLock> RegistrationLockNames(int materialNumber, int placeFile, bool basic, bool statistics,
                                         qint64 bibliographicNumber, const QStringList& groupLocks,
                                         const QStringList& indexWords, bool sintyaku, bool saitouroku) {
  QList<LeveledLock> locks;
  if (basic) locks.append({BsyosiLockName(placeFile), frame::kLockFull});
  locks.append({LsyosiLockName(placeFile), frame::kLockFull});
  locks.append({ZentoryLockName(EntryFileOf(materialNumber)), frame::kLockFull});
  locks.append({SentoryLockName(placeFile), frame::kLockFull});
  if (statistics) locks.append({ZtoukeiLockName(placeFile), frame::kLockFull});
  index::ZsxKey key;
  if (bibliographicNumber > 0 && index::ZsxKeyOf(bibliographicNumber, &key))
    locks.append({index::ZsxLockName(key), frame::kLockAutomatic});
  for (const QString& name : groupLocks) locks.append({name, frame::kLockSettings});
  locks.append({kEbaseLockName, frame::kLockAutomatic});
  for (const QString& name : IndexEntryLockNames(indexWords)) locks.append({name, frame::kLockAutomatic});
  if (sintyaku) locks.append({kSintyakuLockName, frame::kLockSettings});
  if (saitouroku) locks.append({kSaitourokuLockName, frame::kLockSettings});
  return locks;
}

}  // namespace lx::store
