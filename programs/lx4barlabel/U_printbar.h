#pragma once
// The label printer's window: shown while the job runs; it reads the hand-off files when it is created and
// runs the job at its first activation, then the program ends.
#include <QMainWindow>

#include "barcodes/BarlabelRecord.h"
#include "frame/ProgramInfo.h"

class QLabel;
class QListWidget;

namespace lx::barlabel {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(const frame::ProgramInfo& info, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  // What the job ended with (for tests): 0 printed, -1 not.
  int result() const { return result_; }

  QListWidget* LBdata = nullptr;
  QLabel* Lversion = nullptr;

 private:
  void End();
  const frame::ProgramInfo& info_;
  QStringList lines_;
  barcodes::BarlabelRecord record_;
  bool ready_ = false;
  bool activated_ = false;
  int result_ = -1;
};

}  // namespace lx::barlabel
