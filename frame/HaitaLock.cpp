#include "frame/HaitaLock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include <stdio.h>
#include <unistd.h>

#include "frame/HaitaLockSeen.h"
#include "frame/HaitaLockSet.h"
#include "frame/OpLog.h"
#include "platform/CallLanes.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileMemo.h"
#include "platform/Files.h"
#include "platform/FilesAhead.h"
#include "platform/FolderListings.h"
#include "platform/LockFiles.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/WriteGuard.h"
#include "platform/WriteOpen.h"
#include "platform/WriterFiles.h"

namespace lx::frame {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

enum class LockState { Free, Empty, Own, Other };

// What a lock file says about its holder.
struct HaitaLockHolder {
  QString terminal;  // line 1 as written (empty for an empty file)
  QString host;      // lines 2..4, empty / 0 / invalid in files of older versions
  qint64 process = 0;
  QDateTime taken;
};

struct LockFile {
  LockState state = LockState::Free;
  QByteArray bytes;
  HaitaLockHolder holder;
};

HaitaLockHolder ParseHolder(const QByteArray& bytes) {
  HaitaLockHolder h;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(bytes));
  if (!lines.isEmpty()) h.terminal = lines[0].trimmed();
  if (lines.size() > 1) h.host = lines[1].trimmed();
  if (lines.size() > 2) h.process = lines[2].trimmed().toLongLong();
  if (lines.size() > 3) h.taken = QDateTime::fromString(lines[3].trimmed(), kTimeFormat);
  return h;
}

// The state of lock file bytes `f.bytes` for `owner`.
LockFile Classify(LockFile f, int owner) {
  f.holder = ParseHolder(f.bytes);
  if (platform::SplitLines(platform::DecodeWithBom(f.bytes)).isEmpty()) {
    f.state = LockState::Empty;
    return f;
  }
  bool ok = false;
  const int n = f.holder.terminal.toInt(&ok);
  f.state = ok && n == owner ? LockState::Own : LockState::Other;
  return f;
}

LockFile Check(const QString& native, int owner) {
  LockFile f;
  if (!platform::ReadWholeFile(native, f.bytes)) return f;
  return Classify(std::move(f), owner);
}

QByteArray OwnerBytes(int owner) {
  const QString text = QString::number(owner) + QStringLiteral("\r\n") + platform::WriterHost() + QStringLiteral("\r\n") +
                       QString::number(platform::WriterProcess()) + QStringLiteral("\r\n") +
                       platform::Now().toString(kTimeFormat) + QStringLiteral("\r\n");
  return text.toLatin1();
}

// The locks this process holds, each with its owner and when this process last wrote it (its line 4, on this
// PC's clock), so that a holder that waits keeps them fresh. A refresh and a release of one lock go one after
// the other under the lock's own mutex, so a refresh never puts back a lock file its release removed; a
// refresh that finds the lock another terminal's marks it lost, and its release then leaves that terminal's
// lock where it is.
struct HeldLock {
  std::mutex mutex;
  int owner = 0;
  // When this process last wrote it and when that write began, on its steady clock (platform::SteadyMs; 0
  // never): another terminal can take it over no sooner than the take-over age after `began`.
  qint64 written = 0;
  qint64 began = 0;
  QByteArray bytes;  // what its last write wrote
  bool held = true;
  bool lost = false;
  // The thread that took it, and whether its holder confirms it itself (LeaveLeasesToHolder): the write check
  // covers only the writes of that thread (and of the lanes running its calls, platform::WritingFor), and no
  // lock left to its holder. Read without the mutex as well, so that one thread's write check never waits on
  // the lock of another thread while that one writes or removes it.
  std::atomic<std::thread::id> taker;
  bool byHolder = false;
  // Taken over from a holder that stood still: that holder's calls may still come to the share after it (a
  // release that removes the name, above all), so the lock is confirmed at every write, never left to its lease.
  bool leaseless = false;
};
struct HeldLocks {
  std::mutex mutex;
  QHash<QString, std::shared_ptr<HeldLock>> at;
};
HeldLocks& Held() {
  static HeldLocks h;
  return h;
}
std::shared_ptr<HeldLock> HeldEntry(const QString& native) {
  HeldLocks& h = Held();
  std::lock_guard<std::mutex> hold(h.mutex);
  return h.at.value(native);
}
bool LeasesAllowWrite(const QString& nativePath);
// Notes a lock taken or written again by this process, held now (never called with a lock's mutex held).
void NoteWritten(const QString& native, int owner, const QByteArray& bytes, qint64 began) {
  static std::once_flag checked;
  std::call_once(checked, [] { platform::SetWriteCheck(&LeasesAllowWrite); });
  std::shared_ptr<HeldLock> e;
  {
    HeldLocks& h = Held();
    std::lock_guard<std::mutex> hold(h.mutex);
    std::shared_ptr<HeldLock>& at = h.at[native];
    if (!at) at = std::make_shared<HeldLock>();
    e = at;
  }
  std::lock_guard<std::mutex> hold(e->mutex);
  e->owner = owner;
  e->written = platform::SteadyMs();
  e->began = began;
  e->bytes = bytes;
  e->held = true;
  e->lost = false;
  e->taker = std::this_thread::get_id();
  e->byHolder = false;
  e->leaseless = false;
}
// Marks a lock this process took over as confirmed at every write (HeldLock::leaseless).
void NoteTakenOver(const QString& native) {
  const std::shared_ptr<HeldLock> e = HeldEntry(native);
  if (!e) return;
  std::lock_guard<std::mutex> hold(e->mutex);
  e->leaseless = true;
}
// A holder that has not written its lock for this long (from when its last write began, on its own clock)
// may have stood still long enough for another terminal to take the lock over: its release removes the lock
// file only as it last wrote it. Below the take-over age, by a margin for the share's caches.
constexpr qint64 kReleaseCheckMs = (kShortLockSeconds - 2) * 1000;
// Removes a lock file this process lets go of, unless a refresh found it another terminal's meanwhile.
void RemoveHeld(const QString& native) {
  std::shared_ptr<HeldLock> e;
  {
    HeldLocks& h = Held();
    std::lock_guard<std::mutex> hold(h.mutex);
    e = h.at.take(native);
  }
  if (!e) {
    platform::RemoveLockFile(native);
    return;
  }
  std::lock_guard<std::mutex> hold(e->mutex);
  e->held = false;
  if (e->lost) return;
  // Removed only as this process last wrote it: a lock whose file another terminal's stands in is that
  // terminal's now, and its name is never moved or removed (a third would take it beside it meanwhile).
  QByteArray now;
  if (!e->bytes.isEmpty() && (!platform::ReadWholeFile(native, now) || now != e->bytes)) return;
  const qint64 stood = platform::SteadyMs() - e->began;
  const bool late = e->began != 0 && (stood >= kReleaseCheckMs || stood < 0);
  if (late && !e->bytes.isEmpty()) ClearLockFileSeen(native, e->bytes);
  else platform::RemoveLockFile(native);
}
bool DueSince(qint64 written) {
  const qint64 ms = platform::SteadyMs() - written;
  return written == 0 || ms >= kLockRefreshMs || ms < 0;
}

