#include "windows/frame/MainWindowBounds.h"

#include <functional>
#include <memory>

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

namespace lx::frame {
namespace {

inline constexpr char kStartTakenProperty[] = "lxStartBoundsTaken";
inline constexpr char kStartPlacedProperty[] = "lxStartBoundsPlaced";
// How long the first activation waits for the window manager's place before it goes on without it (a
// desktop without a window manager frames nothing, and there the window stands where it was shown).
inline constexpr int kPlaceWaitMs = 3000;
inline constexpr int kPlacePollMs = 20;

Bounds BoundsOf(const QWidget* form) { return Bounds{form->width(), form->height(), form->x(), form->y()}; }

// The start place taken where the window manager has put the form, and then the remembered state applied.
void TakeStartPlace(QWidget* form, WindowState& state, const std::function<void()>& apply) {
  state.start.left = form->x();
  state.start.top = form->y();
  form->setProperty(kStartPlacedProperty, true);
  apply();
}

}  // namespace

void TakeStartBounds(QWidget* form, WindowState& state, const std::function<void()>& apply) {
  if (form->property(kStartTakenProperty).toBool()) {
    if (form->property(kStartPlacedProperty).toBool()) apply();
    return;
  }
  form->setProperty(kStartTakenProperty, true);
  state.start = BoundsOf(form);
  if (ui::Placed(form)) {
    TakeStartPlace(form, state, apply);
    return;
  }
  QPointer<QWidget> guarded(form);
  auto* poll = new QTimer(form);
  auto waited = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, form, [guarded, poll, waited, &state, apply] {
    *waited += kPlacePollMs;
    if (!guarded) return;
    if (!ui::Placed(guarded) && *waited < kPlaceWaitMs) return;
    poll->stop();
    poll->deleteLater();
    TakeStartPlace(guarded, state, apply);
  });
  poll->start(kPlacePollMs);
}

void ResetFormBounds(QWidget* form, WindowState& state) {
  const Bounds b = ResetWindowState(state, BoundsOf(form));
  ui::PlaceWindow(form, QSize(b.width, b.height), QPoint(b.left, b.top));
  ui::ForgetPutPlace(*form);
}

}  // namespace lx::frame
