#pragma once
// A person's keys and clicks sent through the application, as the keyboard, a scanner and the mouse send
// them: event filters, key handlers, default buttons and focus take part. For form tests of every program.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ui/LongJob.h"

namespace lx::ui::testing {

// The control named `name` under `root`, found by its object name as a person's own tool finds it. A name
// the window does not carry throws, which fails the test that asked with that name.
template <class T = QWidget>
T* Child(const QObject* root, const QString& name) {
  T* found = root->findChild<T*>(name);
  if (!found)
    throw std::runtime_error("no control named " + name.toStdString() + " under " +
                             root->objectName().toStdString());
  return found;
}

// Waits, letting events run, until `done()` holds (at most `ms`); whether it held.
template <class Done>
bool Until(Done done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Waits, letting events run, until the long job of `window` (ui/LongJob.h) has ended and its results are
// shown, or the window has gone with it (at most `ms`); whether none runs any more.
inline bool JobEnded(QWidget* window, int ms = 60000) {
  const QPointer<LongJob> job = window->findChild<LongJob*>(QString(), Qt::FindDirectChildrenOnly);
  if (!job || !job->running()) return true;
  QEventLoop loop;
  QObject::connect(job, &LongJob::ended, &loop, &QEventLoop::quit);
  QObject::connect(job, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return !job || !job->running();
}

// `window` made the active window, as a person's click on it does, so that focus moves and leaving a field
// reach its controls; whether it became active.
inline bool Activate(QWidget* window) {
  window->activateWindow();
  return Until([window] { return window->isActiveWindow(); });
}

// One key pressed and released on `w` (the focus moves there first, as a person's click would put it).
inline void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  w->setFocus();
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

inline int KeyOf(QChar c) {
  if (c.isDigit()) return Qt::Key_0 + (c.unicode() - '0');
  if (c.unicode() >= 'a' && c.unicode() <= 'z') return Qt::Key_A + (c.unicode() - 'a');
  if (c.unicode() >= 'A' && c.unicode() <= 'Z') return Qt::Key_A + (c.unicode() - 'A');
  return 0;
}

// Text typed key by key into `w`.
inline void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) Key(w, KeyOf(c), QString(c));
}

// Enter on `w`.
inline void Enter(QWidget* w) { Key(w, Qt::Key_Return, QStringLiteral("\r")); }

// A scan: the code typed character by character, then the Enter the scanner ends it with; the events
// it posted are let run.
inline void Scan(QWidget* field, const QString& code) {
  Type(field, code);
  Enter(field);
  QApplication::processEvents();
}

// A left click at the centre of `w` (or at `at`); on a check box or radio button, at its box, which a wide
// one does not have at its centre.
inline void Click(QWidget* w, QPoint at = QPoint(-1, -1)) {
  if (at.x() < 0) {
    at = w->rect().center();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) at.setX(std::min(8, w->width() / 2));
  }
  // The press gives the focus as a hand's press does (Qt does so for the window system's presses only): to
  // the first enabled widget from `w` up to its window that takes focus by a click.
  for (QWidget* f = w; f; f = f->parentWidget()) {
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      f->setFocus(Qt::MouseFocusReason);
      break;
    }
    if (f->isWindow()) break;
  }
  const QPointF global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

