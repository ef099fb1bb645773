#pragma once
// For tests of a writer that takes its lock itself and writes in the same call (an append, a record written
// in place): the writer stands still right after it took lock `name`, past the take-over age, and another PC
// takes the lock over meanwhile, as a PC that froze or lost the share for seconds finds it when it goes on.
//
// Terminal 3 of another PC holds the lock first, so the writer waits for it; once it waits terminal 3 lets
// go; the writer's wait indicator tells the moment it has the lock. Then the fixed test clock moves past the
// take-over age and the lock file is terminal 2's, of another PC, as its take-over leaves it.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace lx::frame::test {

// A lock file of terminal `terminal` on another PC, taken at `taken`.
inline QByteArray OtherPcLockLines(int terminal, const QDateTime& taken) {
  return QByteArray::number(terminal) + "\r\nPC0" + QByteArray::number(terminal) + "\r\n4711\r\n" +
         taken.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")).toLatin1() + "\r\n";
}

class LockLostOnceTaken {
 public:
  // Needs a fixed test clock (platform::SetTestClock) and `session` taking the lock at its lock mode.
  LockLostOnceTaken(Session& session, const QString& name)
      : native_(platform::MapPath(HaitaLockPath(name))), state_(std::make_shared<State>()) {
    WriteRaw(native_, OtherPcLockLines(3, platform::Now()));
    const QString native = native_;
    const std::shared_ptr<State> state = state_;
    session.lockWaitIndicator = [native, state](bool waiting) {
      if (waiting && !state->letGo) {
        QFile::remove(native);  // terminal 3 is done
        state->letGo = true;
      } else if (!waiting && state->letGo && state->other.isEmpty()) {
        platform::SetTestClock(platform::Now().addSecs(kShortLockSeconds + 1));
        state->other = OtherPcLockLines(2, platform::Now());
        WriteRaw(native, state->other);
      }
    };
  }
  // True once the writer had the lock and lost it so.
  bool happened() const { return !state_->other.isEmpty(); }
  // The lock file as the other PC's take-over left it.
  QByteArray otherLines() const { return state_->other; }
  // The lock file as it is now.
  QByteArray lockFile() const { return ReadRaw(native_); }

 private:
  struct State {
    bool letGo = false;
    QByteArray other;
  };
  QString native_;
  std::shared_ptr<State> state_;
};

}  // namespace lx::frame::test
