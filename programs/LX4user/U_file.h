#pragma once
// Registering users from a roster file: kind, file, data range, the mapping of fields to user items, the
// first user number, and the run.
#include <QDialog>

#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace lx::ui {
class MappingGrid;
}  // namespace lx::ui

namespace lx::luser {

using ui::MappingGrid;
class TMainForm;

class TFileDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFileDialog(TMainForm& main);

  QComboBox* CBusersyubetu = nullptr;
  QWidget* Pseito = nullptr;
  QComboBox* CBgakunen = nullptr;
  QLineEdit* Enendo = nullptr;
  QPushButton* Bfile = nullptr;
  QListWidget* LBkari = nullptr;
  QLineEdit* Estartnum = nullptr;
  QLineEdit* Eendnum = nullptr;
  QLabel* Lsted = nullptr;
  QPushButton* Bst = nullptr;
  QPushButton* Bed = nullptr;
  QPushButton* Bstedend = nullptr;
  MappingGrid* SGtaiou = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bclearset = nullptr;
  QCheckBox* CBv3 = nullptr;
  QLabel* Lv3setumei = nullptr;
  QLineEdit* Estartid = nullptr;
  QLabel* Llastid = nullptr;
  QCheckBox* CBuwagaki = nullptr;
  QPushButton* Btouroku = nullptr;
  QComboBox* CBkekka = nullptr;
  QPushButton* Bsavelog = nullptr;
  QLabel* Lizitaimode = nullptr;

  void FormActivate();
  void CBusersyubetuClick();
  void CBgakunenClick();
  void BfileClick();
  void LBkariClick(int position);
  void BstClick();
  void BedClick();
  void BstedendClick();
  void CBv3Click();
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
