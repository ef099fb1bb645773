#pragma once
// The stress runs' stopped terminals (role 's') and stalled shares (role 'z'). A stopped counter is stopped
// (SIGSTOP) for longer than the locks' take-over age at a random moment of a commit, as a PC that froze or was
// swapped out, and then let go on (SIGCONT): in a lock wait (its wait mark is there), right after a take (it
// holds one lock more than a moment before), or between two writes (a random few milliseconds after it first
// holds a lock). A stalled share is a PC's mount whose stand-in process is stopped while a counter of that PC
// holds a lock, as a PC that lost the share for seconds: every call of that PC waits. The other terminals take
// the locks over meanwhile; a stopped or stalled one must write nothing more under them, and must finish what
// it began under its locks taken again.
#include <QList>
#include <QString>

#include <atomic>
#include <thread>
#include <utility>

namespace lx::platform {
class TwoPcShare;
}

namespace lx::stress {

class TerminalStopper {
 public:
  // `lockFolder`: the lock folder as the share's server holds it (native); `terminals`: terminal number and
  // process id of each terminal to stop; each is stopped `stops` times for `seconds`, at a moment of its
  // commit taken in turn from the three (each watched on a thread of its own).
  TerminalStopper(QString lockFolder, QList<std::pair<int, qint64>> terminals, int stops, int seconds);
  // Ends the watching and lets every stopped terminal go on.
  ~TerminalStopper();
  TerminalStopper(const TerminalStopper&) = delete;
  TerminalStopper& operator=(const TerminalStopper&) = delete;
  // How many stops were made, and of them how many in a lock wait, right after a take, between two writes.
  int made() const { return made_; }
  QString Figures() const;

 private:
  void Watch(int terminal, qint64 pid, int stops, int seconds);
  const QString folder_;
  const QList<std::pair<int, qint64>> terminals_;
  std::atomic<bool> done_ = false;
  std::atomic<int> made_ = 0;
  std::atomic<int> at_[3] = {0, 0, 0};
  QList<std::thread*> watchers_;  // one for each terminal
};

// Stalls PC `pc`'s share of `share` `stalls` times for `seconds` each, whenever one of `terminals` (terminal
// numbers of that PC) holds a lock in `lockFolder` (native, as the server holds it); on a thread of its own.
class ShareStaller {
 public:
  ShareStaller(const platform::TwoPcShare& share, int pc, QString lockFolder, QList<int> terminals, int stalls,
               int seconds);
  // Ends the watching and lets the share answer again.
  ~ShareStaller();
  ShareStaller(const ShareStaller&) = delete;
  ShareStaller& operator=(const ShareStaller&) = delete;
  int made() const { return made_; }

 private:
  const platform::TwoPcShare& share_;
  const int pc_;
  const QString folder_;
  const QList<int> terminals_;
  std::atomic<bool> done_ = false;
  std::atomic<int> made_ = 0;
  std::thread watcher_;
};

}  // namespace lx::stress
