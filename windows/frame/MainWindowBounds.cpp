#include "windows/frame/MainWindowBounds.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

namespace lx::frame {
namespace {

inline constexpr char kStartTakenProperty[] = "lxStartBoundsTaken";

Bounds BoundsOf(const QWidget* form) { return Bounds{form->width(), form->height(), form->x(), form->y()}; }

}  // namespace

void TakeStartBounds(QWidget* form, WindowState& state) {
  if (form->property(kStartTakenProperty).toBool()) return;
  form->setProperty(kStartTakenProperty, true);
  state.start = BoundsOf(form);
  if (state.applyPending) return;
  ui::WhenPlaced(form, [&state](QWidget* w) {
    state.start.left = w->x();
    state.start.top = w->y();
  });
}

void ResetFormBounds(QWidget* form, WindowState& state) {
  const Bounds b = ResetWindowState(state, BoundsOf(form));
  ui::PlaceWindow(form, QSize(b.width, b.height), QPoint(b.left, b.top));
  ui::ForgetPutPlace(*form);
}

}  // namespace lx::frame
