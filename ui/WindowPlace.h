#pragma once
// Where windows are: the screen, centring, bringing to the front, minimising and restoring, and the
// caller's main window while a started program is waited for.
#include <QRect>
#include <QSize>

#include "platform/Launch.h"

class QWidget;

namespace lx::ui {

// The size of the primary screen, and its work area (the screen without task bars and panels).
QSize ScreenSize();
QRect WorkArea();

// Centres a window in the work area, or over its owner's window.
void CenterOnScreen(QWidget* window);
void CenterOver(QWidget* window, QWidget* owner);

// Shows a window, restoring it when minimised, raises it above the others and activates it.
void BringToFront(QWidget* window);
void MinimizeWindow(QWidget* window);
void RestoreWindow(QWidget* window);

// A waited start's two ends: the window is minimised, and the window manager has taken it down, before
// the wait (which runs no event loop); after it the window is restored in place and brought to the front,
// and is shown again before the caller goes on. Where no window manager answers, they only set the state.
// From the one to the other the application's property kWaitedStartProperty is true: the input script holds
// its steps, as a person's hands wait for the started program and the window's return.
inline constexpr char kWaitedStartProperty[] = "lxWaitedStart";
void MinimizeBeforeWait(QWidget* window);
void BringBackAfterWait(QWidget* window);

// The hooks for a waited start (platform/Launch.h): the two ends above around the caller's main window; one
// that was closed while it was taken down stays closed.
lx::platform::WaitHooks MinimizedWhileWaiting(QWidget* mainWindow);

}  // namespace lx::ui
