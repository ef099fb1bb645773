#pragma once
// The image restore's main form: the restore menu with its mode and the two steps; the note, the caution and
// drive panels and the start are the shared image tool window's.
#include "C_restore.h"
#include "windows/backup/ImageToolForm.h"

class QAction;
class QMenu;
class QPushButton;

namespace lx::restore {

class TMainForm : public backupwindow::ImageToolForm {
  Q_OBJECT

 public:
  explicit TMainForm(CRestore& program, QWidget* parent = nullptr);

  void N7Click();   // start lx4bkup in place of this program
  void N19Click();  // mode: newer files only
  void N20Click();  // mode: all files
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N15Click();  // drive panel
  void N16Click();  // caution panel

  QPushButton* Bstep1 = nullptr;
  QPushButton* Bstep2 = nullptr;
  QMenu* Mrestore = nullptr;
  QMenu* Mmode = nullptr;
  QAction* N7 = nullptr;
  QAction* N19 = nullptr;
  QAction* N20 = nullptr;
  QAction* N10 = nullptr;
  QAction* N11 = nullptr;
  QAction* N12 = nullptr;
  QAction* N13 = nullptr;
  QAction* N15 = nullptr;
  QAction* N16 = nullptr;

 private:
  void RunItem(RestoreItem item);

  CRestore& program_;
};

}  // namespace lx::restore
