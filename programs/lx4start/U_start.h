#pragma once
// The start menu's main form.
#include <QMainWindow>

#include "C_start.h"

class QLabel;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::start {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CStart& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  void FormClose();

  // Labels of the main form.
  QLabel* Lhaita = nullptr;      // lock mode
  QLabel* Lhaitawait = nullptr;  // wait indicator "＊"
  QLabel* Lidhttp = nullptr;     // maker-web permission "◆"/"◇"
  QLabel* Lreadonly = nullptr;   // "LXBASEデータドライブは書き込み禁止です！"

 private:
  CStart& program_;
  frame::ProgramFrame* frame_ = nullptr;
};

}  // namespace lx::start
