#include "ui/ImeMode.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QInputMethodQueryEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace lx::ui {
namespace {

// fcitx5's controller: State() is 0 (closed), 1 (inactive) or 2 (active) for the focused input context.
QDBusMessage FcitxCall(const QString& method) {
  QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                  QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
  m.setAutoStartService(false);
  return m;
}

// Whether the user's session has a bus to ask: without one, asking would start a bus of its own
// (the X display's autolaunch), which a session without an input method controller does not want.
bool SessionBusKnown() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Watches one field's focus and switches the input method as its mode asks.
class MethodSwitch : public QObject {
 public:
  explicit MethodSwitch(QWidget* field) : QObject(field), field_(field) {
    setObjectName(QStringLiteral("lxImeSwitch"));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_) return false;
    const ImeMode mode = ImeModeOf(field_);
    if (event->type() == QEvent::InputMethodQuery && mode == ImeMode::Off) {
      // The field answers the method's questions as it would, but that it takes no composition: the
      // method then lets every key through (a line edit reports itself enabled whatever its attribute).
      static_cast<QObject*>(field_.data())->event(event);
      auto* query = static_cast<QInputMethodQueryEvent*>(event);
      if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, false);
      return true;
    }
    if (event->type() == QEvent::FocusIn) {
      // A read-only or password change turns the method back on for the field: it is kept off here.
      if (mode == ImeMode::Off) field_->setAttribute(Qt::WA_InputMethodEnabled, false);
      else SwitchOn();
    } else if (event->type() == QEvent::FocusOut && mode != ImeMode::Off) {
      // Focus going to another window or a popup menu leaves the method as it is.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) SwitchBack();
    }
    return false;
  }

 private:
  void SwitchOn() {
    ++visit_;
    switchedOn_ = false;
    AskState(visit_, 0);
  }

  // The field's input context reaches the method a moment after the window's first focus (state 0 until
  // then): the state is asked again for up to two seconds.
  void AskState(int visit, int tries) {
    if (!SessionBusKnown()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(FcitxCall(QStringLiteral("State")), 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, visit, tries] {
      watcher->deleteLater();
      const QDBusPendingReply<int> reply = *watcher;
      if (reply.isError() || visit != visit_ || !field_ || !field_->hasFocus() || reply.value() == 2) return;
      if (reply.value() == 0) {
        if (tries < 20) QTimer::singleShot(100, this, [this, visit, tries] { AskState(visit, tries + 1); });
        return;
      }
      QDBusConnection::sessionBus().asyncCall(FcitxCall(QStringLiteral("Activate")), 1000);
      switchedOn_ = true;
    });
  }

  void SwitchBack() {
    ++visit_;
    if (!switchedOn_) return;
    switchedOn_ = false;
    QDBusConnection::sessionBus().asyncCall(FcitxCall(QStringLiteral("Deactivate")), 1000);
  }

  QPointer<QWidget> field_;
  int visit_ = 0;
  bool switchedOn_ = false;
};

}  // namespace

void SetImeMode(QWidget* field, ImeMode mode) {
  field->setProperty("imeMode", static_cast<int>(mode));
  Qt::InputMethodHints hints = field->inputMethodHints();
  hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
  if (mode == ImeMode::Off) hints |= Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText;
  field->setInputMethodHints(hints);
  field->setAttribute(Qt::WA_InputMethodEnabled, mode != ImeMode::Off);
  if (!field->findChild<QObject*>(QStringLiteral("lxImeSwitch"), Qt::FindDirectChildrenOnly))
    field->installEventFilter(new MethodSwitch(field));
}

ImeMode ImeModeOf(const QWidget* field) {
  const QVariant v = field->property("imeMode");
  return v.isValid() ? static_cast<ImeMode>(v.toInt()) : ImeMode::Hiragana;
}

}  // namespace lx::ui
