#pragma once
// For tests: another terminal on the same data folder, as a second process of the running test program. The
// child runs the tests `filter` names with `flag`=1 in its environment (a child test returns at once
// without it); Start returns once the child has printed `ready` (at once when `ready` is empty), or false
// when it ended or said nothing within the time-out.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace lx::platform {

class TestTerminal {
 public:
  bool Start(const QString& filter, const QString& flag, const QByteArray& ready = {}, int timeoutMs = 120000) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(flag, QStringLiteral("1"));
    process_.setProcessEnvironment(env);
    process_.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                   {QStringLiteral("--gtest_filter=") + filter});
    if (!process_.waitForStarted(timeoutMs)) return false;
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
    if (!process_.waitForFinished(timeoutMs)) return false;
    said_ += process_.readAllStandardOutput();
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }
  const QByteArray& said() const { return said_; }

 private:
  QProcess process_;
  QByteArray said_;
};

}  // namespace lx::platform
