#pragma once
// Takes of locks side by side, each on a thread of its own, as terminals that wait at once.
#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <thread>
#include <vector>

#include "frame/HaitaLock.h"

namespace lx::frame::test {

struct SideBySideTake {
  int result = 0;  // AcquireHaitaLock's
  qint64 ms = 0;   // how long it took
};

// Takes each of `names` for `terminal` (lock mode 3, lock wait `wait`), all at once; the locks taken stay held.
inline QList<SideBySideTake> TakeSideBySide(const QStringList& names, int terminal, int wait) {
  QList<SideBySideTake> takes(names.size());
  std::vector<std::thread> takers;
  for (qsizetype i = 0; i < names.size(); ++i)
    takers.emplace_back([&, i] {
      Session s;
      s.lockMode = 3;
      s.lockWait = wait;
      s.terminalNumber = terminal;
      QElapsedTimer t;
      t.start();
      takes[i].result = AcquireHaitaLock(s, names[i], terminal, 1);
      takes[i].ms = t.elapsed();
    });
  for (std::thread& t : takers) t.join();
  return takes;
}

}  // namespace lx::frame::test
