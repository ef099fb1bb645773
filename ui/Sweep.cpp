#include "ui/Sweep.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

#include "platform/Files.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/InputScript.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

namespace lx::ui {

// The sweep's own parts, apart from the other units' helpers of the same names.
namespace sweep {
namespace {

constexpr int kTickMs = 120;
constexpr int kMainActions = 160;   // at most this many things triggered in the main window
constexpr int kDialogActions = 60;  // and in each window opened from it
constexpr int kCloseTries = 4;      // closes a window that will not go are tried, then it is hidden
constexpr int kEndTicks = 80;       // ticks the program is given to end after its main window was closed
constexpr int kPlaceTicks = 40;     // ticks the main window is given to be placed before it is moved
constexpr int kZooms = 3;           // zoom gestures in each window of a zoom run
constexpr char kKnownProperty[] = "lxSweepKnown";
constexpr char kSweptVariable[] = "LX_SWEEP_SWEPT";  // set in the swept program, for the programs it starts

void Log(const QString& what, const QString& detail = QString()) {
  LogShown(QStringLiteral("[sweep] ") + what, detail, QStringLiteral("-"), false);
}

QString ControlName(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A caption as a person reads it: its accelerator ("(&M)", "&") left out.
QString Plain(QString caption) {
  static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)"));
  caption.remove(accelerator).remove(QLatin1Char('&'));
  return caption.trimmed();
}

// On a real display (an X server with a window manager): windows have places a person sees.
bool Own(const QString& name) { return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")); }

// A window Qt brings along for a choice (a file, a printer, a page, a colour, a font): cancelled.
bool QtChoiceDialog(const QWidget* w) {
  return qobject_cast<const QFileDialog*>(w) || qobject_cast<const QPrintDialog*>(w) ||
         qobject_cast<const QPageSetupDialog*>(w) || qobject_cast<const QColorDialog*>(w) ||
         qobject_cast<const QFontDialog*>(w) || qobject_cast<const QPrintPreviewDialog*>(w);
}

bool IsBox(const QWidget* w) { return qobject_cast<const QMessageBox*>(w) || w->property(kBoxProperty).toBool(); }

// A window a person sees as one: shown, not a popup (a combo box's list, a menu) or a tool tip.
bool ShownAsWindow(const QWidget* top) {
  return top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip &&
         top->windowType() != Qt::SplashScreen && !qobject_cast<const QMenu*>(top);
}

// A part of a compound control (a combo box's field, a spin box's arrows, a scroll bar, a tab bar's arrows).
bool PartOfCompound(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
        qobject_cast<const QScrollBar*>(p))
      return true;
  return false;
}

// A panel: a named control that holds other controls (not a scroll area's inside, not a compound control).
bool IsSweptPanel(const QWidget* w, const QWidget* window) {
  if (w->window() != window || !Own(w->objectName()) || qobject_cast<const QAbstractScrollArea*>(w) ||
      qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w))
    return false;
  if (PartOfCompound(w, window)) return false;
  return !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

struct Rules {
  QStringList skip, press, last;
  QStringList words;     // Latin words the program's boxes say on purpose ("word <word> <why>")
  QStringList failures;  // items whose failure box is the program's answer there ("failure <name> <why>")
  bool zoom = false;     // LX_SWEEP_ZOOM: a run of the zoom gestures alone
  QStringList steps;  // input steps done in the main window before the sweep opens anything
  QList<QPair<QString, QString>> windowSteps;  // (window, step): done in that window once it has opened
  QString only;       // LX_SWEEP_ONLY: the one item triggered (a run of its own for an item that ends)
  bool Has(const QStringList& list, const QString& name, const QString& caption) const {
    return list.contains(name) || (!caption.isEmpty() && list.contains(caption));
  }
  QStringList StepsIn(const QString& window) const {
    QStringList out;
    for (const auto& [name, step] : windowSteps)
      if (name == window) out << step;
    return out;
  }
};

Rules ReadRules() {
  Rules r;
  r.only = qEnvironmentVariable("LX_SWEEP_ONLY");
  r.zoom = qEnvironmentVariableIsSet("LX_SWEEP_ZOOM");
  const QString path = qEnvironmentVariable("LX_SWEEP_RULES");
  QByteArray bytes;
  if (path.isEmpty() || !platform::ReadWholeFile(path, bytes)) return r;
  for (const QString& raw : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    const int blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0) continue;
    const QString word = line.left(blank), name = line.mid(blank + 1).trimmed();
    if (word == QLatin1String("skip")) r.skip << name;
    else if (word == QLatin1String("press")) r.press << name;
    else if (word == QLatin1String("last")) r.last << name;
    else if (word == QLatin1String("step") && !r.zoom) r.steps << name;
    else if (word == QLatin1String("zoom") && r.zoom) r.steps << name;  // what opens a window to zoom in
    else if (word == QLatin1String("word")) r.words << name.section(QLatin1Char(' '), 0, 0);
    else if (word == QLatin1String("failure")) r.failures << name.section(QLatin1Char(' '), 0, 0);
    else if (word == QLatin1String("in")) r.windowSteps.append({name.section(QLatin1Char(' '), 0, 0), name.section(QLatin1Char(' '), 1)});
    else if (word == QLatin1String("also")) r.skip << name;  // an ending item of a second run (LX_SWEEP_ONLY)
  }
  return r;
}

// One thing to trigger.
struct Target {
  QString key;      // "menu <caption path>", "tab <control> <caption>", "button <name> <caption>", "link <name>"
  QString name;     // object name (or menu caption) for the rules
  QString caption;  // what a person reads on it
  QPointer<QAction> action;
  QPointer<QWidget> widget;
  int tab = -1;
};

void MenuTargets(QMenu* menu, const QString& path, QList<Target>& out) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
    const QString caption = Plain(a->text());
    if (a->menu()) {
      MenuTargets(a->menu(), path + caption + QLatin1Char('>'), out);
      continue;
    }
    Target t;
    t.key = QStringLiteral("menu ") + path + caption;
    t.name = a->objectName().isEmpty() ? caption : a->objectName();
    t.caption = caption;
    t.action = a;
    out << t;
  }
}

