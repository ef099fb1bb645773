#include "ui/NameReport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ui/ClickLabel.h"

namespace lx::ui {
namespace {

bool Interactive(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabWidget*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
         qobject_cast<const ClickLabel*>(w);
}

// A part Qt makes inside a compound control: it is reached through the control.
bool InsideCompound(const QWidget* w, const QWidget* window) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
        qobject_cast<const QTabBar*>(p))
      return true;
    // A tool bar's buttons stand for its actions, which are looked at as menu items.
    if (qobject_cast<const QToolBar*>(p) && qobject_cast<const QToolButton*>(w)) return true;
  }
  // A page control's own tab bar is the page control.
  if (qobject_cast<const QTabBar*>(w) && qobject_cast<const QTabWidget*>(w->parentWidget())) return true;
  return false;
}

// The window a menu belongs to: a submenu's parent is the menu above it, itself a popup window.
const QWidget* OwnerOf(const QMenu* menu) {
  const QWidget* p = menu->parentWidget();
  while (qobject_cast<const QMenu*>(p) && p->parentWidget()) p = p->parentWidget();
  return p ? p->window() : nullptr;
}

QString Place(const QObject* o, const QWidget* window) {
  QStringList names;
  for (const QObject* p = o->parent(); p && p != window; p = p->parent())
    if (!p->objectName().isEmpty()) names.prepend(p->objectName());
  return names.join(QLatin1Char('/'));
}

QString Caption(const QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  else if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text().isEmpty() ? e->placeholderText() : e->text();
  else if (auto* c = qobject_cast<const QComboBox*>(w)) text = c->currentText();
  else if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (text.isEmpty()) text = w->toolTip();
  return text.left(40).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString Line(const QString& window, const QString& kind, const QString& place, const QString& caption) {
  return window + QLatin1Char('\t') + kind + QLatin1Char('\t') + place + QLatin1Char('\t') + caption;
}

void AddMenuItems(const QWidget* owner, const QString& windowText, const QWidget* window, QStringList& out) {
  for (const QAction* a : owner->actions()) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    // A submenu is named by its menu; its items are looked at with it.
    if (a->menu()) continue;
    if (a->objectName().isEmpty())
      out.append(Line(windowText, QStringLiteral("QAction"), Place(a, window),
                      QString(a->text()).remove(QLatin1Char('&'))));
  }
}

// Menu items of one window that carry the same name (two items bound to one handler): a script reaches only
// the first. Each of the others is reported with its caption and " = <name>".
void AddSharedNames(const QWidget& window, const QString& windowText, QStringList& out) {
  QList<const QWidget*> owners{&window};
  for (const QWidget* w : window.findChildren<QWidget*>())
    if ((qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w)) && w->window() == &window) owners << w;
  for (const QMenu* m : window.findChildren<QMenu*>())
    if (OwnerOf(m) == &window && !InsideCompound(m, &window)) owners << m;
  QHash<QString, const QAction*> first;
  for (const QWidget* owner : owners)
    for (const QAction* a : owner->actions()) {
      if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
      const auto seen = first.constFind(a->objectName());
      if (seen == first.constEnd()) first.insert(a->objectName(), a);
      else if (*seen != a)
        out.append(Line(windowText, QStringLiteral("QAction"), Place(a, &window),
                        QString(a->text()).remove(QLatin1Char('&')) + QStringLiteral(" = ") + a->objectName()));
    }
}

