#include "ui/InputScript.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <memory>

#include "platform/Files.h"
#include "platform/SettingsText.h"
#include "ui/CutText.h"
#include "ui/LongJob.h"
#include "ui/Gestures.h"
#include "ui/NameReport.h"
#include "ui/Script.h"
#include "ui/Sweep.h"
#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

namespace lx::ui {

namespace {

// A button a person can see to click: its centre and nine tenths of it shown (a neighbour's edge lying over a
// pixel or two of it is no cut; a button the window shows by half is).
bool MostlyShown(const QWidget* w) {
  const QRegion shown = w->visibleRegion();
  if (!shown.contains(w->rect().center())) return false;
  qint64 area = 0;
  for (const QRect& r : shown) area += qint64(r.width()) * r.height();
  return area * 10 >= qint64(w->width()) * w->height() * 9;
}

QWidget* FindIn(QWidget* window, const QString& name) {
  if (!window) return nullptr;
  if (window->objectName() == name) return window;
  // Visible controls first: a form may hold a hidden control of the same name in another page.
  QWidget* hidden = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>(name)) {
    if (w->isVisible()) return w;
    if (!hidden) hidden = w;
  }
  return hidden;
}

void SendMouse(QWidget* target, const QPoint& at, QEvent::Type type) {
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

void ClickAt(QWidget* target, const QPoint& at) {
  SendMouse(target, at, QEvent::MouseButtonPress);
  SendMouse(target, at, QEvent::MouseButtonRelease);
}

// A control in a scroll box of its form, scrolled into the view, as a hand scrolls to it before it clicks.
void ScrollIntoView(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
}

// Whether a hand's press at `at` (in `w`'s coordinates) reaches `w`; otherwise `onTop` names what lies over it.
bool Reaches(QWidget* w, const QPoint& at, QString* onTop, bool desktop) {
  ScrollIntoView(w);
  const QWidget* top = WidgetOnTop(w, at, desktop);
  if (!top) return true;
  if (onTop)
    *onTop = ControlName(top) +
             (top->isWindow() ? QStringLiteral(" [") + top->windowTitle() + QLatin1Char(']') : QString());
  return false;
}

int KeyByName(const QString& name, QString& text) {
  const QString n = name.toLower();
  text.clear();
  if (n == QLatin1String("enter") || n == QLatin1String("return")) {
    text = QStringLiteral("\r");
    return Qt::Key_Return;
  }
  if (n == QLatin1String("escape")) return Qt::Key_Escape;
  if (n == QLatin1String("backspace")) return Qt::Key_Backspace;
  if (n == QLatin1String("tab")) return Qt::Key_Tab;
  if (n == QLatin1String("up")) return Qt::Key_Up;
  if (n == QLatin1String("down")) return Qt::Key_Down;
  if (n == QLatin1String("left")) return Qt::Key_Left;
  if (n == QLatin1String("right")) return Qt::Key_Right;
  // F1 .. F12.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == QLatin1Char('f')) {
    bool ok = false;
    const int f = n.mid(1).toInt(&ok);
    if (ok && f >= 1 && f <= 12) return Qt::Key_F1 + f - 1;
  }
  return 0;
}

QString Shown(QWidget* w, const QString& rowText) {
  if (w->isWindow() && w->objectName().isEmpty()) return w->windowTitle();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* p = qobject_cast<QProgressBar*>(w)) return QStringLiteral("%1/%2").arg(p->value()).arg(p->maximum());
  if (auto* t = qobject_cast<QTabWidget*>(w)) return t->tabText(t->currentIndex());
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
  if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
    const QAbstractItemModel* m = v->model();
    if (!m) return QString();
    if (rowText.isEmpty()) return QString::number(m->rowCount());
    const int row = rowText.toInt();
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c) cells.append(m->index(row, c).data().toString());
    return cells.join(QStringLiteral(" | "));
  }
  return w->windowTitle();
}

// Cuts "command name rest" at its first two blanks.
void Cut(const QString& line, QString& command, QString& name, QString& rest) {
  const QString t = TrimStepLine(line);
  const int a = t.indexOf(QLatin1Char(' '));
  command = (a < 0 ? t : t.left(a)).toLower();
  if (a < 0) return;
  const QString after = t.mid(a + 1);
  const int b = after.indexOf(QLatin1Char(' '));
  name = b < 0 ? after : after.left(b);
  rest = b < 0 ? QString() : after.mid(b + 1);
}