// What can be triggered in `window` now, in the order a person meets it: its menus, its tabs, its buttons and
// links.
QList<Target> TargetsOf(QWidget* window) {
  QList<Target> out;
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    if (bar->window() != window || !bar->isVisible()) continue;
    for (QAction* a : bar->actions()) {
      if (!a->isVisible() || !a->isEnabled()) continue;
      if (a->menu()) MenuTargets(a->menu(), Plain(a->text()) + QLatin1Char('>'), out);
      else {
        Target t;
        t.caption = Plain(a->text());
        t.key = QStringLiteral("menu ") + t.caption;
        t.name = a->objectName().isEmpty() ? t.caption : a->objectName();
        t.action = a;
        out << t;
      }
    }
  }
  for (QTabBar* bar : window->findChildren<QTabBar*>()) {
    if (bar->window() != window || !bar->isVisible()) continue;
    const QWidget* owner = qobject_cast<QTabWidget*>(bar->parentWidget()) ? bar->parentWidget() : bar;
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabEnabled(i) || !bar->isTabVisible(i)) continue;
      Target t;
      t.caption = Plain(bar->tabText(i));
      t.name = ControlName(owner);
      t.key = QStringLiteral("tab ") + t.name + QLatin1Char(' ') + t.caption;
      t.widget = bar;
      t.tab = i;
      out << t;
    }
  }
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || PartOfCompound(w, window)) continue;
    Target t;
    t.widget = w;
    t.name = ControlName(w);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || qobject_cast<QMessageBox*>(window)) continue;
      t.caption = Plain(b->text());
      t.key = QStringLiteral("button ") + t.name + QLatin1Char(' ') + t.caption;
    } else if (auto* l = qobject_cast<QLabel*>(w); l && l->cursor().shape() == Qt::PointingHandCursor) {
      // A link: a label that shows the hand over it (ClickLabel's links, or a label a form filters clicks of).
      t.caption = Plain(l->text());
      t.key = QStringLiteral("link ") + t.name + QLatin1Char(' ') + t.caption;
    } else {
      continue;
    }
    out << t;
  }
  return out;
}

