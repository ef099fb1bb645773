#include "ui/Hints.h"

#include <QEvent>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace lx::ui {
namespace {

// Catches the status tips that rise from a form's controls and shows them in the form's status bar.
class HintRelay : public QObject {
 public:
  HintRelay(QWidget* form, QStatusBar* bar) : QObject(form), bar_(bar) { form->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::StatusTip && bar_) {
      bar_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QStatusBar> bar_;
};

}  // namespace

QString ShortHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget* control, const QString& hint) {
  control->setToolTip(ShortHint(hint));
  control->setStatusTip(LongHint(hint));
}

void ShowHintsIn(QWidget* form, QStatusBar* bar) { new HintRelay(form, bar); }

}  // namespace lx::ui
