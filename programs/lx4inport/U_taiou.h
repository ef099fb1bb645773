#pragma once
// The mapping dialog of the import program: the import file in a grid, the start line (①), the columns bound
// to the items or the file's own tags (②), the range and options (③) and the run; the per-library panel
// covers it the first time it opens in a run (U_taiouKobetu.cpp).
#include <QDialog>
#include <QSize>

#include <array>

#include "C_inport.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace lx::ui {
class ClickLabel;
class RowHeadings;
}

namespace lx::inport {

class TMainForm;

class TDataDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TDataDialog(TMainForm& main);

  // Panel ①.
  QFrame* Pset1 = nullptr;
  QLabel *Lfilename = nullptr, *Lstline = nullptr;
  ui::ClickLabel* Lpoint1 = nullptr;
  std::array<QLabel*, 5> Lline{};
  QTableWidget* SGtopdata = nullptr;
  QPushButton *Btopdata = nullptr, *BloadFile = nullptr;
  // Panel ②.
  QFrame* Pset2 = nullptr;
  ui::ClickLabel* Lpoint2 = nullptr;
  QCheckBox* CBtaiou = nullptr;
  QPushButton *Bsttaiou = nullptr, *Bedtaiou = nullptr, *Bdeltag = nullptr;
  ui::ClickLabel *Lloadtaiou = nullptr, *Lsavetaiou = nullptr, *Ldellast = nullptr;
  QTableWidget* SGtaiou = nullptr;
  QLabel *Ltaiouexp = nullptr, *LkobetukanData = nullptr;
  // Panel ③.
  QFrame* Pset3 = nullptr;
  ui::ClickLabel* Lpoint3 = nullptr;
  QLineEdit *Estnum = nullptr, *Eednum = nullptr, *Eaddnum = nullptr;
  QCheckBox *CBuwagaki = nullptr, *CBindex = nullptr, *CBaddnum = nullptr, *CBnotext = nullptr;
  QLabel* Laddnum = nullptr;
  QPushButton *Binport = nullptr, *Bback = nullptr;
  QComboBox* CBlogs = nullptr;
  // Progress.
  QFrame* Pprog = nullptr;
  QLabel *Lsyorinum = nullptr, *Ldatanumtl = nullptr, *Ldatanum = nullptr;
  QProgressBar* PGinport = nullptr;
  QPushButton* BBcan = nullptr;
  QTimer* Ttimer = nullptr;

  // The per-library panel (Pkobetukan) and its list panel (Pkobetufile).
  QFrame *Pkobetukan = nullptr, *Pkobetufile = nullptr;
  QRadioButton *RBkdata = nullptr, *RBkfile = nullptr;
  QCheckBox *CBkoteiKobetu = nullptr, *CBsaikeisan = nullptr;
  QLabel *Lexptext = nullptr, *Lexpfile = nullptr;
  QComboBox* CBkfile = nullptr;
  QPushButton *Bksave = nullptr, *BnewKDfile = nullptr, *BkfileSave = nullptr, *Btoday = nullptr, *Breset = nullptr;
  QPushButton *Bnext = nullptr, *Bbefour = nullptr;
  // Value controls by the file's tags ($w $E $u $G $O $M $X $e $B $Z $F $o $Y $q $y).
  QLineEdit *Ewari = nullptr, *Eszei = nullptr, *Eukey = nullptr, *Egenbo = nullptr, *Etuika = nullptr;
  QSpinBox *UDwari = nullptr, *UDzei = nullptr;
  QComboBox *CBmise = nullptr, *CBwsiki = nullptr, *CBzsiki = nullptr, *CBbetu = nullptr, *CBkyouka = nullptr,
            *CBtana = nullptr, *CBkinka = nullptr, *CBhimoku = nullptr, *CBsiryou = nullptr, *CBsyubetu = nullptr;
  // The "設定" buttons of the seven code lists, by the engine's kind (index kind - 1).
  std::array<QPushButton*, 7> Bcode{};