// One window being swept: the main window, or one opened from it.
struct Level {
  QPointer<QWidget> window;
  QString name;
  int depth = 0;
  QSet<QString> done;
  int actions = 0;
  int closeTries = 0;
  bool closing = false;
  bool focusTold = false;
  int stepsDone = 0;            // the rules' steps for this window done so far
  int zooms = 0;                // zoom gestures made in it (a zoom run)
  QSet<const QWidget*> panels;  // its panels shown at the last look
};

struct Sweeper {
  Rules rules;
  bool ending = false;    // "sweep end": only the program ended
  bool finishing = false;  // the main window's own pass is over: its last items, then its close
  QStringList lastItems;  // triggered one by one at the end
  int stepIndex = 0;      // the rules' input steps done so far
  int lastIndex = 0;
  int endTicks = 0;
  int settle = 0;                      // ticks to wait before the next action
  QList<Level> levels;
  QList<QPointer<QWidget>> boxes;      // boxes to close, each once the checks have looked at it twice
  QSet<QString> seen;                  // object names of windows and panels seen shown
  int windows = 0, panels = 0, tabs = 0, boxCount = 0, dialogs = 0;
  bool running = true;
  bool reported = false;
  bool movedFirst = false;             // the main window moved before anything is opened
  int placeTicks = 0;                  // ticks waited for the main window to be placed
  QString lastName, lastCaption;       // the item triggered (or the step done) last
};

std::shared_ptr<Sweeper>& Current() {
  static std::shared_ptr<Sweeper> current;
  return current;
}

// The program's main window: a shown window of no parent, a dialog only when there is no other (a program
// whose window is a dialog).
QWidget* MainWindow() {
  QWidget* dialog = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!ShownAsWindow(top) || top->parentWidget() || IsBox(top) || QtChoiceDialog(top)) continue;
    if (!qobject_cast<QDialog*>(top)) return top;
    if (!dialog) dialog = top;
  }
  return dialog;
}

// A box answered as to go on: its Yes or OK button (while the program ends or is handed over).
void Agree(QWidget* box) {
  if (auto* m = qobject_cast<QMessageBox*>(box))
    for (QAbstractButton* b : m->buttons()) {
      const QMessageBox::ButtonRole role = m->buttonRole(b);
      if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
        b->click();
        return;
      }
    }
  SendKey(box, Qt::Key_Return, QStringLiteral("\r"));
}

void Click(QWidget* w) {
  const QPoint at = w->rect().center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// The names of the windows and panels shown now.
void NoteSeen(Sweeper& s) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!ShownAsWindow(top) || QtChoiceDialog(top)) continue;
    if (Own(top->objectName())) s.seen.insert(top->objectName());
    for (QWidget* w : top->findChildren<QWidget*>())
      if (w->isVisible() && Own(w->objectName()) && IsSweptPanel(w, top)) s.seen.insert(w->objectName());
  }
}

// What a box says: a message box's text and further text, or the labels of a window shown as a box.
QString BoxText(QWidget* box) {
  if (auto* m = qobject_cast<QMessageBox*>(box))
    return m->informativeText().isEmpty() ? m->text() : m->text() + QLatin1Char('\n') + m->informativeText();
  QStringList texts;
  for (const QLabel* l : box->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) texts << l->text();
  return texts.join(QLatin1Char('\n'));
}

// The names of programs, file formats and codes the suite's boxes use as they stand.
const QStringList& SuiteWords() {
  static const QStringList words = {QStringLiteral("LXBASE"), QStringLiteral("QVN"), QStringLiteral("Copyright"),
                                    QStringLiteral("Bld"),    QStringLiteral("Ver"), QStringLiteral("Excel"), QStringLiteral("CSV"),
                                    QStringLiteral("ID"),     QStringLiteral("WEB"),   QStringLiteral("PC"),
                                    QStringLiteral("OK"),     QStringLiteral("USB"),   QStringLiteral("PDF"),
                                    QStringLiteral("ISBN"),   QStringLiteral("NDC"),   QStringLiteral("Windows")};
  return words;
}

