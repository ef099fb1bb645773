#pragma once
// The main window of the overdue program: the loan list with its batch-return and output panels, the loans
// per user, and the reservation and detail-check pages.
#include <QList>
#include <QMainWindow>
#include <QSize>

#include "overdue/BatchReturn.h"
#include "C_tien.h"
#include "KasiRecordFields.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
namespace lx::ui {
class FixedCells;
}

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class GestureArea;
}

namespace lx::tien {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CTien& program, QWidget* parent = nullptr);

  // Controls, named as the window's designer named them.
  QTabWidget* PCkasidasi = nullptr;
  QTableWidget* SGdata = nullptr;
  QTableWidget* SGuserkasi = nullptr;
  QLabel *Ltkasinum = nullptr, *Lnkasinum = nullptr, *Lckasinum = nullptr, *Lcyoyakunum = nullptr;
  QLabel *Lchikiate = nullptr, *Lyokasinum = nullptr, *Lhikiatenum = nullptr;
  QLabel *Lhaita = nullptr, *Lidhttp = nullptr, *Lkasidir = nullptr, *Lschname = nullptr;
  QLabel *Ltyear = nullptr, *Ltmonth = nullptr, *Ltday = nullptr;  // today, as the scan took it
  QCheckBox* CByohiki = nullptr;
  QComboBox *CBskubun = nullptr, *CBukubun = nullptr, *CBssyubetu = nullptr, *CBssort = nullptr, *CBukubun2 = nullptr;
  QRadioButton *RBasnd = nullptr, *RBdsnd = nullptr;
  QFrame* Phenkyaku = nullptr;
  QPushButton *Bselhenall = nullptr, *Bselhencan = nullptr, *Bhencan = nullptr, *Bhenok = nullptr;
  QPushButton* Lphenclose = nullptr;
  QFrame* Pout1 = nullptr;
  QPushButton *Bfile1 = nullptr, *Bprint1 = nullptr, *Lcloseout1 = nullptr;
  QCheckBox *CBout1SEL = nullptr, *CBout1prev = nullptr;
  QFrame* Pout2 = nullptr;
  QPushButton *Bfile2 = nullptr, *Bprint2 = nullptr, *Lcloseout2 = nullptr;
  QCheckBox *CBtokusoku = nullptr, *CBout2prev = nullptr;
  QLabel* Lusdata = nullptr;
  QPushButton *Lselall_tien = nullptr, *Lkaizyo_toku = nullptr, *Bdelsiryou = nullptr, *Bagain = nullptr;
  // The reservation tab's item panel and its lending panel.
  QLineEdit* EtourokuNUM = nullptr;
  QComboBox *CBkasiflag = nullptr, *CByoyakuflag = nullptr, *CBsaikasidasi = nullptr, *CBusersyubetu = nullptr;
  QLineEdit *Ekasikaisuu = nullptr, *Eyoyakukaisuu = nullptr, *Ekasiuserid = nullptr, *Ekasidate = nullptr,
            *Ekasikigen = nullptr, *Elastkasidate = nullptr;
  QLabel *Lkasiuserinfo = nullptr, *Lkasiusername = nullptr, *Ltien = nullptr, *Lmikousin = nullptr;
  QPushButton *Bmikasidasi = nullptr, *BchkasiOK = nullptr;
  QListWidget *LByoyakufile = nullptr, *CLByoyakudata = nullptr;
  QComboBox *CByoyaku = nullptr, *CByoList = nullptr, *CBhikiList = nullptr;
  QLineEdit *Eyoyakucount = nullptr, *Eyoyakuhikiateid = nullptr, *Ehikiatedate = nullptr;
  QLabel *Lyoyakuhikiateinfo = nullptr, *Lyoyakutourokunum = nullptr, *Lyoyakutitle = nullptr, *Lyofilenum = nullptr;
  QLabel *Lyoyakutouroku = nullptr, *Lhhikiatenum = nullptr, *Lhhikiate = nullptr;
  QFrame* Pyonumerr = nullptr;
  QPushButton *Bdelyfile = nullptr, *Bchkasidata = nullptr, *Bckhuitti = nullptr;
  // The detail-check page.
  QTableWidget* SGsyousai = nullptr;
  QWidget* Psfile = nullptr;  // the data blocks' panel
  QRadioButton* RB[10] = {};  // RB00 … RB09
  QPushButton *Lsup = nullptr, *Lsdown = nullptr, *Bchsyousai = nullptr, *Bsavekasikiroku2 = nullptr, *Bselkaizyo = nullptr;
  QComboBox *CBkasiflag2 = nullptr, *CByoyakuflag2 = nullptr, *CBsaikasidasi2 = nullptr, *CBusersyubetu2 = nullptr;
  QLineEdit *Ekasikaisuu2 = nullptr, *Eyoyakucount2 = nullptr, *Ekasiuserid2 = nullptr, *Ekasidate2 = nullptr,
            *Ekasikigen2 = nullptr, *Elastkasidate2 = nullptr;
  QLabel* Ltourokunum = nullptr;
  QPushButton* Btokusoku = nullptr;
  QCheckBox* CBtokuPre = nullptr;
  QPushButton* Bsyosihenkou = nullptr;
  QAction *N13 = nullptr, *N8 = nullptr, *N9 = nullptr, *N3 = nullptr, *N10 = nullptr, *N11 = nullptr, *N15 = nullptr;

  // Handlers.
  void FormCreate();
  void FormActivate();
  // The activation's reset of the list's choices, once the first scan has filled the list.
  void ResetChoices();
  // What a batch return of `n` items shows once it and the scan after it have run.
  void ShowBatchReturn(int n);
  bool FormCloseQuery();
  void SGdataClick(int row, int column);
  void BselhenallClick();
  void BselhencanClick();
  void BhencanClick();
  void BhenokClick();
  void N9Click();
  void N13Click();
  class TSeisanDialog* SeisanDialog = nullptr;
  void N8Click();
  void HideFloatingPanelsBut(const QWidget* panel);
  void CByohikiClick();
  void CBskubunClick();
  void CBukubunClick();
  void CBssyubetuClick();
  void CBssortClick();
  void CBukubun2Click();
  void FilterLoanList(int sortKey);
  void Bprint1Click();
  void Bfile1Click();
  void BtokusokuClick();
  void BsyosihenkouClick();
  void EtourokuNUMEnter();
  void LsupClick();
  void LsdownClick();
  void BchsyousaiClick();
  void SGsyousaiClick(int row, int column);
  void ResizeKit1ExitResize(double horizontal, double vertical);
  void Bsavekasikiroku2Click();
  void ClearDetailPanel();
  int detailPage = 0;   // first block of the ten radio buttons
  int detailBlock = 0;  // the block the check runs on
  void PCkasidasiChange(int page);
  void LByoyakufileClick();
  void BdelyfileClick();
  void BchkasidataClick();
  void BckhuittiClick();
  void CByoListClick(const QString& text);
  void ShowItem(int registrationNumber);
  void ClearReservationPanel();
  void BmikasidasiClick();
  void BchkasiOKClick();
  // ShowKasiRecord for the reservation tab's panel; WriteKasiRecordFromForm from it.
  int ShowKasiRecord(const RecordPlace& place);
  int WriteKasiRecordFromForm(const RecordPlace& place);
  // The records as each panel was filled from them: a correction is written only over these.
  KasiRecordView itemSeen_, detailSeen_;
  // Says a write of a panel that did not give 0; true when it was written.
  bool KasiRecordWritten(int rc);
  void ClearItemPanel();
  RecordPlace currentPlace;  // the item being worked on, (-1, -1) when none
  void N10Click();
  void N11Click();
  void N15Click();
  void SGuserkasiClick(int row, int column);
  void Lselall_tienClick();
  void Lkaizyo_tokuClick();
  void BdelsiryouClick();
  void BagainClick();
  void Bprint2Click();
  void Bfile2Click();
  int OutputOverdueByUser(int mode, const QString& path);
  // Writers of the list and the letters (OutputOverdueList, PrintTokusoku): 0 written, -1 not.
  int OutputOverdueList(int mode, const QString& path);
  int PrintTokusoku(const QString& path);

  // The smaller services (U_tienextras.cpp): the copy list of a copy group's hold, the detail grid's column
  // buttons, the workbook download links, the narrowing of the reservation warning, the gestures.
  QComboBox* CBhukunum = nullptr;
  QLabel* Lhukunum = nullptr;
  QPushButton *Bsleft = nullptr, *Bsright = nullptr, *Bsleftside = nullptr, *Bsrightside = nullptr;
  QPushButton *Lfpdown1 = nullptr, *Lfpdown2 = nullptr, *Lchsize = nullptr;
  QString openedAddress;  // the last address a link opened
  void ShowCopyGroup(int group);
  void HideCopyList();
  void CBhukunumClick(const QString& text);
  void BsleftClick();
  void BsrightClick();
  void SetDetailFirstColumn(int column);
  int DetailFirstColumn() const;
  void LfpdownClick(const QString& workbook);
  void LchsizeClick();
  void PageGesture(QWidget* target, int gesture);
  void ActivateGestures();

  // Fills SGdata and SGuserkasi from the program's grid and scan; the totals labels.
  void ShowGrid();
  void ShowOverdueList();
  void ShowUserGrid();
  void ShowTotalsLabels();
  // Tells the operator once when a write of the totals failed.
  void ReportTotalsWrite();

 private:
  void TicksChanged(int ticked);
  // The borrower's ID and name whole in SGuserkasi, in the grid's font.
  void KeepBorrowerValuesWhole();
  QList<int> userKasiDesignWidths_;  // SGuserkasi's columns as made, the borrower's values kept whole
  ui::FixedCells* syousaiFixed_ = nullptr;  // row 0 and column 0 of SGsyousai

  CTien& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool activated_ = false;
  bool started_ = false;
  bool reservationsListed_ = false;
  QList<int> detailFiles_;  // the lending file of each group of rows
  void CaptionDetailBlocks();
  void BuildExtras();
  QList<ui::GestureArea*> gestureAreas_;
  QSize creationSize_;
  KasiRecordFields itemFields_;    // the reservation page's lending panel
  KasiRecordFields detailFields_;  // the detail page's
};

}  // namespace lx::tien
