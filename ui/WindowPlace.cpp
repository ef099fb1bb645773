#include "ui/WindowPlace.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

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

lx::platform::WaitHooks MinimizedWhileWaiting(QWidget* mainWindow) {
  QPointer<QWidget> w(mainWindow);
  lx::platform::WaitHooks hooks;
  hooks.beforeWait = [w] {
    if (w) MinimizeWindow(w);
  };
  hooks.afterWait = [w] {
    if (w) BringToFront(w);
  };
  return hooks;
}

}  // namespace lx::ui
