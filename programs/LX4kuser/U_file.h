#pragma once
// Registering users from a file: kind, file, first and last line, the mapping of fields to user items, the
// start user number, and the run.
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
}

namespace lx::kuser {

class TMainForm;

class TFileDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFileDialog(TMainForm& main);

  QComboBox* CBusersyubetu = nullptr;  // 生徒, 職員, 一般, ファイルで指定
  QWidget* Pseito = nullptr;
  QComboBox* CBgakunen = nullptr;
  QLineEdit* Enendo = nullptr;
  QPushButton* Bfile = nullptr;
  QListWidget* LBkari = nullptr;
  QLineEdit *Estartnum = nullptr, *Eendnum = nullptr;
  QPushButton *Bst = nullptr, *Bed = nullptr;
  ui::MappingGrid* SGtaiou = nullptr;
  QPushButton *Bcan = nullptr, *Bclearset = nullptr;
  QCheckBox* CBv3 = nullptr;
  QLabel* Lv3 = nullptr;
  QLineEdit* Estartid = nullptr;
  QCheckBox* CBuwagaki = nullptr;
  QPushButton* Btouroku = nullptr;
  QComboBox* CBkekka = nullptr;

  void FormActivate();
  void CBusersyubetuClick();
  void CBgakunenClick();
  void BfileClick();
  void LBkariClick(int position);
  void BstClick();
  void BedClick();
  void CBv3Click();
  void BtourokuClick();

 private:
  TMainForm& main_;
  ui::DialogWindowState place_;
  bool endNext_ = false;
};

}  // namespace lx::kuser
