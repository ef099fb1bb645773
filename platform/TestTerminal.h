#pragma once
// For tests: another terminal on the same data folder, as a second process of the running test program. The
// child runs the tests `filter` names with `flag`=1 in its environment; such a child test is DISABLED_, so that
// only this start runs it (the suite would count it passed without its having run). Start returns once the
// child has printed `ready` (at once when `ready` is empty), or false when it did not start, ended or said
// nothing within the time-out.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace lx::platform {

// Starts `program` with `arguments` in `process` and gives it time to start: a start the system refuses for
// the moment (no memory or no process left on a loaded machine) is tried again, every 200 ms, until
// `timeoutMs` have passed. True when the child runs; false at once when `program` is no executable file.
inline bool StartPatiently(QProcess& process, const QString& program, const QStringList& arguments,
                           int timeoutMs = 120000) {
  if (!QFileInfo(program).isExecutable()) return false;  // no program to wait for
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    process.start(program, arguments);
    if (process.waitForStarted(static_cast<int>(std::max<qint64>(1000, timeoutMs - waited.elapsed())))) return true;
    if (process.error() != QProcess::FailedToStart || waited.elapsed() >= timeoutMs) return false;
    QThread::msleep(200);
  }
}

// Waits for the end of a child that started, up to `timeoutMs`. A wait that comes back while the child still
// runs (the system cut it short on a loaded machine) is taken up again. True when the child has ended; false
// after the time-out or when it never started.
inline bool FinishPatiently(QProcess& process, int timeoutMs = 120000) {
  if (process.error() == QProcess::FailedToStart) return false;
  QElapsedTimer waited;
  waited.start();
  while (process.state() != QProcess::NotRunning) {
    const qint64 left = timeoutMs - waited.elapsed();
    if (left <= 0) return false;
    if (!process.waitForFinished(static_cast<int>(left)) && process.state() != QProcess::NotRunning) QThread::msleep(50);
  }
  return true;
}

class TestTerminal {
 public:
  bool Start(const QString& filter, const QString& flag, const QByteArray& ready = {}, int timeoutMs = 120000) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(flag, QStringLiteral("1"));
    process_.setProcessEnvironment(env);
    if (!StartPatiently(process_, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                        {QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_also_run_disabled_tests")},
                        timeoutMs))
      return false;
    QElapsedTimer waited;
    waited.start();
    while (!ready.isEmpty() && !said_.contains(ready) && waited.elapsed() < timeoutMs) {
      if (process_.state() == QProcess::NotRunning) {
        said_ += process_.readAllStandardOutput();
        break;
      }
      if (process_.waitForReadyRead(1000)) said_ += process_.readAllStandardOutput();
    }
    return ready.isEmpty() || said_.contains(ready);
  }
  // Waits for the child's end; true when it ended with exit code 0.
  bool Finish(int timeoutMs = 120000) {
    if (!FinishPatiently(process_, timeoutMs)) return false;
    said_ += process_.readAllStandardOutput();
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }
  // Kills the child (SIGKILL: no clean-up of any kind) and waits for its end; true when it has ended.
  bool Kill() {
    process_.kill();
    return FinishPatiently(process_);
  }
  const QByteArray& said() const { return said_; }

 private:
  QProcess process_;
  QByteArray said_;
};

}  // namespace lx::platform
