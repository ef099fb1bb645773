#include "ui/WindowChecks.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QWindow>

#include "ui/ColumnHeadings.h"
#include "ui/CutText.h"
#include "ui/PanelSlide.h"
#include "ui/WindowPlace.h"

namespace lx::ui {
namespace {

// Where a main window was put, and where it stood at the check before while that is not known yet.
inline constexpr char kPutPlaceProperty[] = "lxPutPlace";
inline constexpr char kLastPlaceProperty[] = "lxLastPlace";

QString PointText(const QPoint& p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(std::max(r.width(), 0)).arg(std::max(r.height(), 0));
}

// A part of a combo box, spin box, tab bar or scroll bar (shown by its owner), or a part Qt names itself.
bool PartOfAControl(const QWidget* w) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
        qobject_cast<const QScrollBar*>(p))
      return true;
  return false;
}

// In a panel sliding open or shut: not yet at the size a person reads it at.
bool Sliding(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (p->property(kSlidingProperty).toBool()) return true;
  return false;
}

bool InsideAScrollArea(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

}  // namespace

QStringList ControlsOutside(const QWidget& window) {
  QStringList out;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible() || w->objectName().isEmpty() || PartOfAControl(w) ||
        w->property(kSlidingProperty).toBool())
      continue;
    // What the panels and the window around it leave of it, in the window's coordinates.
    QRect shown(w->mapTo(&window, QPoint(0, 0)), w->size());
    bool skip = false;
    for (const QWidget* p = w->parentWidget(); p && !skip; p = p->parentWidget()) {
      if (p->property(kSlidingProperty).toBool()) skip = true;
      if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p)) {
        // The scroll area a dialog too large for the screen is given counts at its opening place; a scroll
        // area of the form shows a part of what it holds by design.
        const auto* added = qobject_cast<const QScrollArea*>(area);
        skip = !added || !added->property(kAddedScrollProperty).toBool() || added->widget() == w ||
               added->horizontalScrollBar()->value() != 0 || added->verticalScrollBar()->value() != 0;
      }
      if (p == &window) break;
      shown &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
    }
    shown &= window.rect();
    if (skip) continue;
    // Its contents: a frame's inside, or the control less a border of a pixel or two.
    const auto* frame = qobject_cast<const QFrame*>(w);
    const QRect inner = frame ? w->contentsRect() : w->rect().adjusted(2, 2, -2, -2);
    if (inner.isEmpty()) continue;
    const QRect contents(w->mapTo(&window, inner.topLeft()), inner.size());
    if (shown.adjusted(-1, -1, 1, 1).contains(contents)) continue;
    out << ControlName(w) + QLatin1Char('\t') + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('\t') +
               RectText(contents) + QStringLiteral(" shown ") + RectText(shown);
  }
  return out;
}

