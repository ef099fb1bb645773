#pragma once
// The lock folder \LXBASEGYO\HAITA as the administrator sees it: which lock files there are, who holds each,
// and the one release of the locks nobody holds any more.
//
// A lock is live while its holder still runs a program: the holder (line 1 of the lock file, a terminal
// number) has a launch record with a program line other than the releasing program's own line, and the
// holder's process, when the lock file names one of this PC, still runs. Locks of idle terminals (no launch
// record, an empty one, or only the releasing program), empty lock files and locks whose holder is not a
// terminal number are stale. Record-edit locks follow the same rule: a record open on a running terminal
// keeps its lock.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/KidouRecord.h"
#include "frame/Session.h"

namespace lx::frame {

inline const QString kHaitaFolder = QStringLiteral("\\LXBASEGYO\\HAITA");

// Repairs what a writer that died holding lock `lockName` may have left half written (the index writer's
// index::RepairIndexLockFolders); called while the caller holds that lock or before it deletes it.
using LockRepair = std::function<void(const QString& lockName)>;

// One lock file as read.
struct HaitaLockFile {
  QString fileName;   // name inside the lock folder
  bool present = false;  // false: gone when it was read
  QString terminal;   // line 1 (the holder's terminal number), empty for an empty file
  QString host;       // lines 2..4, empty / 0 / invalid in files of older versions
  qint64 process = 0;
  QDateTime taken;
  QByteArray bytes;   // the whole file as read
};

// The names of the lock folder's files (hidden private files left out), sorted as text ignoring case.
QStringList ListHaitaFolder();
// Reads one file of the lock folder. A name that is not a plain file name reads as gone.
HaitaLockFile ReadHaitaLockFile(const QString& fileName);

// True when the holder of `lock` still runs a program (see above). `running` is ReadAllKidouRecords().
bool HaitaLockLive(const HaitaLockFile& lock, const QList<RunningProgram>& running, int ownTerminal,
                   int ownProgramCode);

// Deletes one lock file, only when it still holds what was read into `seen`. 0 deleted; 1 already gone or
// taken again meanwhile (left as it is); -1 it could not be deleted; -2 not a plain file name.
// A lock whose holder no longer runs a program (`holderLive` false) gets `repair` first.
int DeleteHaitaLockFile(const HaitaLockFile& seen);
int DeleteHaitaLockFile(const HaitaLockFile& seen, bool holderLive, const LockRepair& repair);

// At a program's start: the locks of writers known to be gone are cleared — the lock file names a process of
// this PC that no longer runs, or it is another PC's short lock that this PC has seen unchanged for
// kShortLockSeconds (HaitaLockStoodPastTakeOver: its holder would have refreshed it; a lock first seen now is
// noted, so the take that meets it next waits only what is left) — and nothing else is touched
// (a lock of a process that still runs, a fresh lock of another PC, another PC's record-edit lock stay). A
// record-edit lock ZN<n> of this PC is deleted (it guards no file). A short lock is taken (the take over a
// gone holder, as every taker does; another PC's is cleared as it was read first), `repair` runs for it, and
// it is released; with no `repair` short locks are left to the next take, which takes a gone holder's lock
// over the same way. Each cleared
// lock is logged (kind 1, 951 "終了したプログラムの排他ファイル解除", the lock and its holder). One listing of
// the lock folder, each lock file read once. Returns how many locks were cleared.
int ClearDeadWritersLocks(Session& session, const LockRepair& repair);

struct LockFolderRelease {
  int deleted = 0;
  int failed = 0;
  QStringList kept;  // live locks left in place, "<file name>（端末<holder>）"
};

// Releases every stale lock of the lock folder and keeps the live ones (for the program `ownProgramCode`
// running on terminal `ownTerminal`, whose own launch-record line does not count). Files of the folder that
// are not lock files (no "_H.txt" at the end) are deleted too; hidden private files are left to the lock
// routine, which cleans those of dead writers.
// `repair` runs for each lock before it is deleted.
LockFolderRelease ResetLockFolder(int ownTerminal, int ownProgramCode, const LockRepair& repair = {});
// What a release left undone, as the window says it; empty when every file was deleted.
QString LockFolderReleaseText(const LockFolderRelease& r);

}  // namespace lx::frame
