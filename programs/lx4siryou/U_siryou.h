#pragma once
// The material list window "LXBASEV4・蔵書資料" (資料一覧): the provisional extraction of a number range or of
// entry blocks in the grid, the output list built from it, its file output and print, the correction
// hand-off, the two settings panels (extraction mode, output mode), the add panel and the new-arrivals view.
// Created once at start after the catalogue window and shown modally from its menu; it keeps everything while
// hidden.
//
// Files: U_siryou.cpp the window (creation, grid, menus, gestures, print, file, correction),
// U_siryou_range.cpp the ranges, the extraction runs and the output list, U_siryou_panels.cpp the settings
// panels, U_siryou_add.cpp the add panel and the new-arrivals view.
#include <QDialog>
#include <QStringList>

#include <functional>

#include "C_siryou.h"
#include "holdinglists/MaterialExtraction.h"
#include "holdinglists/MaterialOutput.h"
#include "holdinglists/MaterialSettings.h"
#include "windows/frame/DialogWindowState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
class FormScaler;
class GestureArea;
class LongJob;
}  // namespace lx::ui

namespace lx::siryou {

class TMokurokuDialog;

inline const QString kSiryouCaption = QStringLiteral("LXBASEV4・蔵書資料");

class TMainForm : public QDialog {
  Q_OBJECT

 public:
  TMainForm(CSiryou& program, TMokurokuDialog& mokuroku);

  // The grid: row 0 is the heading (the grid's header), data rows 1..1019 are the table's rows 0..1018.
  static constexpr int kGridColumns = 60;
  static constexpr int kDataRows = 1019;
  static constexpr int kMarkColumn = 59;
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  // The cells of a data row, columns 0..59.
  QStringList RowCells(int row) const;

  // Controls of the window.
  QTableWidget* SGdata;
  QLabel *Llastzn, *Lselnum, *Lhani, *Loutnum, *LsortO2;
  QListWidget* LBsiryou;
  QPushButton *Bup, *Bdown, *Bbefour, *Bnext, *Bprint, *Bfile, *Btouroku, *BBclose;
  QCheckBox *CBpreview, *CBsyuusei;
  ui::ClickLabel* Lfpdownload;
  QFrame* Pgesture1;
  QLabel *Image1, *Image2;
  QStatusBar* SBhelp;
  QString Lsyspath;  // the program folder when the window was created
  QProgressBar* PBsiryou;
  // Menus. The new-arrivals items and "蔵書データから抽出" are the add panel's and the editor's.
  QAction *N2, *N11, *N25, *N20, *N21, *N22, *N23, *N24, *N8, *N9, *syuturyokumodo1, *N3, *WEB1, *N12;
  QMenu* menuNewArrivals;

  // Range and output-list controls.
  QFrame *PselZnum, *PselSent;
  QLineEdit *Estartnum, *Eendnum;
  QComboBox *CBstzentory, *CBedzentory, *CBsort;
  QPushButton *Bselect, *Bsetagain, *BselALL, *BselSEL;
  ui::ClickLabel *LselallT, *LselcanT, *LselallO, *LselcanO, *LdelallO, *LdelselO;

  // The extraction-mode panel.
  QFrame* Ptmode;
  QRadioButton *RBznum, *RBzentory, *RBcode, *RBname, *RBboth, *RBtprice, *RBkprice, *RBzprice, *RBspace,
      *RBzyosekiok, *RBzyosekino;
  ui::ClickLabel *Lexpentory, *Label33;
  QCheckBox *CBasiryou, *CBtsiryou, *CBvsiryou, *CBzsiryou, *CBhumei, *CBload;
  QComboBox *CBhimoku, *CBkmother, *CBkmnaiyou;
  QListWidget* LBkmlist;
  QPushButton *Bkmdel, *Bhaniadd, *Bselmodesave;
  QFrame* Pkmhani;
  QLineEdit *Ekmstart, *Ekmend;

  // The output-mode panel.
  QFrame* Pomode;
  QListWidget *LBkoumoku, *LBoutkm;
  QPushButton *Boutdel, *Boutdelall, *BBkmup, *BBkmdown, *BsortO, *BsortOcan, *BoutmodeOK, *Boutmodesave;
  QRadioButton *RBsortOa, *RBsortOd;
  QLabel* LsortO;
  ui::ClickLabel* LcloseoutP;

  // Window state (the Tags of the form's controls).
  int BselectTag = 0;                   // 0 number mode, 1 entry mode
  int EstartnumTag = 0, EendnumTag = 0;  // first and last number of the range
  int CBstzentoryTag = 0, CBedzentoryTag = 0;
  int LhaniTag = 0, LselnumTag = 0;     // range start / end, later the page starts
  int currentBlock = 0;
  int LlastznTag = 0;
  int lastResult = 0;
  holdinglists::MaterialRun lastRun;    // the settings of the last run (Lbbsiryou, LsCODE, LsHIMO, ...)
  holdinglists::OutputColumns outputColumns;
  QString LsortOkoumoku;                // the heading of the output list
  QStringList LBkari;                   // the provisional extraction
  QStringList LBgetbld;                 // its lines in the chosen order
  QStringList LBkariO;                  // the output work list
  QSize designSize;

