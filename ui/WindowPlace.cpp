#include "ui/WindowPlace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace lx::ui {

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize();
}

QRect WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void CenterOnScreen(QWidget* window) {
  QRect frame = window->frameGeometry();
  frame.moveCenter(WorkArea().center());
  window->move(frame.topLeft());
}

void CenterOver(QWidget* window, QWidget* owner) {
  if (!owner) {
    CenterOnScreen(window);
    return;
  }
  QRect frame = window->frameGeometry();
  frame.moveCenter(owner->window()->frameGeometry().center());
  window->move(frame.topLeft());
}

void BringToFront(QWidget* window) {
  if (window->isMinimized()) {
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void MinimizeWindow(QWidget* window) { window->setWindowState(window->windowState() | Qt::WindowMinimized); }

void RestoreWindow(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
}

namespace {

// Lets the event loop run (user input held back) until `done`, for at most `ms`: what the window asked of the
// window manager goes out, and its answers come in. Only where a window manager answers (X11).
void LetWindowManagerAnswer(const std::function<bool()>& done, int ms) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

bool Exposed(QWidget* window) { return window->windowHandle() && window->windowHandle()->isExposed(); }

}  // namespace

void MinimizeBeforeWait(QWidget* window) {
  qApp->setProperty(kWaitedStartProperty, true);
  MinimizeWindow(window);
  // The wait does not run the event loop: the minimise goes out to the window manager, and is done, before.
  QPointer<QWidget> w(window);
  LetWindowManagerAnswer([w] { return !w || !Exposed(w); }, 1000);
}

void BringBackAfterWait(QWidget* window) {
  // What the window manager did while the program ran (the minimise) is taken in first, so that the restore
  // follows it; the window is never unmapped and mapped again, which a window manager can take for a window
  // that is gone. The window is back when it is shown again.
  QPointer<QWidget> w(window);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (!w) {
    qApp->setProperty(kWaitedStartProperty, false);
    return;
  }
  RestoreWindow(w);
  BringToFront(w);
  LetWindowManagerAnswer([w] { return !w || (!w->isMinimized() && Exposed(w)); }, 2000);
  qApp->setProperty(kWaitedStartProperty, false);
}

lx::platform::WaitHooks MinimizedWhileWaiting(QWidget* mainWindow) {
  QPointer<QWidget> w(mainWindow);
  lx::platform::WaitHooks hooks;
  hooks.beforeWait = [w] {
    if (w) MinimizeBeforeWait(w);
  };
  // A window closed meanwhile (a minimised one is still visible) is not shown again.
  hooks.afterWait = [w] {
    if (w && w->isVisible()) BringBackAfterWait(w);
    else qApp->setProperty(kWaitedStartProperty, false);
  };
  return hooks;
}

}  // namespace lx::ui
