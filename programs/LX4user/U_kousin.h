#pragma once
// Updating enrolled pupils from a roster file, by ID or by name within one folder.
#include <QDialog>

#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lx::ui {
class ClickLabel;
class MappingGrid;
}  // namespace lx::ui

namespace lx::luser {

using ui::MappingGrid;
class TMainForm;

class TKousinDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TKousinDialog(TMainForm& main);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 public:

  QComboBox* CBinnendo = nullptr;
  QPushButton* Bfile = nullptr;
  QListWidget* LBfiledata = nullptr;
  QLineEdit* Estartnum = nullptr;
  QLineEdit* Eendnum = nullptr;
  QPushButton* Bst = nullptr;       // the start again
  QPushButton* Bed = nullptr;       // the end again
  QPushButton* Bstedend = nullptr;  // the range is set
  QLabel* Lsted = nullptr;
  MappingGrid* SGtaiou = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bclearset = nullptr;
  QPushButton* Bidopen = nullptr;  // shows or hides the ID-format panel
  // The ID-format panel: the ID clicked in the mapping, the user-ID form, the number to add.
  QFrame* Pid = nullptr;
  QLabel* Lgetid = nullptr;
  QLabel* Lusbarmode = nullptr;
  QLabel* Luscustumnum = nullptr;
  QLineEdit* Eaddid = nullptr;
  QPushButton* Baddid = nullptr;
  ui::ClickLabel* Lopsion = nullptr;  // shows CBnameTikan
  QCheckBox* CBnameTikan = nullptr;
  ui::ClickLabel* Lsavetaiou = nullptr;
  ui::ClickLabel* Lloadtaiou = nullptr;
  QPushButton* Btouroku = nullptr;
  QComboBox* CBerrlist = nullptr;
  QPushButton* Bsavelog = nullptr;  // saves the update log
  QLabel* Lizitaimode = nullptr;

  void FormActivate();
  void BfileClick();
  void LBfiledataClick(int position);
  void SGtaiouClick(int row, int column);
  void BstClick();
  void BedClick();
  void BstedendClick();
  void BaddidClick();
  void LsavetaiouClick();
  void LloadtaiouClick();
  void BtourokuClick();
  void BsavelogClick();

 private:
  void BuildIdPanel();
  void ShowIdPanel();
  void HideIdPanel();
  void PlaceIdPanel();

  TMainForm& main_;
  ui::DialogWindowState place_;
  int idStrip_ = 0;  // the width the dialog grew by for the open ID-format panel
  bool endNext_ = false;
  qint64 addedNumber_ = 0;
};

}  // namespace lx::luser