// A box's text read for what a person should not be told there (WindowChecks.h BoxTextFaults): each fault is a
// finding, an error code not when the rules name the item that showed it as failing there.
void ReadBox(const Sweeper& s, const QString& caption, const QString& text) {
  const bool failureNamed = s.rules.failures.contains(s.lastName) || s.rules.failures.contains(s.lastCaption);
  for (const QString& fault : BoxTextFaults(text, SuiteWords() + s.rules.words)) {
    if (failureNamed && fault.startsWith(QLatin1String("error code"))) continue;
    LogShown(QStringLiteral("[input] box [") + caption + QStringLiteral("] ") + fault,
             QStringLiteral("says \"%1\" after %2").arg(text.left(200), s.lastCaption.isEmpty() ? s.lastName : s.lastCaption),
             QStringLiteral("-"), false);
  }
}

// The windows shown since the last look: boxes are closed once looked at twice, Qt's choice dialogs
// cancelled, others swept (one level down from the main window) or closed.
void TakeNewWindows(Sweeper& s) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!ShownAsWindow(top)) continue;
    if (top->property(kKnownProperty).toBool()) {
      // A dialog shown again after it went away (the same item, or another, opens it once more) is a window
      // of its own again: looked at and closed, so that nothing is triggered in the window it blocks.
      const bool inLevels = std::any_of(s.levels.cbegin(), s.levels.cend(), [top](const Level& l) { return l.window == top; });
      if (inLevels || IsBox(top) || QtChoiceDialog(top) || top == MainWindow() || !qobject_cast<QDialog*>(top) ||
          !top->isModal())
        continue;
      Log(QStringLiteral("window again ") + ControlName(top), top->windowTitle());
      Level again;
      again.window = top;
      again.name = ControlName(top);
      again.depth = s.levels.isEmpty() ? 1 : s.levels.last().depth + 1;
      again.closing = true;
      s.levels << again;
      continue;
    }
    top->setProperty(kKnownProperty, true);
    const QString caption = top->windowTitle();
    if (IsBox(top)) {
      ++s.boxCount;
      const QString text = BoxText(top).replace(QLatin1Char('\n'), QLatin1Char(' '));
      Log(QStringLiteral("box ") + caption, text.left(200));
      ReadBox(s, caption, text);
      s.boxes << top;
      continue;
    }
    if (QtChoiceDialog(top)) {
      ++s.dialogs;
      Log(QStringLiteral("dialog ") + QString::fromLatin1(top->metaObject()->className()), caption);
      s.boxes << top;
      continue;
    }
    ++s.windows;
    if (!s.ending) Log(QStringLiteral("window ") + ControlName(top), caption);
    Level level;
    level.window = top;
    level.name = ControlName(top);
    // The main window comes under what opened before it (a help window at its start is swept first, as a
    // window opened from it).
    const bool main = top == MainWindow() && !s.finishing;
    level.depth = main ? 0 : s.levels.isEmpty() ? 1 : s.levels.last().depth + 1;
    // A window two levels below the main one is looked at, and closed.
    level.closing = s.ending || level.depth >= 2;
    for (QWidget* w : top->findChildren<QWidget*>())
      if (w->isVisible() && IsSweptPanel(w, top)) level.panels.insert(w);
    if (main) s.levels.prepend(level);
    else s.levels << level;
  }
}

// Panels of the window swept that were hidden at the last look and are shown now (the outermost of them).
void TakeNewPanels(Sweeper& s, Level& level) {
  QSet<const QWidget*> now;
  for (QWidget* w : level.window->findChildren<QWidget*>())
    if (w->isVisible() && IsSweptPanel(w, level.window)) now.insert(w);
  for (const QWidget* w : now) {
    if (level.panels.contains(w)) continue;
    bool inner = false;
    for (const QWidget* p = w->parentWidget(); p && p != level.window && !inner; p = p->parentWidget())
      inner = now.contains(p) && !level.panels.contains(p);
    if (inner) continue;
    ++s.panels;
    Log(QStringLiteral("panel ") + w->objectName(), level.name);
  }
  level.panels = now;
}

// A menu item that starts another program in this one's place ("*相互貸借").
bool HandsOver(const QString& caption) { return caption.startsWith(QLatin1Char('*')); }

