/*
 * Carries a widget's bounds to and from the window-state routines through state_: the constructor
 * loads them whatever the remember flag says, while Apply and Save consult it.
 */
#include "frame/DialogWindowState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lx::frame {
namespace {
Bounds BoundsOf(const QWidget* w) { return {w->width(), w->height(), w->x(), w->y()}; }
}  // namespace

DialogWindowState::DialogWindowState(QWidget* dialog, const QString& name, std::function<bool()> remembering)
    : QObject(dialog), dialog_(dialog), remembering_(std::move(remembering)) {
  state_.name = name;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desk = screen ? screen->size() : QSize(1920, 1080);
  LoadWindowState(state_, BoundsOf(dialog), desk.width(), desk.height());
  // Copied because Apply clears applyPending, and loaded() must keep its answer after that.
  loaded_ = state_.applyPending;
}

void DialogWindowState::Apply() {
  // Calling an empty std::function throws, so it is tested before the call.
  if (!remembering_ || !remembering_() || !state_.applyPending) return;
  const Bounds b = ApplyWindowState(state_, BoundsOf(dialog_));
  state_.applyPending = false;
  dialog_->resize(b.width, b.height);
  dialog_->move(b.left, b.top);
}

void DialogWindowState::Save() {
  if (remembering_ && remembering_()) SaveWindowState(state_, BoundsOf(dialog_), true);
}

}  // namespace lx::frame
