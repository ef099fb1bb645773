#include "ui/Hints.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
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
  HintRelay(QWidget* form, QLabel* label) : QObject(form), label_(label) { form->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::StatusTip && (bar_ || label_)) {
      const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
      if (bar_) bar_->showMessage(tip);
      else label_->setText(tip);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QStatusBar> bar_;
  QPointer<QLabel> label_;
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

QLabel* ShowHintsWrapped(QMainWindow* window) {
  QStatusBar* bar = window->statusBar();
  auto* label = new QLabel(bar);
  label->setObjectName(QStringLiteral("SBhint"));
  label->setWordWrap(true);
  label->setMinimumWidth(0);
  label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
  bar->addWidget(label, 1);
  new HintRelay(window, label);
  return label;
}

}  // namespace lx::ui
