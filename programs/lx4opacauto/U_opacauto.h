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

  const OpacautoRun& lastRun() const { return run_; }

 private:
  void TogglePanel(QWidget* panel);
  void ShowCounters();

  COpacauto& program_;
  platform::HttpSession http_;
  QStringList lines_;        // LBdata2
  int runStart_ = 1;         // list index the run starts at
  int clickState_ = 0;       // 0 set start, 1 set end, 2 split the line
  bool mappingMode_ = false;
  bool minimumData_ = false;
  std::array<int, 50> rowItems_{};
  OpacautoRun run_;
};

}  // namespace lx::opacauto
