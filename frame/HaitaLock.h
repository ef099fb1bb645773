#pragma once
// Exclusive locks between terminals.
//
// A lock is the file \LXBASEGYO\HAITA\<name>_H.txt whose only line is the owner's terminal number; it exists
// while the file exists. A missing file, an empty file or a file holding this terminal's number counts as
// free. A free lock is taken by creating the file exclusively, so two terminals never both succeed: the
// owner's line is written to a private file beside it, which is then linked to the lock name (the link fails
// when the name exists), so nobody ever meets a lock file that exists but is still empty. An empty lock file
// (left by hand or by a crash) is cleared by renaming it away first, which only one taker can do.
// Record-edit locks are \LXBASEGYO\HAITA\ZN<material number>_H.txt.
#include <QString>

#include "frame/Session.h"

namespace lx::frame {

// Lock modes of the system settings: which locks are taken.
enum LockLevel {
  kLockNone = 0,        // one terminal: no locks
  kLockSettings = 1,    // settings and list files
  kLockAutomatic = 2,   // also the control record, the search index, the code tables
  kLockFull = 3,        // also the collection files and the record being edited
};

// Mode 9 releases (deletes the file, returns 0). Any other mode takes the lock for `owner`: 1 when held,
// -1 when not obtained within the session's lock wait (tried once, then once after each one-second wait,
// giving up when the waits exceed the lock wait). A lock wait above 30 is stored as 30 first.
// Programs of read-only terminals on such a terminal take no lock and get 1 (also for a release).
int AcquireHaitaLock(Session& session, const QString& name, int owner, int mode);
// Mode 1 takes the record-edit lock (1, or -1 after six tries), mode 2 takes it over (deletes any lock file
// of the record first, returns 1), mode 9 releases it (returns 0).
int LockZnRecord(Session& session, int materialNumber, int owner, int mode);

// The text of the lock-status label of a main form: "排他無効" (mode 1), "自動排他" (2), "排他有効" (3);
// empty (the label hidden) for mode 0 or any other value.
QString LockStatusText(int lockMode);
// The wait indicator shown while a lock is waited for.
inline const QString kLockWaitText = QStringLiteral("＊");

// The suite path of a lock file.
QString HaitaLockPath(const QString& name);

// Takes lock `name` for the session's terminal when the session's lock mode is at least `level`, and releases
// it when it goes out of scope. held() is true when the lock is held or none was needed.
class ScopedHaitaLock {
 public:
  ScopedHaitaLock(Session& session, const QString& name, int level);
  ~ScopedHaitaLock();
  ScopedHaitaLock(const ScopedHaitaLock&) = delete;
  ScopedHaitaLock& operator=(const ScopedHaitaLock&) = delete;
  bool held() const { return held_; }
  void Release();

 private:
  Session& session_;
  QString name_;
  bool taken_ = false;
  bool held_ = false;
};

}  // namespace lx::frame