// Writes a lock file anew: the lock layer's own write, which the write check (platform/WriteGuard.h) lets by.
bool WriteLockFile(const QString& native, const QByteArray& bytes) {
  const platform::UncheckedWrites lockFile;
  return platform::WriteFileAtomic(native, bytes);
}

// Creates the lock file only when it does not exist, already holding the owner's lines, so no other terminal
// ever sees a half-made lock file. False when it exists or cannot be created.
bool CreateExclusive(const QString& native, int owner) {
  const qint64 began = platform::SteadyMs();
  const QByteArray bytes = OwnerBytes(owner);
  const platform::UncheckedWrites lockFile;
  if (platform::CreateLockFileExclusive(native, bytes) != 0) return false;
  NoteWritten(native, owner, bytes, began);
  return true;
}

// Sets the time of lock file `native` to now when it is `owner`'s: 1 done, 0 not `owner`'s (missing, or another
// terminal's: then marked lost), -1 not written. `e` is its entry, its mutex held by the caller (or none).
// The file is opened once, checked through that handle and its new time written into that same file, in
// place and at the same length: another terminal that takes the lock over meanwhile moves this file away from
// the name before it puts its own there, so a refresh that comes late writes into the old file and never over
// the new holder's. A file that cannot be opened for writing, or whose length would change, is checked and
// written anew as before.
int RefreshLocked(const QString& native, int owner, HeldLock* e) {
  const platform::UncheckedWrites lockFile;
  const int fd = platform::OpenForWrite(native, O_RDWR);
  const bool gone = fd < 0 && errno == ENOENT;
  LockFile f;
  if (fd >= 0) {
    if (platform::ReadOpenToEnd(fd, f.bytes)) f = Classify(std::move(f), owner);
  } else if (!gone) {
    f = Check(native, owner);
  }
  if (f.state != LockState::Own) {
    if (fd >= 0) ::close(fd);
    // Another terminal's, or gone (another terminal took it over and has let go of it since): either way no
    // longer this process's, as the write check finds it.
    if (e && (f.state == LockState::Other || gone)) e->lost = true;
    return 0;
  }
  const qint64 began = platform::SteadyMs();
  const QByteArray bytes = OwnerBytes(owner);
  bool written = false;
  if (fd >= 0 && bytes.size() == f.bytes.size()) {
    platform::ForgetFileAhead(native);
    written = ::pwrite(fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == bytes.size();
    written = ::close(fd) == 0 && written;
  } else {
    if (fd >= 0) ::close(fd);
    written = WriteLockFile(native, bytes);
  }
  if (!written) return -1;
  if (e) {
    e->written = platform::SteadyMs();
    e->began = began;
    e->bytes = bytes;
  }
  return 1;
}

// A record-edit lock (ZN<material number>) stays held while its record is open and is taken over only by an
// operator, never by age: it is no lease.
bool IsRecordEditLock(const QString& native) {
  const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
  return native.mid(slash + 1, 2) == QLatin1String("ZN");
}

// The write check of this process (platform/WriteGuard.h). A write to the data folder waits on no lock, but
// while the writing thread (or the thread whose call a lane runs) holds locks it took, or a lock set took for
// it (CheckWritesUnder), each whose last confirmation (its take or its last refresh, from when
// that write began) is older than the lease is confirmed first: one look at its file, its time set in the same
// open (no call while all are fresh). The write is refused once such a lock is found another terminal's, and
// so is every later one of that thread until the lock is let go or taken again: the writer cannot tell which
// of its files that lock covers. A lock that could not be confirmed (its file not written) refuses this write
// only. Files outside the data folder are never refused, nor the lock folder's or the lock layer's own
// (platform::UncheckedWrites); the locks of another data folder cover none of this one's files.
bool LeasesAllowWrite(const QString& nativePath) {
  thread_local bool checking = false;  // a confirmation's own write
  if (checking) return true;
  // Only the locks of the data folder written to cover the write (its root asked before the table's mutex).
  const QString root = platform::DataRoot() + QLatin1Char('/');
  if (!nativePath.isEmpty() && !nativePath.startsWith(root)) return true;
  QList<std::pair<QString, std::shared_ptr<HeldLock>>> held;
  {
    HeldLocks& h = Held();
    std::lock_guard<std::mutex> hold(h.mutex);
    for (auto it = h.at.cbegin(); it != h.at.cend(); ++it)
      if (it.key().startsWith(root)) held.append({it.key(), it.value()});
    if (held.isEmpty()) return true;
    // The lock folder's files are the lock layer's, or stand for another terminal's lock.
    const QString& lock = held.front().first;
    if (nativePath.startsWith(QStringView(lock).left(lock.lastIndexOf(QLatin1Char('/')) + 1))) return true;
  }
  checking = true;
  bool may = true;
  const qint64 now = platform::SteadyMs();
  const std::thread::id self = std::this_thread::get_id();
  const std::thread::id caller = platform::WritingFor();
  for (const auto& [native, e] : held) {
    if (IsRecordEditLock(native)) continue;
    // Another thread's lock is skipped without waiting for its mutex: only a lock's taker names itself.
    if (const std::thread::id by = e->taker; by != self && by != caller) continue;
    std::lock_guard<std::mutex> hold(e->mutex);
    if (!e->held || e->byHolder || (e->taker != self && e->taker != caller)) continue;
    if (e->lost) {
      may = false;
      continue;
    }
    if (!e->leaseless && e->began != 0 && now >= e->began && now - e->began < kLeaseMs) continue;
    const int rc = RefreshLocked(native, e->owner, e.get());
    if (rc == 0) e->lost = true;  // another terminal's, or gone: it is no longer this process's
    if (rc != 1) may = false;
  }
  checking = false;
  return may;
}

}  // namespace

// Only one taker may clear a lock: the file is renamed to a private name first (only one rename succeeds),
// and when what was renamed is not what was seen (another terminal took the lock in between) it is put back.

// When this PC first read each busy lock file as it stands (its bytes and its file, HaitaLockSeen.h): a lock
// is old once it has not changed for kShortLockSeconds on this PC's steady clock (a time service that steps
// the wall clock moves no lock's age), whatever clock its holder's line 4 was written by. A holder refreshes
// its line 4 every kLockRefreshMs (its bytes change each time), so a live lock never stands.
bool HaitaLockStoodPastTakeOver(const QString& native, const QByteArray& bytes) {
  platform::FileStamp stamp;
  (void)platform::StampOf(native, stamp);
  return MsSeenUnchanged(native, bytes, stamp) / 1000 > kShortLockSeconds;  // whole seconds past it
}