// On a real display (an X server with a window manager) the steps act as a person's hands do: keys go to the
// control that has the focus, a button is clicked with the mouse (and takes the focus as it does for a hand),
// and a step waits until its window is mapped and active.
// Whether the keyboard's keys reach `w`: its window is active and the focus is on it (or inside it: the field
// of a combo box, a grid's cell editor).
bool HasKeyboard(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || !w->window()->isActiveWindow()) return false;
  return focus == w || w->isAncestorOf(focus) || focus->focusProxy() == w;
}

// How many checks have seen a window (the start state is checked at the first two).
inline constexpr char kSightsProperty[] = "lxCheckSights";

QString WindowName(const QWidget* w) {
  return ControlName(w) +
         QStringLiteral(" [") + w->windowTitle() + QLatin1Char(']');
}

// A function key works the window's menu item it is the shortcut of, wherever the focus is in the window.
bool IsFunctionKey(const QString& key) {
  QString text;
  const int k = KeyByName(key, text);
  return k >= Qt::Key_F1 && k <= Qt::Key_F12;
}

// Whether a long job runs on a shown window of the program.
bool AJobRuns() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (const LongJob* job : top->findChildren<LongJob*>(Qt::FindDirectChildrenOnly))
      if (job->running()) return true;
  }
  return false;
}

// Whether a step can be done now on a desktop: the window of its control is active, and a step that types
// has the keyboard at its control; headless (`desktop` false): its control is shown. A step that never gets
// there is done when the wait is over (and fails when it types, or its control is still hidden).
bool DesktopReady(const QString& step, bool desktop = true) {
  QString command, name, rest;
  Cut(step, command, name, rest);
  static const QStringList acting = {QStringLiteral("focus"), QStringLiteral("click"), QStringLiteral("dblclick"), QStringLiteral("type"),
                                     QStringLiteral("key"),   QStringLiteral("row"),      QStringLiteral("tab"),
                                     QStringLiteral("cell"),  QStringLiteral("stroke"),   QStringLiteral("gesture"),
                                     QStringLiteral("move")};
  // A close waits for the long jobs of the shown windows to end (one taken during a job is refused, as a
  // person's is, and would leave the program running).
  if (command == QLatin1String("close") && AJobRuns()) return false;
  if (command == QLatin1String("close") && name.isEmpty()) return QApplication::activeWindow() != nullptr;
  if (!acting.contains(command)) return true;
  const QWidget* w = FindControl(name);
  if (!w) return true;
  if (!desktop) return w->isVisible();  // headless: a control shown a moment later is waited for
  if (!w->isVisible() || !w->window()->isActiveWindow()) return false;
  const bool keys = command == QLatin1String("type") || (command == QLatin1String("key") && !IsFunctionKey(rest));
  return !keys || HasKeyboard(w);
}

}  // namespace

