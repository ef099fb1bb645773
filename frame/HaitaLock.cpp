#include "frame/HaitaLock.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

enum class LockState { Free, Empty, Own, Other };

LockState Check(const QString& native, int owner) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(native, bytes)) return LockState::Free;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(bytes));
  if (lines.isEmpty()) return LockState::Empty;
  bool ok = false;
  const int n = lines[0].trimmed().toInt(&ok);
  if (ok && n == owner) return LockState::Own;
  return LockState::Other;
}

QByteArray OwnerLine(int owner) { return QByteArray::number(owner) + "\r\n"; }

// A private name beside the lock file, unique to this call on this PC (terminals share the folder, and two
// PCs may run processes of the same id).
QByteArray PrivateName(const QByteArray& lockPath) {
  return lockPath + ".take." + QByteArray::number(static_cast<qint64>(::getpid())) + "." +
         QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

// Creates the lock file only when it does not exist, already holding the owner's line, so no other terminal
// ever sees a half-made lock file. False when it exists or cannot be created.
bool CreateExclusive(const QString& native, int owner) {
  return platform::CreateFileExclusive(native, OwnerLine(owner)) == 0;
}

// An empty lock file counts as free. Only one taker may clear it: it is renamed to a private name first
// (only one rename succeeds), and when what was renamed turns out to be a real lock after all (another
// terminal replaced the empty file in between) it is put back.
bool TakeEmpty(const QString& native, int owner) {
  const QByteArray path = QFile::encodeName(native);
  const QByteArray mine = PrivateName(path);
  if (::rename(path.constData(), mine.constData()) != 0) return CreateExclusive(native, owner);
  QByteArray bytes;
  platform::ReadWholeFile(QFile::decodeName(mine), bytes);
  if (!platform::SplitLines(platform::DecodeWithBom(bytes)).isEmpty()) {
    if (::link(mine.constData(), path.constData()) != 0) {
      // The name is taken again meanwhile; the other lock stays as it is.
    }
    ::unlink(mine.constData());
    return false;
  }
  ::unlink(mine.constData());
  return CreateExclusive(native, owner);
}

bool TryTake(const QString& native, int owner) {
  switch (Check(native, owner)) {
    case LockState::Other: return false;
    case LockState::Own: return platform::WriteFileAtomic(native, OwnerLine(owner));
    case LockState::Empty: return TakeEmpty(native, owner);
    case LockState::Free: return CreateExclusive(native, owner);
  }
  return false;
}

// Tries once, then during each second of waiting every 20 ms (a short lock of another terminal is held for
// a few milliseconds, so a counter never stands still for a whole second behind it); gives up when the
// seconds waited exceed `retries`.
bool TakeWithinASecond(const QString& native, int owner) {
  for (int step = 0; step < 50; ++step) {
    platform::Sleep(20);
    if (TryTake(native, owner)) return true;
  }
  return false;
}

int TakeWithRetries(Session& session, const QString& native, int owner, int retries, bool refresh) {
  int waited = 0;
  bool shown = false;
  for (;;) {
    if (TryTake(native, owner)) {
      if (shown && session.lockWaitIndicator) session.lockWaitIndicator(false);
      return 1;
    }
    if (TakeWithinASecond(native, owner)) {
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

int AcquireHaitaLock(Session& session, const QString& name, int owner, int mode) {
  if (SkipLocks(session)) return 1;
  const QString native = platform::MapPath(HaitaLockPath(name));
  if (mode == 9) {
    QFile::remove(native);
    return 0;
  }
  if (session.lockWait > 30) session.lockWait = 30;
  return TakeWithRetries(session, native, owner, session.lockWait, true);
}

int LockZnRecord(Session& session, int materialNumber, int owner, int mode) {
  if (SkipLocks(session)) return mode == 9 ? 0 : 1;
  const QString native = platform::MapPath(HaitaLockPath(QStringLiteral("ZN") + QString::number(materialNumber)));
  if (mode == 9) {
    QFile::remove(native);
    return 0;
  }
  if (mode == 2) {
    QFile::remove(native);
    return TakeWithRetries(session, native, owner, 5, false);
  }
  return TakeWithRetries(session, native, owner, 5, false);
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

}  // namespace lx::frame
