#pragma once
// The registration window. Its controls carry the names of the registration form's fields; before a rule
// runs the window copies them into the program's RegistrationForm (ControlsToForm) and afterwards back
// (FormToControls).
#include <QHash>
#include <QList>
#include <QMainWindow>

#include <array>

#include "C_ztouroku.h"
#include "windows/registration/FieldControls.h"
#include "windows/registration/SaitourokuPanel.h"
#include "ui/ImeReading.h"
#include "store/registration/RegistrationLists.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QSpinBox;
class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::ztouroku {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CZtouroku& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  void ControlsToForm();
  void FormToControls();

  // Material-number entry and its buttons.
  void EznumKeyPress();  // Enter
  void BznumenterClick();
  void BzupClick();
  void BzdownClick();
  void EznumEnter();
  void EjanKeyPress();  // Enter
  // Registration commands.
  void N3Click();
  void N4Click();
  void N10Click();
  void N5Click();
  void N2Click();
  // Hand-off panels.
  void BhatsaveClick();
  void BhatcanClick();
  void BhatcloseClick();
  void BwktourokuClick();
  void BkasitourokuClick();
  void BkasicanClick();
  void BkasitermClick();
  // Prices.
  void CBmiseKeyPress();  // Enter
  void CBmiseClick();
  void EteikaExit();
  void EkpriceExit();
  void EszeiKeyPress();   // any key, before it changes the text
  void EwariKeyPress();   // any key, before it changes the text
  void UDzeiClick(int position);
  void UDwariClick(int position);
  void EszeiExit();
  void EwariExit();
  void BpsaikeisanClick();
  void BtodayClick();
  // Reference panel, lookup panel.
  void N30Click();
  void EsansyounumKeyPress();  // Enter
  void BoksansyouClick();
  void BcansansyouClick();
  void BsanagainClick();
  void EjanClick();  // clicking into the lookup field offers its "エンター"
  void EjanExit();
  void BopaccanClick();
  // Several-hits panel and source marks.
  void Bndl1OKClick(int row);  // "この書誌を利用" of rows 1-5 (Bndl1OK .. Bndl5OK)
  void LpndllistcloseClick();
  void ShowLookupOutcome();    // marks, NDL再検索, "データが見つかりません！", the hits rows
  void ShowSearchRange();      // Lndltype and the source pairs shown for the web search depth
  void HideHitsPanel();        // the form changes to another entry: the panel and its rows go
  // Per-library defaults and tax rate.
  void BkobetukanClick();
  void BkobetuK2Click();
  void BkobetucallClick();
  void CBautokobetuloadClick();
  void BszeisaveClick();
  // Code-table fields: Enter or a chosen item in a code list, and its settings button.
  void CodeListEnter(const QString& list);
  void CodeTableButtonClick(const QString& list);
  // Withdrawn mark.
  void CBzyosekiClick();
  // Classification, authority search, record pages.
  void EbunruiExit();
  void BtenkyoWriterClick(int n);  // Btenkyo_w1, Btenkyo_w2, Btenkyo_3
  void BtenkyokClick();
  void BkihonsetClick();
  void BkobetusetClick();
  // Terminal settings panel.
  void N31Click();
  void ShowMenuPanel(QWidget* panel);
  void PtanmatucloseClick();
  void BsavetanmatuClick();
  void BbarmodeClick();
  void BbfcloseClick();  // "×" of the barcode-format panel
  void ShowTerminalPanel();
  void CBndlkenClick();
  void CBsintyakuClick();
  void CBsintyakuNClick();
  // Touch gestures on the two gesture panels (the standard gesture ids of ui/Gestures.h).
  void Pgesture1Gesture(int gesture);
  void Pgesture2Gesture(int gesture);
  void CBwebdatahaniClick();
  // Web holdings.
  void N15Click();
  void N16Click();
  void N17Click();
  void N21Click();
  void N13Click();
  void N19Click();
  void BwebtourokuClick();
  void WebLevelClick(int item);  // "削除", "表示", "閲覧" of the web panel
  void BwebcloseClick();         // the send mode for this session
  // Index settings, re-registration list, hand-over commands.
  void N8Click();
  void BsaveindexClick();
  void BsetdefClick();
  void LpindexcloseClick();
  void N14Click();
  void LBsaiClick();
  void BsaiOKClick();
  void BsaiDELClick();
  void BsaiKOUSINClick();
  void N22Click();
  void N24Click();
  // Duplicate copies.
  void CBhukurefClick();
  void EhukuhonKeyPress();  // Enter
  void BdelhukuhonClick();
  // Record page buttons.
  void BndlagainClick();
  void EisbnChange();
  void BndlsaiClick();
  void BkihonclearClick();
  void BkobetuclearClick();
  void SeparatorFieldExit(const QString& field);  // EpageExit, EsizeExit, EpubYExit
  // Enter in a field of the chain.
  void FieldEnterKey(const QString& field);
  // Readings.
  void NameFieldEnter(const QString& field);
  void NameFieldExit(const QString& field);
  void ReadingFieldExit(const QString& field);

