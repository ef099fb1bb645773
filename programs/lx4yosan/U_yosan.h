#pragma once
// The budget window: the year, the expense-item budgets and tallies, the class and bookshop tables, the
// collection balance and purchase plan, the extraction result panel, the programs it starts and its outputs.
#include <QMainWindow>
#include <QSize>

#include "C_yosan.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
class ColumnHeadings;
class PanelSlide;
}

namespace lx::yosan {

class TKaikeiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CYosan& program, QWidget* parent = nullptr);

  CYosan& program() { return program_; }
  frame::ProgramFrame* programFrame() const { return frame_; }

  QComboBox* CBnendo = nullptr;
  QLabel *Lhaita = nullptr, *Lhaitawait = nullptr, *Lidhttp = nullptr, *Llastzn = nullptr;
  QTableWidget *SGhimoku = nullptr, *SGhhumei = nullptr, *SGhkei = nullptr, *SGbunrui = nullptr, *SGmise = nullptr,
               *SGhaibun = nullptr, *SGmokuhyou = nullptr;
  QPushButton *Bhtop = nullptr, *Bhup = nullptr, *Bhdown = nullptr, *Bhbtm = nullptr;
  QPushButton *Bmtop = nullptr, *Bmup = nullptr, *Bmdown = nullptr, *Bmbtm = nullptr;
  // The budget entry panel.
  QFrame *Pyosan = nullptr, *PyosanBody = nullptr;
  QLabel* Image1 = nullptr;  // the gesture hint, shown in touch mode
  ui::ClickLabel* Label26 = nullptr;
  QLineEdit *Ehimoku = nullptr, *Eyosan = nullptr, *Esiyou = nullptr;
  QLabel *Lzan = nullptr, *Lhazimete = nullptr;
  QPushButton *Bhhenkou = nullptr, *Bhtouroku = nullptr, *Bhcan = nullptr, *Bhinit = nullptr;
  QPushButton *Bselect = nullptr, *Bsave = nullptr, *Bfile = nullptr, *Bprint = nullptr, *BBclose = nullptr;
  QCheckBox* CBpreview = nullptr;
  ui::ClickLabel* Lfpdownload = nullptr;
  QProgressBar* PBsel = nullptr;
  // Collection balance and purchase plan.
  QLineEdit* Ebuyyotei = nullptr;
  QPushButton *PhaibunB = nullptr, *Bmokuhyousave = nullptr;
  QFrame* Phaibun = nullptr;
  ui::ClickLabel *Lsyougaku = nullptr, *Ltyuugaku = nullptr, *Lkoukou = nullptr, *Lhpclose = nullptr, *Lslaurl = nullptr;
  // The extraction result panel.
  QFrame* Pkekka = nullptr;
  QLabel *Llastznum = nullptr, *Ltotal = nullptr, *Lhhumei = nullptr, *Luhumei = nullptr, *Lbhumei = nullptr,
         *Lmhumei = nullptr;
  QComboBox *CBselect = nullptr, *CBhhumei = nullptr, *CBuhumei = nullptr, *CBbhumei = nullptr, *CBmhumei = nullptr;
  QPushButton *BoutSel = nullptr, *BoutHhumei = nullptr, *BoutUhumei = nullptr, *BoutBhumei = nullptr,
              *BoutMhumei = nullptr;
  QPushButton *BikkatuH = nullptr, *BikkatuU = nullptr, *BikkatuB = nullptr, *BikkatuM = nullptr;
  QPushButton* Bcallztouroku = nullptr;
  ui::ClickLabel* Lpkekkaclose = nullptr;
  // The extraction conditions and the update history.
  QFrame *Pselset = nullptr, *Pkousinrireki = nullptr;
  QCheckBox *CBznumNE = nullptr, *CBtitleBNE = nullptr, *CBukeireNP = nullptr;
  QRadioButton *RBhaibun0 = nullptr, *RBhaubun1 = nullptr;
  QAction *N3 = nullptr, *N9 = nullptr, *N13 = nullptr, *N14 = nullptr, *N15 = nullptr;
  TKaikeiDialog* KaikeiDialog = nullptr;

  bool panelOpen() const { return panelOpen_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void CBnendoChange(int index);
  void Label26Click();
  void SGhimokuClick(int row);
  void EyosanExit();
  void BhhenkouClick();
  void BhtourokuClick();
  void BhcanClick();
  void BhinitClick();
  void BselectClick();
  void BsaveClick();
  void SGmiseClick(int row);
  void N3Click();
  void EbuyyoteiKeyPress();
  void PhaibunBClick();
  void SGmokuhyouKeyPress(int column);
  void PresetClick(int preset);  // 0 小学校, 1 中学校, 2 高校
  void BmokuhyousaveClick();
  void BoutUhumeiClick(QPushButton* sender);
  void BikkatuUClick(QPushButton* sender);
  void BcallztourokuClick();
  void N13Click();
  void N14Click();
  void BfileClick();
  void BprintClick();
  void ScrollItems(int button);  // 0 ▲ 1 ↑ 2 ↓ 3 ▼
  void ScrollShops(int button);
  // Touch gestures: on the window (close, zoom) and on the strips beside the item (Pgesture2) and bookshop
  // (Pgesture1) tables (rows down and up).
  void FormGesture(int gesture);
  void Pgesture1Gesture(int gesture);
  void Pgesture2Gesture(int gesture);
  // After the form was scaled: each grid's size, column widths and row height from their design values.
  void ResizeKit1ExitResize(double horizontal, double vertical);
  QFrame *Pgesture1 = nullptr, *Pgesture2 = nullptr;

  // The grids drawn from the program's tables.
  void ShowTables();
  void ResetResultPanel();
  void ShowResultPanel();
  void ShowMessageOf(int allocationResult);
  void RunAllocation(int year);
  void RunPurchasePlan();
  int currentItemRow() const;
  int currentShopRow() const;

 private:
  void SlideBudgetPanel(bool open);
  void SlideTargetPanel(bool open);
  void FillEntryPanel(int row);
  QComboBox* ListOf(QPushButton* button) const;

  CYosan& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool panelOpen_ = false;
  ui::PanelSlide *budgetSlide_ = nullptr, *targetSlide_ = nullptr;
  bool started_ = false;
  QSize startSize_;
  ui::ColumnHeadings* itemHeadings_ = nullptr;
  QList<QList<int>> designWidths_;  // SGhimoku, SGhkei, SGbunrui, SGmise, SGhaibun
 protected:
  // The fonts follow the window at once: the allocation grid's headings stay whole at every resize.
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace lx::yosan
