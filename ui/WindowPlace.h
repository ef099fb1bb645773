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

// The hooks for a waited start (platform/Launch.h): the caller's main window is minimised before the
// wait, and restored and brought to the front after it.
lx::platform::WaitHooks MinimizedWhileWaiting(QWidget* mainWindow);

}  // namespace lx::ui