// Drags `panel` by `by` with the left button held: a press on its background, a move half way, the release
// at the end (the panel drag of ui/PanelDrag follows the pointer in screen coordinates).
inline void DragBy(QWidget* panel, QPoint by) {
  const QPoint local(5, 5);
  const QPoint start = panel->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(panel, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(start + by / 2), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(panel, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(start + by), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(panel, &release);
  QApplication::processEvents();
}

// A left double click at the centre of `w` (or at `at`): press, release, the double click and its release.
inline void DoubleClick(QWidget* w, QPoint at = QPoint(-1, -1)) {
  if (at.x() < 0) at = w->rect().center();
  const QPointF global(w->mapToGlobal(at));
  const QEvent::Type kinds[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease};
  for (QEvent::Type kind : kinds) {
    const Qt::MouseButtons held = kind == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(kind, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  QApplication::processEvents();
}

// The centre of the part of a cell that is in view (a list narrower than its rows shows their left part).
inline QPoint VisibleCentre(QAbstractItemView* view, const QModelIndex& index) {
  const QRect cell = view->visualRect(index);
  const QRect shown = cell.intersected(view->viewport()->rect());
  return shown.isEmpty() ? cell.center() : shown.center();
}

// The mouse moved onto `w` (as it does before every click a hand makes there), and off it again.
inline void MouseEnter(QWidget* w) {
  const QPointF at(w->rect().center());
  QEnterEvent e(at, at, QPointF(w->mapToGlobal(at)));
  QApplication::sendEvent(w, &e);
}
inline void MouseLeave(QWidget* w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

// The pointer moved, no button held, to `at` of `w` (its centre without): the events reach the window as the
// window system gives them (the window's enter first when the pointer comes from outside it), so the window
// finds the widget under the pointer, sends the leave and enter events of the widgets the pointer left and
// reached, and the move itself to that widget when it tracks the mouse.
inline void PointerTo(QWidget* w, QPoint at = QPoint(-1, -1)) {
  if (at.x() < 0) at = w->rect().center();
  QWidget* top = w->window();
  const QPoint local = w->mapTo(top, at);
  if (!top->underMouse()) {
    QEnterEvent enter{QPointF(local), QPointF(local), QPointF(top->mapToGlobal(local))};
    QApplication::sendEvent(top->windowHandle(), &enter);
  }
  QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(local), QPointF(top->mapToGlobal(local)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(top->windowHandle(), &move);
  QApplication::processEvents();
}

// A left click on the cell of a list or grid (scrolled into view first), as a hand picks a row.
inline void ClickCell(QAbstractItemView* view, int row, int column = 0) {
  const QModelIndex index = view->model()->index(row, column);
  view->scrollTo(index);
  Click(view->viewport(), VisibleCentre(view, index));
}

// A combo box's item chosen by a hand: its list opened and the row clicked.
inline void Choose(QComboBox* box, int row) {
  box->showPopup();
  QElapsedTimer t;  // the list is shown when the event loop has run
  t.start();
  while (!box->view()->isVisible() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // The hand moves onto the row first.
  QAbstractItemView* view = box->view();
  const QModelIndex index = view->model()->index(row, box->modelColumn(), box->rootModelIndex());
  view->scrollTo(index);
  const QPoint at = VisibleCentre(view, index);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  Click(view->viewport(), at);
  QApplication::processEvents();
  // The list closed, its window is active again, as on a desktop (the offscreen platform leaves the closed
  // list active, so that no focus change would reach the window).
  if (box->window()->isVisible() && !box->view()->isVisible() && !box->window()->isActiveWindow())
    Activate(box->window());
}

// A menu item chosen by a hand: its menu opened by a click on the window's menu bar (and each submenu on the
// way by a click on its entry), then the item clicked; an item of the menu bar itself is clicked there.
inline void ChooseMenu(QAction* item) {
  QList<QMenu*> chain;  // the item's menu, its parent menu, ... up to the one on the menu bar
  QMenuBar* bar = nullptr;
  for (QAction* a = item; a && !bar;) {
    QMenu* menu = nullptr;
    for (QObject* o : a->associatedObjects()) {
      if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
      if (auto* b = qobject_cast<QMenuBar*>(o)) bar = b;
    }
    if (bar || !menu) break;
    chain.prepend(menu);
    a = menu->menuAction();
  }
  if (chain.isEmpty()) {
    // An item on the menu bar itself ("登録", "中止"): one click on it.
    if (bar) Click(bar, bar->actionGeometry(item).center());
    return;
  }
  auto waitShown = [](QMenu* m) {
    QElapsedTimer t;
    t.start();
    while (!m->isVisible() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  if (bar) Click(bar, bar->actionGeometry(chain.first()->menuAction()).center());
  if (!chain.first()->isVisible()) chain.first()->popup(QPoint(0, 0));
  waitShown(chain.first());
  for (int i = 1; i < chain.size(); ++i) {
    Click(chain[i - 1], chain[i - 1]->actionGeometry(chain[i]->menuAction()).center());
    waitShown(chain[i]);
  }
  Click(chain.last(), chain.last()->actionGeometry(item).center());
}

// A field left with Tab, as a person moves on to the next one.
inline void Leave(QWidget* field) {
  Key(field, Qt::Key_Tab);
  QApplication::processEvents();
}

// A page of a tab box chosen by a click on its tab.
inline void ChoosePage(QTabWidget* tabs, int page) {
  QTabBar* bar = tabs->tabBar();
  Click(bar, bar->tabRect(page).center());
}

// The pages that hold `w` chosen in the tab boxes around it, each by a click on its tab, so that `w` shows.
inline void ChoosePageOf(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(p))
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(w) && tabs->currentIndex() != i) ChoosePage(tabs, i);
}

}  // namespace lx::ui::testing

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <initializer_list>

namespace lx::ui::testing {

// A number typed into every field of `dialog` (shown first) and ended with Enter, as a scanner does: the
// push buttons that this pressed, as "field>button" by their names. A dialog whose field's own Enter closes
// it is shown again for the next field. Message boxes must be scripted (ui::TestScript) by the caller.
inline QStringList ButtonsPressedByFieldEnter(QDialog* dialog, const QString& typed = QStringLiteral("1")) {
  QStringList pressed;
  QString current;
  QList<QMetaObject::Connection> links;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    links << QObject::connect(b, &QAbstractButton::clicked, [&pressed, &current, b] {
      pressed << current + QLatin1Char('>') + b->objectName();
    });
  dialog->show();
  QApplication::processEvents();
  for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) {
    if (!dialog->isVisible()) {
      dialog->show();
      QApplication::processEvents();
    }
    if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->window() != dialog) continue;
    current = e->objectName().isEmpty() && e->parentWidget() ? e->parentWidget()->objectName() : e->objectName();
    Type(e, typed);
    Enter(e);
    QApplication::processEvents();
  }
  for (const auto& link : links) QObject::disconnect(link);
  return pressed;
}

// The same for several dialogs, one after the other (each is hidden again after its turn).
inline QStringList ButtonsPressedByFieldEnter(std::initializer_list<QDialog*> dialogs) {
  QStringList pressed;
  for (QDialog* d : dialogs) {
    pressed += ButtonsPressedByFieldEnter(d);
    d->hide();
  }
  return pressed;
}

}  // namespace lx::ui::testing

#include <QGuiApplication>
#include <QWindow>

// The keyboard's route for shortcuts, exported by Qt's gui library (the one its own test keyboard uses): the
// focused control is asked first whether it wants the key (ShortcutOverride), then the shortcut map runs.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace lx::ui::testing {

// `w`'s window shown and made the active window (waited for, not timed), as a person has it in front.
inline bool ShowActive(QWidget* w) {
  QWidget* window = w->window();
  window->show();
  window->activateWindow();
  window->raise();
  QElapsedTimer t;
  t.start();
  while (QApplication::activeWindow() != window && t.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  return QApplication::activeWindow() == window;
}

// A key pressed on the keyboard while `w` has the focus: a shortcut of the active window (a menu item's
// function key, a button's Alt key) takes it as the keyboard's route does, unless the focused control wants the
// key itself; otherwise `w` gets it. The window must be the active one (ShowActive).
inline void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
  w->setFocus();
  QApplication::processEvents();
  if (qt_sendShortcutOverrideEvent(w, 0, key, mods, text, false, 1)) {
    QApplication::processEvents();
    return;
  }
  Key(w, key, text, mods);
  QApplication::processEvents();
}

// A menu bar's own item (one without a menu, such as "返却･f2") clicked on the bar.
inline void ClickMenuBarItem(QAction* item) {
  for (QObject* o : item->associatedObjects())
    if (auto* bar = qobject_cast<QMenuBar*>(o)) Click(bar, bar->actionGeometry(item).center());
}

}  // namespace lx::ui::testing

#include <QTimer>

#include <functional>

namespace lx::ui::testing {

// `steps` run once the modal window `dialog` is shown and in front (waited for by a timer, so inside the modal
// loop of the action that opened it). The steps act as a person does and must end with the dialog closed.
inline void WhenShown(QWidget* dialog, std::function<void()> steps) {
  auto* timer = new QTimer(dialog);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, steps] {
    if (!dialog->isVisible() || QApplication::activeModalWidget() != dialog) return;
    timer->stop();
    timer->deleteLater();
    steps();
  });
  timer->start();
}

}  // namespace lx::ui::testing

#include "ui/FormEvents.h"

namespace lx::ui::testing {

// A program's form shown as its start shows it: in front, and its first Activate (FormActivate) run.
inline bool ShowStarted(QWidget* form) {
  if (!ShowActive(form)) return false;
  FormEvents* events = FormEvents::Of(form);
  QElapsedTimer t;
  t.start();
  while (events && events->activations() == 0 && t.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return !events || events->activations() > 0;
}

// `form` left for another window of its program and come back to, as a person does: its Activate
// (FormActivate) runs again; whether it did.
inline bool ComeBack(QWidget* form) {
  FormEvents* events = FormEvents::Of(form);
  if (!events) return false;
  const int before = events->activations();
  QWidget other;
  other.show();
  if (!Activate(&other)) return false;
  other.hide();
  return Until([&] { return events->activations() > before; });
}

// `steps` worked in the modal `dialog` that `open` opens (a menu item chosen, a button clicked). A dialog the
// steps leave open is closed with Escape, as a person leaves it.
inline void InDialog(QWidget* dialog, const std::function<void()>& open, std::function<void()> steps) {
  WhenShown(dialog, [dialog, steps] {
    steps();
    if (dialog->isVisible()) Key(dialog, Qt::Key_Escape);
  });
  open();
}

// An editable field's text replaced as a person does: a click into it, Ctrl+A, the new text typed (or
// Backspace for none).
inline void Retype(QWidget* field, const QString& text) {
  if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) field = box->lineEdit();
  Click(field);
  Key(field, Qt::Key_A, QString(), Qt::ControlModifier);
  if (text.isEmpty()) Key(field, Qt::Key_Backspace);
  Type(field, text);
}

}  // namespace lx::ui::testing

namespace lx::ui::testing {

// `steps` worked in the next modal window that `open` opens (one the test cannot reach beforehand, such as a
// dialog the action makes on its own); as with InDialog, one the steps leave open is closed with Escape.
inline void InNextModal(const std::function<void()>& open, std::function<void(QWidget*)> steps) {
  QWidget* before = QApplication::activeModalWidget();
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, before, steps] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == before || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    steps(modal);
    if (modal->isVisible()) Key(modal, Qt::Key_Escape);
  });
  timer->start();
  open();
}

}  // namespace lx::ui::testing

