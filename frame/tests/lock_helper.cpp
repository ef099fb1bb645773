// Test helper: takes a lock as a separate process would on another terminal.
//   frame_lock_helper <name> <owner> <lock wait> <hold ms> [<go file>]
//   frame_lock_helper --burst <name> <owner> <ms> <hold ms>   takes the lock again and again for <ms>, holding
//                                                           it <hold ms> each time, as a terminal working
//                                                           through a batch; prints how often it took it
//   frame_lock_helper --readonly-check        prints the result of the read-only drive check
//   frame_lock_helper --close-requests <terminal> <count>   appends <count> requests "<i>,名前,窓<i>" with
//                                                           lock mode 1, printing how many were written
//   frame_lock_helper --hold <how> <name> <terminal> <seconds> <clock shift s> [<next>]
//                                           takes lock <name> with lock mode 3 (its clock <clock shift s> from the
//                                           real one), prints "held", keeps it <seconds> and prints whether it is
//                                           still its own ("1") before letting go: <how> "refresher" keeps it fresh
//                                           from a thread (long work), "keeper" from a timer while an event loop
//                                           runs (a dialog), "waiting" waits <seconds> for lock <next> in the same
//                                           lock set (printing "1" only when <next> was not got and <name> is
//                                           still its own), "plain" does nothing to keep it
// Waits until <go file> exists (when given), takes the lock with lock mode 1 and the given wait, prints the
// result ("1" or "-1"), holds the lock for <hold ms> and releases it. The data root comes from LX_DATA_ROOT.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frame/CloseRequests.h"
#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "frame/ReadonlyCheck.h"
#include "platform/Clock.h"

namespace {

// --hold: see above.
int Hold(int argc, char** argv) {
  const QString how = QString::fromLatin1(argv[2]);
  const QString name = QString::fromLocal8Bit(argv[3]);
  const int seconds = std::atoi(argv[5]);
  if (const int shift = std::atoi(argv[6]); shift != 0)
    lx::platform::SetRunningTestClock(QDateTime::currentDateTime().addSecs(shift));
  lx::frame::Session session;
  session.lockMode = 3;
  session.lockWait = 30;
  session.terminalNumber = std::atoi(argv[4]);
  const auto held = [&] { return lx::frame::RefreshHaitaLock(session, name, session.terminalNumber) == 1; };
  const auto said = [](const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
  };
  if (how == QLatin1String("waiting")) {
    if (argc < 8) return 2;
    const QString next = QString::fromLocal8Bit(argv[7]);
    lx::frame::HaitaLockSet set(session, {name, next});
    if (!set.Take(name, lx::frame::kLockFull)) return 1;
    said("held");
    session.lockWait = seconds;
    const bool got = set.Take(next, lx::frame::kLockFull);
    said(!got && held() ? "1" : "0");
    return 0;
  }
  lx::frame::ScopedHaitaLock lock(session, name, lx::frame::kLockFull);
  if (!lock.held()) return 1;
  if (how == QLatin1String("keeper")) {
    int args = 1;
    QCoreApplication app(args, argv);
    const lx::frame::HaitaLockKeeper keep(session, name, session.terminalNumber);
    said("held");
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    said(held() ? "1" : "0");
    return 0;
  }
  std::unique_ptr<lx::frame::HaitaLockRefresher> keep;
  if (how == QLatin1String("refresher"))
    keep = std::make_unique<lx::frame::HaitaLockRefresher>(session, QList<lx::frame::ScopedHaitaLock*>{&lock});
  said("held");
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < seconds * 1000) lx::platform::Sleep(50);
  const bool still = keep ? !keep->lost() && held() : held();
  keep.reset();
  said(still ? "1" : "0");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 7 && QString::fromLatin1(argv[1]) == QLatin1String("--hold")) return Hold(argc, argv);
  if (argc == 2 && QString::fromLatin1(argv[1]) == QLatin1String("--readonly-check")) {
    lx::frame::Session session;
    std::printf("%d\n", lx::frame::CheckReadonlyDrive(session));
    return 0;
  }
  if (argc == 6 && QString::fromLatin1(argv[1]) == QLatin1String("--burst")) {
    lx::frame::Session session;
    session.lockMode = 1;
    session.lockWait = 30;
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int owner = std::atoi(argv[3]);
    QElapsedTimer t;
    t.start();
    int taken = 0;
    while (t.elapsed() < std::atoi(argv[4])) {
      if (lx::frame::AcquireHaitaLock(session, name, owner, 1) != 1) break;
      ++taken;
      lx::platform::Sleep(std::atoi(argv[5]));
      lx::frame::AcquireHaitaLock(session, name, owner, 9);
    }
    std::printf("%d\n", taken);
    return 0;
  }
  if (argc == 4 && QString::fromLatin1(argv[1]) == QLatin1String("--close-requests")) {
    lx::frame::Session session;
    session.lockMode = 1;
    session.lockWait = 30;
    session.terminalNumber = 9;  // the monitor's PC; the reader below is another one
    const int terminal = std::atoi(argv[2]);
    int written = 0;
    for (int i = 1; i <= std::atoi(argv[3]); ++i) {
      const lx::frame::CloseRequest r{QString::number(i), QString::fromUtf8("名前"),
                                      QString::fromUtf8("窓") + QString::number(i)};
      if (lx::frame::AppendCloseRequest(session, terminal, r) == 0) ++written;
    }
    std::printf("%d\n", written);
    return 0;
  }
  if (argc < 5) return 2;
  lx::frame::Session session;
  session.lockMode = 1;
  session.lockWait = std::atoi(argv[3]);
  const int owner = std::atoi(argv[2]);
  if (argc > 5) {
    for (int i = 0; i < 2000 && !QFile::exists(QString::fromLocal8Bit(argv[5])); ++i) lx::platform::Sleep(5);
  }
  const int rc = lx::frame::AcquireHaitaLock(session, QString::fromLocal8Bit(argv[1]), owner, 1);
  std::printf("%d\n", rc);
  std::fflush(stdout);
  if (rc == 1) {
    lx::platform::Sleep(std::atoi(argv[4]));
    lx::frame::AcquireHaitaLock(session, QString::fromLocal8Bit(argv[1]), owner, 9);
  }
  return 0;
}
