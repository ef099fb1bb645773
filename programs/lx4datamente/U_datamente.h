#pragma once
// The main window of the data maintenance program: the task menu, the started programs and the image backup.
#include <QMainWindow>

#include "C_datamente.h"

class QLabel;
class QPushButton;
class QAction;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::datamente {

class TSyosiDialog;
class TKtoukeiDialog;
class TZsyuukeiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CDatamente& program, QWidget* parent = nullptr);

  void FormCreate();
  bool FormCloseQuery();
  // The task labels: the mouse entering one shows its text, a click on L1 or L4 opens its dialog.
  void L4MouseEnter(int task);
  void LabelMouseLeave(QLabel* label);
  void L4Click();
  void L2Click();
  void L7Click();
  void N7Click();
  void LimgbkupClick();
  // Starts a program of the suite and waits for it; a missing program is reported. The start's result.
  int StartWaited(const QString& name, const QString& argument);

  QWidget* Pdata = nullptr;
  QLabel* L1 = nullptr;
  QLabel* L2 = nullptr;
  QLabel* L3 = nullptr;
  QLabel* L4 = nullptr;
  QLabel* L5 = nullptr;
  QLabel* L6 = nullptr;
  QLabel* L7 = nullptr;
  QLabel* Limgbkup = nullptr;
  QLabel* Lsetumei = nullptr;
  QLabel* SBhint = nullptr;  // the status bar's hint line
  QLabel* Lhaitaexp = nullptr;
  QPushButton* BBterm = nullptr;
  QAction* N2 = nullptr;
  QAction* N7 = nullptr;
  int task = 0;  // the task number of the label the mouse last entered (Lsetumei's tag)
  TSyosiDialog* syosiDialog = nullptr;
  TZsyuukeiDialog* zsyuukeiDialog = nullptr;
  TKtoukeiDialog* ktoukeiDialog = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CDatamente& program_;
  frame::ProgramFrame* frame_ = nullptr;
};

}  // namespace lx::datamente