bool ClearLockFileSeen(const QString& native, const QByteArray& seen) {
  const QByteArray path = QFile::encodeName(native);
  const QByteArray mine = QFile::encodeName(platform::PrivateFilePath(native, QStringLiteral("take")));
  if (::rename(path.constData(), mine.constData()) != 0) return errno == ENOENT;
  QByteArray bytes;
  platform::ReadWholeFile(QFile::decodeName(mine), bytes);
  if (bytes != seen) {
    if (::link(mine.constData(), path.constData()) != 0) {
      // The name is taken again meanwhile; that lock stays as it is.
    }
    ::unlink(mine.constData());
    return false;
  }
  ::unlink(mine.constData());
  return true;
}

namespace {


// A lock its holder can no longer be holding: unchanged for kShortLockSeconds since this PC first read it, or
// held by a process of this PC that has ended.
bool HeldTooLong(const QString& native, const LockFile& f) {
  return platform::WriterGone(f.holder.host, f.holder.process) || HaitaLockStoodPastTakeOver(native, f.bytes);
}

QString HolderText(const QString& name, const HaitaLockHolder& h) {
  QString text = name + QStringLiteral(" 端末") + h.terminal;
  if (!h.host.isEmpty()) text += QLatin1Char(' ') + h.host + QLatin1Char(' ') + QString::number(h.process);
  if (h.taken.isValid()) text += QLatin1Char(' ') + h.taken.toString(kTimeFormat);
  return text;
}

struct Attempt {
  Session& session;
  QString name;  // empty: no take-over by age and no turns (record-edit locks)
  QString native;
  int owner;
  QString mark;       // the wait mark beside the lock (empty for record-edit locks)
  int turnTries = 0;  // tries left in which a free lock is left to a waiting terminal
  LockTake how = LockTake::Shared;  // how the lock was taken
  bool untilTaken = false;  // waits however long it takes, whatever becomes of the locks held before
  const std::function<bool()>* mayStop = nullptr;  // waiting until taken: while true the person may stop the wait
};

// Turns. A terminal working through a batch takes a lock again the moment it let it go, so another one,
// trying every 20 ms, would meet the lock free only by luck and give up after its wait while the batch goes
// on. A terminal that waits therefore leaves a wait mark: the file <lock file name> in the hidden folder
// .lxwait of the lock folder, with its own lines (as in a lock file), written when it finds the lock held,
// renewed every second of its wait and removed when it stops waiting. A terminal that takes a lock it let go
// less than a second ago looks for a fresh mark of another terminal first, and while there is one it leaves
// the free lock to the waiter, for half a second at most. Only the taking again costs a look at the marks.
//
// The marks have a folder of their own: on a share a look for a name that is not there is a round trip, and
// in the lock folder it would wait behind every lock taken and let go there (a share's client makes one
// change of a folder at a time). A take looks at the marks folder's listing instead, which costs one stat
// while the folder is unchanged (platform/FolderListings.h), answered from the client's cache; a mark is
// read only when the listing shows it. The folder is made at the first look.
constexpr int kTurnTries = 25;             // half a second of tries every 20 ms
constexpr int kWaitMarkFreshSeconds = 3;   // a mark not renewed for longer is a waiter's that stopped
constexpr qint64 kTakenAgainMs = 1000;

const QString kWaitMarkFolder = QStringLiteral(".lxwait");

QString WaitMarkPath(const QString& native) {
  const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
  return native.left(slash + 1) + kWaitMarkFolder + QLatin1Char('/') + native.mid(slash + 1);
}

QString FolderOf(const QString& native) { return native.left(native.lastIndexOf(QLatin1Char('/'))); }

// Makes the marks folder; tried once per thread and folder (a read-only share refuses it for good).
void MakeWaitMarkFolder(const QString& folder) {
  thread_local QStringList tried;
  if (tried.contains(folder)) return;
  tried.append(folder);
  (void)::mkdir(QFile::encodeName(folder).constData(), 0777);
}

// The mark is written to a private file that is then renamed over it, without a sync: it matters only while
// its writer runs.
bool WriteWaitMark(const QString& mark, const QByteArray& bytes) {
  const QByteArray temp = QFile::encodeName(platform::PrivateFilePath(mark, QStringLiteral("new")));
  int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ENOENT && ::mkdir(QFile::encodeName(FolderOf(mark)).constData(), 0777) == 0)
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.constData(), QFile::encodeName(mark).constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

// How long wait mark `mark`, as it reads now (`bytes`), has stood unchanged since this process first read it
// so, in ms on the steady clock (0 at the first look): its waiter writes it anew every second of its wait,
// with its time line, so a mark that stands is a waiter's that stopped, whatever the PCs' wall clocks say.
qint64 MarkMsUnchanged(const QString& mark, const QByteArray& bytes) {
  struct Seen {
    QByteArray bytes;
    qint64 first = 0;
  };
  static std::mutex mutex;
  static QHash<QString, Seen> seen;
  const qint64 now = platform::SteadyMs();
  std::lock_guard<std::mutex> hold(mutex);
  if (seen.size() > 256) seen.clear();
  const auto it = seen.constFind(mark);
  // A reading of another kind of clock (a test's fixed clock, then the steady one) starts the age anew.
  if (it != seen.cend() && it->bytes == bytes && it->first <= now && now - it->first <= 3600 * 1000)
    return now - it->first;
  seen.insert(mark, Seen{bytes, now});
  return 0;
}

// True when another terminal (or another process) marked within the last seconds that it waits for the lock.
bool MarkedByAnother(const QString& mark, int owner) {
  const QString folder = FolderOf(mark);
  QList<platform::ListedEntry> entries;
  if (!platform::ListEntriesKept(folder, entries, true)) {
    MakeWaitMarkFolder(folder);
    return false;
  }
  const QString name = mark.mid(folder.size() + 1);
  bool listed = false;
  for (const platform::ListedEntry& e : entries) listed = listed || e.name == name;
  if (!listed) return false;
  QByteArray bytes;
  if (!platform::ReadWholeFile(mark, bytes)) return false;
  const HaitaLockHolder h = ParseHolder(bytes);
  if (!h.taken.isValid()) return false;
  if (MarkMsUnchanged(mark, bytes) > kWaitMarkFreshSeconds * 1000) return false;
  return h.terminal != QString::number(owner) || h.host != platform::WriterHost() ||
         h.process != platform::WriterProcess();
}

// The locks this thread let go lately, to tell a take that follows at once.
struct Released {
  QString native;
  std::chrono::steady_clock::time_point at;
};

// The process's list: a commit lets go of its locks on the lanes it took them on (HaitaLockSet.h), and its
// next take may be made on another thread.
struct ReleasedList {
  std::mutex mutex;
  QList<Released> locks;
};

ReleasedList& ReleasedLocks() {
  static ReleasedList released;
  return released;
}

void NoteReleased(const QString& native) {
  ReleasedList& list = ReleasedLocks();
  std::lock_guard<std::mutex> hold(list.mutex);
  QList<Released>& released = list.locks;
  const auto now = std::chrono::steady_clock::now();
  for (Released& r : released) {
    if (r.native == native) {
      r.at = now;
      return;
    }
  }
  if (released.size() >= 8) released.removeFirst();
  released.append({native, now});
}

bool TakenAgain(const QString& native) {
  const auto now = std::chrono::steady_clock::now();
  ReleasedList& list = ReleasedLocks();
  std::lock_guard<std::mutex> hold(list.mutex);
  for (const Released& r : list.locks)
    if (r.native == native) return now - r.at < std::chrono::milliseconds(kTakenAgainMs);
  return false;
}

// The wait mark of one wait: written on the first try of a second that finds the lock held, removed at the
// end of the wait when it is still this waiter's.
class WaitMark {
 public:
  explicit WaitMark(const Attempt& a) : a_(a) {}
  ~WaitMark() {
    if (!written_.isEmpty()) ClearLockFileSeen(a_.mark, written_);
  }
  WaitMark(const WaitMark&) = delete;
  WaitMark& operator=(const WaitMark&) = delete;
  void Leave() {
    if (a_.mark.isEmpty() || renewed_) return;
    renewed_ = true;
    const QByteArray bytes = OwnerBytes(a_.owner);
    if (WriteWaitMark(a_.mark, bytes)) written_ = bytes;
  }
  void NextSecond() { renewed_ = false; }

