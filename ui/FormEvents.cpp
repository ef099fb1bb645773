#include "ui/FormEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace lx::ui {
namespace {

bool IsLayerBox(const QWidget* w) { return w && w->property(kBoxProperty).toBool(); }

// A combo box's list or a menu: part of the form, not another window of the program. Where the platform makes
// it the active window (offscreen), its closing hands the activation back without a new Activate.
bool IsPopup(const QWidget* w) { return w && w->windowType() == Qt::Popup; }

// Whether the form's regaining the activation from `from` counts as a new activation.
bool FiresAgain(const QWidget* from) { return from && !IsLayerBox(from) && !IsPopup(from); }

// Makes `w` the program's active window when no window of the program is active. Where the platform still
// has the window focused (it was hidden and shown again), it sends no activation, so Qt is told directly.
void ActivateIfNoneActive(QWidget* w) {
  // A window hidden a moment ago may still be the active one where the platform hands the activation to
  // nobody (offscreen): it counts as none.
  const QWidget* active = QApplication::activeWindow();
  if (!w->isVisible() || w->isMinimized() || (active && active->isVisible())) return;
  if (QGuiApplication::focusWindow() != nullptr && QGuiApplication::focusWindow() == w->windowHandle()) {
    QApplication::setActiveWindow(w);
  } else {
    w->activateWindow();
  }
}

}  // namespace

FormEvents::FormEvents(QWidget* form) : QObject(form), form_(form) {
  form_->installEventFilter(this);
  // A window of the program that takes the focus after the activation had gone to nobody (a box opening, on a
  // platform that hands the activation over in two steps) means the user did not leave the program.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!leftProgram_ || active_ || !now || now->window() == form_) return;
    leftProgram_ = false;
    Watch(now->window());
  });
}

FormEvents* FormEvents::Of(QWidget* widget) {
  if (!widget) return nullptr;
  return widget->window()->findChild<FormEvents*>(QString(), Qt::FindDirectChildrenOnly);
}

void FormEvents::AfterModal(bool reactivate) {
  if (reactivate) PostActivate();
}

void FormEvents::PostActivate() {
  if (posted_ || !form_->isVisible()) return;
  posted_ = true;
  QTimer::singleShot(0, this, [this] {
    posted_ = false;
    ++activations_;
    emit Activate();
  });
}

void FormEvents::Watch(QWidget* window) {
  if (lostTo_ == window) return;
  if (lostTo_) lostTo_->removeEventFilter(this);
  lostTo_ = window;
  if (lostTo_) lostTo_->installEventFilter(this);
}

void FormEvents::Regain(bool fire) {
  Watch(nullptr);
  active_ = true;
  // The platform need not hand the activation back by itself (offscreen, no window manager).
  ActivateIfNoneActive(form_);
  if (fire) PostActivate();
}

bool FormEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_) {
    switch (event->type()) {
      case QEvent::Show:
        if (!shown_) {
          shown_ = true;
          active_ = true;
          PostActivate();
        } else {
          // A form hidden and shown again (a dialog kept for the whole run) while another window of the
          // program is active takes the activation from that window, although the platform had handed it
          // to nobody when the form was hidden.
          QWidget* now = QApplication::activeWindow();
          reshownOver_ = now != form_ && FiresAgain(now);
          // A window that is shown becomes active, also where the platform does not do it by itself.
          if (!now) QTimer::singleShot(0, form_, [this] { ActivateIfNoneActive(form_); });
        }
        break;
      case QEvent::WindowDeactivate: {
        active_ = false;
        QWidget* now = QApplication::activeWindow();
        Watch(now && now != form_ ? now : nullptr);
        leftProgram_ = now == nullptr;
        // The activation came to a window of the program that had already hidden again (a platform that
        // hands it over late, offscreen): the form takes it back, as when that window hides.
        if (lostTo_ && !lostTo_->isVisible())
          QTimer::singleShot(0, form_, [this] {
            if (!active_ && lostTo_ && !lostTo_->isVisible()) Regain(FiresAgain(lostTo_));
          });
        break;
      }
      case QEvent::WindowActivate:
        if (!active_)
          Regain(reshownOver_ || FiresAgain(lostTo_) || (leftProgram_ && activatesOnReturnFromOtherPrograms));
        reshownOver_ = false;
        leftProgram_ = false;
        break;
      case QEvent::Close:
        if (closeQuery && !closeQuery()) {
          event->ignore();
          return true;
        }
        emit Close();
        break;
      default:
        break;
    }
    return false;
  }
  if (watched == lostTo_ && event->type() == QEvent::Hide) {
    if (!active_) Regain(FiresAgain(lostTo_));
  }
  return false;
}

void TerminateApplication() {
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace lx::ui
