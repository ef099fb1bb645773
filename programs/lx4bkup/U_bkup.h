#pragma once
// The image backup's main form: the backup menu, the explanation panel and the single-file backup; the note,
// the caution and drive panels and the start are the shared image tool window's.
#include "C_bkup.h"
#include "windows/backup/ImageToolForm.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace lx::bkup {

class TMainForm : public backupwindow::ImageToolForm {
  Q_OBJECT

 public:
  explicit TMainForm(CBkup& program, QWidget* parent = nullptr);

  void N8Click();  // start lx4restr in place of this program
  void BKALLClick();
  void MOVEDATClick();
  void MOVEGYOClick();
  void MOVELENVClick();
  void N7Click();   // explanation panel
  void N16Click();  // drive panel
  void DCBfileChange(int index);

  QMenu* Mbackup = nullptr;
  QMenu* Mmove = nullptr;
  QAction* N8 = nullptr;
  QAction* BKALL = nullptr;
  QAction* MOVEDAT = nullptr;
  QAction* MOVEGYO = nullptr;
  QAction* MOVELENV = nullptr;
  QAction* N7 = nullptr;
  QAction* N16 = nullptr;
  QFrame* Pexplain = nullptr;
  QComboBox* DCBfile = nullptr;
  QLabel* Lfilefree = nullptr;
  QPushButton* Bkobetu = nullptr;

 private:
  void Created() override;
  void RunItem(BackupItem item);

  CBkup& program_;
};

}  // namespace lx::bkup
