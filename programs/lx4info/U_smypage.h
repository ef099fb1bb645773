#pragma once
// The my-page tab of the settings dialog: staff reset a pupil's password, delete a pupil's reading records
// or page and account, or delete the pages and accounts of a whole admission year. The contents of the
// pages are never shown.
#include <QWidget>

#include "C_info.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lx::info {

class TSmypage : public QWidget {
  Q_OBJECT

 public:
  explicit TSmypage(CInfo& program, QWidget* parent = nullptr);

  // The admission-year folders into CBmynendo (once, at the dialog's creation). Always 0.
  int ListMypageYears();
  void CBmyinitClick();
  void CBmydelClick();
  void CBmyallClick();
  // Enter in Emyid.
  void EmyidEnter();
  void BmypageINIClick();
  void BmypageDELClick();
  // A year chosen in CBmynendo: its files into CLBuser; their number.
  int CBmynendoClick();
  void CLBuserClickCheck();
  void BmypageALLClick();

  QLineEdit* Emyid = nullptr;
  QLineEdit* Eacount = nullptr;
  QLabel* Lusername = nullptr;
  QCheckBox* CBmyinit = nullptr;
  QPushButton* BmypageINI = nullptr;
  QCheckBox* CBmydel = nullptr;
  QWidget* Pmydel = nullptr;
  QRadioButton* RBmyinitDT = nullptr;
  QRadioButton* RBmyinitAC = nullptr;
  QPushButton* BmypageDEL = nullptr;
  QCheckBox* CBmyall = nullptr;
  QComboBox* CBmynendo = nullptr;
  QPushButton* BmypageALL = nullptr;
  QWidget* Pdelall = nullptr;
  QLabel* Lusernum = nullptr;
  QListWidget* CLBuser = nullptr;
  QLabel* Lallkekka = nullptr;
  QPushButton* Lallclose = nullptr;
  QLabel* Lusfnm = nullptr;  // hidden: the pupil's user file
  QLabel* Lmyfnm = nullptr;  // hidden: the pupil's my page file

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DisableRunButtons();
  void EmptyPupil();
  void CountChecked();

  CInfo& program_;
};

}  // namespace lx::info
