/*
 * Restores and saves a dialog's size and position through the frame's window state, loading the
 * state at construction and acting on it only while remembering is switched on.
 */
#include "DialogStates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lx::ztenken {

namespace {
frame::Bounds BoundsOf(const QWidget* w) { return {w->width(), w->height(), w->x(), w->y()}; }
}  // namespace

DialogState::DialogState(QWidget* dialog, const QString& name, const bool& remember)
    : QObject(dialog), dialog_(dialog), remember_(remember) {
  state_.name = name;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a desktop of 1280 by 800 is assumed.
  const QSize desk = screen ? screen->availableGeometry().size() : QSize(1280, 800);
  frame::LoadWindowState(state_, BoundsOf(dialog), desk.width(), desk.height());
}

void DialogState::Apply() {
  // Nothing moves unless the state still has an apply pending.
  if (!remember_ || !state_.applyPending) return;
  const frame::Bounds b = frame::ApplyWindowState(state_, BoundsOf(dialog_));
  dialog_->resize(b.width, b.height);
  dialog_->move(b.left, b.top);
}

void DialogState::Save() {
  if (remember_) frame::SaveWindowState(state_, BoundsOf(dialog_), false);
}

}  // namespace lx::ztenken
