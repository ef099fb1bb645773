#pragma once
// Where windows are: the screen, centring, bringing to the front, minimising and restoring, and the
// caller's main window while a started program is waited for.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

#include "platform/Launch.h"

class QWidget;

namespace lx::ui {

// The size of the primary screen, and its work area (the screen without task bars and panels).
QSize ScreenSize();
QRect WorkArea();

// Centres a window in the work area, or over its owner's window.
void CenterOnScreen(QWidget* window);
void CenterOver(QWidget* window, QWidget* owner);

// On the screen: every window, with its frame, lies inside the work area.
// The frame's margins (title bar, borders) of a window; before the window manager has framed it, those of
// another framed window of the application (frames are alike), else none.
QMargins FrameMargins(const QWidget* window);
// The rule: a frame moved back inside `area`, and made as small as the area where it is larger, but never
// smaller than `least` (which then keeps the area's top-left corner).
QRect InsideArea(const QRect& frame, const QSize& least, const QRect& area);
// The window's frame moved back inside the work area, and, where it is larger than the area, made smaller
// (as far as its least size allows) so that it fits. Nothing for a window that lies inside.
void KeepOnScreen(QWidget* window);
// Whether a shown window stands where the window manager has put it: it has framed it, or headless (offscreen,
// minimal) no window manager places it.
bool Placed(const QWidget* window);
// Whether windows show on a real screen (a desktop), not on the headless platforms of the tests.
bool OnRealScreen();
// Runs `then` with the window once it is placed (Placed): at once when it is, otherwise once the window
// manager has framed it (at most ten seconds on).
void WhenPlaced(QWidget* window, const std::function<void(QWidget*)>& then);
// A remembered place: the window at `size`, its frame's top-left corner at `frameTopLeft`, kept on the screen.
// Its counterpart for saving is the window's size() and pos() (the frame's corner, as Qt keeps it).
void PlaceWindow(QWidget* window, const QSize& size, const QPoint& frameTopLeft);
// A dialog whose least size with its frame is larger than the work area: its contents go into a scroll
// area, so that the dialog can be made to fit and every control can be reached. True when it did.
// The scroll area it adds carries the property kAddedScrollProperty.
bool ScrollWhenTooLarge(QWidget* dialog);
inline constexpr char kAddedScrollProperty[] = "lxAddedScroll";
// For every window of the application, each time it is shown: ScrollWhenTooLarge (dialogs), then KeepOnScreen. Every
// application of the suite gets it once, at its start. These three act on a desktop only: headless (offscreen,
// minimal) there is no screen a person sees, and windows keep the sizes they ask for.
void KeepWindowsOnScreen();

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