class Reporter : public QObject {
 public:
  Reporter(const QString& path, const QString& program) : path_(path), program_(program) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    if (event->type() == QEvent::Hide) {
      Look(w);
    } else {
      LookLater(w);
    }
    return false;
  }

  void LookNow(QWidget* w) { Look(w); }

  // Once the window's show has run its course (controls a form makes as it is shown).
  void LookLater(QWidget* w) {
    QPointer<QWidget> shown = w;
    QTimer::singleShot(0, this, [this, shown] {
      if (shown) Look(shown);
    });
  }

 private:
  void Look(QWidget* window) {
    if (qobject_cast<QMessageBox*>(window) || qobject_cast<QFileDialog*>(window)) return;
    // A popup menu (a context menu) is a window of its own: its items count as menu items of its owner.
    QStringList lines;
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) {
      auto* menu = qobject_cast<QMenu*>(window);
      // The menus Qt makes inside a compound control (a calendar's month menu) are reached through it.
      const QWidget* owner = menu ? (OwnerOf(menu) ? OwnerOf(menu) : menu) : nullptr;
      const QWidget* above = menu ? menu->parentWidget() : nullptr;
      if (menu && !(above && (above->objectName().startsWith(QLatin1String("qt_")) || InsideCompound(above, owner))))
        AddMenuItems(menu, WindowText(owner), owner, lines);
    } else {
      lines = UnnamedControls(*window);
      AddWrittenLabels(window, lines);
    }
    QString text;
    for (const QString& l : lines) {
      if (reported_.contains(l)) continue;
      reported_.insert(l);
      text += program_ + QLatin1Char('\t') + l + QLatin1Char('\n');
    }
    if (text.isEmpty()) return;
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(text.toUtf8());
  }

  // The labels the program writes to as it runs (a message, a count, a name looked up): those whose text has
  // changed since the window was first looked at. A label that keeps its caption (a heading, an empty spacer)
  // needs no name.
  void AddWrittenLabels(const QWidget* window, QStringList& lines) {
    const QString windowText = WindowText(window);
    for (const QLabel* l : window->findChildren<QLabel*>()) {
      if (l->window() != window || !l->objectName().isEmpty() || qobject_cast<const ClickLabel*>(l) ||
          InsideCompound(l, window) || !l->pixmap().isNull() || l->movie())
        continue;
      auto seen = labels_.find(l);
      if (seen == labels_.end() || !seen->label) {
        // A label first seen (or a new one made where a gone one was).
        labels_.insert(l, {l, l->text(), false});
        continue;
      }
      if (seen->reported || seen->text == l->text()) {
        continue;
      }
      seen->reported = true;
      lines.append(Line(windowText, QStringLiteral("QLabel"), Place(l, window), Caption(l)));
    }
  }

  struct SeenLabel {
    QPointer<const QLabel> label;
    QString text;
    bool reported;
  };

  QString path_;
  QString program_;
  QSet<QString> reported_;
  QHash<const QLabel*, SeenLabel> labels_;

 public:
  static QString WindowText(const QWidget* window) {
    const QString name =
        window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
    return name + QStringLiteral(" [") + window->windowTitle() + QLatin1Char(']');
  }
};

}  // namespace

QStringList UnnamedControls(const QWidget& window) {
  QStringList out;
  const QString windowText = Reporter::WindowText(&window);
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // Another window (a dialog made with this one as its parent, a menu) is looked at on its own.
    if (w->window() != &window) continue;
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w)) {
      AddMenuItems(w, windowText, &window, out);
      continue;
    }
    if (!Interactive(w) || InsideCompound(w, &window) || !w->objectName().isEmpty()) continue;
    out.append(Line(windowText, QString::fromLatin1(w->metaObject()->className()), Place(w, &window), Caption(w)));
  }
  // The window's menus (opened or not): the menu and its items.
  for (const QMenu* m : window.findChildren<QMenu*>()) {
    if (OwnerOf(m) != &window) continue;
    // The menus Qt makes inside a compound control (a calendar's month menu).
    if (InsideCompound(m, &window) || m->parentWidget()->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (m->objectName().isEmpty() && !m->title().isEmpty())
      out.append(Line(windowText, QStringLiteral("QMenu"), Place(m, &window), QString(m->title()).remove(QLatin1Char('&'))));
    AddMenuItems(m, windowText, &window, out);
  }
  AddMenuItems(&window, windowText, &window, out);
  AddSharedNames(window, windowText, out);
  return out;
}

void StartNameReport() {
  const QString path = qEnvironmentVariable("LX_NAME_REPORT");
  if (path.isEmpty() || !qApp || qApp->findChild<QObject*>(QStringLiteral("lxNameReport"), Qt::FindDirectChildrenOnly)) return;
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  auto* reporter = new Reporter(path, program);
  reporter->setObjectName(QStringLiteral("lxNameReport"));
  reporter->setParent(qApp);
  qApp->installEventFilter(reporter);
  // Every window made by now (the main form, and the dialogs a program makes at its start to show later) is
  // looked at now, shown or not, and every window there is once more at the end (a program that quits hides
  // no window, and a dialog made on the way may never have been shown).
  for (QWidget* top : QApplication::topLevelWidgets()) reporter->LookLater(top);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, reporter, [reporter] {
    for (QWidget* top : QApplication::topLevelWidgets()) reporter->LookNow(top);
  });
}

}  // namespace lx::ui