 private:
  const Attempt& a_;
  QByteArray written_;
  bool renewed_ = false;
};

enum class Try { Taken, Busy, LeftToWaiter };

// Takes over the lock file found standing as `seen` (another terminal's past the take-over age, or an empty
// one): this owner's lock file is put in its place by one exchange of the two names, and what came out is
// compared with what was seen. The name never stands free meanwhile, so no third terminal can make a lock
// there that a taker which had seen an older file would move away (a clear and a create leave that moment).
// What came out that is not what was seen (another take came first) is exchanged back. 1 taken, 0 not, -1
// the share exchanges no names (the file is then cleared and made anew).
int TakeOverInPlace(const QString& native, int owner, const QByteArray& seen) {
  const qint64 began = platform::SteadyMs();
  const QByteArray bytes = OwnerBytes(owner);
  const platform::UncheckedWrites lockFile;
  const QString mine = platform::PrivateFilePath(native, QStringLiteral("over"));
  const QByteArray minePath = QFile::encodeName(mine);
  // A file that cannot be made or an exchange that fails for another reason than a share without it (a call
  // cut off while the share stalls) is a try that did not take the lock: the clear, which leaves the name free
  // for a moment, is only for shares that exchange no names.
  const int fd = ::open(minePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return 0;
  const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  if (::close(fd) != 0 || !written) {
    ::unlink(minePath.constData());
    return 0;
  }
  const int exchanged = platform::ExchangeLockFile(mine, native);
  if (exchanged != 1) {
    const bool noExchange = exchanged < 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP);
    ::unlink(minePath.constData());
    return noExchange ? -1 : 0;
  }
  QByteArray out;
  if (platform::ReadWholeFile(mine, out) && out == seen) {
    ::unlink(minePath.constData());
    NoteWritten(native, owner, bytes, began);
    NoteTakenOver(native);
    return 1;
  }
  // Not the file seen: it goes back to its name. Where the name emptied meanwhile (this file removed under
  // it), it is put back only where no file stands again.
  if (platform::ExchangeLockFile(mine, native) != 1)
    (void)::renameat2(AT_FDCWD, minePath.constData(), AT_FDCWD, QFile::encodeName(native).constData(), RENAME_NOREPLACE);
  ::unlink(minePath.constData());
  return 0;
}

// A lock file found standing as `seen` taken over: exchanged for this owner's, or cleared and made anew
// where the share exchanges no names.
bool TakeOverSeen(const Attempt& a, const QByteArray& seen) {
  const int over = TakeOverInPlace(a.native, a.owner, seen);
  if (over >= 0) return over == 1;
  if (!ClearLockFileSeen(a.native, seen) || !CreateExclusive(a.native, a.owner)) return false;
  NoteTakenOver(a.native);
  return true;
}

Try TakeFromOther(Attempt& a, const LockFile& f) {
  if (a.name.isEmpty() || !HeldTooLong(a.native, f)) return Try::Busy;
  if (!TakeOverSeen(a, f.bytes)) return Try::Busy;
  AppendOpLog(a.session, 1, EventCode(a.session.programCode, 950), QStringLiteral("排他ファイル引継ぎ"),
              HolderText(a.name, f.holder));
  // Another PC's private files here are aged as its locks are: their writers keep them for moments only.
  const QString folder = QFileInfo(a.native).absolutePath();
  platform::CleanDeadWriterFiles(folder, kShortLockSeconds);
  platform::CleanDeadWriterFiles(folder + QStringLiteral("/.lxlink"), kShortLockSeconds);
  a.how = LockTake::TakenOver;
  return Try::Taken;
}

Try Taken(bool ok) { return ok ? Try::Taken : Try::Busy; }

// A lock under this terminal's number: held by this program already, by another live program of this
// terminal, or left by a run of it that was killed (its process gone on this PC).
Try TakeOwn(Attempt& a, const LockFile& f) {
  const qint64 began = platform::SteadyMs();
  const QByteArray bytes = OwnerBytes(a.owner);
  if (!WriteLockFile(a.native, bytes)) return Try::Busy;
  NoteWritten(a.native, a.owner, bytes, began);
  a.how = platform::WriterGone(f.holder.host, f.holder.process) ? LockTake::TakenOver : LockTake::Shared;
  return Try::Taken;
}

Try TryTake(Attempt& a) {
  if (a.turnTries > 0) {
    --a.turnTries;
    if (MarkedByAnother(a.mark, a.owner)) {
      const LockFile f = Check(a.native, a.owner);
      if (f.state == LockState::Own) return TakeOwn(a, f);
      if (f.state == LockState::Other) return TakeFromOther(a, f);
      return Try::LeftToWaiter;
    }
    a.turnTries = 0;
  }
  // A free lock costs one exclusive create; the lock file is read only when one is there already.
  if (CreateExclusive(a.native, a.owner)) {
    a.how = LockTake::Fresh;
    return Try::Taken;
  }
  const LockFile f = Check(a.native, a.owner);
  switch (f.state) {
    case LockState::Own: return TakeOwn(a, f);
    case LockState::Free:
      if (!CreateExclusive(a.native, a.owner)) return Try::Busy;
      a.how = LockTake::Fresh;
      return Try::Taken;
    case LockState::Empty: return Taken(TakeOverSeen(a, f.bytes));
    case LockState::Other: return TakeFromOther(a, f);
  }
  return Try::Busy;
}

// One try; one that finds the lock held leaves the wait mark.
bool TryOnce(Attempt& a, WaitMark& mark) {
  const Try t = TryTake(a);
  if (t == Try::Busy) mark.Leave();
  return t == Try::Taken;
}

// Tries once, then during each second of waiting every 20 ms (a short lock of another terminal is held for
// a few milliseconds, so a counter never stands still for a whole second behind it); gives up when the
// seconds waited exceed `retries`. The seconds are the steady clock's: on a share every try is a round trip
// or more, and counting the tries would make a wait last half as long again.
bool TakeUntil(Attempt& a, WaitMark& mark, qint64 endMs) {
  while (platform::SteadyMs() < endMs) {
    platform::Sleep(20);
    if (TryOnce(a, mark)) return true;
  }
  return false;
}

QString LockNameOf(const QString& native) {
  return native.mid(native.lastIndexOf(QLatin1Char('/')) + 1).chopped(6);  // without "_H.txt"
}

// While a holder waits for a lock, the locks it took before (a commit's earlier ones, a lock held around the
// take of another) stay fresh: each lock of `owner` this process holds in the same lock folder is written
// again once its last write is a refresh period old. False, logged, when one is no longer `owner`'s or cannot
// be written: the waiting commit then takes nothing more and writes nothing more.
// Waiting until taken, every lock is kept fresh that can be, a lock found lost is marked so (and logged once),
// and the wait goes on.
bool KeepHeldFresh(const Attempt& a) {
  const QString folder = FolderOf(a.native) + QLatin1Char('/');
  QList<std::pair<QString, std::shared_ptr<HeldLock>>> mine;
  {
    HeldLocks& h = Held();
    std::lock_guard<std::mutex> hold(h.mutex);
    for (auto it = h.at.cbegin(); it != h.at.cend(); ++it)
      if (it.key() != a.native && it.key().startsWith(folder)) mine.append({it.key(), it.value()});
  }
  bool fresh = true;
  for (const auto& [native, e] : mine) {
    int rc = 1;
    {
      std::lock_guard<std::mutex> hold(e->mutex);
      if (!e->held || e->owner != a.owner || (a.untilTaken && e->lost) || !DueSince(e->written)) continue;
      rc = RefreshLocked(native, a.owner, e.get());
    }
    if (rc == 1) continue;
    AppendOpLog(a.session, 1, EventCode(a.session.programCode, 951), QStringLiteral("排他ファイル更新失敗"),
                LockNameOf(native));
    if (!a.untilTaken) return false;
    fresh = false;
  }
  return fresh;
}

int TakeWithRetries(Attempt& a, int retries, bool refresh) {
  Session& session = a.session;
  WaitMark mark(a);
  int waited = 0;
  bool shown = false;
  bool message = false;  // the wait message is shown
  const auto endWait = [&] {
    if (shown && session.lockWaitIndicator) session.lockWaitIndicator(false);
    if (message && session.lockWaitMessage) session.lockWaitMessage(false);
  };
  const qint64 start = platform::SteadyMs();
  for (;;) {
    if (TryOnce(a, mark) || TakeUntil(a, mark, start + (waited + 1) * qint64(1000))) {
      endWait();
      return 1;
    }
    ++waited;
    if (a.untilTaken) {
      (void)KeepHeldFresh(a);
      // Past the lock wait the person may stop a wait the writer can take back (while it can).
      const bool offered = a.mayStop && *a.mayStop && session.lockWaitMessage && waited > qMax(1, session.lockWait) &&
                           (*a.mayStop)();
      if (offered) {
        message = true;
        if (session.lockWaitMessage(true)) {
          endWait();
          return 0;
        }
      } else if (message) {
        message = false;
        session.lockWaitMessage(false);
      }
    } else if (waited > retries || !KeepHeldFresh(a)) {
      if (session.lockWaitIndicator) session.lockWaitIndicator(false);
      return -1;
    }
    mark.NextSecond();
    if (session.lockWaitIndicator && (refresh || !shown)) session.lockWaitIndicator(true);
    shown = true;
  }
}

bool SkipLocks(const Session& session) { return session.readOnly && session.skipLocksWhenReadOnly; }

// Locks being let go on the lanes after their commit returned (LetGoLater), in this process.
struct LettingGo {
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
  QStringList pending;  // the lock files not yet let go, one entry for each release on its way
  QStringList releasing;  // of those, the ones whose release has begun
  QStringList kept;       // releases on their way whose lock a later commit keeps: they leave it (KeepLockBeingLetGo)
  // Of those, the ones let go by one call queued on a lane: the lanes and that lane.
  QHash<QString, std::pair<const platform::CallLanes*, int>> queuedOn;
  bool waitsAtExit = false;
};

LettingGo& Letting() {
  static LettingGo letting;
  return letting;
}

// Waits until the locks being let go are gone. A lane never waits: what it would wait for may be queued
// behind it. At the process's end the wait is bounded, so a share that no longer answers cannot hold it up.
void WaitForLettingGo(std::chrono::seconds limit = std::chrono::seconds(0)) {
  if (platform::CallLanes::OnLane()) return;
  LettingGo& l = Letting();
  std::unique_lock<std::mutex> hold(l.mutex);
  const auto gone = [&l] { return l.running == 0; };
  if (limit.count() > 0) l.done.wait_for(hold, limit, gone);
  else l.done.wait(hold, gone);
}

// Waits until the lock file `native` is let go, when it is on its way (the same on a lane: no wait).
void WaitForLettingGoOf(const QString& native) {
  if (platform::CallLanes::OnLane()) return;
  LettingGo& l = Letting();
  std::unique_lock<std::mutex> hold(l.mutex);
  l.done.wait(hold, [&l, &native] { return !l.pending.contains(native); });
}

}  // namespace