#include <QCalendarWidget>
#include <QDate>
#include <QTableView>

namespace lx::ui::testing {

// A day clicked on a month calendar as a hand picks it: the cell of `date` among the days the calendar shows
// (its month, or the grey days of the months beside it).
inline void ClickDate(QCalendarWidget* calendar, const QDate& date) {
  auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  if (!view) throw std::runtime_error("no day grid in the calendar");
  const QAbstractItemModel* model = view->model();
  const int firstDayColumn = model->columnCount() - 7;  // week numbers, when shown, stand before the days
  QList<QModelIndex> days;  // the day cells, week by week
  for (int r = 0; r < model->rowCount(); ++r)
    for (int c = firstDayColumn; c < model->columnCount(); ++c) days << model->index(r, c);
  // The shown month's first day is the first cell that reads "1" (the weekday titles read no number, and the
  // grey days before it are the last days of the month before).
  const auto first = std::find_if(days.begin(), days.end(),
                                  [](const QModelIndex& i) { return i.data().toString() == QLatin1String("1"); });
  const qsizetype at = (first - days.begin()) + QDate(calendar->yearShown(), calendar->monthShown(), 1).daysTo(date);
  if (first == days.end() || at < 0 || at >= days.size()) throw std::runtime_error("the calendar does not show the day");
  ClickCell(view, days[at].row(), days[at].column());
}

// The calendar paged to the month of `date` with its arrow buttons, as a hand turns its months.
inline void PageTo(QCalendarWidget* calendar, const QDate& date) {
  const int target = date.year() * 12 + date.month();
  for (int shown = 0; (shown = calendar->yearShown() * 12 + calendar->monthShown()) != target;)
    Click(Child<QWidget>(calendar, shown > target ? QStringLiteral("qt_calendar_prevmonth")
                                                  : QStringLiteral("qt_calendar_nextmonth")));
}

}  // namespace lx::ui::testing

