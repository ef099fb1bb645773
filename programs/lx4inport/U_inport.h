#pragma once
// The main window of the import program: the kind of data and the import file; "次へ" opens the mapping
// dialog (U_taiou.h) on that file.
#include <QMainWindow>

#include "C_inport.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::inport {

class TDataDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CInport& program, QWidget* parent = nullptr);

  CInport& program() { return program_; }
  frame::ProgramFrame* programFrame() const { return frame_; }

  QLabel *Label4 = nullptr, *Lhaitaexp = nullptr, *Lidhttp = nullptr;
  ui::ClickLabel *L1 = nullptr, *L2 = nullptr, *Label11 = nullptr, *Label10 = nullptr, *Lfileagain = nullptr;
  QFrame *Psyosi = nullptr, *Phat = nullptr;
  QPushButton *Bdatanext = nullptr, *Bfile = nullptr, *Bfilenext = nullptr, *BBterm = nullptr;
  QLineEdit* Efilename = nullptr;
  TDataDialog* DataDialog = nullptr;

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void L1Click(ui::ClickLabel* sender);
  void BdatanextClick();
  void BfileClick();
  void EfilenameChange();
  void LfileagainClick();
  void BfilenextClick();
  void Label11Click();
  void Label10Click();

  // The open-file dialog of the window (also the mapping dialog's): the chosen native path, empty when none.
  QString RunFileDialog(const QString& title = QString());

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CInport& program_;
  frame::ProgramFrame* frame_ = nullptr;
};

}  // namespace lx::inport