bool Allowed(const Sweeper& s, const Target& t) {
  if (s.rules.Has(s.rules.skip, t.name, t.caption) || s.rules.Has(s.rules.last, t.name, t.caption)) return false;
  if (t.action && HandsOver(t.caption)) return false;
  if (s.rules.Has(s.rules.press, t.name, t.caption)) return true;
  if (t.tab >= 0) return true;
  if (t.action) return !CaptionEnds(t.caption);
  return CaptionOpens(t.caption);
}

void Trigger(Sweeper& s, const Target& t) {
  Log(QStringLiteral("act ") + t.key, s.levels.isEmpty() ? QString() : s.levels.last().name);
  s.lastName = t.name;
  s.lastCaption = t.caption;
  if (t.tab >= 0) {
    ++s.tabs;
    Log(QStringLiteral("tab ") + t.name + QLatin1Char(' ') + t.caption);
  }
  // The last thing of a tick: it may open a modal dialog, whose loop runs the next ticks.
  if (t.action) t.action->trigger();
  else if (auto* bar = qobject_cast<QTabBar*>(t.widget.data())) {
    if (t.tab < bar->count()) bar->setCurrentIndex(t.tab);
  } else if (auto* b = qobject_cast<QAbstractButton*>(t.widget.data())) b->click();
  else if (t.widget) Click(t.widget);
}

// A person's move of the main window: its frame's corner 40,30 further on (or back, where that leaves the work
// area); where it then stands is where it was put.
void MoveAside(QWidget* w) {
  const QRect area = WorkArea();
  const QRect frame = w->frameGeometry();
  // The frame's corner kept where the whole frame stays inside the work area.
  const auto inside = [&](const QPoint& p) {
    return QPoint(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
                  std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  };
  QPoint to = inside(w->pos() + QPoint(40, 30));
  if (to == w->pos()) to = inside(w->pos() - QPoint(40, 30));
  Log(QStringLiteral("act move ") + ControlName(w), QStringLiteral("%1,%2").arg(to.x()).arg(to.y()));
  w->move(to);
  ForgetPutPlace(*w);
}

// The shown gesture area of the window that zooms it (semicircle right), an active one first.
GestureArea* ZoomArea(QWidget* window) {
  GestureArea* inactive = nullptr;
  for (GestureArea* a : window->findChildren<GestureArea*>()) {
    QWidget* target = a->target();
    if (!target || !target->isVisible() || target->window() != window || !a->listensTo(sgiSemiCircleRight)) continue;
    if (a->active()) return a;
    if (!inactive) inactive = a;
  }
  return inactive;
}

void CloseWindow(Level& level) {
  QWidget* w = level.window;
  if (!w) return;
  if (++level.closeTries > kCloseTries) {
    Log(QStringLiteral("note ") + level.name, QStringLiteral("would not close: hidden"));
    w->hide();
    return;
  }
  w->close();
}

// The windows and panels the program has made that the sweep never saw shown: its own windows (not boxes or
// Qt's dialogs) and the panels in them.
QStringList Unseen(const Sweeper& s) {
  QSet<QString> unseen;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (IsBox(top) || QtChoiceDialog(top) || qobject_cast<QMenu*>(top) || top->windowType() == Qt::Popup ||
        top->windowType() == Qt::ToolTip)
      continue;
    if (Own(top->objectName()) && !s.seen.contains(top->objectName())) unseen.insert(top->objectName());
    for (QWidget* w : top->findChildren<QWidget*>())
      if (IsSweptPanel(w, top) && !s.seen.contains(w->objectName())) unseen.insert(w->objectName());
  }
  QStringList out = unseen.values();
  out.sort();
  return out;
}

// The sweep's account: what it saw and how much it opened (once, before the program ends).
void Report(Sweeper& s) {
  if (s.reported) return;
  s.reported = true;
  if (!s.ending) {
    QStringList names = s.seen.values();
    names.sort();
    Log(QStringLiteral("seen"), names.join(QLatin1Char(' ')));
    Log(QStringLiteral("unseen"), Unseen(s).join(QLatin1Char(' ')));
    Log(QStringLiteral("done"), QStringLiteral("windows %1 panels %2 tabs %3 boxes %4 dialogs %5")
                                    .arg(s.windows).arg(s.panels).arg(s.tabs).arg(s.boxCount).arg(s.dialogs));
  }
}

