/*
 * Converts between the dialog's Qt geometry and the frame::Bounds that the window-state functions
 * work on, so that one dialog's placement can be loaded, applied and written back.
 */
#include "DialogState.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace lx::luser {

DialogState::DialogState(QDialog* dialog, const QString& name) : QObject(dialog), dialog_(dialog) {
  state_.name = name;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen the desktop counts as 1920 by 1080, so the load gets a size in either
  // case.
  const QSize desk = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(state_, Current(), desk.width(), desk.height());
}

frame::Bounds DialogState::Current() const {
  const QRect g = dialog_->geometry();
  return frame::Bounds{g.width(), g.height(), g.x(), g.y()};
}

void DialogState::Apply() {
  if (!state_.applyPending) return;
  const frame::Bounds b = frame::ApplyWindowState(state_, Current());
  dialog_->setGeometry(b.left, b.top, b.width, b.height);
}

void DialogState::Save() {
  if (state_.remember) frame::SaveWindowState(state_, Current(), false);
}

}  // namespace lx::luser
