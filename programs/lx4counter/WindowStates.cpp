// Window states of the counter's dialogs and the gesture rules.
#include "WindowStates.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Paths.h"

namespace lx::counter {

int NextPage(int page, bool right) { return right ? (page + 1) % 3 : (page + 2) % 3; }

frame::Bounds OriginalMainWindowBounds(const frame::WindowState& state, int designWidth, int designHeight) {
  return state.applyPending ? state.start : frame::Bounds{designWidth, designHeight, 0, 0};
}

namespace {
frame::Bounds BoundsOf(const QWidget* w) { return {w->width(), w->height(), w->x(), w->y()}; }
QSize Desktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1920, 1080);
}
}  // namespace

bool DialogWindowState::Load(QWidget* dialog, const QString& name) {
  state_ = frame::WindowState{};
  state_.name = name;
  missing_ = !QFile::exists(platform::MapPath(frame::WindowStateFilePath(name)));
  const QSize desktop = Desktop();
  frame::LoadWindowState(state_, BoundsOf(dialog), desktop.width(), desktop.height());
  return state_.applyPending;
}

void DialogWindowState::Apply(QWidget* dialog, bool remember) {
  if (!remember || missing_ || !state_.applyPending) return;
  const frame::Bounds b = frame::ApplyWindowState(state_, BoundsOf(dialog));
  dialog->resize(b.width, b.height);
  dialog->move(b.left, b.top);
}

void DialogWindowState::Save(QWidget* dialog, bool remember) {
  if (!remember) return;
  if (frame::SaveWindowState(state_, BoundsOf(dialog), true)) state_.loaded = BoundsOf(dialog);
}

}  // namespace lx::counter