// What a person sees of each shown window, checked before each step: each edit field, label, control and grid
// cell shows its text whole (CutText.h), each named control lies inside what the window shows, no panel lies
// over another control, the headings stand over their columns, when the window is first seen each radio group
// has one ticked, and a window opened from a modal dialog is not kept from the mouse by it (WindowChecks.h). The
// windows' pending layouts run first (a step's last change may have queued one, which a person never sees
// undone); then one look counts. On a desktop, too, each window lies within the screen, its frame (title bar,
// borders) included, and its least size with its frame fits the screen. Each is reported once, as a step that
// could not be done.
QStringList CheckScreen(QSet<QString>& reported) {
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QStringList found;
  const bool desktop = OnRealScreen();
  const auto report = [&](const QString& line, const QString& why) {
    if (reported.contains(line)) return;
    reported.insert(line);
    found << line;
    LogShown(line, why, QStringLiteral("-"), false);
  };
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // A main window moved by nothing a person did (the window manager's place kept, a "move" step's taken
    // anew), at the frame's corner.
    const QString moved = desktop ? MovedByItself(*top) : QString();
    if (!moved.isEmpty())
      report(QStringLiteral("[input] moved ") + WindowName(top),
             QStringLiteral("stands at %1 by itself, not at %2 where it was put")
                 .arg(moved.section(QLatin1Char('\t'), 0, 0), moved.section(QLatin1Char('\t'), 1, 1)));
    if (!top->isVisible() || top->isMinimized() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
      continue;
    const QString window = WindowName(top) + QLatin1Char(' ');
    const auto field = [](const QString& finding, int i) { return finding.section(QLatin1Char('\t'), i, i); };
    const auto cut = [&](const QString& kind, const QStringList& findings) {
      for (const QString& f : findings)
        report(QStringLiteral("[input] ") + kind + QLatin1Char(' ') + window + field(f, 0),
               QStringLiteral("is cut: \"%1\" %2").arg(field(f, 1), f.section(QLatin1Char('\t'), 2)));
    };
    cut(QStringLiteral("field"), CutLineEdits(*top));
    cut(QStringLiteral("text"), CutLabels(*top) + CutControls(*top));
    cut(QStringLiteral("cell"), CutCells(*top));
    for (const QString& f : ControlsOutside(*top))
      report(QStringLiteral("[input] outside ") + window + field(f, 0),
             QStringLiteral("lies outside what its window shows: %1 %2").arg(field(f, 1), field(f, 2)));
    for (const QString& f : PanelsOver(*top))
      report(QStringLiteral("[input] over ") + window + field(f, 0),
             QStringLiteral("lies over %1: %2").arg(field(f, 1), field(f, 2)));
    for (const QString& f : HeadingFaults(*top))
      report(QStringLiteral("[input] heading ") + window + field(f, 0) + QLatin1Char(' ') + field(f, 1), field(f, 2));
    // The start state: the window's first two checks.
    const int sights = top->property(kSightsProperty).toInt() + 1;
    top->setProperty(kSightsProperty, sights);
    if (const QWidget* dialog = OpenedUnderModalDialog(*top))
      report(QStringLiteral("[input] blocked ") + WindowName(top),
             QStringLiteral("opened while %1 is open, which keeps the mouse from it").arg(WindowName(dialog)));
    if (sights <= 2)
      for (const QString& f : UntickedRadioGroups(*top))
        report(QStringLiteral("[input] radio ") + window + field(f, 0), QStringLiteral("none of its radio buttons ticked: ") + field(f, 2));
    if (!desktop || !top->screen()) continue;
    const QRect frame = top->frameGeometry();
    const QRect screen = top->screen()->geometry();
    // The least size its layout allows, with its frame: a window manager may make a window smaller than that
    // to fit it on the screen, and cut what it holds.
    const QSize least = (top->layout() ? top->minimumSizeHint().expandedTo(top->minimumSize()) : top->minimumSize())
                            .grownBy(FrameMargins(top));
    const bool fits = least.width() <= screen.width() && least.height() <= screen.height();
    if (screen.contains(frame) && fits) continue;
    report(QStringLiteral("[input] window ") + WindowName(top),
           screen.contains(frame)
               ? QStringLiteral("cannot be made smaller than %1x%2 with its frame, on the %3x%4 screen")
                     .arg(least.width()).arg(least.height()).arg(screen.width()).arg(screen.height())
               : QStringLiteral("leaves the %1x%2 screen: %3,%4 %5x%6 with its frame")
                     .arg(screen.width()).arg(screen.height())
                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
  }
  return found;
}

namespace {

struct Runner {
  QStringList steps;
  int next = 0;
  bool stopped = false;
  int waited = 0;  // milliseconds the current "until" step has waited
  int readyWaited = 0;  // milliseconds the current step has waited for its window (on a desktop)
  QSet<QString> reported;  // the findings written so far
};

inline constexpr int kUntilPollMs = 100;
inline constexpr int kUntilLimitMs = 60000;
inline constexpr int kReadyPollMs = 20;

// Whether an "until <control> <text>" step holds: the control is there and shows the text.
bool UntilHolds(const QString& step) {
  QString command, name, rest;
  Cut(step, command, name, rest);
  QWidget* w = FindControl(name);
  return w && Shown(w, QString()).contains(rest.trimmed());
}

// Runs the next step after the pause. Each step has its own timer: the step may open a modal dialog and run
// its loop, in which the timer of the next step fires (a timer never fires again while its own handler runs).
void Schedule(std::shared_ptr<Runner> runner, int ms) {
  QTimer::singleShot(ms, qApp, [runner] {
    if (runner->stopped) return;
    // While a sweep opens the program's windows the steps wait; the screen is checked as between steps.
    if (SweepRunning()) {
      if (OnRealScreen()) CheckScreen(runner->reported);
      Schedule(runner, kStepMs);
      return;
    }
    if (runner->next >= runner->steps.size()) return;
    // While a started program is waited for (its window going down or coming back) no step is done.
    if (qApp->property(kWaitedStartProperty).toBool()) {
      Schedule(runner, kReadyPollMs);
      return;
    }
    const QString step = runner->steps[runner->next];
    CheckScreen(runner->reported);
    if (OnRealScreen()) {
      if (!DesktopReady(step) && runner->readyWaited < kReadyLimitMs) {
        runner->readyWaited += kReadyPollMs;
        Schedule(runner, kReadyPollMs);
        return;
      }
      runner->readyWaited = 0;
    } else if (!DesktopReady(step, false) && runner->readyWaited < kReadyLimitMs) {
      runner->readyWaited += kReadyPollMs;
      Schedule(runner, kReadyPollMs);
      return;
    } else {
      runner->readyWaited = 0;
    }
    ++runner->next;
    if (step.startsWith(QLatin1String("wait "), Qt::CaseInsensitive)) {
      Schedule(runner, std::max(step.mid(5).trimmed().toInt(), 0));
      return;
    }
    if (step.startsWith(QLatin1String("until "), Qt::CaseInsensitive)) {
      const bool holds = UntilHolds(step);
      if (!holds && runner->waited < kUntilLimitMs) {
        --runner->next;  // the same step again
        runner->waited += kUntilPollMs;
        Schedule(runner, kUntilPollMs);
        return;
      }
      runner->waited = 0;
      if (!holds) LogShown(QStringLiteral("[input] ") + step, QStringLiteral("not shown in time"), QStringLiteral("-"), false);
      Schedule(runner, kStepMs);
      return;
    }
    Schedule(runner, kStepMs);
    QString onTop;
    const int rc = RunInputStep(step, &onTop);
    if (rc != 0) {
      const QWidget* focus = QApplication::focusWidget();
      const QString reason = rc == -1   ? QStringLiteral("unknown step")
                             : rc == -2 ? QStringLiteral("no such control")
                             : rc == -4 ? QStringLiteral("the control has no focus: the keys went to ") +
                                              (focus ? focus->objectName() + QLatin1Char(' ') +
                                                           QString::fromLatin1(focus->metaObject()->className())
                                                     : QStringLiteral("no control"))
                             : rc == -6 ? QStringLiteral("a hand cannot reach the control: it lies under ") + onTop
                             : rc == -5 ? (OnRealScreen() ? QStringLiteral("the control lies outside what its window shows")
                                                       : QStringLiteral("the control is not shown"))
                                        : QStringLiteral("the control cannot take the step");
      LogShown(QStringLiteral("[input] ") + step, reason, QStringLiteral("-"), false);
    }
  });
}

}  // namespace

void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

QString TrimStepLine(const QString& line) {
  const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
  qsizetype from = 0, to = line.size();
  while (from < to && blank(line[from])) ++from;
  while (to > from && blank(line[to - 1])) --to;
  return line.mid(from, to - from);
}

QWidget* FindControl(const QString& name) {
  if (name.isEmpty()) return nullptr;
  if (QWidget* w = FindIn(QApplication::activeModalWidget(), name)) return w;
  if (QWidget* w = FindIn(QApplication::activeWindow(), name)) return w;
  QWidget* hidden = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (QWidget* w = FindIn(top, name)) {
      if (w->isVisible()) return w;
      if (!hidden) hidden = w;
    }
  }
  return hidden;
}

