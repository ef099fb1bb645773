#pragma once
// For two-PC tests: a writer on PC 1 (a forked child) stopped right after it takes a given lock, however
// slowly the machine runs. Terminal 3 holds the lock until the writer waits for it; the writer's wait
// indicator tells the moment it waits and the moment it has the lock, and it stands still at both.
#include <QString>

#include <csignal>
#include <memory>

#include <sys/types.h>
#include <sys/wait.h>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/TwoPcShare.h"

namespace lx::frame::test {

// In the child, first thing: stands still until the parent holds the lock (StallPc1OnceTaken), and again
// when `s` first waits for a lock and once it has that lock.
inline void StandStillAroundFirstWait(Session& s) {
  platform::TwoPcShare::StandStill();
  auto stops = std::make_shared<int>(0);
  s.lockWaitIndicator = [stops](bool) {
    if (++*stops <= 2) platform::TwoPcShare::StandStill();
  };
}

// In the parent: holds lock `name` for terminal 3 until child `child` (StandStillAroundFirstWait) waits for
// it, lets it go, and stalls PC 1's share once the child has taken it: the child's next call on the share
// waits. False when the child ended or the lock could not be held first.
inline bool StallPc1OnceTaken(const platform::TwoPcShare& share, pid_t child, const QString& name) {
  const auto stopped = [child] {
    int status = 0;
    return ::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
  };
  if (!stopped()) return false;
  Session third;
  third.terminalNumber = 3;
  third.lockMode = 3;
  third.lockWait = 30;
  LockTake how = LockTake::Shared;
  const bool held = TakeHaitaLock(third, name, 3, &how) == 1;
  ::kill(child, SIGCONT);
  if (!held || !stopped()) return false;  // it waits for the lock
  AcquireHaitaLock(third, name, 3, 9);
  ::kill(child, SIGCONT);
  return share.StallOnceStill(child, 1);
}

}  // namespace lx::frame::test
