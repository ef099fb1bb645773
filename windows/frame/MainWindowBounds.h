#pragma once
// A main form's start bounds on the screen: the bounds its reset item ("オリジナルに戻す") puts back. The rules
// on plain bounds are frame/WindowState.h's; ui/WindowPlace.h puts a window at them.
#include <functional>

#include "frame/WindowState.h"

class QWidget;

namespace lx::frame {

// At each activation, from the form's activation handler. At the first, the start bounds are the form's size
// then and the place the window manager gives it (taken when the form is created, before it is shown, their
// place is the screen's corner, where it never stood); `apply` (which applies a remembered state, when one is
// pending) runs only once that place is taken, so the remembered place never stands for the start place. At
// later activations `apply` runs at once, unless the place is still awaited.
void TakeStartBounds(QWidget* form, WindowState& state, const std::function<void()>& apply);

// The reset item: the state file deleted and the form back at its start bounds, which are then where the
// person has put it (ui::ForgetPutPlace).
void ResetFormBounds(QWidget* form, WindowState& state);

}  // namespace lx::frame
