// Test helper: takes a lock as a separate process would on another terminal.
//   frame_lock_helper <name> <owner> <lock wait> <hold ms> [<go file>]
//   frame_lock_helper --burst <name> <owner> <ms> <hold ms>   takes the lock again and again for <ms>, holding
//                                                           it <hold ms> each time, as a terminal working
//                                                           through a batch; prints how often it took it
//   frame_lock_helper --readonly-check        prints the result of the read-only drive check
//   frame_lock_helper --close-requests <terminal> <count>   appends <count> requests "<i>,名前,窓<i>" with
//                                                           lock mode 1, printing how many were written
// Waits until <go file> exists (when given), takes the lock with lock mode 1 and the given wait, prints the
// result ("1" or "-1"), holds the lock for <hold ms> and releases it. The data root comes from LX_DATA_ROOT.
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "frame/CloseRequests.h"
#include "frame/HaitaLock.h"
#include "frame/ReadonlyCheck.h"
#include "platform/Clock.h"

int main(int argc, char** argv) {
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
