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
// Lets the window system's queued events (activation after a modal box or dialog closes) arrive: events are
// processed for a short real time, not a fixed number of passes, so a busy machine does not miss them.
inline void Settle() {
  QElapsedTimer t;
  t.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (t.elapsed() < 40);
}

}  // namespace lx::ui::testing
