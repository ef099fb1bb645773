#include "frame/HaitaLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <stdio.h>
#include <unistd.h>

#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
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

LockFile Check(const QString& native, int owner) {
  LockFile f;
  if (!platform::ReadWholeFile(native, f.bytes)) return f;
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

QByteArray OwnerBytes(int owner) {
  const QString text = QString::number(owner) + QStringLiteral("\r\n") + platform::WriterHost() + QStringLiteral("\r\n") +
                       QString::number(platform::WriterProcess()) + QStringLiteral("\r\n") +
                       platform::Now().toString(kTimeFormat) + QStringLiteral("\r\n");
  return text.toLatin1();
}

// Creates the lock file only when it does not exist, already holding the owner's lines, so no other terminal
// ever sees a half-made lock file. False when it exists or cannot be created.
bool CreateExclusive(const QString& native, int owner) {
  return platform::CreateLockFileExclusive(native, OwnerBytes(owner)) == 0;
}

}  // namespace

// Only one taker may clear a lock: the file is renamed to a private name first (only one rename succeeds),
// and when what was renamed is not what was seen (another terminal took the lock in between) it is put back.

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

// A lock held only across a read-modify-write that its holder can no longer be holding: older than two
// minutes, or held by a process of this PC that has ended.
bool HeldTooLong(const QString& native, const HaitaLockHolder& h) {
  if (platform::WriterGone(h.host, h.process)) return true;
  if (h.taken.isValid()) return h.taken.secsTo(platform::Now()) > kShortLockSeconds;
  // A file of an older version carries no time: its own time tells (the file system's clock).
  const QDateTime modified = QFileInfo(native).lastModified();
  return modified.isValid() && modified.secsTo(QDateTime::currentDateTime()) > kShortLockSeconds;
}

QString HolderText(const QString& name, const HaitaLockHolder& h) {
  QString text = name + QStringLiteral(" 端末") + h.terminal;
  if (!h.host.isEmpty()) text += QLatin1Char(' ') + h.host + QLatin1Char(' ') + QString::number(h.process);
  if (h.taken.isValid()) text += QLatin1Char(' ') + h.taken.toString(kTimeFormat);
  return text;
}

struct Attempt {
  Session& session;
  QString name;  // empty: no take-over by age (record-edit locks)
  QString native;
  int owner;
};

bool TryTake(const Attempt& a) {
  // A free lock costs one exclusive create; the lock file is read only when one is there already.
  if (CreateExclusive(a.native, a.owner)) return true;
  const LockFile f = Check(a.native, a.owner);
  switch (f.state) {
    case LockState::Own: return platform::WriteFileAtomic(a.native, OwnerBytes(a.owner));
    case LockState::Free: return CreateExclusive(a.native, a.owner);
    case LockState::Empty: return ClearLockFileSeen(a.native, f.bytes) && CreateExclusive(a.native, a.owner);
    case LockState::Other:
      if (a.name.isEmpty() || !HeldTooLong(a.native, f.holder)) return false;
      if (!ClearLockFileSeen(a.native, f.bytes)) return false;
      AppendOpLog(a.session, 1, EventCode(a.session.programCode, 950), QStringLiteral("排他ファイル引継ぎ"),
                  HolderText(a.name, f.holder));
      platform::CleanDeadWriterFiles(QFileInfo(a.native).absolutePath());
      return CreateExclusive(a.native, a.owner);
  }
  return false;
}

// Tries once, then during each second of waiting every 20 ms (a short lock of another terminal is held for
// a few milliseconds, so a counter never stands still for a whole second behind it); gives up when the
// seconds waited exceed `retries`.
bool TakeWithinASecond(const Attempt& a) {
  for (int step = 0; step < 50; ++step) {
    platform::Sleep(20);
    if (TryTake(a)) return true;
  }
  return false;
}

