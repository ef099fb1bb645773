#pragma once
// Updating enrolled pupils from a roster file, by ID or by name within one folder.
#include <QDialog>

#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lx::ui {
class MappingGrid;
}  // namespace lx::ui

namespace lx::luser {

using ui::MappingGrid;
class TMainForm;

class TKousinDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TKousinDialog(TMainForm& main);

  QComboBox* CBinnendo = nullptr;
  QPushButton* Bfile = nullptr;
  QListWidget* LBfiledata = nullptr;
  QLineEdit* Estartnum = nullptr;
  QLineEdit* Eendnum = nullptr;
  QLabel* Lsted = nullptr;
  MappingGrid* SGtaiou = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bclearset = nullptr;
  QLabel* Lgetid = nullptr;
  QLineEdit* Eaddid = nullptr;
  QPushButton* Baddid = nullptr;
  QCheckBox* CBnameTikan = nullptr;
  QPushButton* Lsavetaiou = nullptr;
  QPushButton* Lloadtaiou = nullptr;
  QPushButton* Btouroku = nullptr;
  QComboBox* CBerrlist = nullptr;
  QLabel* Lizitaimode = nullptr;

  void FormActivate();
  void BfileClick();
  void LBfiledataClick(int position);
  void SGtaiouClick(int row, int column);
  void BaddidClick();
  void LsavetaiouClick();
  void LloadtaiouClick();
  void BtourokuClick();

 private:
  TMainForm& main_;
  ui::DialogWindowState place_;
  bool endNext_ = false;
  qint64 addedNumber_ = 0;
};

}  // namespace lx::luser
