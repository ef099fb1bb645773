#pragma once
// The main window of lx4opacauto: the text file and its lines, the column mapping, the data-source rules,
// the run with its counters and work log, the caution panel of the minimum-data format.
#include <QMainWindow>

#include <array>

#include "C_opacauto.h"
#include "platform/Http.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace lx::opacauto {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(COpacauto& program, QWidget* parent = nullptr);

  void FormCreate();
  void BfileopenClick();
  // Loads a text file (the file dialog's choice).
  bool OpenTextFile(const QString& path);
  void LBdataClick(int index);
  void BcsvdataClick();
  void LBdatakoumokuClick(int item);
  void BcsvsaveClick();
  void BcsvloadClick();
  void BokClick();
  void BminidataClick();
  void FormActivate();
  void ShowCurrentSettings();
  void SBkobetukanClick();
  void SBkobetucallClick();
  void SBtodayClick();
  // The default fields of the per-library pages to and from the run's defaults.
  void ReadDefaultFields();
  void ShowDefaultFields();
  void SBbangouClick();
  void SBkobetuClick();
  void SBwebClick();
  void BtcloseClick();
  void N4Click();
  // The code tables (U_opacautoKobetu.cpp): the seven boxes filled from the tables; a "設定" button starts the
  // code-table editor with its table's number, waits for it and loads that table again.
  void LoadCodeTableBoxes();
  void ReloadCodeTableBox(int table);
  void CodeTableButtonClick(int table);
  void BmiseClick() { CodeTableButtonClick(1); }
  void BsyubetuClick() { CodeTableButtonClick(2); }
  void BhimokuClick() { CodeTableButtonClick(3); }
  void BbetuClick() { CodeTableButtonClick(4); }
  void BtanaClick() { CodeTableButtonClick(5); }
  void BkyoukaClick() { CodeTableButtonClick(6); }
  void BsiryouClick() { CodeTableButtonClick(8); }
  void SBsyubetuClick() {}  // published, bound to nothing
  // A bookshop picked by the librarian: its discount rate into Ewari and its rounding codes for lines that
  // give none. Loading the defaults sets the box without a pick, so the loaded rate stays.
  void CBmiseClick(int index);
  // The basic-record pages (U_opacautoBase.cpp).
  void SBkihonsetClick();
  void SBkobetusetClick();
  void Label21Click();  // "開始時刻：" shows the basic-record pager
  void Label46Click();  // "終了時刻：" hides it
  // The record fields of the basic-record pages to and from a field set (the per-record values stay).
  void ShowRecordFields(const OpacautoFields& f);
  void ReadRecordFields(OpacautoFields& f) const;

  QLabel* AdvSmoothLabel1 = nullptr;
  QPushButton* Bfileopen = nullptr;
  QLineEdit* Efilename = nullptr;
  QListWidget* LBdata = nullptr;
  QLabel* Ldatanum = nullptr;
  QLabel* Ltrg = nullptr;
  QLineEdit* Estartnum = nullptr;
  QLineEdit* Eendnum = nullptr;
  QPushButton* Bok = nullptr;
  QLabel* Lznum = nullptr;
  QLabel* Llastzn = nullptr;
  QLabel* Lterrcount = nullptr;
  QLabel* Ltourokusuu = nullptr;
  QComboBox* CBlogs = nullptr;
  QLabel* Lstarttime = nullptr;
  QLabel* Lendtime = nullptr;
  QLabel* Lsettei = nullptr;
  QLabel* Lsyozouflag = nullptr;
  QLabel* Lgroupname = nullptr;
  QLabel* Lsendurl = nullptr;
  QCheckBox* CBuwagaki = nullptr;
  QPushButton* SBbangou = nullptr;
  QPushButton* SBkobetu = nullptr;
  QPushButton* SBweb = nullptr;
  QLabel* Lsbweb = nullptr;
  QWidget* Pkihonsyosi = nullptr;
  QWidget* Pkihon = nullptr;
  QButtonGroup* pkihonGroup = nullptr;
  QTableWidget* SGcsvdata = nullptr;
  QPushButton* Bcsvdata = nullptr;
  QLabel* Lbcsvdata = nullptr;
  QListWidget* LBdatakoumoku = nullptr;
  QPushButton* Bcsvload = nullptr;
  QPushButton* Bcsvsave = nullptr;
  QTabWidget* STPkobetu = nullptr;
  QButtonGroup* pkobetuGroup = nullptr;
  QWidget* SPweb = nullptr;
  QLabel* Lurl = nullptr;
  QLabel* Lschoolnum = nullptr;
  QButtonGroup* pwebmodeGroup = nullptr;
  QButtonGroup* pwebGroup = nullptr;
  QPushButton* SBkobetukan = nullptr;
  QPushButton* SBkobetucall = nullptr;
  QPushButton* SBtoday = nullptr;
  // The 22 default fields, in the key order of 個別館2.csv ($b … $x): edits and combo boxes by name.
  QList<QWidget*> defaultFields;
  QWidget* Ptyuui = nullptr;
  QPushButton* Bminidata = nullptr;
  QPushButton* Btclose = nullptr;
  QTabWidget* STPbase = nullptr;
  QPushButton* BBclose = nullptr;
  // Named default fields of the per-library pages.
  QLineEdit* Ebunrui2 = nullptr;
  QLineEdit* Ewari = nullptr;
  QLineEdit* Eszei = nullptr;
  QLineEdit* Eukey = nullptr;
  QSpinBox* UDwari = nullptr;
  QSpinBox* UDzei = nullptr;
  QComboBox* CBwsiki = nullptr;
  QComboBox* CBzsiki = nullptr;
  QComboBox* CBmise = nullptr;
  QComboBox* CBsyubetu = nullptr;
  QComboBox* CBhimoku = nullptr;
  QComboBox* CBbetu = nullptr;
  QComboBox* CBtana = nullptr;
  QComboBox* CBkyouka = nullptr;
  QComboBox* CBsiryou = nullptr;
  QPushButton* Bmise = nullptr;
  QPushButton* Bsyubetu = nullptr;
  QPushButton* Bhimoku = nullptr;
  QPushButton* Bbetu = nullptr;
  QPushButton* Btana = nullptr;
  QPushButton* Bkyouka = nullptr;
  QPushButton* Bsiryou = nullptr;
  QPushButton* SBkobetuclear = nullptr;  // "表示初期化", bound to nothing
  QPlainTextEdit* Mlsyosi = nullptr;
  QPushButton* SBkobetuset = nullptr;
  // The basic-record pager: its fields by name (edits and memos), Mbsyosi and its button.
  QList<QWidget*> recordFields;
  QPlainTextEdit* Mbsyosi = nullptr;
  QPushButton* SBkihonset = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label46 = nullptr;

  const store::KobetuLists& codeTables() const { return codeTables_; }

  const OpacautoRun& lastRun() const { return run_; }

 private:
  void TogglePanel(QWidget* panel);
  void ShowCounters();
  QWidget* BuildKobetuPages();
  QTabWidget* BuildBasePages();
  void FillBox(QComboBox* box, const QStringList& items);

  COpacauto& program_;
  platform::HttpSession http_;
  QStringList lines_;        // LBdata2
  int runStart_ = 1;         // list index the run starts at
  int clickState_ = 0;       // 0 set start, 1 set end, 2 split the line
  bool mappingMode_ = false;
  bool minimumData_ = false;
  std::array<int, 50> rowItems_{};
  OpacautoRun run_;
  OpacautoFields record_;  // the record fields and the per-record values the pages show
  store::KobetuLists codeTables_;
};

}  // namespace lx::opacauto
