#pragma once
// A main form's start bounds on the screen: the bounds its reset item ("オリジナルに戻す") puts back. The rules
// on plain bounds are frame/WindowState.h's; ui/WindowPlace.h puts a window at them.
#include "frame/WindowState.h"

class QWidget;

namespace lx::frame {

// At the form's first activation (later calls do nothing): the start bounds are its size then and, unless a
// remembered state is about to place it (`state.applyPending`), the place the window manager gives it. Taken
// when the form is created, before it is shown, their place is the screen's corner, where it never stood.
void TakeStartBounds(QWidget* form, WindowState& state);

// The reset item: the state file deleted and the form back at its start bounds, which are then where the
// person has put it (ui::ForgetPutPlace).
void ResetFormBounds(QWidget* form, WindowState& state);

}  // namespace lx::frame
