#pragma once
// The preview dialog of the export program: each opening runs the export of the chosen kind, shows its lines
// with a check box each, removes the ticked ones and writes the rest to the output file.
#include <QDialog>

#include "windows/frame/DialogWindowState.h"

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace lx::exportprog {

class TMainForm;

class TDataDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TDataDialog(TMainForm& main);

  QLabel *Lkind = nullptr, *Lcount = nullptr, *Lpath = nullptr, *Lstnum = nullptr, *Ledum = nullptr;
  QFrame *Phani = nullptr, *Pprogress = nullptr;
  QProgressBar* PBexport = nullptr;
  QListWidget* CLBdata = nullptr;
  QPushButton *Bdel = nullptr, *Bexport = nullptr, *Bclose = nullptr;

  // Shows the dialog modally; its first activation runs the export.
  void Open();
  // The next activation runs the export (Open calls it; tests call it before FormActivate).
  void Begin() { pending_ = true; }
  void FormActivate();
  void BdelClick();
  void BexportClick();
  void FormCloseQuery();
  ui::DialogWindowState& place() { return place_; }

 private:
  void ShowLines();
  TMainForm& main_;
  ui::DialogWindowState place_;
  bool pending_ = false;
};

}  // namespace lx::exportprog
