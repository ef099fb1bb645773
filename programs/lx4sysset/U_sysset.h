#pragma once
// The system settings program's main form: the settings groups 1 to 9, the barcode formats of groups 4 and
// 5, the lock-folder reset and the connection test.
#include <QMainWindow>

#include <array>

#include "C_sysset.h"

class QActionGroup;
class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::sysset {

class TTourokuDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CSysset& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  // Copies the form into the table and writes the file; the messages of the save. SaveSystemTable's result.
  int SaveSystemSettings();

  void RBninsyouClick();  // RBnoninsyou, RByesninsyou
  void CBzyuuhukuClick();
  void CBhaitaClick();
  void CBmatizikanClick();
  void SettingChange();   // the change events of the boxes: the changed mark
  void BhaitaClick();
  void RBqvnwebokClick();
  void RBqvnwebnoClick();
  void BtestClick();
  void RBautomenuClick();
  void BsaveClick();
  void RegistrationModeClick(int mode);  // RBbkstd10 .. RBbkcustum
  void UserIdModeClick(int mode);        // RBusstd10 .. RBuscustum
  void LayoutEdited();
  void ShowRegistrationNumberExample();
  void ShowUserIdExample();
  void N3Click();
  void N4Click();
  void Kono1Click();

  int RegistrationMode() const;
  int UserIdMode() const;
  bool started() const { return started_; }

  QRadioButton* RBnoninsyou = nullptr;
  QRadioButton* RByesninsyou = nullptr;
  QComboBox* CBzyuuhuku = nullptr;
  QComboBox* CBhaita = nullptr;
  QComboBox* CBmatizikan = nullptr;
  QPushButton* Bhaita = nullptr;
  QComboBox* CBsyozou = nullptr;
  QRadioButton* RBqvnwebok = nullptr;
  QRadioButton* RBqvnwebno = nullptr;
  QPushButton* Btest = nullptr;
  QLabel* Lwebtest = nullptr;
  QRadioButton* RBautomenuY = nullptr;
  QRadioButton* RBautomenuN = nullptr;
  QPushButton* Bsave = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QStatusBar* SBhelp = nullptr;

  // Group 4: registration numbers.
  QFrame* Panel2 = nullptr;
  std::array<QRadioButton*, 5> RBbk{};  // RBbkstd10, RBbkstd7, RBbkv310, RBbkv36, RBbkcustum
  QFrame* Pbkcustum = nullptr;
  // Lbkzenketa, Lbksyust, Lbksyulen, Lbkkanst, Lbkkanlen, Lbkbanst, Lbkbanlen (fields 1..7)
  std::array<QLineEdit*, 7> Lbk{};
  QLabel* Lbarexp1 = nullptr;
  QLabel* Lbarz = nullptr;
  QLineEdit* Ebktotal = nullptr;
  // Group 5: user IDs.
  QFrame* Panel3 = nullptr;
  std::array<QRadioButton*, 4> RBus{};  // RBusstd10, RBusstd7, RBusv36, RBuscustum
  QFrame* Puscustum = nullptr;
  // Luszenketa, Lussyust, Lussyulen, Lussikist, Lussikilen, Luskanst, Luskanlen, Lusnenst, Lusnenlen,
  // Lusbanst, Lusbanlen (fields 1..11)
  std::array<QLineEdit*, 11> Lus{};
  // Lussyubetu, Lusseito, Lussyoku, Lusippan (fields 13..16), not shown
  std::array<QLabel*, 4> LusKinds{};
  QLabel* Lbarexp2 = nullptr;
  QLabel* Lbaru = nullptr;
  QLineEdit* Eustotal = nullptr;

  QFrame* Pkousinrireki = nullptr;
  QAction* N8 = nullptr;
  QAction* N9 = nullptr;
  TTourokuDialog* TourokuDialog = nullptr;

 private:
  void ShowValues();
  void ShowFormats();
  void CopyFormToTable();
  void SetCommunication(bool allowed);
  QStringList RegistrationLayout() const;
  QStringList UserIdLayout() const;

  CSysset& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool activatedOnce_ = false;  // the changed mark is cleared at the first activation only
};

}  // namespace lx::sysset
