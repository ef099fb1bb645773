#pragma once
// For the two-PC long-holder tests: PC 1 (the test process) tries, again and again, every lock a holder on
// PC 2 keeps, and notes when it began (its holder holding it), when the backing folder stopped showing the
// holder's lock, and when PC 1 got it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/TwoPcShare.h"
#include "tools/demo/DemoSchool.h"

namespace lx::stress {

inline QByteArray Bytes(const QString& native) {
  QByteArray bytes;
  platform::ReadWholeFile(native, bytes);
  return bytes;
}

// A small demonstration school in the share's backing folder, PC 2's local root set up beside it, with full
// locking and a lock wait of 30 s (its first-start settings ask for none); this process is pointed at the
// backing folder. Empty when made, else what failed.
inline QString MakeLockedDemoSchool(const platform::TwoPcShare& share) {
  const QString back = share.back();
  qputenv("LX_DATA_ROOT", QFile::encodeName(back));
  qputenv("LX_LOCAL_ROOT", QFile::encodeName(share.local(2)));
  const QString made = demo::MakeDemoSchoolIn(back, share.local(2), demo::SmallDemo(40, 2, 8));
  if (!made.isEmpty()) return made;
  const QString path = back + QStringLiteral("/LXBASEGYO/LXI/lsysenv.txt");
  QByteArray text = Bytes(path);
  if (!text.contains("\r\n3,0,5,\r\n")) return QStringLiteral("no lock mode line in ") + path;
  text.replace("\r\n3,0,5,\r\n", "\r\n3,3,30,\r\n");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
    return QStringLiteral("cannot write ") + path;
  return {};
}

// A lock PC 2 holds: who holds it, and when PC 1 saw it let go and got it.
struct HeldLock {
  QString name;
  QByteArray holder;                // its first line, "<terminal>\r\n"
  std::atomic<qint64> from = -1;    // ms: PC 1 began trying it, its holder holding it
  std::atomic<qint64> letGo = -1;   // ms: the backing folder no longer shows the holder's lock
  std::atomic<qint64> got = -1;     // ms: PC 1 took it
  frame::LockTake how = frame::LockTake::Shared;
};

inline std::vector<std::unique_ptr<HeldLock>> HeldLocks(const std::vector<std::pair<QString, int>>& named) {
  std::vector<std::unique_ptr<HeldLock>> locks;
  for (const auto& [name, terminal] : named) {
    locks.push_back(std::make_unique<HeldLock>());
    locks.back()->name = name;
    locks.back()->holder = QByteArray::number(terminal) + "\r\n";
  }
  return locks;
}

// PC 1 (this process, pointed at its mount) tries each lock of `locks` (terminal 1, a take of no wait, again
// and again) from when `began` says so and its holder holds it, until it gets it (then lets go of it at once)
// or `limitMs` pass; meanwhile it watches the backing folder `back` for each holder's lock going.
inline void TryEachUntilGot(const QString& back, std::vector<std::unique_ptr<HeldLock>>& locks, qint64 limitMs,
                            const std::function<bool()>& began = [] { return true; }) {
  const QString haita = back + QStringLiteral("/LXBASEGYO/HAITA/");
  const auto holds = [haita](const HeldLock& l) {
    QByteArray bytes;
    return platform::ReadWholeFile(haita + l.name + QStringLiteral("_H.txt"), bytes) && bytes.startsWith(l.holder);
  };
  QElapsedTimer clock;
  clock.start();
  std::vector<std::thread> takers;
  for (const auto& l : locks)
    takers.emplace_back([&clock, &holds, &began, limitMs, l = l.get()] {
      while (!(began() && holds(*l)) && clock.elapsed() < limitMs) QThread::msleep(20);
      l->from = clock.elapsed();
      frame::Session s;
      s.lockMode = 3;
      s.lockWait = 0;
      s.terminalNumber = 1;
      while (clock.elapsed() < limitMs) {
        if (frame::TakeHaitaLock(s, l->name, 1, &l->how) != 1) continue;
        l->got = clock.elapsed();
        frame::AcquireHaitaLock(s, l->name, 1, 9);
        return;
      }
    });
  for (bool waiting = true; waiting && clock.elapsed() < limitMs;) {
    waiting = false;
    for (const auto& l : locks) {
      if (l->from >= 0 && l->letGo < 0 && !holds(*l)) l->letGo = clock.elapsed();
      waiting = waiting || l->letGo < 0;
    }
    QThread::msleep(20);
  }
  for (std::thread& t : takers) t.join();
}

}  // namespace lx::stress