namespace lx::ui::testing {

// The cell editor open on `view` (the view's focus widget while it edits), or nullptr.
inline QWidget* CellEditor(QAbstractItemView* view) {
  QWidget* w = view->focusWidget();
  return w && w != view && w != view->viewport() && view->isAncestorOf(w) ? w : nullptr;
}

// `text` typed on the current cell of `view` and ended with Enter, as a person types into a grid: the first
// key goes to the view (which opens the cell's editor when it edits on a key), the others to the editor.
// Whether an editor took the Enter.
inline bool TypeOnCell(QAbstractItemView* view, const QString& text) {
  for (const QChar c : text) {
    QWidget* editor = CellEditor(view);
    Key(editor ? editor : view, KeyOf(c), QString(c));
  }
  QWidget* editor = CellEditor(view);
  if (!editor) return false;
  Enter(editor);
  QApplication::processEvents();  // the editor's commit, and what the view posts after it
  QApplication::processEvents();
  return true;
}

// A cell of `view` edited as a person edits it: a double click on the cell opens its editor, `text` is typed
// into it and Enter ends it. Whether an editor opened.
inline bool EditCell(QAbstractItemView* view, int row, int column, const QString& text) {
  const QModelIndex index = view->model()->index(row, column);
  view->scrollTo(index);
  DoubleClick(view->viewport(), VisibleCentre(view, index));
  if (!CellEditor(view)) return false;
  Type(CellEditor(view), text);
  return TypeOnCell(view, QString());
}

}  // namespace lx::ui::testing

