#pragma once
// The main window of the lending statistics: the four totals with the re-tally, the class/month page with
// its day-range sum, the title page with the item panel and its corrections, the user page, the overflow
// menu, printing and file output, and the start of the statistics rebuild.
#include <QMainWindow>

#include "C_ktoukei.h"
#include "StatisticsReport.h"

class QAction;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class GestureArea;
class ClickLabel;
}

namespace lx::ktoukei {

class TTanendoDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CKtoukei& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Header
  QLabel *Ltyear, *Ltmonth, *Ltday, *Lschool, *Lidhttp, *Lkasidir, *LoverF;
  QLineEdit *Etkasirui, *Enkasirui, *Eckasinum, *Ecyoyakunum;
  QPushButton* Bktk_saisyuukei;
  int retallyState = 0;  // Bktk_saisyuukei's tag: 0 "再集計", 1 "修正登録"
  QTabWidget* PCtoukei;
  // Class page
  QComboBox *CBcmonth, *CBcuser;
  QTableWidget* SGctoukei;
  QLabel* LkasiGK;
  QPushButton *Bcsaihyouzi, *Bclhani, *BclSUM, *BBclose, *Bcalclose;
  QFrame *Pclhani, *Pcltitle, *Pcal;
  QLineEdit *Eclstdate, *Ecleddate;
  ui::ClickLabel* Lclkaizyo;
  QCalendarWidget* CALdate;
  // Title page
  QTableWidget *SGtuusan, *SGtnendo, *SGkobetunendomonth;
  QRadioButton *RBttKD, *RBttTD;
  QComboBox* CBtmonth;
  QFrame* Pkobetu;
  QLineEdit *Esiryoubar, *Ekobetukasirui, *Ekobetuyoyaku, *Ekobetulast;
  QPushButton *Btagain, *BkasikirokuHK, *BttkHK;
  QLabel *Lkobetunendo, *Lkobetunendo2, *Lsfni, *Lsdni;
  ui::ClickLabel* Lsumagain;
  // User page
  QComboBox *CBkmonth, *CBkuser;
  QTableWidget* SGktoukei;
  QPushButton* Bksaihyouzi;
  // Update notes
  QFrame* Pkousinrireki;
  // Menu items
  QAction *N17, *N1001, *N501, *N1002, *N502, *N301, *N201, *N101, *N13;
  // Gesture areas over the four grids (Image1 .. Image4) and the page control.
  ui::GestureArea *Image1, *Image2, *Image3, *Image4, *PCgestures;

  // Page state
  int classGroup = 4, classMonth = 0, firstDay = 1, lastDay = 372;
  int userGroup = 4, period = 88;
  int dateField = 0;
  QWidget* focusInWindow = nullptr;  // the control of this window that had the focus last
  int itemPlaceFile = -1, itemPlaceRecord = -1;
  TTanendoDialog* tanendo = nullptr;

  // Handlers (public so that tests drive them as a click would).
  void CBcmonthClick();
  void CBcuserClick();
  void BcsaihyouziClick();
  void BclhaniClick();
  void EclstdateEnter();
  void EcleddateEnter();
  void ShowCalendar();
  void CALdateClick(const QDate& date);
  void BclSUMClick();
  void LclkaizyoClick();
  void CBtmonthClick();
  void RBttKDClick();
  void RBttTDClick();
  void SGtuusanClick(int row);
  void SGtnendoClick(int row);
  void EsiryoubarKeyPress();
  void BtagainClick();
  void LsumagainClick();
  void SGkobetunendomonthClick();
  void EkobetukasiruiKeyPress();
  void CBkmonthClick();
  void CBkuserClick();
  void BksaihyouziClick();
  void PCtoukeiChange(int page);
  void PCtoukeiGesture(int id);
  void ImageGesture(int image, int id);
  void N17Click(QAction* item);
  void N4Click();
  void N10Click();
  void N11Click();
  void N15Click();
  void N21Click();
  void N22Click();
  void Bktk_saisyuukeiClick();
  void EtkasiruiKeyPress();
  void BkasikirokuHKClick();
  void BttkHKClick();
  void ResizeKit1ExitResize(double horizontal, double vertical);

  // Operations of the window.
  void ShowItemLendingCounts(int materialNumber, int placeFile, int placeRecord);
  ReportInputs Report() const;
  bool rememberWindowState() const;

 private:
  QLayout* BuildHeader(QWidget* central);
  void BuildClassPage(QWidget* page);
  void BuildTitlePage(QWidget* page);
  void BuildUserPage(QWidget* page);
  void BuildMenus();
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void ShowClassPage();
  void ShowAllTimeRanking();
  void ShowYearRanking();
  void ShowUserRanking();
  void ShowTotals();
  void ShowOverflow();
  void ClearItemPanel();
  void SetRetallyState(int state);
  store::lending::TtkCounts MonthGridCounts() const;

  CKtoukei& program_;
  frame::ProgramFrame* frame_ = nullptr;
  // What the item panel showed last: the corrections change only what still holds these values.
  store::lending::KasiCounters shownKasi_;
  store::lending::TtkCounts shownTtk_{};
  bool kasiShown_ = false, ttkShown_ = false;
};

}  // namespace lx::ktoukei
