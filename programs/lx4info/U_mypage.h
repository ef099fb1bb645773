#pragma once
// The pupil's my page: the reading records with their memos, records added by registration number or by a
// title search, the nickname and password, the copy of the page to a file and the deletion of the page.
#include <QDialog>

#include "C_info.h"
#include "kiosk/KioskMypage.h"
#include "search/KioskSearch.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace lx::info {

class TMypageDialog : public QDialog {
  Q_OBJECT

 public:
  TMypageDialog(CInfo& program, QWidget* parent = nullptr);
  // Escape leaves as "ログアウト" does: unsaved changes are asked about.
  void reject() override { close(); }

  // The page opened by OpenMypage; `first` is the notice shown first (empty: none).
  void SetPage(const kiosk::KioskMypage& page, const QString& first);
  void LBkirokuClick();
  void BmemookClick();
  void BdelClick();
  void BsaveexitClick();
  bool FormCloseQuery();
  // Writes the page; false, said to the pupil, when it was not written.
  bool SavePage();
  void BnickokClick();
  // Enter in the password fields: 0 the old one, 1 and 2 the new one typed twice.
  void PassFieldEnter(int field);
  void BpassokClick();
  // Adding a record: Enter in Eznum (look the number up), Enter in Etitle (search), a click on a hit.
  void EznumEnter();
  void EtitleEnter();
  void LBitiranClick();
  void BsyosiOKClick();
  void BagainClick();
  void BtodayClick();
  void BaddkirokuClick();
  void BaddcanClick();
  // Deletes the page after the pupil's confirmation; false when kept (refused, or the file not removed).
  bool BdelallClick();
  // Copies the page file as last saved to a chosen file; true when copied.
  bool BfileClick();
  const kiosk::KioskMypage& page() const { return page_; }
  bool changed() const { return mypageChanged_; }

  QLabel* Lusername = nullptr;
  QListWidget* LBkiroku = nullptr;
  QPushButton* Bdel = nullptr;
  QWidget* Pmemo = nullptr;
  QLabel* Ltitle = nullptr;
  QPlainTextEdit* Mmemo = nullptr;
  QPushButton* Bmemook = nullptr;
  QPushButton* Bmemocan = nullptr;
  QPushButton* Bzdel = nullptr;
  QWidget* Pfirst = nullptr;
  QLabel* Lfirst = nullptr;
  QWidget* Pnickname = nullptr;
  QLineEdit* Enickname = nullptr;
  QPushButton* Bnickok = nullptr;
  QWidget* Ppass = nullptr;
  QLineEdit* Eoldpass = nullptr;
  QLineEdit* Enewpass1 = nullptr;
  QLineEdit* Enewpass2 = nullptr;
  QPushButton* Bpassok = nullptr;
  QPushButton* Bsaveexit = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lid = nullptr;
  QLabel* Luser = nullptr;
  QLabel* Lnum = nullptr;   // hidden: the running number, date and registration number of the record edited
  QLabel* Ldate = nullptr;
  QLabel* Lznum = nullptr;
  QLineEdit* Eznum = nullptr;
  QLineEdit* Etitle = nullptr;
  QLineEdit* Edate = nullptr;
  QPushButton* Btoday = nullptr;
  QPushButton* Baddkiroku = nullptr;
  QPushButton* Baddcan = nullptr;
  QWidget* Psyosi = nullptr;
  QListWidget* LBitiran = nullptr;
  QLabel* Lhitnum = nullptr;
  QLabel* Lznum2 = nullptr;
  QLabel* Ltitle2 = nullptr;
  QLabel* Ltyosya = nullptr;
  QPlainTextEdit* Mnaiyou = nullptr;
  QPushButton* BsyosiOK = nullptr;
  QPushButton* Bagain = nullptr;
  QPushButton* Bdelall = nullptr;
  QPushButton* Bfile = nullptr;
  QPushButton* Lclosefirst = nullptr;
  QPushButton* Lmyhelp = nullptr;
  QWidget* Padd = nullptr;  // adding records, with the search list Psyosi below it
  // The help window the help link shows (not modal).
  QWidget* myhelp = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRecords();
  bool ShowMaterial(const QString& typed);
  void FormActivate();
  void EmptySearch();
  void PanelInColumn(QWidget* panel, bool shown);

  CInfo& program_;
  kiosk::KioskMypage page_;
  bool mypageChanged_ = false;
  bool closing_ = false;  // closed by the deletion: nothing is asked
  bool searchShown_ = false;  // the search list was open when a panel took the adding panel's place
  search::KioskSearchState search_;
};

}  // namespace lx::info
