#pragma once
// A panel shown later over its window's controls instead of in the window's layout: it floats at the foot of its
// parent, centred, as wide as its texts ask (no wider than the parent) and as tall as they need (no taller), and
// keeps that place when the window is resized. Showing it never makes the window bigger.
//
//   Pkousinrireki->hide();
//   lx::frame::FloatInParent(Pkousinrireki);
class QWidget;

namespace lx::frame {

// Takes `panel` out of any layout and places it over its parent whenever it is shown or the parent resized.
void FloatInParent(QWidget* panel);

}  // namespace lx::frame
