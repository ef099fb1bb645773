#include "ui/DialogEnter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "ui/Hints.h"
#include "ui/WindowPlace.h"

// Referenced by the linker option of lx_ui, so that this unit is linked into every program and test.
extern "C" __attribute__((used)) const char lx_ui_dialog_enter_anchor = 0;

namespace lx::ui {
namespace {

bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QDialog* CoveredDialog(QWidget* w) {
  auto* dialog = qobject_cast<QDialog*>(w ? w->window() : nullptr);
  return dialog && KeepsEnterInFields(dialog) ? dialog : nullptr;
}

// A button of one of the suite's main windows (not a dialog): Qt leaves Enter on it unanswered, where a
// person expects it pressed, as in the dialogs (a panel whose fields' Enter leads on to its button).
bool InMainWindow(const QWidget* w) {
  const QWidget* window = w->window();
  return window && !qobject_cast<const QDialog*>(window) && !(window->windowType() == Qt::Popup);
}

// A button the dialog made its default keeps that; every other is not auto-default.
void NoAutoDefault(QPushButton* b) {
  if (!b->isDefault() && b->autoDefault()) b->setAutoDefault(false);
}

class DialogEnterFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Polish:
        if (auto* b = qobject_cast<QPushButton*>(watched); b && CoveredDialog(b)) NoAutoDefault(b);
        return false;
      case QEvent::Show:
        // Before the dialog picks its first auto-default button as the default.
        if (auto* d = qobject_cast<QDialog*>(watched); d && KeepsEnterInFields(d))
          for (QPushButton* b : d->findChildren<QPushButton*>()) NoAutoDefault(b);
        return false;
      case QEvent::KeyPress:
        // Enter on a focused button presses it, as it always has; Enter in a field stays in the field, since
        // the dialog has no default button to pass it to.
        if (auto* b = qobject_cast<QPushButton*>(watched); b && IsEnter(event) && !b->isDefault() &&
                                                            !b->autoDefault() && b->isEnabled() &&
                                                            (CoveredDialog(b) || InMainWindow(b))) {
          b->click();
          return true;
        }
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

void InstallDialogEnter() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || app->property("lxDialogEnter").toBool()) return;
  app->setProperty("lxDialogEnter", true);
  app->installEventFilter(new DialogEnterFilter(app));
}

bool KeepsEnterInFields(const QDialog* dialog) {
  static const char* const kQtDialogs[] = {"QMessageBox",  "QFileDialog",     "QColorDialog",     "QFontDialog",
                                           "QInputDialog", "QProgressDialog", "QErrorMessage",    "QWizard",
                                           "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                                           "QAbstractPrintDialog"};
  for (const char* name : kQtDialogs)
    if (dialog->inherits(name)) return false;
  return true;
}

}  // namespace lx::ui

namespace {
// Besides Enter, the suite's rules for every window: each hint seen, each window on the screen.
void InstallSuiteDialogEnter() {
  lx::ui::InstallDialogEnter();
  lx::ui::ShowHintsEverywhere();
  lx::ui::KeepWindowsOnScreen();
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(InstallSuiteDialogEnter)
