#pragma once
// The image restore's main form: the restore menu with its mode, the drive panel and the caution panel.
#include <QMainWindow>

#include "C_restore.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::backupwindow {
class DrivePanel;
}

namespace lx::restore {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CRestore& program, QWidget* parent = nullptr);
  bool started() const { return started_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void BpcloseClick();
  void N7Click();   // start lx4bkup in place of this program
  void N19Click();  // mode: newer files only
  void N20Click();  // mode: all files
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N15Click();  // drive panel
  void N16Click();  // caution panel
  int LoadBackupDriveIntoList();

  QLabel* Lnote = nullptr;
  QFrame* Pcaution = nullptr;
  QPushButton* Bpclose = nullptr;
  QPushButton* BBclose = nullptr;
  QPushButton* Bstep1 = nullptr;
  QPushButton* Bstep2 = nullptr;
  QLabel* Lidhttp = nullptr;
  QMenu* Mmenu = nullptr;
  QMenu* Mrestore = nullptr;
  QMenu* Mmode = nullptr;
  QMenu* Mhelp = nullptr;
  QAction* N7 = nullptr;
  QAction* N2 = nullptr;
  QAction* N19 = nullptr;
  QAction* N20 = nullptr;
  QAction* N10 = nullptr;
  QAction* N11 = nullptr;
  QAction* N12 = nullptr;
  QAction* N13 = nullptr;
  QAction* N15 = nullptr;
  QAction* N16 = nullptr;
  backupwindow::DrivePanel* Pdrive = nullptr;  // DCBmove, Lfree, BsaveIdou, LcloseDrive

 private:
  void RunItem(RestoreItem item);
  void EnableItems(bool on);

  CRestore& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace lx::restore