void Finish(Sweeper& s) {
  Report(s);
  s.running = false;
}

// A program the sweep started (or one that came back in its place) is ended: its windows closed, a question
// answered to go on, and when it still runs after a while, its event loop ended.
void EndTick(Sweeper& s) {
  if (++s.endTicks > kEndTicks) {
    s.running = false;
    QCoreApplication::exit(0);
    return;
  }
  if (s.endTicks % 4 != 0) return;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!ShownAsWindow(top)) continue;
    if (IsBox(top)) Agree(top);
    else if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
    else top->close();
    return;  // one at a time: closing a modal one ends its loop first
  }
}

void Tick(std::shared_ptr<Sweeper> sp) {
  Sweeper& s = *sp;
  if (!s.running) return;
  if (s.ending) {
    QTimer::singleShot(kTickMs, qApp, [sp] { Tick(sp); });
    EndTick(s);
    return;
  }
  // While a started program is waited for, nothing is done.
  if (qApp->property(kWaitedStartProperty).toBool()) {
    QTimer::singleShot(kTickMs, qApp, [sp] { Tick(sp); });
    return;
  }
  QTimer::singleShot(kTickMs, qApp, [sp] { Tick(sp); });
  const int before = s.levels.size();
  TakeNewWindows(s);
  NoteSeen(s);
  if (s.levels.size() != before) {
    s.settle = 2;
    return;
  }
  // A box or a choice dialog the checks have looked at is closed: a box with Escape (its default
  // button while the program ends).
  bool closedBox = false;
  for (qsizetype i = 0; i < s.boxes.size(); ++i) {
    QPointer<QWidget> box = s.boxes[i];
    if (!box || !box->isVisible()) {
      s.boxes.removeAt(i--);
      continue;
    }
    // A box stands for two of the checks' looks at least (they run every kStepMs), so that a text cut in it
    // counts as a finding, which takes two looks in a row.
    const int looks = box->property("lxSweepLooks").toInt() + 1;
    box->setProperty("lxSweepLooks", looks);
    if (looks * kTickMs > 2 * kStepMs + kTickMs) {
      closedBox = true;
      if (auto* dialog = qobject_cast<QDialog*>(box.data()); dialog && !IsBox(box)) dialog->reject();
      else if (!IsBox(box)) box->close();
      else if (s.ending || s.finishing) Agree(box);
      else SendKey(box, Qt::Key_Escape);
      // Escape on a box without a button for it: its first button.
      if (box && box->isVisible() && box->property("lxSweepTries").toInt() > 2) {
        if (auto* m = qobject_cast<QMessageBox*>(box.data()); m && !m->buttons().isEmpty()) m->buttons().first()->click();
        else box->hide();
      }
      if (box) box->setProperty("lxSweepTries", box->property("lxSweepTries").toInt() + 1);
      return;  // it may have been the last thing of an outer tick: its loop ends first
    }
    closedBox = true;
  }
  if (closedBox) return;
  // Windows that went away (closed by what was triggered, or by the sweep).
  while (!s.levels.isEmpty() && (!s.levels.last().window || !s.levels.last().window->isVisible())) {
    s.levels.removeLast();
    s.settle = 1;
  }
  if (s.settle > 0) {
    --s.settle;
    return;
  }
  if (s.levels.isEmpty()) {
    // The main window is gone.
    if (s.finishing || s.ending) {
      Finish(s);
      return;
    }
    QWidget* main = MainWindow();
    if (!main) {
      Log(QStringLiteral("note"), QStringLiteral("no main window"));
      Finish(s);
      return;
    }
    Level level;
    level.window = main;
    level.name = ControlName(main);
    main->setProperty(kKnownProperty, true);
    ++s.windows;
    Log(QStringLiteral("window ") + level.name, main->windowTitle());
    level.closing = s.ending;
    for (QWidget* w : main->findChildren<QWidget*>())
      if (w->isVisible() && IsSweptPanel(w, main)) level.panels.insert(w);
    s.levels << level;
    return;
  }
  Level& level = s.levels.last();
  TakeNewPanels(s, level);
  if (!level.focusTold) {
    // Where the keys of a person (or a scanner) go when the window has opened.
    level.focusTold = true;
    const QWidget* focus = QApplication::focusWidget();
    Log(QStringLiteral("focus ") + level.name,
        focus ? ControlName(focus) + QLatin1Char(' ') + QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("none"));
  }
  if (level.depth == 0 && !s.movedFirst && !s.ending && OnRealScreen()) {
    // The main window moved first, as a person puts it elsewhere: from then on it stays where it was put.
    if (!Placed(level.window) && ++s.placeTicks < kPlaceTicks) return;
    s.movedFirst = true;
    MoveAside(level.window);
    s.settle = 3;
    return;
  }
  if (s.rules.zoom && level.zooms < kZooms) {
    // A zoom run: the window zoomed in by the hand's gesture three times (in touch mode, which the run sets).
    ++level.zooms;
    if (GestureArea* area = ZoomArea(level.window)) {
      Log(QStringLiteral("act gesture ") + ControlName(area->target()) + QStringLiteral(" semicircleright"), level.name);
      area->Inject(sgiSemiCircleRight);
      s.settle = 2;
      return;
    }
    level.zooms = kZooms;
  }
  if (const QStringList steps = s.rules.StepsIn(level.name); level.depth > 0 && level.stepsDone < steps.size()) {
    // The rules' steps for this window (a row chosen, a text typed), one a tick, before its own items.
    const QString step = steps[level.stepsDone++];
    Log(QStringLiteral("act step ") + step, level.name);
    s.lastName = s.lastCaption = step;
    if (RunInputStep(step) != 0) Log(QStringLiteral("note"), QStringLiteral("the step could not be done: ") + step);
    s.settle = 2;
    return;
  }
  if (level.depth == 0 && s.stepIndex < s.rules.steps.size()) {
    // A step of the rules first (data the windows show only on it: a scan, a card): one a tick.
    const QString step = s.rules.steps[s.stepIndex++];
    Log(QStringLiteral("act step ") + step, level.name);
    s.lastName = s.lastCaption = step;
    if (RunInputStep(step) != 0) Log(QStringLiteral("note"), QStringLiteral("the step could not be done: ") + step);
    s.settle = 2;
    return;
  }
  // A second run for one more item that ends the program: that item alone; a zoom run opens nothing more.
  if (!s.rules.only.isEmpty() || s.rules.zoom) level.closing = true;
  if (!level.closing) {
    const int limit = level.depth == 0 ? kMainActions : kDialogActions;
    for (const Target& t : TargetsOf(level.window)) {
      if (level.done.contains(t.key) || !Allowed(s, t)) continue;
      level.done.insert(t.key);
      if (++level.actions > limit) break;
      s.settle = 1;
      Trigger(s, t);
      return;
    }
    level.closing = true;
  }
  if (level.depth > 0) {
    CloseWindow(level);
    return;
  }
  // The main window: its last items one by one (each may end the program, or hand it over), then its close.
  if (!s.finishing) {
    s.finishing = true;
    // Items marked "*" hand the program over to another: they come last as well.
    s.lastItems = s.rules.last;
    if (!s.rules.only.isEmpty()) s.lastItems = {s.rules.only};
    for (const Target& t : TargetsOf(level.window))
      if (t.action && HandsOver(t.caption) && !s.rules.Has(s.rules.skip, t.name, t.caption)) s.lastItems << t.caption;
  }
  if (s.lastIndex < s.lastItems.size() && !s.ending) {
    const QString wanted = s.lastItems[s.lastIndex++];
    for (const Target& t : TargetsOf(level.window))
      if (t.name == wanted || t.caption == wanted) {
        s.settle = 2;
        Report(s);  // a program handed over does not come back
        Trigger(s, t);
        return;
      }
    Log(QStringLiteral("note"), QStringLiteral("no last item ") + wanted);
    return;
  }
  if (++s.endTicks > kEndTicks) {
    Log(QStringLiteral("note"), QStringLiteral("the program did not end when its main window was closed"));
    Finish(s);
    QCoreApplication::exit(0);
    return;
  }
  if (s.endTicks % 10 == 1) {
    Report(s);
    level.window->close();
  }
}

}  // namespace
}  // namespace sweep