  // The window.
  void FormCreate();
  void FormActivate();
  void FormCloseQuery();
  void FormGesture(int gesture);
  void Pgesture1Gesture(int gesture);
  void ResizeKit1ExitResize(double horizontal, double vertical);
  void SGdataClick(int row);
  void CBsyuuseiClick();
  void BtourokuClick();
  void BupClick();
  void BdownClick();
  void BbefourClick();
  void BnextClick();
  void BprintClick();
  void BfileClick();
  void LfpdownloadClick();
  void N11Click();
  void N3Click();

  // Material rows in the grid.
  int ShowExtractPage(int block);
  int PageExtractList(int from);
  int FillExtractGrid();
  void ToggleGridSelection(int type);
  void SortExtractList(int type);

  // Ranges, runs and the output list.
  int ParseNumberRange();
  void ResetExtractView(int kind);
  void EstartnumKeyPress();
  void EendnumKeyPress();
  void BselectClick();
  void CBstzentoryClick();
  void CBedzentoryClick();
  void BsetagainClick();
  void CBsortChange();
  void LselallTClick();
  void LselcanTClick();
  void BselALLClick();
  void BselSELClick();
  void LselallOClick();
  void LselcanOClick();
  void LdelallOClick();
  void LdelselOClick();
  // Run type 0 extract, 1 only when "再抽出する" is checked, 9 only record the settings and empty the list.
  // `then` runs once the grid shows the result: the reading goes off the window's thread (LoadOffThread), so
  // that may be after the call returns.
  void ExtractMaterials(int runType, int first, int last, std::function<void()> then = {});
  void ExtractMaterialsRange(int runType, int first, int last, std::function<void()> then = {});
  void LoadOffThread(std::function<void(ui::LongJob&, QStringList&)> load, std::function<void()> shown);
  // The settings of a run as the panel holds them now.
  holdinglists::MaterialRun PanelRun() const;
  // The run over the current range of the mode (entry blocks or the number range).
  void ExtractCurrent(int runType, std::function<void()> then = {});
  // The output list from the work list: BuildOutputColumns and SortOutputRows.
  int BuildOutputColumns();
  void ShowOutputCount();
  int OutputMaterialList(int mode, const QString& path);

  // The extraction-mode panel.
  holdinglists::ExtractSettings PanelSettings() const;
  void ShowPanelSettings(const holdinglists::ExtractSettings& s);
  int LoadExtractSettings();
  void ApplyExtractSettings();
  void CBasiryouClick();
  void KindClick(QCheckBox* box);
  void RBznumClick();
  void RBzentoryClick();
  void LexpentoryClick();
  void CBkmotherClick();
  void CBkmnaiyouClick();
  void BhaniaddClick();
  void BkmdelClick();
  void BselmodesaveClick();
  void Label33Click();
  void N9Click();

  // The output-mode panel.
  QStringList OutputItems() const;
  void SetOutputItems(const QStringList& items);
  void ApplyOutputItems(int confirm);
  void LBkoumokuClick();
  void LBoutkmClick();
  void BoutdelClick();
  void BoutdelallClick();
  void BBkmupClick();
  void BBkmdownClick();
  void BsortOClick();
  void BsortOcanClick();
  void SortDirectionClick(bool ascending);  // RBsortOaClick, RBsortOdClick
  void BoutmodeOKClick();
  void BoutmodesaveClick();
  void LcloseoutPClick();
  void syuturyokumodo1Click();

  // The add panel and the new-arrivals view (U_siryou_add.cpp).
  QFrame* Pzkensaku;
  QLineEdit *Eznum, *Ekensakukey;
  QPushButton *Bznumreset, *Bkensakureset, *Bznumtuika, *BselkensakuADD;
  QListWidget* CLBkensakudata;  // the found list: a check list
  ui::ClickLabel *Lkensakudatareset, *Lresetall, *Lzkenclose;
  int PzkensakuTag = 0;         // 0 the number box was used last, 1 the keyword box
  int lastSearchResult = 0;
  void EznumKeyPress();
  void EznumExit();
  void EkensakukeyKeyPress();
  void EkensakukeyExit();
  void BznumtuikaClick(bool checkedOnly);  // "全て仮抽出に追加" / "選択データを追加"
  void LkensakudataresetClick();
  void LresetallClick();
  void N8Click();
  void N20Click();
  void N21Click(int count);  // N21 .. N24: 50, 100, 200, 1000
  QStringList FoundLines() const;

  ui::DialogWindowState& place() { return place_; }
  CSiryou& program() { return program_; }
  TMokurokuDialog& mokuroku() { return mokuroku_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildRangeControls(QWidget* parent);
  void BuildExtractPanel(QWidget* parent);
  void BuildOutputPanel(QWidget* parent);
  void BuildAddPanel(QWidget* parent);
  // The extraction-mode, output-mode and add panels open one at a time over the provisional extraction's grid.
  void ShowOverGrid(QWidget* panel);
  // Looks a typed number up and adds its found-list line; false when it has no bibliographic record.
  bool AddFoundNumber(const QString& text);
  void ConnectRangeControls();
  void ConnectPanels();
  void ClearGrid();
  void ShowRangePanel();
  void PaintRowMark(int row);
  int FillRow(int row, const QStringList& fields);
  QString PageCaption(int rows, int lowest, int highest) const;

  CSiryou& program_;
  TMokurokuDialog& mokuroku_;
  ui::DialogWindowState place_;
  ui::GestureArea* gestures_ = nullptr;
  ui::GestureArea* panelGestures_ = nullptr;
  QList<int> designWidths_;
};

}  // namespace lx::siryou
