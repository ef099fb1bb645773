#include "windows/frame/DialogWindowState.h"

#include <QWidget>

#include "ui/WindowPlace.h"

namespace lx::ui {

frame::Bounds DialogWindowState::Current() const {
  return frame::Bounds{dialog_->width(), dialog_->height(), dialog_->x(), dialog_->y()};
}

bool DialogWindowState::Load(QWidget* dialog, const QString& name) {
  dialog_ = dialog;
  givenPlace_ = dialog->testAttribute(Qt::WA_Moved);
  givenSize_ = dialog->testAttribute(Qt::WA_Resized);
  state_ = frame::WindowState{};
  state_.name = name;
  applied_ = false;
  QSize screen = ScreenSize();
  if (screen.isEmpty()) screen = QSize(1920, 1080);
  frame::LoadWindowState(state_, Current(), screen.width(), screen.height());
  loaded_ = state_.applyPending;
  return loaded_;
}

void DialogWindowState::Apply() {
  if (!dialog_ || !loaded_) return;
  if (!applied_) {
    original_ = Current();
    applied_ = true;
  }
  const frame::Bounds b = frame::ApplyWindowState(state_, Current());
  PlaceWindow(dialog_, QSize(b.width, b.height), QPoint(b.left, b.top));
}

bool DialogWindowState::Save(bool force) {
  if (!dialog_) return false;
  if (!frame::SaveWindowState(state_, Current(), force)) return false;
  state_.loaded = Current();
  loaded_ = true;
  return true;
}

void DialogWindowState::Reset() {
  if (!dialog_) return;
  const frame::Bounds back = original();
  frame::ResetWindowState(state_, Current());
  state_.loaded = back;
  loaded_ = false;
  if (dialog_->isVisible()) {
    PlaceWindow(dialog_, QSize(back.width, back.height), QPoint(back.left, back.top));
    return;
  }
  // Not shown, it opens next as it first did: a size or place it was not given when it was made is again its
  // layout's and its owner's to choose (as large as its layout makes it, centred over the window it belongs to).
  dialog_->setGeometry(back.left, back.top, back.width, back.height);
  dialog_->setAttribute(Qt::WA_Moved, givenPlace_);
  dialog_->setAttribute(Qt::WA_Resized, givenSize_);
}

}  // namespace lx::ui