int TakeWithRetries(const Attempt& a, int retries, bool refresh) {
  Session& session = a.session;
  int waited = 0;
  bool shown = false;
  for (;;) {
    if (TryTake(a)) {
      if (shown && session.lockWaitIndicator) session.lockWaitIndicator(false);
      return 1;
    }
    if (TakeWithinASecond(a)) {
      if (shown && session.lockWaitIndicator) session.lockWaitIndicator(false);
      return 1;
    }
    if (++waited > retries) {
      if (session.lockWaitIndicator) session.lockWaitIndicator(false);
      return -1;
    }
    if (session.lockWaitIndicator && (refresh || !shown)) session.lockWaitIndicator(true);
    shown = true;
  }
}

bool SkipLocks(const Session& session) { return session.readOnly && session.skipLocksWhenReadOnly; }

}  // namespace

QString LockStatusText(int lockMode) {
  switch (lockMode) {
    case 1: return QStringLiteral("排他無効");
    case 2: return QStringLiteral("自動排他");
    case 3: return QStringLiteral("排他有効");
    default: return QString();
  }
}

QString HaitaLockPath(const QString& name) { return QStringLiteral("\\LXBASEGYO\\HAITA\\") + name + QStringLiteral("_H.txt"); }

namespace {

// The native path of a lock file: the lock folder as found (whatever its case), the name as spelt. Lock
// names are the suite's own, each made by one routine, so every terminal spells a lock alike; looking the
// name up case-insensitively would cost a listing of the lock folder on every take. The folder is looked up
// once per thread and data root (a take and a release each asked the file system for it), and again while
// it is not there.
QString LockFilePath(const QString& name) {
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

}  // namespace

int AcquireHaitaLock(Session& session, const QString& name, int owner, int mode) {
  if (SkipLocks(session)) return 1;
  const QString native = LockFilePath(name);
  if (mode == 9) {
    QFile::remove(native);
    return 0;
  }
  if (session.lockWait > 30) session.lockWait = 30;
  return TakeWithRetries(Attempt{session, name, native, owner}, session.lockWait, true);
}

int LockZnRecord(Session& session, int materialNumber, int owner, int mode) {
  if (SkipLocks(session)) return mode == 9 ? 0 : 1;
  const QString native = LockFilePath(QStringLiteral("ZN") + QString::number(materialNumber));
  if (mode == 9) {
    QFile::remove(native);
    return 0;
  }
  if (mode == 2) QFile::remove(native);
  return TakeWithRetries(Attempt{session, QString(), native, owner}, 5, false);
}

int RefreshHaitaLock(Session& session, const QString& name, int owner) {
  if (SkipLocks(session)) return 1;
  const QString native = LockFilePath(name);
  if (Check(native, owner).state != LockState::Own) return 0;
  return platform::WriteFileAtomic(native, OwnerBytes(owner)) ? 1 : -1;
}

ScopedHaitaLock::ScopedHaitaLock(Session& session, const QString& name, int level)
    : session_(session), name_(name) {
  if (session_.lockMode < level || level <= kLockNone) {
    held_ = true;
    return;
  }
  taken_ = AcquireHaitaLock(session_, name_, session_.terminalNumber, 1) == 1;
  held_ = taken_;
}

ScopedHaitaLock::~ScopedHaitaLock() { Release(); }

void ScopedHaitaLock::Release() {
  if (taken_) AcquireHaitaLock(session_, name_, session_.terminalNumber, 9);
  taken_ = false;
}

int ScopedHaitaLock::Refresh() { return taken_ ? RefreshHaitaLock(session_, name_, session_.terminalNumber) : 1; }

HaitaLockKeeper::HaitaLockKeeper(Session& session, const QString& name, int owner, int intervalMs) {
  RefreshHaitaLock(session, name, owner);
  timer_.setInterval(intervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [&session, name, owner] { RefreshHaitaLock(session, name, owner); });
  timer_.start();
}

}  // namespace lx::frame
