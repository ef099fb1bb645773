#pragma once
// The help dialog "このメニューについて": fixed help texts on four pages, shown without blocking the window.
#include "windows/users/HelpPagesDialog.h"

namespace lx::luser {

class THelpDialog : public userforms::HelpPagesDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent);
};

}  // namespace lx::luser
