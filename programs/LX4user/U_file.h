#pragma once
// Registering users from a roster file: kind, file, data range, the mapping of fields to user items, the
// first user number, and the run.
#include "U_user.h"
#include "windows/frame/DialogWindowState.h"
#include "windows/users/RosterFileDialog.h"

namespace lx::luser {

using ui::MappingGrid;

// The shared controls and the kind, grade and V3 handlers are userforms::RosterFileDialog's.
class TFileDialog : public userforms::RosterFileDialog {
  Q_OBJECT

 public:
  explicit TFileDialog(TMainForm& main);

  QLabel* Lsted = nullptr;
  QPushButton* Bstedend = nullptr;
  QLabel* Lv3setumei = nullptr;
  QLabel* Llastid = nullptr;
  QPushButton* Bsavelog = nullptr;
  QLabel* Lizitaimode = nullptr;

  void FormActivate();
  void BfileClick();
  void LBkariClick(int position);
  void BstClick();
  void BedClick();
  void BstedendClick();
  void EstartidChange();
  void CBuwagakiClick();
  void BtourokuClick();
  void BsavelogClick();

 private:
  TMainForm& main_;
  ui::DialogWindowState place_;
  bool endNext_ = false;
  int startNumber_ = 1;
};

}  // namespace lx::luser
