#pragma once
// The stress runs' stopped terminals (role 's'): counters that the run stops (SIGSTOP) for longer than the
// locks' take-over age while they hold a lock, as a PC that froze, was swapped out or lost the share for
// seconds, and then lets go on (SIGCONT). The other terminals take their locks over meanwhile; a stopped one
// must write nothing more under them.
#include <QList>
#include <QString>

#include <atomic>
#include <thread>
#include <utility>

namespace lx::stress {

class TerminalStopper {
 public:
  // `lockFolder`: the lock folder as the share's server holds it (native); `terminals`: terminal number and
  // process id of each terminal to stop; each is stopped `stops` times for `seconds`, whenever it holds a lock
  // (each watched on a thread of its own).
  TerminalStopper(QString lockFolder, QList<std::pair<int, qint64>> terminals, int stops, int seconds);
  // Ends the watching and lets every stopped terminal go on.
  ~TerminalStopper();
  TerminalStopper(const TerminalStopper&) = delete;
  TerminalStopper& operator=(const TerminalStopper&) = delete;
  // How many stops were made.
  int made() const { return made_; }

 private:
  bool Holding(int terminal) const;
  void Watch(int terminal, qint64 pid, int stops, int seconds);
  const QString folder_;
  const QList<std::pair<int, qint64>> terminals_;
  std::atomic<bool> done_ = false;
  std::atomic<int> made_ = 0;
  QList<std::thread*> watchers_;  // one for each terminal
};

}  // namespace lx::stress