bool CaptionEnds(const QString& caption) {
  static const QStringList ends = {QStringLiteral("終了"), QStringLiteral("閉じる"), QStringLiteral("戻る"),
                                   QStringLiteral("ログオフ"), QStringLiteral("ログアウト")};
  for (const QString& e : ends)
    if (caption.contains(e)) return true;
  return false;
}

bool CaptionOpens(const QString& caption) {
  const QString c = sweep::Plain(caption);
  static const QStringList acts = {
      QStringLiteral("削除"), QStringLiteral("印刷"), QStringLiteral("実行"), QStringLiteral("保存"), QStringLiteral("登録"),
      QStringLiteral("消去"), QStringLiteral("初期化"), QStringLiteral("書込"), QStringLiteral("書き込"), QStringLiteral("送信"),
      QStringLiteral("取込"), QStringLiteral("取り込"), QStringLiteral("決定"), QStringLiteral("確定"), QStringLiteral("適用"),
      QStringLiteral("中止"), QStringLiteral("キャンセル"), QStringLiteral("更新"), QStringLiteral("開始"),
      QStringLiteral("ダウンロード"), QStringLiteral("アップロード"), QStringLiteral("作成"), QStringLiteral("変換"),
      QStringLiteral("出力"), QStringLiteral("OK"), QStringLiteral("はい"), QStringLiteral("いいえ")};
  if (CaptionEnds(c)) return false;
  for (const QString& a : acts)
    if (c.contains(a)) return false;
  static const QStringList opens = {
      QStringLiteral("設定"), QStringLiteral("表示"), QStringLiteral("一覧"), QStringLiteral("詳細"), QStringLiteral("選択"),
      QStringLiteral("..."), QStringLiteral("…"), QStringLiteral("ヘルプ"), QStringLiteral("説明"), QStringLiteral("参照"),
      QStringLiteral("カレンダー"), QStringLiteral("オプション"), QStringLiteral("条件"), QStringLiteral("プレビュー"),
      QStringLiteral("情報"), QStringLiteral("履歴"), QStringLiteral("検索"), QStringLiteral("辞書"), QStringLiteral("開く"),
      QStringLiteral("メニュー"), QStringLiteral("画面"), QStringLiteral("パネル"), QStringLiteral("編集"), QStringLiteral("ページ")};
  for (const QString& o : opens)
    if (c.contains(o)) return true;
  return false;
}

