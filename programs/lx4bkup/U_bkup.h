#pragma once
// The image backup's main form: the backup menu, the drive panel, the caution and explanation panels.
#include <QMainWindow>

#include "C_bkup.h"

class QAction;
class QComboBox;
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

namespace lx::bkup {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CBkup& program, QWidget* parent = nullptr);
  bool started() const { return started_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void BpcloseClick();
  void N8Click();  // start lx4restr in place of this program
  void BKALLClick();
  void MOVEDATClick();
  void MOVEGYOClick();
  void MOVELENVClick();
  void N7Click();   // explanation panel
  void N16Click();  // drive panel
  void DCBfileChange(int index);

  // Loads the saved backup drive into the drive list: the result of backup::LoadBackupDrive.
  int LoadBackupDriveIntoList();

  QLabel* Lnote = nullptr;
  QFrame* Pcaution = nullptr;
  QPushButton* Bpclose = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QMenu* Mmenu = nullptr;
  QMenu* Mbackup = nullptr;
  QMenu* Mmove = nullptr;
  QMenu* Mhelp = nullptr;
  QAction* N8 = nullptr;
  QAction* N2 = nullptr;
  QAction* BKALL = nullptr;
  QAction* MOVEDAT = nullptr;
  QAction* MOVEGYO = nullptr;
  QAction* MOVELENV = nullptr;
  QAction* N7 = nullptr;
  QAction* N16 = nullptr;
  QFrame* Pexplain = nullptr;
  backupwindow::DrivePanel* Pdrive = nullptr;  // DCBmove, Lfree, BsaveIdou, LcloseDrive
  QComboBox* DCBfile = nullptr;
  QLabel* Lfilefree = nullptr;
  QPushButton* Bkobetu = nullptr;

 private:
  void RunItem(BackupItem item);
  void EnableItems(bool on);

  CBkup& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace lx::bkup
