/*
 * Connects a QDialog to the window-state routines: the constructor fills state_, which later
 * decides whether Apply moves the dialog and whether Save writes anything.
 */
#include "frame/DialogState.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace lx::frame {

DialogState::DialogState(QDialog* dialog, const QString& name) : QObject(dialog), dialog_(dialog) {
  state_.name = name;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a 1920 by 1080 desktop is assumed, so loading still gets a usable
  // size.
  const QSize desk = screen ? screen->size() : QSize(1920, 1080);
  LoadWindowState(state_, Current(), desk.width(), desk.height());
}

Bounds DialogState::Current() const {
  const QRect g = dialog_->geometry();
  return Bounds{g.width(), g.height(), g.x(), g.y()};
}

void DialogState::Apply() {
  if (!state_.applyPending) return;
  const Bounds b = ApplyWindowState(state_, Current());
  dialog_->setGeometry(b.left, b.top, b.width, b.height);
}

void DialogState::Save() {
  if (state_.remember) SaveWindowState(state_, Current(), false);
}

}  // namespace lx::frame
