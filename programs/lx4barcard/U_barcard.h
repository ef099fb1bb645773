#pragma once
// The card printer's window: shown while the job runs, which it runs at its first activation; then the
// program ends.
#include <QMainWindow>

#include "frame/ProgramInfo.h"

class QLabel;
class QListWidget;

namespace lx::barcard {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(const frame::ProgramInfo& info, QWidget* parent = nullptr);

  void FormActivate();
  int result() const { return result_; }

  QListWidget* LBdata = nullptr;
  QLabel* Lversion = nullptr;

 private:
  void End();
  bool activated_ = false;
  int result_ = -1;
};

}  // namespace lx::barcard
