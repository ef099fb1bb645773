#pragma once
// The one QApplication of the ui test binary (made by tests/main.cpp; headless: QT_QPA_PLATFORM=offscreen),
// and waits that keep the event loop running.
#include <QApplication>
#include <QElapsedTimer>

#include <functional>

namespace lx::ui::testing {

inline QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// Runs the event loop until `done` holds or `ms` milliseconds have passed; returns `done()`.
inline bool RunUntil(const std::function<bool()>& done, int ms = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Lets posted events (a posted Activate, a zero timer) run.
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace lx::ui::testing
