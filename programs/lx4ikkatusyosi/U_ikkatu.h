#pragma once
// The batch correction's main window (TMainForm, "LXBASEV4・一括書誌修正"): the target list with its number
// panel, the fixed-value panel and its run, the tagged-file panel and its run, the backup panel, the settings
// and index panels, and the menus. The rules live in the data files beside it (CorrectionTargets,
// TaggedFile, FixedValues, CorrectionRuns, RecordBackup, IkkatuTerminal); this window draws and connects them.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>

#include "C_ikkatu.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::ikkatu {

class THelpDialog;
class TKobetuDialog;

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(CIkkatu& program, const QString& argument = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  CIkkatu& program() { return program_; }

  // Menus.
  QAction *N31, *N8, *N22, *N2, *N3, *N4, *N10, *N9, *N5, *N12, *N13, *N14;
  // Permanent controls.
  QLabel *Lkoumoku, *Lsetumei, *Lhaitaexp, *Lhaita, *Llastzn, *Lidhttp, *LdataN, *LsyuuseiN;
  QListWidget* CLBznum;
  ui::ClickLabel *Lselall, *Lcanall, *LdelSel;
  QLineEdit *EbookN, *Eznum;
  QPushButton *BkobetuH, *Bkaisi, *BsaveLog, *BsyosiBK, *BBclose;
  QComboBox* CBkekka;

  // Settings panel Pikkatu.
  QFrame* Pikkatu;
  QCheckBox *CBnoother, *CBibunE, *CBibunC, *CBautoexe;
  QComboBox *CBkoumokuCode, *CBkihonsyosi, *CBsiryouhokan, *CBusyubetuhokan;
  QLabel* LsaikeisanRen;
  QPushButton* BsaveTan;
  ui::ClickLabel* Lpiclose;
  // Index panel Pselect.
  QFrame* Pselect;
  std::array<QCheckBox*, 20> CBindex{};  // CB01..CB20
  QPushButton *Bsetdef, *Bsaveindex;
  ui::ClickLabel* Lpindexclose;
  // Number panel PznumSet.
  QFrame* PznumSet;
  QLineEdit *Estznum, *Eedznum;
  QLabel* Lstznum;
  QPushButton *BrenzokuAdd, *Bnumfile;
  ui::ClickLabel *Lnumfileformat, *LopenPkobetukan, *LclosePznum, *Lpnumfile;
  QFrame* Pnumfilefmt;
  // Fixed-value panel Pkobetukan.
  QFrame* Pkobetukan;
  QCheckBox *CBchUkey, *CBchSsyu, *CBchUsyu, *CBchHimo, *CBchMise, *CBchZei, *CBchTana, *CBchBetu, *CBchKyou,
      *CBchBun, *CBchKinka;
  QWidget *Pukey, *Pssyu, *Pusyu, *Phimoku, *Pmise, *Pzei, *Ptana, *Pbetu, *Pkyou, *Pbun, *Pkinka;
  QLineEdit *Eukey, *Ewari, *Eszei, *Ebunrui;
  QComboBox *CBsiryou, *CBsyubetu, *CBhimoku, *CBmise, *CBwsiki, *CBzsiki, *CBtana, *CBbetu, *CBkyouka, *CBkinka;
  QSpinBox *UDwari, *UDzei;
  QCheckBox *CBtekiyouMset, *CBmiseAcalc;
  QPushButton *Btoday, *Bszeisave, *Bmise, *Bsiryou, *Bsyubetu, *Bhimoku, *Btana, *Bbetu, *Bkyouka;
  QLabel* LsaikeisanSiki;
  ui::ClickLabel *LkobetukanCan, *LclosePkobetu;
  // File panel Ptextfile and sample panel Pmihon.
  QFrame* Ptextfile;
  ui::ClickLabel *Ltestinport, *LclosePinport;
  QPushButton *Binportfile, *BinportOK;
  QLineEdit* EinportFname;
  QListWidget* CLBinportdata;
  QFrame* Pmihon;
  QListWidget* CLBsyosi;
  QPushButton* BexportChecked;
  ui::ClickLabel* LclosePmihon;
  // Backup panel Pbkup.
  QFrame *Pbkup, *Pbkdrive;
  QListWidget* LBentory;
  QPushButton *Bchdrv, *BbkupExe;
  ui::ClickLabel* Lbkcan;
  QLabel* LbkDrv;
  QPointer<QComboBox> driveSelector;  // created by the drive check, freed when taken or cancelled
  // Change notes.
  QFrame* Pkousinrireki;
  QPlainTextEdit* Mrireki;
  ui::ClickLabel* LclosePrireki;

  THelpDialog* HelpDialog = nullptr;
  TKobetuDialog* KobetuDialog = nullptr;
  // How the run shows the dialog modally for one material; returns KobetuResult. Tests may replace it.
  std::function<int()> showKobetuModal;

  // Handlers.
  void FormCreate(const QString& argument);
  void FormActivate();
  bool FormCloseQuery();
  void N31Click();
  void N8Click();
  void ShowMenuPanel(QWidget* panel);
  // The smaller panels (numbers to add with their file format, index items, change notes, sample header, backup)
  // open one at a time in the empty foot of the column beside the target list, below the backup button.
  void ShowBesideList(QWidget* panel);
  void PlaceBesideList(QWidget* panel);
  QList<QWidget*> BesideListPanels() const;
  void N22Click();
  void N3Click();
  void N4Click();
  void N9Click();
  void N10Click();
  void N12Click();
  void N13Click();
  void EstznumEnter();
  void EedznumEnter();
  void BrenzokuAddClick();
  void BnumfileClick();
  void CLBznumClickCheck();
  void CLBznumClick(int row);
  void LselallClick();
  void LcanallClick();
  void LdelSelClick();
  void BkobetuHClick();
  void CBchMiseClick();
  void CBmiseChosen();
  void CBtekiyouMsetClick();
  void CBautoexeClick();
  void LkobetukanCanClick();
  void BszeisaveClick();
  void BtodayClick();
  void CodeTableClick(int table);
  void BkaisiClick();
  void LtestinportClick();
  void BexportCheckedClick();
  void BinportfileClick();
  void BinportOKClick();
  void BsaveLogClick();
  void BsaveTanClick();
  void BsetdefClick();
  void BsaveindexClick();
  void BsyosiBKClick();
  void BchdrvClick();
  void BbkupExeClick();
  void LbkcanClick();
  // The list drawn again from the program's target list; the counts.
  void ShowTargets();
  void RefreshTargetCounts();
  // The fixed values read from the panel's controls into the program.
  void ReadFixedValues();
  // The result log shown in CBkekka.
  void ShowResultLog(bool withCount);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMain(QWidget* central);
  void BuildMenus();
  void BuildSettingsPanel(QWidget* parent);
  void BuildIndexPanel(QWidget* parent);
  void BuildNumberPanel(QWidget* parent);
  void BuildFixedPanel(QWidget* parent);
  void BuildFilePanel(QWidget* parent);
  void BuildBackupPanel(QWidget* parent);
  void BuildNotesPanel(QWidget* parent);
  void MarkPanelsOverTheList();
  void KeepListUnderPanels();
  void ShowSwitches();
  void ReadSwitches();
  void ShowFileLines();
  bool Refused();
  QString ProgramFolder() const;

  CIkkatu& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QLayout* sideColumn_ = nullptr;  // the controls beside the target list
  bool activated_ = false;
  bool targetsLoaded_ = false;  // the Tag of CLBznum
  bool filling_ = false;        // the list is being drawn: its item changes are no user ticks
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace lx::ikkatu