QString LockStatusText(int lockMode) {
  switch (lockMode) {
    case 1: return QStringLiteral("排他無効");
    case 2: return QStringLiteral("自動排他");
    case 3: return QStringLiteral("排他有効");
    default: return QString();
  }
}

bool IsLockName(const QString& name) { return platform::IsSafeName(name) && !name.startsWith(QLatin1Char('.')); }

QString HaitaLockPath(const QString& name) { return QStringLiteral("\\LXBASEGYO\\HAITA\\") + name + QStringLiteral("_H.txt"); }

namespace {

// The native path of a lock file: the lock folder as found (whatever its case), the name as spelt. Lock
// names are the suite's own, each made by one routine, so every terminal spells a lock alike; looking the
// name up case-insensitively would cost a listing of the lock folder on every take. The folder is looked up
// once per thread and data root (a take and a release each asked the file system for it), and again while
// it is not there.
QString LockFileNamed(const QString& name) {
  struct Folder {
    QString root;
    QString native;
  };
  thread_local Folder cached;
  const QString root = platform::DataRoot();
  if (cached.native.isEmpty() || cached.root != root) {
    const QString native = platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA"));
    if (!QFileInfo(native).isDir()) return native + QLatin1Char('/') + name + QStringLiteral("_H.txt");
    cached = Folder{root, native};
  }
  return cached.native + QLatin1Char('/') + name + QStringLiteral("_H.txt");
}

// The same, once a release of that lock on its way after a commit is done (a late release would remove the
// lock taken next). Only the lock's own release is waited for: the others' go on beside a take.
QString LockFilePath(const QString& name) {
  const QString native = LockFileNamed(name);
  WaitForLettingGoOf(native);
  return native;
}

}  // namespace

