#pragma once
// Registering users from a file: kind, file, first and last line, the mapping of fields to user items, the
// start user number, and the run.
#include "U_kuser.h"
#include "windows/frame/DialogWindowState.h"
#include "windows/users/RosterFileDialog.h"

namespace lx::kuser {

// The shared controls and the kind, grade and V3 handlers are userforms::RosterFileDialog's.
class TFileDialog : public userforms::RosterFileDialog {
  Q_OBJECT

 public:
  explicit TFileDialog(TMainForm& main);

  QLabel* Lv3 = nullptr;

  void FormActivate();
  void BfileClick();
  void LBkariClick(int position);
  void BstClick();
  void BedClick();
  void BtourokuClick();

 private:
  TMainForm& main_;
  ui::DialogWindowState place_;
  bool endNext_ = false;
};

}  // namespace lx::kuser
