#pragma once
// For tests: fresh temporary data and local roots for the lifetime of the object. Sets LX_DATA_ROOT and
// LX_LOCAL_ROOT to them and puts the old values back afterwards. XDG_RUNTIME_DIR points into the same
// temporary folder, so the single-instance locks and channels of a test (SingleInstance.h) go with it, and so
// does LX_DESKTOP_DIR, the desktop that shortcuts are made on (Shortcut.h).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace lx::platform {

class TestRoots {
 public:
  TestRoots()
      : oldData_(qgetenv("LX_DATA_ROOT")),
        oldLocal_(qgetenv("LX_LOCAL_ROOT")),
        oldRuntime_(qgetenv("XDG_RUNTIME_DIR")),
        oldDesktop_(qgetenv("LX_DESKTOP_DIR")) {
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    QDir(dir_.path()).mkpath(QStringLiteral("local"));
    QDir(dir_.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("LX_DATA_ROOT", data().toLocal8Bit());
    qputenv("LX_LOCAL_ROOT", local().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime().toLocal8Bit());
    qputenv("LX_DESKTOP_DIR", desktop().toLocal8Bit());
  }
  ~TestRoots() {
    Restore("LX_DATA_ROOT", oldData_);
    Restore("LX_LOCAL_ROOT", oldLocal_);
    Restore("XDG_RUNTIME_DIR", oldRuntime_);
    Restore("LX_DESKTOP_DIR", oldDesktop_);
  }
  TestRoots(const TestRoots&) = delete;
  TestRoots& operator=(const TestRoots&) = delete;

  QString data() const { return dir_.path() + QStringLiteral("/data"); }
  QString local() const { return dir_.path() + QStringLiteral("/local"); }
  QString base() const { return dir_.path(); }
  QString runtime() const { return dir_.path() + QStringLiteral("/run"); }
  QString desktop() const { return dir_.path() + QStringLiteral("/desktop"); }

 private:
  static void Restore(const char* name, const QByteArray& v) {
    if (v.isNull()) qunsetenv(name);
    else qputenv(name, v);
  }
  QTemporaryDir dir_;
  QByteArray oldData_;
  QByteArray oldLocal_;
  QByteArray oldRuntime_;
  QByteArray oldDesktop_;
};

}  // namespace lx::platform
