#pragma once
// Small helpers of the process tests: where the helper programs are, waiting for a file a child writes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace lx::platform::test {

// A helper program built beside the test binary (lx_test_<name>).
inline QString HelperPath(const QString& name) {
  QString dir = QString::fromLocal8Bit(qgetenv("LX_TEST_BIN_DIR"));
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
  return dir + QStringLiteral("/lx_test_") + name;
}

// Waits until `path` exists (up to `ms`), then returns its bytes; a null array when it never came.
inline QByteArray WaitForFile(const QString& path, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(path)) {
    if (t.elapsed() > ms) return {};
    QThread::msleep(10);
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray b = f.readAll();
  return b.isNull() ? QByteArray("") : b;
}

}  // namespace lx::platform::test
