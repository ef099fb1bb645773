/*
 * Ties a dialog to its stored window state: Load reads the state, Apply puts it on the dialog and
 * Save writes the current bounds back. Load has to come first, because the other two return at
 * once while dialog_ is null.
 */
#include "DialogPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lx::skensaku {
namespace {

frame::Bounds BoundsOf(const QWidget* w) { return frame::Bounds{w->width(), w->height(), w->x(), w->y()}; }

}  // namespace

void DialogPlace::Load(QWidget* dialog, const QString& name, bool& rememberWindows) {
  dialog_ = dialog;
  state_.name = name;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(state_, BoundsOf(dialog_), desktop.width(), desktop.height());
  // The switch is raised here but not lowered, so a dialog without a remembered state leaves it as
  // another window set it.
  if (state_.remember) rememberWindows = true;
}

void DialogPlace::Apply(bool rememberWindows) {
  if (!dialog_ || !rememberWindows || !state_.applyPending) return;
  const frame::Bounds b = frame::ApplyWindowState(state_, BoundsOf(dialog_));
  dialog_->resize(b.width, b.height);
  dialog_->move(b.left, b.top);
}

void DialogPlace::Save(bool rememberWindows) {
  if (!dialog_ || !rememberWindows) return;
  frame::SaveWindowState(state_, BoundsOf(dialog_), true);
}

}  // namespace lx::skensaku