  QLineEdit* edit(const QString& name) const { return fields_.edit(name); }
  QComboBox* list(const QString& name) const { return fields_.list(name); }
  QPlainTextEdit* memo(const QString& name) const { return fields_.memo(name); }
  ui::ImeReadingCapture* readingCapture() const { return reading_; }
  bool started() const { return started_; }

  // Number panel.
  QFrame* Pznum = nullptr;
  QLineEdit* Eznum = nullptr;
  QPushButton* Bznumenter = nullptr;
  QPushButton* Bzup = nullptr;
  QPushButton* Bzdown = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lznum = nullptr;
  QLabel* Llastzn = nullptr;
  QLabel* Lzfni = nullptr;
  QLabel* Lzdni = nullptr;
  QLabel* Lkari = nullptr;
  QLabel* Lschoolnum = nullptr;
  // Record panel.
  QWidget* Psyosi = nullptr;
  QTabWidget* PCbase = nullptr;
  QTabWidget* PCkobetu = nullptr;
  QSpinBox* UDzei = nullptr;   // the tax rate's arrows, 0..100
  QSpinBox* UDwari = nullptr;  // the discount's arrows, 0..100
  QCheckBox* CBzyoseki = nullptr;
  QPushButton* Bpsaikeisan = nullptr;
  QPushButton* Btoday = nullptr;
  QPushButton* Bkobetukan = nullptr;
  QPushButton* BkobetuK2 = nullptr;
  QPushButton* Bkobetucall = nullptr;
  QCheckBox* CBautokobetuload = nullptr;
  QCheckBox* CBsintyakuN = nullptr;  // "新着に追加", the mirror of CBsintyaku
  QPushButton* Bszeisave = nullptr;
  QCheckBox* CBbunE = nullptr;
  QCheckBox* CBbunC = nullptr;
  QPushButton* Btenkyo_w1 = nullptr;
  QPushButton* Btenkyo_w2 = nullptr;
  QPushButton* Btenkyo_3 = nullptr;
  QPushButton* Btenkyo_k = nullptr;
  QComboBox* CBtenkyokenmei = nullptr;
  QPushButton* Bkihonset = nullptr;
  QPushButton* Bndlagain = nullptr;
  QPushButton* Bndlsai = nullptr;
  QPushButton* Bkihonclear = nullptr;
  QPushButton* Bkobetuclear = nullptr;
  QPushButton* Bkobetuset = nullptr;
  QComboBox* CBhukuref = nullptr;
  QPushButton* Bdelhukuhon = nullptr;
  // Lookup panel.
  QFrame* Popac = nullptr;
  QLineEdit* Ejan = nullptr;
  QPushButton* Bjanenter = nullptr;
  QPushButton* Bopaccan = nullptr;
  QLabel* Lndltype = nullptr;      // the search range
  QLabel* Lndlnodata = nullptr;    // "データが見つかりません！"
  // Source marks.
  QFrame* Pndluse = nullptr;
  std::array<QLabel*, 4> LrtCaption{};  // "NDLサーチ１：", "WCPM:", "NDLサーチ２：", "NDL-OPAC："
  std::array<QLabel*, 4> Lrt{};         // Lrt1 .. Lrt4
  // Several-hits panel: rows Pndl1 .. Pndl5 with Lndl<r>Title, Sir, Writer, Pubn, Puby and Bndl<r>OK.
  QFrame* Pndllist = nullptr;
  std::array<QFrame*, 5> Pndl{};
  std::array<QLabel*, 5> LndlTitle{}, LndlSir{}, LndlWriter{}, LndlPubn{}, LndlPuby{};
  std::array<QPushButton*, 5> BndlOK{};
  QCheckBox* CBndlNO = nullptr;
  QPushButton* Lpndllistclose = nullptr;
  // Gesture panels beside the two page controls (touch mode).
  QFrame* Pgesture1 = nullptr;
  QFrame* Pgesture2 = nullptr;
  // Registration panel.
  QFrame* Ptouroku = nullptr;
  QPushButton* Btouroku = nullptr;
  QPushButton* Bcancel = nullptr;
  // Hand-off panels.
  QFrame* Phat = nullptr;
  QLabel* Lhatnum = nullptr;
  QLabel* Lhatcount = nullptr;
  QPushButton* Bhatsave = nullptr;
  QPushButton* Bhatcan = nullptr;
  QPushButton* Bhatclose = nullptr;
  QFrame* Pweb = nullptr;
  QFrame* Pwebkensaku = nullptr;
  QLabel* Lwebschoolnum = nullptr;
  QRadioButton* RBdel = nullptr;     // web publication level 0
  QRadioButton* RBhyouzi = nullptr;  // 10
  QRadioButton* RBeturan = nullptr;  // 20, chosen at start
  QLabel* Lwebkensaku = nullptr;
  QPushButton* Bwktouroku = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Bwebtouroku = nullptr;
  QPushButton* Bwebclose = nullptr;
  QFrame* Pkasiitiran = nullptr;
  QPushButton* Bkasitouroku = nullptr;
  QPushButton* Bkasican = nullptr;
  QPushButton* Bkasiterm = nullptr;
  // Frame labels.
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lidhttp = nullptr;
  // Menu commands.
  QAction* N2 = nullptr;
  QAction* N3 = nullptr;
  QAction* N4 = nullptr;
  QAction* N5 = nullptr;
  QAction* N9 = nullptr;
  QAction* N10 = nullptr;
  QAction* N30 = nullptr;
  QAction* WEB2 = nullptr;
  QAction* N8 = nullptr;
  QAction* N13 = nullptr;
  QAction* N14 = nullptr;
  QAction* N15 = nullptr;
  QAction* N16 = nullptr;
  QAction* N17 = nullptr;
  QAction* N19 = nullptr;
  QAction* N21 = nullptr;
  QAction* N22 = nullptr;
  QAction* N24 = nullptr;
  QMenu* webModeMenu = nullptr;
  QAction* N31 = nullptr;
  // Terminal settings panel and barcode format panel.
  QFrame* Ptanmatu = nullptr;
  QComboBox* CBautoload = nullptr;
  QComboBox* CBndlken = nullptr;
  QComboBox* CBschool = nullptr;
  QComboBox* CBsintyaku = nullptr;
  QComboBox* CBkobetuminyuu = nullptr;
  QComboBox* CBhurigana = nullptr;
  QComboBox* CBwebdatahani = nullptr;
  QComboBox* CBkobetukanhokan = nullptr;
  QComboBox* CBtosyoauto = nullptr;
  QCheckBox* CBchuwagaki = nullptr;
  QPushButton* Bbarmode = nullptr;
  QPushButton* Bsavetanmatu = nullptr;
  QPushButton* Ptanmatuclose = nullptr;
  QFrame* Pbarcodeformat = nullptr;
  QPushButton* Bbfclose = nullptr;
  QLabel* Lbarmode = nullptr;
  QLabel* Lsikibetu = nullptr;
  QLabel* Lketa = nullptr;
  QLabel* Lschoolstart = nullptr;
  QLabel* Lschoolketa = nullptr;
  QLabel* Lzstart = nullptr;
  QLabel* Lzketa = nullptr;
  QLabel* Lcustom = nullptr;
  // Reference panel.
  QFrame* Psansyou = nullptr;
  QLineEdit* Esansyounum = nullptr;
  QPlainTextEdit* Msansyou = nullptr;
  QPushButton* Boksansyou = nullptr;
  QPushButton* Bcansansyou = nullptr;
  QPushButton* Bsanagain = nullptr;
  // Index settings panel.
  QFrame* Pselect = nullptr;
  std::array<QCheckBox*, store::kIndexItemCount> CBindex{};  // CB01 .. CB20
  QPushButton* Bsaveindex = nullptr;
  QPushButton* Bsetdef = nullptr;
  QPushButton* Lpindexclose = nullptr;
  // Re-registration panel.
  registrationwindow::SaitourokuPanel* Psai = nullptr;
  QListWidget* LBsai = nullptr;
  QPushButton* BsaiOK = nullptr;
  QPushButton* BsaiDEL = nullptr;
  QPushButton* BsaiKOUSIN = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ▲ / ▼: the next free number above or below the last one entered, entered.
  void StepNumber(bool up);
  static QFrame* Panel(QWidget* parent);
  // A page's field with its caption, its keys and hints as this window gives them.
  QLineEdit* AddEdit(QWidget* page, QFormLayout* layout, const registrationwindow::FieldCaption& field);
  QComboBox* AddList(QWidget* page, QFormLayout* layout, const registrationwindow::FieldCaption& field);
  QSpinBox* AddUpDown(QFormLayout* layout, QLineEdit* field, const QString& name);
  // Puts `beside` right of `field` in the field's row.
  static void PutBeside(QFormLayout* layout, QWidget* field, QWidget* beside);
  static void SetUpDown(QSpinBox* ud, const QString& text);
  void ShowComputedPrices();
  QPlainTextEdit* AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  void BuildPages();
  void BuildPanels(QWidget* parent, QBoxLayout* layout);
  void BuildLookupPanels(QWidget* parent, QBoxLayout* layout);
  void ShowIndexSettings();
  void ShowWebMode();
  void HandOver(int serial, const QString& message, const QString& program, const QString& argument);
  void ConnectHandlers();

  bool AskContinueWhenLocked();
  bool ConfirmMissingHoldingData();
  void ShowEntryOutcome(const EntryOutcome& out);
  void SetEntryLoaded();
  void SetWaitingForNumber();
  void SetRegisterCommands(bool on);
  void ShowPlaceLabels();
  int RegisterSequence(int keep, int webFailSerial, int failSerial);
  // The command after a registration goes no further: the librarian declined, or a write failed and the
  // entry stays on the form with its failure shown.
  bool Stopped(int rc) const { return rc == store::kRegistrationDeclined || writeFailed_; }
  void OrderNext(int drop);
  void LendingNext();
  void EndInPlaceOf(const QString& program, const QString& argument);
  void Show(const QString& message);

  CZtouroku& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool writeFailed_ = false;  // the last registration's write failed
  ui::ImeReadingCapture* reading_ = nullptr;
  registrationwindow::FieldControls fields_;
  QList<QWidget*> floating_;  // the movable panels, over the window's layout
  bool started_ = false;
  bool activated_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace lx::ztouroku
