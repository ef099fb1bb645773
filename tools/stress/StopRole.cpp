/*
 * Watcher threads in the test process poll the lock folder about every millisecond and freeze a
 * terminal, or stall a PC's share, while locks are held. Who holds a lock is read from the lock
 * files alone, through FilesOf. Both classes start watching in their constructor and share atomics
 * with their threads; their destructors set done_, join, and only then let everything go on, so
 * that no thread can stop something again afterwards.
 */
#include "tools/stress/StopRole.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <random>

#include <signal.h>

#include "platform/TwoPcShare.h"

namespace lx::stress {
namespace {

using namespace std::chrono_literals;

// The lock files (or, in the wait marks' folder, the marks) of `folder` whose first line is `terminal`'s.
int FilesOf(const QString& folder, int terminal) {
  // The line end belongs to the comparison: without it terminal 1 would also match the files of
  // terminal 12.
  const QByteArray first = QByteArray::number(terminal) + "\r\n";
  int n = 0;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*_H.txt")}, QDir::Files)) {
    QFile f(folder + QLatin1Char('/') + name);
    // A lock released between the listing and the open fails to open and is not counted.
    if (f.open(QIODevice::ReadOnly) && f.read(first.size()) == first) ++n;
  }
  return n;
}

// Sleeps `seconds`, or less once `done`.
void SleepFor(int seconds, const std::atomic<bool>& done) {
  // Short steps let a destructor get its thread back within about a tenth of a second instead of a
  // whole stop.
  for (int tenth = 0; tenth < seconds * 10 && !done; ++tenth) std::this_thread::sleep_for(100ms);
}

// Indexed by the moment numbers of Watch, as at_ is.
const char* const kMomentNames[3] = {"in a lock wait", "right after a take", "between two writes"};

}  // namespace

TerminalStopper::TerminalStopper(QString lockFolder, QList<std::pair<int, qint64>> terminals, int stops, int seconds)
    : folder_(std::move(lockFolder)), terminals_(std::move(terminals)) {
  if (stops <= 0) return;
  for (const auto& [terminal, pid] : terminals_)
    watchers_.append(new std::thread([this, terminal, pid, stops, seconds] { Watch(terminal, pid, stops, seconds); }));
}

TerminalStopper::~TerminalStopper() {
  done_ = true;
  for (std::thread* w : watchers_) {
    w->join();
    delete w;
  }
  for (const auto& t : terminals_) ::kill(static_cast<pid_t>(t.second), SIGCONT);
}

QString TerminalStopper::Figures() const {
  QStringList parts;
  for (int k = 0; k < 3; ++k) parts << QStringLiteral("%1 %2").arg(at_[k].load()).arg(QString::fromUtf8(kMomentNames[k]));
  return parts.join(QStringLiteral(", "));
}

void TerminalStopper::Watch(int terminal, qint64 pid, int stops, int seconds) {
  // Signal 0 delivers nothing and only asks whether the process exists.
  const auto running = [pid] { return ::kill(static_cast<pid_t>(pid), 0) == 0; };
  const QString marks = folder_ + QStringLiteral("/.lxwait");
  std::mt19937 rng(static_cast<unsigned>(pid));
  // Terminal 2 goes through moments 2, 0, 1 and terminal 4 through 1, 2, 0, so terminals watched
  // together start at different moments.
  for (int stop = 0; stop < stops && !done_; ++stop) {
    // The moment, taken in turn (from a terminal's own start); a lock wait not met within seconds becomes a
    // stop between two writes.
    int moment = (stop + terminal) % 3;
    const auto since = std::chrono::steady_clock::now();
    // Locks already held at the start must not look like a fresh take.
    int held = FilesOf(folder_, terminal);
    for (;;) {
      if (done_ || !running()) return;
      if (moment == 0 && std::chrono::steady_clock::now() - since > 20s) moment = 2;
      const int now = FilesOf(folder_, terminal);
      if (moment == 0 && now > 0 && FilesOf(marks, terminal) > 0) break;
      // A later lock of a commit, taken a moment ago (any take, once none came one by one for seconds).
      if (moment == 1 && now > held && (held > 0 || std::chrono::steady_clock::now() - since > 20s)) break;
      // The random delay of up to 40 ms spreads the stops over the commit; the commit may end
      // meanwhile, so the locks are looked at again, and without any the search goes on.
      if (moment == 2 && now > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        if (FilesOf(folder_, terminal) > 0) break;
      }
      // Moment 1 thus compares with the previous look, not with the start of the search.
      held = now;
      std::this_thread::sleep_for(1ms);
    }
    if (::kill(static_cast<pid_t>(pid), SIGSTOP) != 0) return;
    ++made_;
    // Counts the moment really used: a lock wait given up after 20 s is counted under moment 2.
    ++at_[moment];
    SleepFor(seconds, done_);
    ::kill(static_cast<pid_t>(pid), SIGCONT);
    // Gives the terminal time to go on before the next search begins.
    std::this_thread::sleep_for(1s);
  }
}

ShareStaller::ShareStaller(const platform::TwoPcShare& share, int pc, QString lockFolder, QList<int> terminals,
                           int stalls, int seconds)
    : share_(share), pc_(pc), folder_(std::move(lockFolder)), terminals_(std::move(terminals)) {
  // Without a thread watcher_ is not joinable, which the destructor checks before joining.
  if (stalls <= 0 || terminals_.isEmpty()) return;
  watcher_ = std::thread([this, stalls, seconds] {
    for (int stall = 0; stall < stalls && !done_; ++stall) {
      const auto holding = [this] {
        for (const int t : terminals_)
          if (FilesOf(folder_, t) > 0) return true;
        return false;
      };
      while (!done_ && !holding()) std::this_thread::sleep_for(1ms);
      if (done_) return;
      share_.Stall(pc_, true);
      ++made_;
      SleepFor(seconds, done_);
      // Reached even when done_ cuts the sleep short, as nothing returns between the two calls.
      share_.Stall(pc_, false);
      SleepFor(2, done_);
    }
  });
}

ShareStaller::~ShareStaller() {
  done_ = true;
  if (watcher_.joinable()) watcher_.join();
  // The share is held by reference, so it must outlive this object.
  share_.Stall(pc_, false);
}

}  // namespace lx::stress
