#include "ui/WindowPlace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>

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

namespace {

// The window with its frame, where the window manager will put the frame (FrameMargins).
QRect OwnFrame(const QWidget* window) { return QRect(window->pos(), window->size().grownBy(FrameMargins(window))); }

}  // namespace

void CenterOnScreen(QWidget* window) {
  // A window not shown yet takes the size its layout gives it first.
  if (!window->isVisible() && window->layout()) window->layout()->activate();
  QRect frame = OwnFrame(window);
  frame.moveCenter(WorkArea().center());
  window->move(frame.topLeft());
}

void CenterOver(QWidget* window, QWidget* owner) {
  if (!owner) {
    CenterOnScreen(window);
    return;
  }
  QRect frame = OwnFrame(window);
  frame.moveCenter(owner->window()->frameGeometry().center());
  window->move(frame.topLeft());
}

QMargins FrameMargins(const QWidget* window) {
  const auto margins = [](const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  };
  const QMargins own = margins(window);
  if (!own.isNull() || !window->isWindow()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible() || other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip)
      continue;
    const QMargins m = margins(other);
    if (!m.isNull()) return m;
  }
  return own;
}

QRect InsideArea(const QRect& frame, const QSize& least, const QRect& area) {
  const QSize size(std::max(std::min(frame.width(), area.width()), least.width()),
                   std::max(std::min(frame.height(), area.height()), least.height()));
  const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - size.width()));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - size.height()));
  return QRect(QPoint(left, top), size);
}

namespace {

// Headless (offscreen, minimal) there is no screen a person sees, and windows keep the sizes they ask for.
}  // namespace

bool OnRealScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void KeepOnScreen(QWidget* window) {
  const QRect area = WorkArea();
  if (area.isEmpty() || !OnRealScreen()) return;
  const QMargins m = FrameMargins(window);
  const QRect frame = QRect(window->pos(), window->size().grownBy(m));
  const QRect inside = InsideArea(frame, window->minimumSize().grownBy(m), area);
  if (inside.size() != frame.size()) window->resize(inside.size().shrunkBy(m));
  if (inside.topLeft() != window->pos()) window->move(inside.topLeft());
}

namespace {

// Whether the window manager has framed a shown window (Qt knows its frame).
bool Framed(const QWidget* w) { return w->frameGeometry().topLeft() != w->geometry().topLeft(); }

// How long a window manager may take to frame a shown window: on a busy PC it can be seconds.
inline constexpr int kFrameWaitMs = 10000;

// Runs `then` once the window manager has framed `window` (at most kFrameWaitMs on), on a real screen only.
void WhenFramed(QWidget* window, const std::function<void(QWidget*)>& then) {
  if (!OnRealScreen() || !window->isVisible() || Framed(window)) return;
  QPointer<QWidget> w(window);
  auto* poll = new QTimer(window);
  auto waited = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, window, [w, poll, waited, then] {
    *waited += 20;
    if (!w || Framed(w) || *waited > kFrameWaitMs) {
      if (w && Framed(w)) then(w);
      poll->deleteLater();
      poll->stop();
    }
  });
  poll->start(20);
}

}  // namespace

bool Placed(const QWidget* window) { return !OnRealScreen() || Framed(window); }

void WhenPlaced(QWidget* window, const std::function<void(QWidget*)>& then) {
  if (Placed(window)) then(window);
  else WhenFramed(window, then);
}

void PlaceWindow(QWidget* window, const QSize& size, const QPoint& frameTopLeft) {
  window->resize(size);
  window->move(frameTopLeft);
  KeepOnScreen(window);
  // A window shown but not yet framed takes the corner as its client's (Qt knows no frame yet): the place is
  // given again once the window manager's frame is known.
  WhenFramed(window, [frameTopLeft](QWidget* w) {
    if (w->pos() == frameTopLeft) return;
    w->move(frameTopLeft);
    KeepOnScreen(w);
  });
}

bool ScrollWhenTooLarge(QWidget* dialog) {
  const QRect area = WorkArea();
  QLayout* layout = dialog->layout();
  if (area.isEmpty() || !OnRealScreen() || !layout || dialog->property("lxScrolled").toBool()) return false;
  const QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize()).grownBy(FrameMargins(dialog));
  if (least.width() <= area.width() && least.height() <= area.height()) return false;
  dialog->setProperty("lxScrolled", true);
  // The layout and its controls move onto a page of their own, which the scroll area holds.
  auto* page = new QWidget;
  page->setObjectName(dialog->objectName() + QStringLiteral("Page"));
  page->setLayout(layout);
  auto* scroll = new QScrollArea(dialog);
  scroll->setObjectName(dialog->objectName() + QStringLiteral("Scroll"));
  scroll->setProperty(kAddedScrollProperty, true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(dialog);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  dialog->setMinimumSize(0, 0);
  const QMargins m = FrameMargins(dialog);
  const QSize want = page->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width(),
                                               scroll->horizontalScrollBar()->sizeHint().height());
  dialog->resize(std::min(want.width(), area.width() - m.left() - m.right()),
                 std::min(want.height(), area.height() - m.top() - m.bottom()));
  return true;
}

namespace {

class OnScreenFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::Desktop || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      return false;
    if (qobject_cast<QDialog*>(w)) ScrollWhenTooLarge(w);
    KeepOnScreen(w);
    // The window manager frames a window once it is shown: its place is checked again with the frame known (a
    // dialog centred at the screen's edge, one a scroll area has made smaller).
    QPointer<QWidget> shown(w);
    QTimer::singleShot(0, w, [shown] {
      if (shown && shown->isVisible() && !shown->isMinimized()) KeepOnScreen(shown);
    });
    WhenFramed(w, [](QWidget* framed) {
      if (!framed->isMinimized()) KeepOnScreen(framed);
    });
    return false;
  }
};

}  // namespace

void KeepWindowsOnScreen() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new OnScreenFilter(app));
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