// The files of one lock closed one after another on its lane before it goes, at most.
constexpr qsizetype kClosesBesideOneLock = 2;

bool LetGoLater(Session& session, platform::CallLanes& lanes, const QStringList& names, const QList<int>& onLanes) {
  if (SkipLocks(session)) return false;
  QStringList natives;
  for (const QString& name : names) natives.append(LockFilePath(name));
  const QList<int> fds = platform::TakeOutFilesAhead();
  LettingGo& l = Letting();
  {
    std::lock_guard<std::mutex> hold(l.mutex);
    ++l.running;
    l.pending.append(natives);
    if (!l.waitsAtExit) {
      l.waitsAtExit = true;
      std::atexit([] { WaitForLettingGo(std::chrono::seconds(10)); });
    }
  }
  const auto letGo = [natives](qsizetype i) {
    LettingGo& letting = Letting();
    {
      std::lock_guard<std::mutex> hold(letting.mutex);
      if (letting.kept.removeOne(natives[i])) return;  // held on by the next commit
      letting.releasing.append(natives[i]);
    }
    RemoveHeld(natives[i]);
    NoteReleased(natives[i]);
    std::lock_guard<std::mutex> hold(letting.mutex);
    letting.releasing.removeOne(natives[i]);
    letting.pending.removeOne(natives[i]);
    if (!letting.pending.contains(natives[i])) letting.queuedOn.remove(natives[i]);
    letting.done.notify_all();
  };
  const auto ended = [] {
    LettingGo& letting = Letting();
    std::lock_guard<std::mutex> hold(letting.mutex);
    if (--letting.running == 0) letting.done.notify_all();
  };
  if (natives.size() == 1 && onLanes.size() == 1 && onLanes[0] >= 0 && fds.size() <= kClosesBesideOneLock) {
    // One lock of a short write: its files are closed and the lock let go in one call on the lock's lane,
    // queued now, so a take of the lock by the next commit queued on that lane comes after it and waits for
    // nothing else (LocksBeingLetGo).
    {
      std::lock_guard<std::mutex> hold(l.mutex);
      l.queuedOn.insert(natives[0], {&lanes, onLanes[0]});
    }
    lanes.RunOnLater(
        onLanes, [fds, letGo](qsizetype) {
          for (const int fd : fds) ::close(fd);
          letGo(0);
        },
        ended);
    return true;
  }
  QList<int> closeLanes;
  for (qsizetype i = 0; i < fds.size(); ++i) closeLanes.append(static_cast<int>(i % platform::CallLanes::kLanes));
  platform::CallLanes* const on = &lanes;
  lanes.RunOnLater(
      closeLanes, [fds](qsizetype i) { ::close(fds[i]); },
      [on, onLanes, letGo, ended] {
        // Every file is closed before a lock goes: another terminal may replace a file once its lock is free.
        on->RunOnLater(onLanes, letGo, ended);
      });
  return true;
}

void WaitForLocksLetGo() { WaitForLettingGo(); }

void WaitForLocksLetGo(const QStringList& names) {
  for (const QString& name : names)
    if (IsLockName(name)) LockFilePath(name);
}

QList<int> LocksBeingLetGo(const QStringList& names, const platform::CallLanes* lanes) {
  QStringList natives;
  for (const QString& name : names) natives.append(IsLockName(name) ? LockFileNamed(name) : QString());
  LettingGo& l = Letting();
  std::lock_guard<std::mutex> hold(l.mutex);
  QList<int> going;
  for (const QString& native : natives) {
    if (native.isEmpty() || !l.pending.contains(native)) going.append(kNotBeingLetGo);
    else {
      const auto queued = l.queuedOn.constFind(native);
      going.append(queued != l.queuedOn.cend() && queued->first == lanes ? queued->second : kLetGoAfterCloses);
    }
  }
  return going;
}

void LookBeforeHaitaTake(const Session& session, const QString& name) {
  if (!SkipLocks(session) && IsLockName(name)) platform::LookBeforeLockFile(LockFileNamed(name));
}

bool KeepLockBeingLetGo(const Session& session, const QString& name, const platform::CallLanes* lanes, int lane) {
  if (SkipLocks(session) || !IsLockName(name) || !lanes || lane < 0) return false;
  const QString native = LockFileNamed(name);
  const auto queued = [&](const LettingGo& l) {
    const auto on = l.queuedOn.constFind(native);
    return on != l.queuedOn.cend() && on->first == lanes && on->second == lane && l.pending.contains(native) &&
           !l.releasing.contains(native);
  };
  LettingGo& l = Letting();
  {
    std::lock_guard<std::mutex> hold(l.mutex);
    if (!queued(l)) return false;
  }
  if (MarkedByAnother(WaitMarkPath(native), session.terminalNumber)) return false;
  // Kept for the next commit: its time is set again when it was written a refresh period ago or more, so a
  // lock kept from commit to commit never looks old to another PC; through its file as it stands, and only
  // while it is still this terminal's (another may have taken it over while this one stood still).
  const std::shared_ptr<HeldLock> e = HeldEntry(native);
  if (!e) return false;
  {
    std::lock_guard<std::mutex> hold(e->mutex);
    if (!e->held || e->lost || e->owner != session.terminalNumber) return false;
    if (DueSince(e->written) && RefreshLocked(native, e->owner, e.get()) != 1) return false;
  }
  std::lock_guard<std::mutex> hold(l.mutex);
  if (!queued(l)) return false;
  l.pending.removeOne(native);
  if (!l.pending.contains(native)) l.queuedOn.remove(native);
  l.kept.append(native);
  l.done.notify_all();
  return true;
}

