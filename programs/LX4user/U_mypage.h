#pragma once
// The my-page dialog: the pupils of one folder with their account names and states; creating accounts,
// resetting passwords to the account name, deleting accounts, automatic naming from the word list. No
// stored password or hash is ever shown.
#include <QDialog>

#include <vector>

#include "store/users/MypageFile.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QFrame;
class QLabel;
class QStatusBar;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace lx::ui {
class ClickLabel;
class GestureArea;
}  // namespace lx::ui

namespace lx::luser {

class TMainForm;

class TMypageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TMypageDialog(TMainForm& main);

  QComboBox* CBuserfnm = nullptr;
  QTableWidget* SGuser = nullptr;
  QLabel* Lusernum = nullptr;
  QLabel* Image1 = nullptr;  // touch hints, shown in touch mode
  QLabel* Image2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;  // the hints of the controls
  QPushButton* Bmkmypage = nullptr;
  QPushButton* Bselall = nullptr;
  QPushButton* Bcanall = nullptr;
  QPushButton* Busefile = nullptr;
  QWidget* Pacount = nullptr;
  QLineEdit* Eacount = nullptr;
  QPushButton* Bpassreset = nullptr;
  QPushButton* Bdelsel = nullptr;
  QPushButton* Bdelall = nullptr;
  QPushButton* BcreateAN = nullptr;
  ui::ClickLabel* Lexpfile = nullptr;  // "データ形式": shows or hides Pinportexp
  QFrame* Pinportexp = nullptr;        // the import file's form

  void FormActivate();
  bool FormCloseQuery();
  void CBuserfnmClick();
  void SGuserClick(int row);
  void EacountKeyPress();
  void BselallClick();
  void BcanallClick();
  void BmkmypageClick();
  void BusefileClick();
  void BpassresetClick();
  void BdelselClick();
  void BdelallClick();
  void BcreateANClick();
  // Check and chevron-down close; down and up scroll 17 rows; the semicircles enlarge and shrink.
  void FormGesture(int gesture);

  const std::vector<store::users::MypageRow>& rows() const { return rows_; }

 private:
  void ShowRows();
  void Clear();

  TMainForm& main_;
  ui::DialogWindowState place_;
  std::vector<store::users::MypageRow> rows_;
  QStringList names_;
  QString folder_;
  int current_ = -1;
  store::users::AccountWordDealer dealer_;
  QSize design_;
  ui::GestureArea* gestures_ = nullptr;
};

}  // namespace lx::luser
