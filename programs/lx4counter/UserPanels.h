#pragma once
// The counter's user panels on the main window: the new-user panel Pmkuser (opened by a user scan of the
// lending or the reservation page, OpenNewUserPanel) and the user search Puskensaku with its menu item
// "利用者検索". The rules are C_userpanels.h's; the panels show what they leave.
#include <QObject>

#include "C_userpanels.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace lx::counter {

class TMainForm;

class TUserPanels : public QObject {
  Q_OBJECT

 public:
  TUserPanels(CCounter& program, TMainForm& main, QWidget* parent);

  // Shows or hides the new-user panel as the program's state says (opening it for a user scan whose page
  // routine only set newUserMode), and the page control's state with it.
  void ShowState();

  void BuseraddClick();
  void BusercanClick();
  // Enter in one of the panel's fields (NewUserField).
  void FieldEnter(int field);
  void CBsyozokuClick();
  void BsyozokuClick();

  void N31Click();
  void LclosePusClick();
  void CBken0Click();
  void EusnameKeyPress();
  void LBkensakudataClick(const QString& line);

  QWidget* Pmkuser = nullptr;
  QLabel* Lmkusermode = nullptr;
  QLineEdit* Ename = nullptr;
  QWidget* Pseito = nullptr;
  QLineEdit* Enen = nullptr;
  QLineEdit* Ekumi = nullptr;
  QLineEdit* Eseki = nullptr;
  QWidget* Psyokuin = nullptr;
  QComboBox* CBsyozoku = nullptr;
  QPushButton* Bsyozoku = nullptr;
  QWidget* Pgaibu = nullptr;
  QLineEdit* Eadrs = nullptr;
  QLineEdit* Erenrakusaki = nullptr;
  QPushButton* Buseradd = nullptr;
  QPushButton* Busercan = nullptr;

  QAction* N31 = nullptr;
  QWidget* Puskensaku = nullptr;
  QCheckBox* CBken0 = nullptr;
  QCheckBox* CBken1 = nullptr;
  QCheckBox* CBken2 = nullptr;
  QLineEdit* Eusname = nullptr;
  QListWidget* LBkensakudata = nullptr;
  QPushButton* LclosePus = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The panel's controls from the state, and back.
  void ShowFields();
  void TakeFields();
  void FocusField(int field);
  QWidget* FieldWidget(int field) const;
  void FillAffiliations();
  void DisablePages(bool off);

  CCounter& program_;
  TMainForm& main_;
  bool shown_ = false;
  bool pagesOff_ = false;
};

}  // namespace lx::counter