namespace {

// A panel: a named control that holds other controls (not a scroll area, a page control, a stacked pages'
// control or a compound control).
bool IsPanel(const QWidget* w) {
  if (w->objectName().isEmpty() || PartOfAControl(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
      qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w))
    return false;
  for (const QObject* c : w->children())
    if (c->isWidgetType()) return true;
  return false;
}

// What the panels around `w` and the window leave of it, in the window's coordinates.
QRect ShownRect(const QWidget* w, const QWidget& window) {
  QRect shown(w->mapTo(&window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
    shown &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
  return shown & window.rect();
}

// Whether `over` is painted above `under`: of the two children of their nearest common parent that hold them,
// the one holding `over` comes later (Qt paints a parent's children in their order).
bool PaintedAbove(const QWidget* over, const QWidget* under) {
  QList<const QWidget*> chain;
  for (const QWidget* p = over; p; p = p->parentWidget()) chain.prepend(p);
  const QWidget* below = under;
  for (const QWidget* p = under->parentWidget(); p; below = p, p = p->parentWidget()) {
    const qsizetype at = chain.indexOf(p);
    if (at < 0) continue;
    if (at + 1 >= chain.size()) return false;  // `over` holds `under`
    const QObjectList& order = p->children();
    return order.indexOf(const_cast<QWidget*>(chain[at + 1])) > order.indexOf(const_cast<QWidget*>(below));
  }
  return false;
}

}  // namespace

QStringList PanelsOver(const QWidget& window) {
  QList<const QWidget*> controls;
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (w->window() == &window && w->isVisible() && !w->objectName().isEmpty() && !PartOfAControl(w) && !Sliding(w))
      controls << w;
  QStringList out;
  for (const QWidget* panel : controls) {
    if (!IsPanel(panel) || InsideAScrollArea(panel)) continue;
    const QRect area = ShownRect(panel, window);
    if (area.width() < 3 || area.height() < 3) continue;
    const QStringList allowed = panel->property(kLiesOverProperty).toStringList();
    QList<const QWidget*> covered;
    for (const QWidget* c : controls) {
      if (c == panel || panel->isAncestorOf(c) || c->isAncestorOf(panel) || allowed.contains(c->objectName())) continue;
      const QRect both = area & ShownRect(c, window);
      if (both.width() < 3 || both.height() < 3 || !PaintedAbove(panel, c)) continue;
      covered << c;
    }
    QStringList names;
    QRect first;
    for (const QWidget* c : covered) {
      bool inner = false;
      for (const QWidget* p = c->parentWidget(); p && !inner; p = p->parentWidget()) inner = covered.contains(p);
      if (inner) continue;
      if (names.isEmpty()) first = ShownRect(c, window);
      names << ControlName(c);
    }
    if (names.isEmpty()) continue;
    out << ControlName(panel) + QLatin1Char('\t') + names.join(QLatin1Char(',')) + QLatin1Char('\t') + RectText(area) +
               QStringLiteral(" over ") + RectText(first);
  }
  return out;
}

void MarkLiesOver(QWidget* panel, const QStringList& controls) {
  panel->setProperty(kLiesOverProperty, panel->property(kLiesOverProperty).toStringList() + controls);
}

QStringList BoxTextFaults(const QString& text, const QStringList& words) {
  QStringList out;
  QString rest = text;
  static const QRegularExpression code(QStringLiteral("(?:\\b(?:er)?code\\s*=\\s*-?[0-9A-Za-z]*|(?<![0-9A-Za-z\\-])-[0-9]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (auto m = code.globalMatch(text); m.hasNext();) out << QStringLiteral("error code ") + m.next().captured(0);
  rest.remove(code);
  // Runs of Latin letters with the signs of file names, paths and addresses; a run with such a sign is a value.
  static const QRegularExpression run(QStringLiteral("[\\\\/]?[A-Za-z][A-Za-z0-9_.:/\\\\\\-]*"));
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  QStringList latin;
  for (auto m = run.globalMatch(rest); m.hasNext();) {
    const QString r = m.next().captured(0);
    if (r.contains(QLatin1Char('.')) && !r.endsWith(QLatin1Char('.'))) continue;
    if (r.contains(QLatin1Char('/')) || r.contains(QLatin1Char('\\')) || r.contains(QLatin1Char(':'))) continue;
    // A name with digits in it is a program's or a version's ("lx32bar", "LXBASEV4").
    if (std::any_of(r.cbegin(), r.cend(), [](QChar c) { return c.isDigit(); })) continue;
    for (auto w = word.globalMatch(r); w.hasNext();) {
      const QString found = w.next().captured(0);
      if (!words.contains(found, Qt::CaseInsensitive)) latin << found;
    }
  }
  if (!latin.isEmpty()) out << QStringLiteral("Latin ") + latin.join(QLatin1Char(' '));
  return out;
}

QStringList HeadingFaults(const QWidget& window) {
  QStringList out;
  for (const HeadingPlacement& p : HeadingPlacements(&window)) {
    if (p.placed()) continue;
    out << (p.row >= 0 ? QStringLiteral("row %1").arg(p.row) : QStringLiteral("column %1").arg(p.column)) +
               QLatin1Char('\t') + p.text + QLatin1Char('\t') +
               (p.row >= 0 ? QStringLiteral("%1..%2 beside %3..%4").arg(p.top).arg(p.bottom).arg(p.rowTop).arg(p.rowBottom)
                           : QStringLiteral("%1..%2 over %3..%4").arg(p.left).arg(p.right).arg(p.columnLeft).arg(p.columnRight));
  }
  for (const QTableView* grid : window.findChildren<QTableView*>()) {
    if (grid->window() != &window || !grid->isVisible() || !grid->model() || PartOfAControl(grid) || Sliding(grid)) continue;
    const QHeaderView* header = grid->horizontalHeader();
    // Set headings beside columns that have none, which Qt numbers.
    if (header->isVisible()) {
      const auto* table = qobject_cast<const QTableWidget*>(grid);
      const auto* standard = qobject_cast<const QStandardItemModel*>(grid->model());
      QStringList numbered;
      bool set = false;
      for (int c = 0; c < header->count() && (table || standard); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
        const bool has = table ? table->horizontalHeaderItem(c) != nullptr : standard->horizontalHeaderItem(c) != nullptr;
        if (has) set = true;
        else numbered << QString::number(c + 1);
      }
      if (set && !numbered.isEmpty())
        out << ControlName(grid) + QStringLiteral("\tnumbered ") + numbered.join(QLatin1Char(',')) + QStringLiteral("\tbeside set headings");
    }
    // A grid that cannot scroll sideways shows its columns whole (the frozen rows and columns laid over a grid
    // are parts of it).
    if (!InsideAScrollArea(grid) && grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && header->length() > grid->viewport()->width())
      out << ControlName(grid) + QStringLiteral("\tcolumns ") + QString::number(header->length()) + QStringLiteral("\tin a view of ") +
                 QString::number(grid->viewport()->width());
  }
  return out;
}

QStringList UntickedRadioGroups(const QWidget& window) {
  QHash<const QObject*, QList<const QRadioButton*>> groups;
  QList<const QObject*> order;
  for (const QRadioButton* r : window.findChildren<QRadioButton*>()) {
    if (r->window() != &window) continue;
    const QObject* group = r->group() ? static_cast<const QObject*>(r->group()) : r->parentWidget();
    if (r->group() ? !r->group()->exclusive() : !r->autoExclusive()) continue;
    if (group->property(kUserChoiceProperty).toBool()) continue;
    if (!groups.contains(group)) order << group;
    groups[group] << r;
  }
  QStringList out;
  for (const QObject* group : order) {
    int shown = 0;
    bool ticked = false, enabled = false;
    QStringList names;
    for (const QRadioButton* r : groups[group]) {
      ticked = ticked || r->isChecked();
      if (r->isVisible()) ++shown;
      enabled = enabled || (r->isVisible() && r->isEnabled());
      names << ControlName(r);
    }
    // A group none of whose buttons can be ticked now (its panel off until an item is chosen) is no choice yet.
    if (shown < 2 || ticked || !enabled) continue;
    out << ControlName(group) +
               QStringLiteral("\tnone ticked\t") + names.join(QLatin1Char(','));
  }
  return out;
}

QString MovedByItself(QWidget& window) {
  if (!window.isWindow() || window.parentWidget() || qobject_cast<const QDialog*>(&window)) return {};
  if (!window.isVisible()) ForgetPutPlace(window);
  if (!window.isVisible() || window.isMinimized()) return {};
  const QPoint now = window.pos();
  const QVariant put = window.property(kPutPlaceProperty);
  if (put.isValid()) return put.toPoint() == now ? QString() : PointText(now) + QLatin1Char('\t') + PointText(put.toPoint());
  const bool placed = Placed(&window);
  const QVariant last = window.property(kLastPlaceProperty);
  window.setProperty(kLastPlaceProperty, placed ? QVariant(now) : QVariant());
  if (placed && last.isValid() && last.toPoint() == now) window.setProperty(kPutPlaceProperty, now);
  return {};
}

void ForgetPutPlace(QWidget& window) {
  window.setProperty(kPutPlaceProperty, QVariant());
  window.setProperty(kLastPlaceProperty, QVariant());
}

QWidget* ModalDialogOver(const QWidget* window) {
  QWindow* modal = QGuiApplication::modalWindow();
  const QWindow* handle = window->windowHandle();
  if (!modal || !handle || modal == handle || modal->isAncestorOf(handle, QWindow::IncludeTransients)) return nullptr;
  if (modal->modality() == Qt::WindowModal && !handle->isAncestorOf(modal, QWindow::IncludeTransients)) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == modal) return top;
  return nullptr;
}

namespace {

// The dialog that kept the mouse from its window when the window was shown (a child of that window).
class OpenedUnder : public QObject {
 public:
  OpenedUnder(QWidget* window, QWidget* dialog) : QObject(window), dialog(dialog) { setObjectName(QStringLiteral("lxOpenedUnder")); }
  QPointer<QWidget> dialog;
};

// Marks each window at its showing with the modal dialog then keeping the mouse from it. A window the window
// manager brings back from the task bar (the spontaneous show of a restore: the main window minimised with
// its dialog while a program started from the dialog ran) was open before and is not opened anew.
class OpenedUnderWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
    delete w->findChild<OpenedUnder*>(QStringLiteral("lxOpenedUnder"), Qt::FindDirectChildrenOnly);
    if (QWidget* dialog = ModalDialogOver(w)) new OpenedUnder(w, dialog);
    return false;
  }
};

}  // namespace

void WatchWindowsOpenedUnderModalDialogs() {
  const QString name = QStringLiteral("lxOpenedUnderWatch");
  if (!qApp || qApp->findChild<OpenedUnderWatch*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* watch = new OpenedUnderWatch(qApp);
  watch->setObjectName(name);
  qApp->installEventFilter(watch);
}

QWidget* OpenedUnderModalDialog(const QWidget& window) {
  const auto* mark = window.findChild<OpenedUnder*>(QStringLiteral("lxOpenedUnder"), Qt::FindDirectChildrenOnly);
  if (!mark || !mark->dialog || !window.isVisible()) return nullptr;
  return ModalDialogOver(&window) == mark->dialog ? mark->dialog.data() : nullptr;
}

QWidget* WidgetOnTop(QWidget* control, const QPoint& at, bool desktop) {
  QWidget* window = control->window();
  if (QWidget* dialog = ModalDialogOver(window)) return dialog;
  const QPoint inWindow = control->mapTo(window, at);
  if (control != window) {
    QWidget* hit = window->childAt(inWindow);
    if (!hit) return window;  // the point lies off the control's window, or on the window itself
    if (hit != control && !control->isAncestorOf(hit)) return hit;
  }
  if (!desktop) return nullptr;
  QWidget* top = QApplication::topLevelAt(control->mapToGlobal(at));
  if (top && top != window && top->windowType() != Qt::ToolTip) return top;
  return nullptr;
}

}  // namespace lx::ui
