#pragma once
// The kiosk's search page: pupils build a keyword on the on-screen kana keyboard (or type it), the hits
// appear in a list, a hit opens its detail with its loan status, and the list button shows all hits as a
// table. Staff reach the version panel and the close button through a hidden corner.
#include <QList>

#include <functional>
#include <QMainWindow>

#include "C_info.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::info {

class TSyousaiDialog;
class TItiranDialog;
class TJpegDialog;
class TMyhelpDialog;
class TKasiDialog;
class TNewDialog;
class TMypageDialog;
class TEnvDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  TMainForm(CInfo& program, const QStringList& arguments);
  ~TMainForm() override;

  void FormCreate(const QStringList& arguments);
  void FormActivate();
  bool FormCloseQuery();

  void BkeyClick(int key);  // key number 1-98
  // The keyword shown in its field (its end when it is longer than the field).
  void ShowKeyword(const QString& text);
  void BdelallClick();
  void BdelbackClick();
  void BspaceClick();
  void LkeyinputClick();
  void LkeyinagainClick();
  void Ekey0Change();
  void Ekey1KeyPress(QChar key);
  void Ekey2KeyPress(QChar key);
  void Ekey3KeyPress(QChar key);
  // Opens the hit of row `row` in the detail dialog; false when it opens nothing.
  bool LBdataClick(int row);
  // Fills the result list from the hits and shows it; false when none of the hits has an entry slot.
  bool BBitiran2Click();
  void BBkasiClick();
  void BBnewClick();
  void BmypagecanClick();
  void BBmypageClick();
  void BmypageokClick();
  // Opens the pupil's my page from the login of a page (`opener` 0 search, 1 new arrivals, 2 lending);
  // the result of OpenMypage.
  int OpenMypageDialog(const QString& id, const QString& account, const QString& password, int opener);
  void TimerbaseTimer();
  // The idle timer from 0 again (after a dialog over this page closes).
  void RestartIdleTimer();
  void BBsetteiClick();
  void LkanriCHARDblClick();
  // The staff login the staff mode asks while the login is in force on this PC; true when it may open.
  bool PassStaffLogin();
  void LtermDblClick();
  void LverClick();
  void LupdateClick();
  void SetDefaultSearchTexts();
  void SetCustomSearchTexts(const SettingsTable& texts);
  void ShowHits();

  // Shows the new-arrivals page (1) or the lending page (2) as the start page; false when that page is not
  // there, and the search page then stays in front (it is never minimised without a page to show).
  std::function<bool(int page)> showStartPage;

  TSyousaiDialog* syousai = nullptr;
  TItiranDialog* itiran = nullptr;
  TJpegDialog* jpeg = nullptr;
  TMyhelpDialog* myhelp = nullptr;
  TKasiDialog* kasi = nullptr;
  TNewDialog* nbook = nullptr;
  TMypageDialog* mypage = nullptr;
  TEnvDialog* env = nullptr;

  QLabel* Lken01 = nullptr;
  QLabel* Lken02 = nullptr;
  QLabel* Lken03 = nullptr;
  QLabel* Lken04 = nullptr;
  QWidget* Pkeybtn = nullptr;
  QWidget* Ptyping = nullptr;  // the typed keyword fields, covered by Pkeybtn in keyboard mode
  QLabel* Lkey0 = nullptr;
  QLineEdit* Ekey0 = nullptr;
  ui::ClickLabel* Lkeyinput = nullptr;
  QLabel* Lkensakuexp2 = nullptr;
  QLineEdit* Ekey1 = nullptr;
  QLineEdit* Ekey2 = nullptr;
  QLineEdit* Ekey3 = nullptr;
  ui::ClickLabel* Lkeyinagain = nullptr;
  QPushButton* BBnew = nullptr;
  QPushButton* BBkasi = nullptr;
  QPushButton* BBitiran = nullptr;
  QPushButton* BBmypage = nullptr;
  QListWidget* LBdata = nullptr;
  QLabel* Lhitnum = nullptr;
  QLabel* Lsatu = nullptr;
  QPushButton* BBitiran2 = nullptr;
  QWidget* Pgrid = nullptr;
  QList<QPushButton*> keys;
  QPushButton* Bdelall = nullptr;
  QPushButton* Bdelback = nullptr;
  QPushButton* Bspace = nullptr;
  QPushButton* BBsettei = nullptr;
  QPushButton* BBclose = nullptr;
  ui::ClickLabel* LkanriCHAR = nullptr;
  ui::ClickLabel* Lenv = nullptr;
  ui::ClickLabel* Lterm = nullptr;
  QWidget* Pmypage = nullptr;
  QLineEdit* Eid = nullptr;
  QLineEdit* Euser = nullptr;
  QLineEdit* Epass = nullptr;
  QPushButton* Bmypageok = nullptr;
  QPushButton* Bmypagecan = nullptr;
  QWidget* Pver = nullptr;
  ui::ClickLabel* Lver = nullptr;
  ui::ClickLabel* Lupdate = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Lkasidir = nullptr;
  QStatusBar* SBhelp = nullptr;
  QTimer* Timerbase = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildKeys();
  void Search(const QString& word, bool refine);
  void RestartTimer();
  void ShowPage(int page);
  void ShowAgain();

  CInfo& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace lx::info
