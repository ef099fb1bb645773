#pragma once
// Enter in a field as its own event: the form's KeyPress handler for key 13. Return and the keypad's Enter
// call `onEnter` and go no further; every other key reaches the field as usual.
#include <functional>

class QWidget;

namespace lx::ui {

void OnEnter(QWidget* field, std::function<void()> onEnter);

}  // namespace lx::ui