int AcquireHaitaLock(Session& session, const QString& name, int owner, int mode) {
  if (SkipLocks(session)) return 1;
  if (!IsLockName(name)) return -1;
  const QString native = LockFilePath(name);
  if (mode == 9) {
    RemoveHeld(native);
    NoteReleased(native);
    return 0;
  }
  LockTake how = LockTake::Shared;
  return TakeHaitaLock(session, name, owner, &how);
}

int TakeHaitaLock(Session& session, const QString& name, int owner, LockTake* how) {
  *how = LockTake::Shared;
  if (SkipLocks(session)) return 1;
  if (!IsLockName(name)) return -1;
  const QString native = LockFilePath(name);
  if (session.lockWait > 30) session.lockWait = 30;
  Attempt a{session, name, native, owner, WaitMarkPath(native)};
  if (TakenAgain(native) && MarkedByAnother(a.mark, owner)) a.turnTries = kTurnTries;
  const int rc = TakeWithRetries(a, session.lockWait, true);
  if (rc == 1) *how = a.how;
  return rc;
}

int TakeHaitaLockUntilHeld(Session& session, const QString& name, int owner, LockTake* how,
                           const std::function<bool()>& mayStop) {
  *how = LockTake::Shared;
  if (SkipLocks(session)) return 1;
  if (!IsLockName(name)) return -1;
  const QString native = LockFilePath(name);
  Attempt a{session, name, native, owner, WaitMarkPath(native)};
  a.untilTaken = true;
  a.mayStop = &mayStop;
  if (TakenAgain(native) && MarkedByAnother(a.mark, owner)) a.turnTries = kTurnTries;
  const int rc = TakeWithRetries(a, 0, true);
  if (rc == 1) *how = a.how;
  return rc;
}

int TryHaitaLock(Session& session, const QString& name, int owner, LockTake* how) {
  *how = LockTake::Shared;
  if (SkipLocks(session)) return 1;
  if (!IsLockName(name)) return -1;
  const QString native = LockFilePath(name);
  // A lock let go a moment ago is left to a terminal that marked its wait (TakeHaitaLock takes turns).
  if (TakenAgain(native) && MarkedByAnother(WaitMarkPath(native), owner)) return 0;
  if (!CreateExclusive(native, owner)) return 0;
  *how = LockTake::Fresh;
  return 1;
}

int MoveHaitaLock(Session& session, const QString& from, const QString& to, int owner, qint64* writtenMsAgo) {
  if (SkipLocks(session) || !IsLockName(from) || !IsLockName(to) || from == to) return -1;
  const QString fromNative = LockFilePath(from);
  const QString toNative = LockFilePath(to);
  const std::shared_ptr<HeldLock> e = HeldEntry(fromNative);
  if (!e) return -1;
  // A lock let go a moment ago is left to a terminal that marked its wait (TakeHaitaLock takes turns).
  if (TakenAgain(toNative) && MarkedByAnother(WaitMarkPath(toNative), owner)) return 0;
  HeldLock moved;
  {
    // As a release: not once a refresh found it another terminal's, nor when another may have taken it over.
    // And only while its file was written within a refresh period: the file keeps its time through the
    // rename, and a program's start on another PC clears a lock whose file stood unchanged past the take-over
    // age by the share's clock.
    std::lock_guard<std::mutex> hold(e->mutex);
    const qint64 stood = platform::SteadyMs() - e->began;
    if (!e->held || e->lost || e->owner != owner || e->bytes.isEmpty() || e->began == 0 ||
        stood >= kReleaseCheckMs || stood < 0 || DueSince(e->written))
      return -1;
    if (!platform::MoveLockFile(fromNative, toNative)) return errno == EEXIST ? 0 : -1;
    e->held = false;
    if (writtenMsAgo) *writtenMsAgo = platform::SteadyMs() - e->written;
    moved.written = e->written;
    moved.began = e->began;
    moved.bytes = e->bytes;
    moved.byHolder = e->byHolder;
  }
  std::shared_ptr<HeldLock> next;
  {
    HeldLocks& h = Held();
    std::lock_guard<std::mutex> hold(h.mutex);
    if (h.at.value(fromNative) == e) h.at.remove(fromNative);
    std::shared_ptr<HeldLock>& at = h.at[toNative];
    if (!at) at = std::make_shared<HeldLock>();
    next = at;
  }
  {
    // The lock file at `to` is the one written then, its time line and all.
    std::lock_guard<std::mutex> hold(next->mutex);
    next->owner = owner;
    next->written = moved.written;
    next->began = moved.began;
    next->bytes = moved.bytes;
    next->held = true;
    next->lost = false;
    // The mover's, as a lock it took: the write check covers its writes under it.
    next->taker = std::this_thread::get_id();
    next->byHolder = moved.byHolder;
  }
  NoteReleased(fromNative);
  return 1;
}

int LockZnRecord(Session& session, int materialNumber, int owner, int mode) {
  if (SkipLocks(session)) return mode == 9 ? 0 : 1;
  const QString native = LockFilePath(QStringLiteral("ZN") + QString::number(materialNumber));
  if (mode == 9) {
    RemoveHeld(native);
    return 0;
  }
  if (mode == 2) platform::RemoveLockFile(native);
  Attempt a{session, QString(), native, owner, QString()};
  return TakeWithRetries(a, 5, false);
}

int RefreshHaitaLock(Session& session, const QString& name, int owner) {
  if (SkipLocks(session)) return 1;
  if (!IsLockName(name)) return 0;
  const QString native = LockFilePath(name);
  if (const std::shared_ptr<HeldLock> e = HeldEntry(native)) {
    std::lock_guard<std::mutex> hold(e->mutex);
    if (e->owner == owner) return e->held ? RefreshLocked(native, owner, e.get()) : 0;
  }
  return RefreshLocked(native, owner, nullptr);
}

void LookAtHaitaLocks(Session& session, const QStringList& names, int owner, platform::CallLanes* lanes) {
  if (SkipLocks(session)) return;
  QStringList natives;
  for (const QString& name : names)
    if (IsLockName(name)) natives.append(LockFileNamed(name));
  const auto look = [&](qsizetype i) {
    const LockFile f = Check(natives[i], owner);
    if (f.state == LockState::Other) (void)HaitaLockStoodPastTakeOver(natives[i], f.bytes);
  };
  if (lanes && natives.size() > 1 && lanes->sideBySide()) {
    QList<int> on;
    for (qsizetype i = 0; i < natives.size(); ++i) on.append(static_cast<int>(i % platform::CallLanes::kLanes));
    lanes->RunOn(on, look);
  } else {
    for (qsizetype i = 0; i < natives.size(); ++i) look(i);
  }
}

