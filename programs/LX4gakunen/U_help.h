#pragma once
// The help dialog "このメニューについて": the pages "利用者の個別更新" and "ファイルを利用して更新".
#include "windows/users/HelpPagesDialog.h"

namespace lx::gakunen {

class THelpDialog : public userforms::HelpPagesDialog {
  Q_OBJECT

 public:
  explicit THelpDialog(QWidget* parent);
};

}  // namespace lx::gakunen
