#pragma once
// The kiosk's self-service lending page for the lower grades: a pupil scans the own card, then the books to
// borrow; a book scanned without a card is returned. Loans and returns go through the kiosk's lending back
// end; the page only shows what happened, and clears itself after the set number of timer ticks.
#include <QDialog>

#include <functional>

#include "C_info.h"
#include "kiosk/KioskCodes.h"
#include "kiosk/KioskLoan.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace lx::ui {
class ClickLabel;
}

namespace lx::info {

class TMypageLogin;

// The page's processing states (the tag of Timersyori).
enum KasiState : int { kKasiIdle = 0, kKasiPupil = 1, kKasiLending = 2, kKasiReturning = 3 };

class TKasiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TKasiDialog(CInfo& program, QWidget* parent = nullptr);
  ~TKasiDialog() override;

  void FormCreate();
  void FormActivate();
  void FormCloseQuery();
  // One key typed into the code field; Enter (13) processes the field's text.
  void EbarcodeKeyPress(QChar key);
  void TimersyoriTimer();
  void TimerbaseTimer();
  void RestartIdleTimer();
  void BBkensakuClick();
  void BBnewClick();
  void BBmypageClick();
  void BBsetteiClick();
  void LkanriDblClick();
  void BBcloseClick();
  void SetDefaultKasiTexts();
  void SetCustomKasiTexts(const SettingsTable& texts);
  // Shows or hides the staff controls of this page.
  void ShowAdminControls(bool on);

  int state() const { return tag_; }
  int ticks() const { return ticks_; }
  bool errorState() const { return permanentError_; }

  // Set by the search page: show the search page (0) or the new-arrivals page (1) after this page closes,
  // switch the staff mode of every page, open the settings dialog, end the program.
  std::function<void(int page)> showOpener;
  std::function<void()> switchAdminMode;
  std::function<void()> openSettings;
  std::function<void()> endProgram;
  // The my-page login of this page: the three fields typed; the search page opens the page.
  std::function<void(const QString& id, const QString& account, const QString& password)> openMypage;

  QWidget* Pannai = nullptr;
  QLabel* Ltoday = nullptr;
  QLabel* Lhenday = nullptr;
  QLabel* Lckasinum = nullptr;
  QLabel* Ltkasinum = nullptr;
  QLabel* Lthennum = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Lhonno = nullptr;
  QLineEdit* Ebarcode = nullptr;
  QWidget* Puserinfo = nullptr;
  QLabel* Luserinfo = nullptr;
  QWidget* Pbookinfo = nullptr;
  QLabel* Lbookinfo = nullptr;
  QLabel* LspinS = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* BBkensaku = nullptr;
  QPushButton* BBnew = nullptr;
  QPushButton* BBmypage = nullptr;
  QPushButton* BBsettei = nullptr;
  TMypageLogin* Pmypage = nullptr;
  QWidget* Pkasimsg = nullptr;
  QLabel* Lhendatemsg = nullptr;
  QWidget* Phenmsg = nullptr;
  QWidget* Perrmsg = nullptr;
  QPushButton* BBclose = nullptr;
  ui::ClickLabel* Lkanri = nullptr;
  ui::ClickLabel* Lterm = nullptr;
  QTimer* Timerbase = nullptr;
  QTimer* Timersyori = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BookStep();
  void WaitingStep();
  void ReturnStep(const kiosk::KioskDecoded& decoded);
  void CardStep();
  void EnterErrorState();
  void ShowLoanFailure();
  void ShowTotals();
  // The lending summary this page wrote last (the items out, the day's loans and returns).
  void ShowLendingTotals();
  void StartProcessing(int tag);
  void ResetPage(QWidget* message);
  void SaveState();

  CInfo& program_;
  kiosk::KioskLending lending_;
  kiosk::KioskCodeSettings codes_;
  kiosk::KioskUser user_;
  kiosk::KioskItem item_;
  int tag_ = kKasiIdle;
  int ticks_ = 0;
  bool permanentError_ = false;
  bool leaving_ = false;
};

}  // namespace lx::info