void StartSweepIfSwept() {
  if (qEnvironmentVariableIsSet(sweep::kSweptVariable)) StartSweep(QStringLiteral("end"));
}

namespace sweep {
namespace {

// As the application is made: a program to sweep (its rules given) or to end starts at once, so that a box
// its window shows while it is made is closed too.
void StartEarly() {
  if (qEnvironmentVariableIsSet(kSweptVariable)) StartSweep(QStringLiteral("end"));
  else if (qEnvironmentVariableIsSet("LX_SWEEP_RULES") && qEnvironmentVariableIsSet("LX_UI_INPUT")) StartSweep(QString());
}

Q_COREAPP_STARTUP_FUNCTION(StartEarly)

}  // namespace
}  // namespace sweep

void StartSweep(const QString& how) {
  using namespace sweep;
  if (SweepRunning()) return;
  auto sp = std::make_shared<Sweeper>();
  sp->rules = ReadRules();
  // A program that comes back in its own place after a program it handed over to (the index builder brings
  // its caller back) was swept already: it only ends, as the programs the sweep starts do.
  sp->ending = how == QLatin1String("end") || qEnvironmentVariableIsSet(kSweptVariable);
  qputenv(kSweptVariable, "1");
  // What was shown before the sweep counts as new: the main window (and a box it opened at start) is looked at.
  Current() = sp;
  QTimer::singleShot(kTickMs, qApp, [sp] { Tick(sp); });
}

bool SweepRunning() { return sweep::Current() && sweep::Current()->running; }

}  // namespace lx::ui
