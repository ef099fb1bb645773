#include "tools/stress/StopRole.h"

#include <QDir>
#include <QFile>

#include <chrono>

#include <signal.h>

namespace lx::stress {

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

bool TerminalStopper::Holding(int terminal) const {
  const QByteArray first = QByteArray::number(terminal) + "\r\n";
  for (const QString& name : QDir(folder_).entryList({QStringLiteral("*_H.txt")}, QDir::Files)) {
    QFile f(folder_ + QLatin1Char('/') + name);
    if (f.open(QIODevice::ReadOnly) && f.read(first.size()) == first) return true;
  }
  return false;
}

void TerminalStopper::Watch(int terminal, qint64 pid, int stops, int seconds) {
  using namespace std::chrono_literals;
  const auto running = [pid] { return ::kill(static_cast<pid_t>(pid), 0) == 0; };
  for (int stop = 0; stop < stops && !done_; ++stop) {
    while (!done_ && running() && !Holding(terminal)) std::this_thread::sleep_for(1ms);
    if (done_ || ::kill(static_cast<pid_t>(pid), SIGSTOP) != 0) return;
    ++made_;
    for (int tenth = 0; tenth < seconds * 10 && !done_; ++tenth) std::this_thread::sleep_for(100ms);
    ::kill(static_cast<pid_t>(pid), SIGCONT);
    std::this_thread::sleep_for(1s);
  }
}

}  // namespace lx::stress