  int step() const { return step_; }
  // An import run is going on (BinportClick): the dialog takes its messages then, but starts no second run
  // and does not close.
  bool running() const { return running_; }
  bool pickMode() const { return pick_; }
  bool mappingMode() const { return mapping_; }
  int currentItem() const { return current_; }
  bool kobetuAvailable() const { return kobetuAvailable_; }
  const KobetuCodeLists& codeLists() const { return lists_; }

  // Prepares a run on the main window's file without showing the dialog (what its activation does).
  void Prepare() {
    pending_ = true;
    FormActivate();
  }
  // Shows the dialog modally (the main window's "次へ").
  void Open();
  void FormActivate();
  void FormCloseQuery();
  void SGtopdataClick(int row, int column);
  void SGtaiouClick(int column);
  void SGtopdataTopLeftChanged();
  void PlaceLineLabels(int top);
  void BtopdataClick();
  void Lpoint2Click();
  void Lpoint3Click();
  void BsttaiouClick();
  void BedtaiouClick();
  void CBtaiouClick();
  void LdellastClick();
  void BdeltagClick();
  void LsavetaiouClick();
  void LloadtaiouClick();
  void BloadFileClick();
  void BbackClick();
  void CBaddnumClick();
  void BinportClick();
  void TtimerTimer();
  // After the dialog was scaled: both grids' sizes, column widths and row heights from their design values.
  void ResizeKit1ExitResize(double horizontal, double vertical);

  // Per-library panel (U_taiouKobetu.cpp).
  void BuildKobetuPanel();
  void LoadKobetuAtCreation();
  void RBkdataClick();
  void RBkfileClick();
  void CBkoteiKobetuClick();
  void CBkfileClick();
  void BnewKDfileClick();
  void BkfileSaveClick();
  void BksaveClick();
  void BresetClick();
  void BtodayClick();
  void BcodeClick(int kind);
  // LoadKobetuDefaultsForImport / SaveKobetuDefaultsForImport over the panel's controls.
  int LoadKobetuDefaultsForImport();
  int SaveKobetuDefaultsForImport();
  KobetuFileValues PanelValues() const;
  void ShowPanelValues(const KobetuFileValues& values);
  bool KobetuPanelInUse() const;

  // The mapping row (row 1 of SGtaiou), as many cells as the grid has columns.
  QStringList MappingRow() const;
  void SetMappingRow(const QStringList& row);
  // The records of the import (row r = record r): the grid's rows with the cells as the user left them, then
  // the file's records past the preview, each split when the run reads it. Valid while the file stays loaded.
  ImportRows GridRecords() const;
  // What the bibliographic import reads of the dialog.
  ImportBuildSettings BuildSettings() const;

  // Closes the dialog (its buttons, Escape, the window's close) except during a run.
  void done(int result) override;

 private:
  ui::RowHeadings* lineLabels_ = nullptr;
  void SetStep(int step);
  // The end of a run, on the window's thread: its log lines, the progress panel hidden, the result told.
  void ImportEnded(int success, int errors, const QStringList& log, const QString& failure);
  void FillTopGrid(const ImportFileData& file);
  void SetItemNames();
  void FitItemNames();
  void MarkCurrent(int column);
  void EnableMapping(bool on);
  void ReloadCodeList(int kind);
  void FillCodeLists();
  bool PrepareFile(const QString& path, bool reload);

  TMainForm& main_;
  ui::DialogWindowState place_;
  KobetuCodeLists lists_;
  int dataKind_ = 0;
  int step_ = 0;
  bool pick_ = false;
  bool mapping_ = false;
  bool skipItemClick_ = false;
  bool kobetuAvailable_ = false;
  bool kobetuShown_ = false;
  bool pending_ = false;
  bool running_ = false;
  int current_ = 0;
  int blink_ = 0;
  QList<int> topWidths_, taiouWidths_;
  QSize topSize_, taiouSize_;
  ImportFileData file_;  // the file as loaded: the rows past the grid's preview are imported from it
};

}  // namespace lx::inport
