#include "ui/LongJob.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <utility>

namespace lx::ui {

LongJob& LongJob::Of(QWidget* window) {
  if (auto* job = window->findChild<LongJob*>(QString(), Qt::FindDirectChildrenOnly)) return *job;
  return *new LongJob(window);
}

LongJob::LongJob(QWidget* window) : QObject(window), window_(window) { setObjectName(QStringLiteral("LongJob")); }

LongJob::~LongJob() {
  if (thread_.joinable()) thread_.join();
  if (running_) {
    qApp->removeEventFilter(this);
    if (cursorSet_) QApplication::restoreOverrideCursor();
  }
}

bool LongJob::Run(std::function<void(LongJob&)> work, std::function<void()> done, Cursor cursor) {
  if (running_) return false;
  running_ = true;
  done_ = std::move(done);
  qApp->installEventFilter(this);
  cursorSet_ = cursor == Cursor::Wait;
  if (cursorSet_) QApplication::setOverrideCursor(Qt::WaitCursor);
  thread_ = std::thread([this, work = std::move(work)] {
    // An error that escapes the work is carried to the window's thread, where it goes on as it would have
    // from the window's own handler, once the window takes commands again.
    try {
      work(*this);
    } catch (...) {
      failure_ = std::current_exception();
    }
    QMetaObject::invokeMethod(this, &LongJob::Finish, Qt::QueuedConnection);
  });
  return true;
}

void LongJob::Show(int slot, std::function<void()> show) {
  std::lock_guard<std::mutex> hold(mutex_);
  shown_[slot] = std::move(show);
  if (showPosted_) return;
  showPosted_ = true;
  QMetaObject::invokeMethod(this, &LongJob::RunShown, Qt::QueuedConnection);
}

std::function<void(int, int)> LongJob::MovesBar(QProgressBar* bar, int slot) {
  return [this, bar, slot](int done, int total) {
    Show(slot, [bar, done, total] {
      bar->setMaximum(std::max(total, 1));
      bar->setValue(done);
    });
  };
}

void LongJob::RunShown() {
  std::map<int, std::function<void()>> shown;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    shown.swap(shown_);
    showPosted_ = false;
  }
  // A show may delete the window, and this runner with it: nothing more is shown then.
  const QPointer<LongJob> alive(this);
  for (auto& [slot, show] : shown) {
    show();
    if (!alive) return;
  }
}

void LongJob::Finish() {
  thread_.join();
  // What the job shows, or the done function, may delete the window and this runner with it: the runner is not
  // touched after that.
  const QPointer<LongJob> alive(this);
  RunShown();
  if (!alive) return;
  running_ = false;
  qApp->removeEventFilter(this);
  if (cursorSet_) QApplication::restoreOverrideCursor();
  cursorSet_ = false;
  const std::function<void()> done = std::exchange(done_, {});
  if (const std::exception_ptr failure = std::exchange(failure_, nullptr)) {
    emit ended();
    std::rethrow_exception(failure);
  }
  if (done) done();
  if (alive) emit ended();
}

bool LongJob::Guarded(const QObject* watched) const {
  if (!watched->isWidgetType()) return false;
  // The window itself, its controls and the windows opened from it (their owner chain leads to it).
  for (auto* w = static_cast<const QWidget*>(watched); w; w = w->parentWidget())
    if (w == window_) return true;
  return false;
}

bool LongJob::Owns(const QObject* watched) const {
  for (const QWidget* w = window_; w; w = w->parentWidget())
    if (w == watched) return true;
  return false;
}

bool LongJob::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Gesture:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::Drop:
    case QEvent::InputMethod:  // text an input method commits, as keys would type it
      return Guarded(watched);
    case QEvent::Shortcut:
      // A shortcut goes to its action, not to a widget: swallowed while a guarded window has the keys.
      return QApplication::activeWindow() && Guarded(QApplication::activeWindow());
    case QEvent::Close:
      // Nor the window that opened the job's window: it would take the job's window with it.
      if (!(Guarded(watched) || Owns(watched)) || !static_cast<QWidget*>(watched)->isWindow()) return false;
      event->ignore();
      return true;
    default:
      return false;
  }
}

}  // namespace lx::ui
