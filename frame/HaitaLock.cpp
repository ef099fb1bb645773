#include "frame/HaitaLock.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

enum class LockState { Free, Own, Other };

LockState Check(const QString& native, int owner) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(native, bytes)) return LockState::Free;
  const QStringList lines = platform::SplitLines(platform::DecodeWithBom(bytes));
  if (lines.isEmpty()) return LockState::Free;
  bool ok = false;
  const int n = lines[0].trimmed().toInt(&ok);
  if (ok && n == owner) return LockState::Own;
  return LockState::Other;
}

QByteArray OwnerLine(int owner) { return QByteArray::number(owner) + "\r\n"; }

// Creates the lock file only when it does not exist. False when it exists or cannot be created.
bool CreateExclusive(const QString& native, int owner) {
  const QByteArray path = QFile::encodeName(native);
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const QByteArray line = OwnerLine(owner);
  const bool ok = ::write(fd, line.constData(), static_cast<size_t>(line.size())) == line.size();
  ::close(fd);
  if (!ok) ::unlink(path.constData());
  return ok;
}

bool TryTake(const QString& native, int owner) {
  switch (Check(native, owner)) {
    case LockState::Other: return false;
    case LockState::Own: return platform::WriteFileAtomic(native, OwnerLine(owner));
    case LockState::Free:
      if (QFile::exists(native)) return platform::WriteFileAtomic(native, OwnerLine(owner));  // empty lock file
      return CreateExclusive(native, owner);
  }
  return false;
}

// Tries once, then once a second; gives up after `retries` waits.
int TakeWithRetries(Session& session, const QString& native, int owner, int retries, bool refresh) {
  int waited = 0;
  for (;;) {
    if (TryTake(native, owner)) {
      if (waited && session.lockWaitIndicator) session.lockWaitIndicator(false);
      return 1;
    }
    if (++waited > retries) {
      if (session.lockWaitIndicator) session.lockWaitIndicator(false);
      return -1;
    }
    if (session.lockWaitIndicator && (refresh || waited == 1)) session.lockWaitIndicator(true);
    platform::Sleep(1000);
  }
}

}  // namespace

QString HaitaLockPath(const QString& name) { return QStringLiteral("\\LXBASEGYO\\HAITA\\") + name + QStringLiteral("_H.txt"); }

int AcquireHaitaLock(Session& session, const QString& name, int owner, int mode) {
  const QString native = platform::MapPath(HaitaLockPath(name));
  if (mode == 9) {
    QFile::remove(native);
    return 0;
  }
  if (session.lockWait > 30) session.lockWait = 30;
  return TakeWithRetries(session, native, owner, session.lockWait, true);
}

int LockZnRecord(Session& session, int materialNumber, int owner, int mode) {
  const QString native = platform::MapPath(HaitaLockPath(QStringLiteral("ZN") + QString::number(materialNumber)));
  if (mode == 9) {
    QFile::remove(native);
    return 0;
  }
  if (mode == 2) {
    QFile::remove(native);
    return TryTake(native, owner) ? 1 : -1;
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
