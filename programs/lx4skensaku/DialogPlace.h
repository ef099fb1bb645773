#pragma once
// The size and place of the program's two dialogs (the list "lxz_skensaku_2", the details "lxz_skensaku_3")
// under the program's one remember switch ("終了時の状態を保存").
#include <QString>

#include "frame/WindowState.h"

class QWidget;

namespace lx::skensaku {

class DialogPlace {
 public:
  // Read when the dialog is made; a remembered state turns the switch on.
  void Load(QWidget* dialog, const QString& name, bool& rememberWindows);
  // At an activation: the read state applied while the switch is on.
  void Apply(bool rememberWindows);
  // At the close: the bounds written while the switch is on.
  void Save(bool rememberWindows);

 private:
  QWidget* dialog_ = nullptr;
  frame::WindowState state_;
};

}  // namespace lx::skensaku
