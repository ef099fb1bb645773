/*
 * Splits hint strings into a tool tip and a status tip, and finds a place where the status tip can
 * be read. A form that shows tips itself carries a property and a HintRelay filter;
 * ShowsStatusTips looks for that property, or for a main window's bar, while walking up the
 * parents. Where it finds neither, the application-wide SeenHintFilter puts the status tip into
 * the tool tip, with the text SeenHint composes. UnseenHints sends real tool tip events and
 * compares the result with SeenHint, so it also tests that filter.
 */
#include "ui/Hints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWidget>

namespace lx::ui {
namespace {

constexpr char kShowsHints[] = "lxShowsHints";

// Catches the status tips that rise from a form's controls and shows them in the form's status bar.
class HintRelay : public QObject {
 public:
  HintRelay(QWidget* form, QStatusBar* bar) : QObject(form), bar_(bar) { form->installEventFilter(this); }
  HintRelay(QWidget* form, QLabel* label) : QObject(form), label_(label) { form->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::StatusTip && (bar_ || label_)) {
      const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
      // Qt sends an empty tip when the mouse leaves a control, which clears the text here too.
      if (bar_) bar_->showMessage(tip);
      else label_->setText(tip);
      // Stops a main window from also handling the tip: its bar's showMessage would hide the label
      // that ShowHintsWrapped added.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Each constructor sets one of these two; it turns null if its widget dies before the form, and
  // tips then pass through.
  QPointer<QStatusBar> bar_;
  QPointer<QLabel> label_;
};

}  // namespace

namespace {

// Shows a control's status tip with its tool tip where no status bar shows it.
class SeenHintFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application filter sees events of non-widgets too, so the type check must come before the
    // cast.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control->statusTip().isEmpty() || ShowsStatusTips(control)) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), SeenHint(control), control);
    return true;
  }
};

}  // namespace

bool ShowsStatusTips(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    // Tested before the window check, since the marked form may itself be the window. The walk
    // ends at the first window, so a dialog gains nothing from a marked parent window.
    if (w->property(kShowsHints).toBool()) return true;
    if (w->isWindow()) {
      const auto* main = qobject_cast<const QMainWindow*>(w);
      if (!main) return false;
      // Searched for rather than asked of statusBar(), which would create a missing bar.
      const auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
      return bar && !bar->isHidden();
    }
  }
  return false;
}

QString SeenHint(const QWidget* control) {
  const QString tip = control->toolTip();
  const QString status = control->statusTip();
  // The contains test keeps a hint without "|" from showing twice: "Save" stays "Save", while
  // "Save|Save the file" gives both parts on two lines.
  if (status.isEmpty() || ShowsStatusTips(control) || tip.contains(status)) return tip;
  return tip.isEmpty() ? status : tip + QLatin1Char('\n') + status;
}

void ShowHintsEverywhere() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new SeenHintFilter(app));
}

QStringList UnseenHints(QWidget* window) {
  // A control may go while another is asked (a tip that takes down a popup): each is looked at while it stands.
  QList<QPointer<QWidget>> controls{window};
  for (QWidget* w : window->findChildren<QWidget*>()) controls << w;
  QStringList unseen;
  for (const QPointer<QWidget>& control : controls) {
    if (!control || control->statusTip().isEmpty() || ShowsStatusTips(control)) continue;
    QToolTip::hideText();
    const QPoint centre = control->rect().center();
    QHelpEvent ask(QEvent::ToolTip, centre, control->mapToGlobal(centre));
    QCoreApplication::sendEvent(control, &ask);
    if (control && QToolTip::text() != SeenHint(control)) {
      unseen << (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                 : control->objectName());
    }
  }
  QToolTip::hideText();
  return unseen;
}

QString ShortHint(const QString& hint) {
  // Only the first "|" divides: "a|b|c" gives "a" here and "b|c" in LongHint.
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

void ShowHintsIn(QWidget* form, QStatusBar* bar) {
  form->setProperty(kShowsHints, true);
  // The form owns the relay, so nothing needs to keep or delete it.
  new HintRelay(form, bar);
}

QLabel* ShowHintsWrapped(QMainWindow* window) {
  QStatusBar* bar = window->statusBar();
  auto* label = new QLabel(bar);
  label->setObjectName(QStringLiteral("SBhint"));
  label->setWordWrap(true);
  label->setMinimumWidth(0);
  label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
  bar->addWidget(label, 1);
  window->setProperty(kShowsHints, true);
  new HintRelay(window, label);
  return label;
}

}  // namespace lx::ui
