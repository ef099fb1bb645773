#pragma once
// Updating enrolled pupils from a roster file, by ID or by name within one admission-year folder.
#include <QDialog>

#include "ui/DialogWindowState.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lx::ui {
class MappingGrid;
}

namespace lx::gakunen {

class TMainForm;

class TKousinDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TKousinDialog(TMainForm& main);

  QComboBox* CBinnendo = nullptr;  // "IDで更新", then the admission years
  QPushButton* Bfile = nullptr;
  QListWidget* LBfiledata = nullptr;
  QLineEdit *Estartnum = nullptr, *Eendnum = nullptr;
  QPushButton *Bst = nullptr, *Bed = nullptr, *Bstedend = nullptr;
  QLabel* Lsted = nullptr;
  ui::MappingGrid* SGtaiou = nullptr;
  QPushButton *Bcan = nullptr, *Bclearset = nullptr, *Lsavetaiou = nullptr, *Lloadtaiou = nullptr;
  QPushButton* Bidopen = nullptr;
  QGroupBox* Pid = nullptr;  // the ID format panel
  QLabel *Lidmode = nullptr, *Lidcustom = nullptr, *Lidketa = nullptr, *Lidparts = nullptr, *Lgetid = nullptr;
  QLineEdit* Eaddid = nullptr;
  QPushButton* Baddid = nullptr;
  QPushButton* Btouroku = nullptr;
  QString folder = QStringLiteral("ID");  // the chosen folder ("ID" or "S16")

  void FormActivate();
  void BfileClick();
  void LBfiledataClick(int position);
  void SGtaiouClick(int row, int column);
  void CBinnendoClick();
  void BstClick();
  void BedClick();
  void BstedendClick();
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

}  // namespace lx::gakunen
