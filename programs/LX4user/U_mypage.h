#pragma once
// The my-page dialog: the pupils of one folder with their account names and states; creating accounts,
// resetting passwords to the account name, deleting accounts, automatic naming from the word list. No
// stored password or hash is ever shown.
#include <QDialog>

#include <vector>

#include "store/users/MypageFile.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace lx::luser {

class TMainForm;

class TMypageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TMypageDialog(TMainForm& main);

  QComboBox* CBuserfnm = nullptr;
  QTableWidget* SGuser = nullptr;
  QLabel* Lusernum = nullptr;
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
};

}  // namespace lx::luser