int RunInputStep(const QString& line, QString* onTop) {
  QString command, name, rest;
  Cut(line, command, name, rest);
  if (command == QLatin1String("wait")) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < name.toInt()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return 0;
  }
  if (command == QLatin1String("press")) {
    const QString caption = line.trimmed().mid(command.size()).trimmed();
    QList<QWidget*> windows = {QApplication::activeModalWidget(), QApplication::activeWindow()};
    for (QWidget* top : QApplication::topLevelWidgets()) windows.append(top);
    for (QWidget* window : windows) {
      if (!window || !window->isVisible()) continue;
      for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().startsWith(caption)) {
          if (!Reaches(b, b->rect().center(), onTop, OnRealScreen())) return -6;
          b->click();
          return 0;
        }
    }
    return -2;
  }
  if (command == QLatin1String("menu")) {
    // A menu item by its caption, as a click on it would trigger it (not in a window a modal dialog keeps from
    // the mouse).
    const QString caption = line.trimmed().mid(command.size()).trimmed();
    QList<QWidget*> windows = {QApplication::activeModalWidget(), QApplication::activeWindow()};
    for (QWidget* top : QApplication::topLevelWidgets()) windows.append(top);
    for (QWidget* window : windows) {
      if (!window || !window->isVisible()) continue;
      for (QAction* a : window->findChildren<QAction*>())
        if (a->isEnabled() && !a->menu() && a->text() == caption) {
          if (!Reaches(window, window->rect().center(), onTop, false)) return -6;
          a->trigger();
          return 0;
        }
    }
    return -2;
  }
  if (command == QLatin1String("sweep")) {
    StartSweep(name);
    return 0;
  }
  if (command == QLatin1String("close") && name.isEmpty()) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    // A closed popup (a combo box's list) can stay the active window: the shown main window instead.
    if (!w || !w->isVisible() || w->windowType() == Qt::Popup) {
      w = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && !top->parentWidget()) {
          w = top;
          break;
        }
    }
    if (!w) return -2;
    w->close();
    return 0;
  }
  static const QStringList known = {QStringLiteral("focus"), QStringLiteral("click"), QStringLiteral("dblclick"), QStringLiteral("type"),
                                    QStringLiteral("key"),   QStringLiteral("row"),      QStringLiteral("gesture"),
                                    QStringLiteral("show"),  QStringLiteral("close"),    QStringLiteral("stroke"),
                                    QStringLiteral("tab"),   QStringLiteral("cell"),     QStringLiteral("move")};
  if (!known.contains(command)) return -1;
  QWidget* w = FindControl(name);
  if (!w) return -2;
  // A hand reaches only what is shown, headless as on a desktop: a control of a dialog not open, or of a
  // hidden panel, is not acted on ("show" and "close" only look or close).
  if (command != QLatin1String("show") && command != QLatin1String("close") && !w->isVisible()) return -5;
  if (command == QLatin1String("focus")) {
    if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return -3;
    w->setFocus(Qt::MouseFocusReason);
    return 0;
  }
  if (command == QLatin1String("click")) {
    // On a desktop a hand reaches only what the window shows: a control cut off by its window (or by the
    // panel it stands in) cannot be clicked, nor a button of which the window shows only a part.
    // A scroll area (a memo, a list) is looked at through its view, which covers it.
    QWidget* shown = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) shown = area->viewport();
    if (OnRealScreen() &&
        (qobject_cast<QAbstractButton*>(w) ? !MostlyShown(w) : !shown->visibleRegion().contains(shown->rect().center())))
      return -5;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (!b->isEnabled()) return -3;
      // A hand's click: the button takes the focus when its policy says so. A check or radio box is clicked on
      // its box and caption (its row may be wider than they are).
      QStyleOptionButton option;
      option.initFrom(b);
      QRect at = b->rect();
      if (qobject_cast<QCheckBox*>(b)) at = b->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, b);
      else if (qobject_cast<QRadioButton*>(b)) at = b->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, b);
      const QPoint point = (at.isValid() ? at : b->rect()).center();
      if (!Reaches(b, point, onTop, OnRealScreen())) return -6;
      if (OnRealScreen()) ClickAt(b, point);
      else b->click();
    } else {
      // A scroll area takes the click on its view.
      QWidget* target = shown;
      if (!Reaches(target, target->rect().center(), onTop, OnRealScreen())) return -6;
      ClickAt(target, target->rect().center());
    }
    return 0;
  }
  if (command == QLatin1String("dblclick")) {
    const QPoint at = w->rect().center();
    if (!Reaches(w, at, onTop, OnRealScreen())) return -6;
    ClickAt(w, at);
    SendMouse(w, at, QEvent::MouseButtonDblClick);
    SendMouse(w, at, QEvent::MouseButtonRelease);
    return 0;
  }
  if (command == QLatin1String("type")) {
    // On a desktop the keys go where the focus is, as a keyboard's or a scanner's do.
    if (OnRealScreen()) {
      QWidget* focus = QApplication::focusWidget();
      const bool reached = HasKeyboard(w);
      if (!reached && !focus) return -4;
      for (const QChar c : rest) SendKey(reached ? w : focus, 0, QString(c));
      return reached ? 0 : -4;
    }
    w->setFocus();
    for (const QChar c : rest) SendKey(w, 0, QString(c));
    return 0;
  }
  if (command == QLatin1String("key")) {
    QString text;
    const int key = KeyByName(rest, text);
    if (key == 0) return -1;
    const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F12;
    if (OnRealScreen() && !functionKey && !HasKeyboard(w)) {
      if (QWidget* focus = QApplication::focusWidget()) SendKey(focus, key, text);
      return -4;
    }
    // A function key works the menu item it is the shortcut of, as it does on the keyboard (not in a window a
    // modal dialog keeps the keys from).
    if (functionKey && !Reaches(w->window(), w->window()->rect().center(), onTop, false)) return -6;
    if (!OnRealScreen()) w->setFocus();
    if (functionKey) {
      for (QAction* a : w->window()->findChildren<QAction*>()) {
        if (a->isEnabled() && a->shortcut() == QKeySequence(key)) {
          a->trigger();
          return 0;
        }
      }
    }
    SendKey(w, key, text);
    return 0;
  }
  if (command == QLatin1String("row")) {
    // A combo box: its list opened and the row clicked in it, as a hand chooses an item.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (!combo->isEnabled() || rest.toInt() < 0 || rest.toInt() >= combo->count()) return -3;
      combo->showPopup();
      QAbstractItemView* list = combo->view();
      const QModelIndex index = list->model()->index(rest.toInt(), combo->modelColumn(), combo->rootModelIndex());
      list->scrollTo(index);
      const QRect r = list->visualRect(index);
      if (!r.isValid()) {
        combo->hidePopup();
        return -3;
      }
      if (!Reaches(list->viewport(), r.center(), onTop, OnRealScreen())) {
        combo->hidePopup();
        return -6;
      }
      ClickAt(list->viewport(), r.center());
      return 0;
    }
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view || !view->model()) return -3;
    // "row <control> <n> [<column>]": the row's first cell, or the cell of that column.
    const QStringList at = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QModelIndex index = view->model()->index(at.value(0).toInt(), at.value(1).toInt());
    if (!index.isValid()) return -3;
    view->scrollTo(index);
    QRect r = view->visualRect(index);
    if (!r.isValid()) return -3;
    if (!Reaches(view->viewport(), r.center(), onTop, OnRealScreen())) return -6;
    ClickAt(view->viewport(), r.center());
    return 0;
  }
  if (command == QLatin1String("cell")) {
    // "cell <control> <n> <c> <text>": the cell clicked; when that opens no editor, a double click, then F2
    // (as a person opens it); the text typed key by key into the editor and Enter ending the edit.
    auto* view = qobject_cast<QAbstractItemView*>(w);
    const QStringList at = rest.split(QLatin1Char(' '));
    if (!view || !view->model() || at.size() < 3) return -3;
    const QModelIndex index = view->model()->index(at[0].toInt(), at[1].toInt());
    if (!index.isValid()) return -3;
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    if (!r.isValid()) return -3;
    // The cell's editor: a shown child of the grid's viewport over the cell (the focus is there only when the
    // window is active).
    const auto editor = [view, r]() -> QWidget* {
      for (QWidget* c : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && c->geometry().intersects(r)) return c;
      return nullptr;
    };
    if (!Reaches(view->viewport(), r.center(), onTop, OnRealScreen())) return -6;
    ClickAt(view->viewport(), r.center());
    if (!editor()) {
      SendMouse(view->viewport(), r.center(), QEvent::MouseButtonDblClick);
      SendMouse(view->viewport(), r.center(), QEvent::MouseButtonRelease);
    }
    if (!editor()) SendKey(view, Qt::Key_F2, QString());
    QWidget* e = editor();
    if (!e) return -3;
    for (const QChar c : rest.section(QLatin1Char(' '), 2)) SendKey(e, 0, QString(c));
    SendKey(e, Qt::Key_Return, QStringLiteral("\r"));
    return 0;
  }
  if (command == QLatin1String("gesture")) {
    GestureArea* area = GestureArea::Of(w);
    const int gesture = GestureByName(rest);
    if (!area || gesture == sgiNoGesture) return -3;
    return area->Inject(gesture) ? 0 : -3;
  }
  if (command == QLatin1String("stroke")) {
    QList<QPoint> points;
    for (const QString& p : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QStringList xy = p.split(QLatin1Char(','));
      if (xy.size() != 2) return -3;
      points.append(QPoint(xy[0].toInt(), xy[1].toInt()));
    }
    if (points.size() < 2) return -3;
    SendMouse(w, points.first(), QEvent::MouseButtonPress);
    for (qsizetype i = 1; i + 1 < points.size(); ++i) SendMouse(w, points[i], QEvent::MouseMove);
    SendMouse(w, points.last(), QEvent::MouseButtonRelease);
    return 0;
  }
  if (command == QLatin1String("tab")) {
    // A click on the tab of that caption, as the user picks a page.
    QTabBar* bar = qobject_cast<QTabBar*>(w);
    if (auto* pages = qobject_cast<QTabWidget*>(w)) bar = pages->tabBar();
    if (!bar) return -3;
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i).remove(QLatin1Char('&')) == rest && bar->isTabEnabled(i)) {
        // A tab scrolled out of the bar is brought in with the bar's arrows, as a hand does.
        for (int n = 0; n < bar->count() && !bar->rect().contains(bar->tabRect(i).center()); ++n) {
          const bool across = bar->shape() % 4 < 2;  // a bar above or below its pages
          const bool before = bar->tabRect(i).center().x() < 0 || bar->tabRect(i).center().y() < 0;
          const Qt::ArrowType towards = before ? (across ? Qt::LeftArrow : Qt::UpArrow) : (across ? Qt::RightArrow : Qt::DownArrow);
          QToolButton* arrow = nullptr;
          for (QToolButton* t : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (t->isVisible() && t->isEnabled() && t->arrowType() == towards) arrow = t;
          if (!arrow) break;
          arrow->click();
        }
        if (!Reaches(bar, bar->tabRect(i).center(), onTop, OnRealScreen())) return -6;
        ClickAt(bar, bar->tabRect(i).center());
        return 0;
      }
    return -3;
  }
  if (command == QLatin1String("show")) {
    LogShown(QStringLiteral("[show] ") + name, Shown(w, rest.trimmed()), QStringLiteral("-"), false);
    return 0;
  }
  if (command == QLatin1String("close")) {
    w->window()->close();
    return 0;
  }
  if (command == QLatin1String("move")) {
    // "move <control> <x>,<y>": the control's window dragged by its title bar, its frame's corner to x,y.
    const QStringList xy = rest.trimmed().split(QLatin1Char(','));
    bool okX = false, okY = false;
    const int x = xy.value(0).toInt(&okX), y = xy.value(1).toInt(&okY);
    if (xy.size() != 2 || !okX || !okY) return -3;
    w->window()->move(x, y);
    ForgetPutPlace(*w->window());  // where it stands once the window manager has it there is where it was put
    return 0;
  }
  return -1;
}

void StartInputScript() {
  StartNameReport();
  StartSweepIfSwept();
  const QString path = qEnvironmentVariable("LX_UI_INPUT");
  if (path.isEmpty()) return;
  QByteArray bytes;
  if (!platform::ReadWholeFile(path, bytes)) return;
  auto runner = std::make_shared<Runner>();
  WatchWindowsOpenedUnderModalDialogs();
  // Sections "@<program>": each program runs its own (a program that hands over in its place to another
  // leaves the rest of the walk to that one).
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  bool mine = true;
  for (const QString& l : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
    const QString t = TrimStepLine(l);
    if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
    if (t.startsWith(QLatin1Char('@'))) {
      mine = t.mid(1).trimmed() == self;
      continue;
    }
    if (mine) runner->steps.append(t);
  }
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [runner] {
    runner->stopped = true;
    CheckScreen(runner->reported);
  });
  Schedule(runner, kStepMs);
}

}  // namespace lx::ui
