#pragma once
// For tests that start a real program of the suite: waiting for what it writes, and asking it to close.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SingleInstance.h"

namespace lx::testing {

// Waits until the file at a native path holds `text` (as CP932 bytes); false after `ms`.
inline bool WaitForFileText(const QString& nativePath, const QString& text, int ms = 20000) {
  const QByteArray wanted = lx::platform::ToCp932(text);
  QElapsedTimer t;
  t.start();
  for (;;) {
    QByteArray b;
    if (lx::platform::ReadWholeFile(nativePath, b) && b.contains(wanted)) return true;
    if (t.elapsed() > ms) return false;
    QThread::msleep(50);
  }
}

// Asks the program listening under `name` to close its window `caption`, again while nobody listens yet (a
// program that has only just started). The result of platform::RequestClose.
inline int CloseProgramWindow(const QString& name, const QString& caption, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    const int closed = lx::platform::RequestClose(name, caption, ms);
    if (closed != lx::platform::kCloseNoListener || t.elapsed() > ms) return closed;
    QThread::msleep(50);
  }
}

// Starts the program file `exe` headless in `workingDir`, its boxes answered from `uiDir` (LX_UI_LOG,
// LX_UI_ANSWERS), with `arguments`. False when the file is missing or did not start.
inline bool StartOffscreen(QProcess& process, const QString& exe, const QString& workingDir, const QString& uiDir,
                           const QStringList& arguments = {}) {
  if (!QFile::exists(exe)) return false;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", uiDir + "/ui.log");
  env.insert("LX_UI_ANSWERS", uiDir + "/answers.txt");
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(workingDir);
  process.start(exe, arguments);
  return process.waitForStarted(10000);
}

}  // namespace lx::testing