bool ConfirmHaitaLocks(Session& session, const QStringList& names, int owner, int level, platform::CallLanes* lanes,
                       QStringList* lost) {
  if (lost) lost->clear();
  if (SkipLocks(session) || session.lockMode < level || level <= kLockNone) return true;
  const qint64 now = platform::SteadyMs();
  QStringList due;
  QStringList gone;
  for (const QString& name : names) {
    if (due.contains(name) || gone.contains(name)) continue;
    const std::shared_ptr<HeldLock> e = IsLockName(name) ? HeldEntry(LockFilePath(name)) : nullptr;
    if (!e) {
      gone.append(name);  // never taken here, or let go: no write goes under it
      continue;
    }
    std::lock_guard<std::mutex> hold(e->mutex);
    if (e->lost || !e->held || e->owner != owner) gone.append(name);
    else if (e->leaseless || e->began == 0 || now - e->began >= kLeaseMs || now < e->began) due.append(name);
  }
  QList<int> results(due.size(), 1);
  int* const r = results.data();
  const auto refresh = [&](qsizetype i) { r[i] = RefreshHaitaLock(session, due[i], owner); };
  if (lanes && due.size() > 1 && lanes->sideBySide()) {
    QList<int> on;
    for (qsizetype i = 0; i < due.size(); ++i) on.append(static_cast<int>(i % platform::CallLanes::kLanes));
    lanes->RunOn(on, refresh);
  } else {
    for (qsizetype i = 0; i < due.size(); ++i) refresh(i);
  }
  for (qsizetype i = 0; i < due.size(); ++i)
    if (results[i] != 1) gone.append(due[i]);
  for (const QString& name : gone)
    AppendOpLog(session, 1, EventCode(session.programCode, 951), QStringLiteral("排他ファイル更新失敗"), name);
  if (lost) *lost = gone;
  return gone.isEmpty();
}

namespace {

// Notes who confirms the held locks `names`: their holder itself, or the write check for the calling thread.
void NoteConfirmedBy(const Session& session, const QStringList& names, bool byHolder) {
  if (SkipLocks(session)) return;
  for (const QString& name : names) {
    if (!IsLockName(name)) continue;
    if (const std::shared_ptr<HeldLock> e = HeldEntry(LockFileNamed(name))) {
      std::lock_guard<std::mutex> hold(e->mutex);
      if (!byHolder) e->taker = std::this_thread::get_id();
      e->byHolder = byHolder;
    }
  }
}

}  // namespace

void LeaveLeasesToHolder(const Session& session, const QStringList& names) { NoteConfirmedBy(session, names, true); }

void CheckWritesUnder(const Session& session, const QStringList& names) { NoteConfirmedBy(session, names, false); }

bool HaitaLockFoundLost(const Session& session, const QString& name, int owner) {
  if (SkipLocks(session) || !IsLockName(name)) return false;
  const std::shared_ptr<HeldLock> e = HeldEntry(LockFileNamed(name));
  if (!e) return false;
  std::lock_guard<std::mutex> hold(e->mutex);
  return e->owner == owner && e->lost;
}

ScopedHaitaLock::ScopedHaitaLock(Session& session, const QString& name, int level)
    : session_(session), name_(name), level_(level) {
  if (session_.lockMode < level || level <= kLockNone) {
    held_ = true;
    return;
  }
  if (session_.lockSet && session_.lockSet->Orders(name_)) {
    inSet_ = true;
    held_ = session_.lockSet->Take(name_, level, &take_);
    return;
  }
  taken_ = TakeHaitaLock(session_, name_, session_.terminalNumber, &take_) == 1;
  held_ = taken_;
}

ScopedHaitaLock::~ScopedHaitaLock() { Release(); }

void ScopedHaitaLock::Release() {
  if (taken_) AcquireHaitaLock(session_, name_, session_.terminalNumber, 9);
  taken_ = false;
  take_ = LockTake::Shared;
}

bool ScopedHaitaLock::Confirm() {
  return ConfirmHaitaLocks(session_, {name_}, session_.terminalNumber, level_);
}

int ScopedHaitaLock::Refresh() { return taken_ || (inSet_ && held_) ? RefreshHaitaLock(session_, name_, session_.terminalNumber) : 1; }

HaitaLockKeeper::HaitaLockKeeper(Session& session, const QString& name, int owner, int intervalMs)
    : session_(session), name_(name), owner_(owner) {
  if (!StillHeld()) return;
  timer_.setInterval(intervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { StillHeld(); });
  timer_.start();
}

bool HaitaLockKeeper::Refresh() const {
  if (lost_) return false;
  const qint64 began = platform::SteadyMs();
  if (RefreshHaitaLock(session_, name_, owner_) == 1) {
    refreshed_ = began;
    return true;
  }
  lost_ = true;
  AppendOpLog(session_, 1, EventCode(session_.programCode, 951), QStringLiteral("排他ファイル更新失敗"), name_);
  return false;
}

bool HaitaLockKeeper::StillHeld() {
  if (Refresh()) return true;
  timer_.stop();
  return false;
}

bool HaitaLockKeeper::lost() const {
  if (lost_) return true;
  const qint64 since = platform::SteadyMs() - refreshed_;
  if (since >= 0 && since < kLeaseMs) return false;
  return !Refresh();  // the timer, due meanwhile, stops at its next turn
}

HaitaLockRefresher::HaitaLockRefresher(Session& session, QList<ScopedHaitaLock*> locks)
    : session_(session), locks_(std::move(locks)) {
  if (SkipLocks(session_) || locks_.isEmpty()) return;
  thread_ = std::thread([this] {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!wake_.wait_for(hold, std::chrono::milliseconds(kLockRefreshMs), [this] { return done_; }))
      if (!RefreshAll()) return;
  });
}

bool HaitaLockRefresher::RefreshAll() {
  if (lost_) return false;
  for (ScopedHaitaLock* lock : locks_) {
    if (lock->Refresh() == 1) continue;
    lost_ = true;
    AppendOpLog(session_, 1, EventCode(session_.programCode, 951), QStringLiteral("排他ファイル更新失敗"), lock->name());
    return false;
  }
  return true;
}

bool HaitaLockRefresher::lost() const {
  if (lost_) return true;
  std::lock_guard<std::mutex> hold(mutex_);
  for (ScopedHaitaLock* lock : locks_) {
    if (!lock->held() || lock->Confirm()) continue;
    lost_ = true;
    return true;
  }
  return false;
}

bool HaitaLockRefresher::StillHeld() {
  std::lock_guard<std::mutex> hold(mutex_);
  return RefreshAll();
}

HaitaLockRefresher::~HaitaLockRefresher() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    done_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

}  // namespace lx::frame