#include <QLabel>
#include <QTextDocumentFragment>

namespace lx::ui::testing {

// A click on the link of a link label, in the middle of its text (a label wider than its text shows the text
// on its alignment's side, and a click beside the text reaches no link).
inline void ClickLink(QLabel* label) {
  const QRect r = label->contentsRect();
  const QString shown = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
  const int w = std::min(r.width(), label->fontMetrics().horizontalAdvance(shown));
  const Qt::Alignment a = label->alignment();
  const int x = (a & Qt::AlignRight) ? r.right() - w / 2 : (a & Qt::AlignHCenter) ? r.center().x() : r.left() + w / 2;
  Click(label, QPoint(x, r.center().y()));
}

}  // namespace lx::ui::testing

namespace lx::ui::testing {

// Text typed into a cell of an editable grid: the cell clicked, then typed on as TypeOnCell types, into the
// editor the click opens (on the cell already current, after the double-click time, as a hand waits for it)
// or the first key opens. Whether an editor took the Enter.
inline bool TypeInCell(QAbstractItemView* view, int row, int column, const QString& text) {
  ClickCell(view, row, column);
  Until([view] { return CellEditor(view) != nullptr; }, QApplication::doubleClickInterval() + 200);
  return TypeOnCell(view, text);
}

}  // namespace lx::ui::testing

#include <QStyle>
#include <QStyleOptionViewItem>

namespace lx::ui::testing {

// A click on the check box of a line of a list or grid (where the style draws it), as a hand ticks the line.
inline void ClickCheck(QAbstractItemView* view, int row, int column = 0) {
  const QModelIndex index = view->model()->index(row, column);
  view->scrollTo(index);
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.widget = view;
  option.rect = view->visualRect(index);
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
  option.text = index.data().toString();
  if (!option.text.isEmpty()) option.features |= QStyleOptionViewItem::HasDisplay;
  Click(view->viewport(), view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center());
}

}  // namespace lx::ui::testing

#include <QColor>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace lx::ui::testing {

// The colour dialog of ui::ChooseColour, shown for a hand (the scripted answer "Show"), answered as a hand
// does: the colour's name "#rrggbb" typed over its "HTML:" field, then its OK button clicked. Whether the
// dialog was there to answer.
inline bool AnswerColourDialog(QWidget* modal, const QColor& colour) {
  auto* dialog = qobject_cast<QColorDialog*>(modal);
  if (!dialog) return false;
  QLineEdit* name = nullptr;
  for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
    if (e->isVisible() && e->text().startsWith(QLatin1Char('#'))) name = e;
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
  if (!name || !ok) return false;
  Click(name);
  Key(name, Qt::Key_A, QString(), Qt::ControlModifier);
  for (const QChar c : colour.name()) Key(name, c == QLatin1Char('#') ? Qt::Key_NumberSign : KeyOf(c), QString(c));
  Click(ok);
  return true;
}

// The items of a menu top down as "<name> <caption>" (a submenu by its menu's name), separators left out, a
// submenu's items after it indented by two blanks: a help menu's order, captions and names in one list.
inline QStringList MenuItems(const QMenu* menu, const QString& indent = QString()) {
  QStringList items;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    items << indent + (a->menu() ? a->menu()->objectName() : a->objectName()) + QLatin1Char(' ') + a->text();
    if (a->menu()) items << MenuItems(a->menu(), indent + QStringLiteral("  "));
  }
  return items;
}

}  // namespace lx::ui::testing
