#pragma once
// The main window of the collection statistics: the class page, the cost-item page, the free tally page,
// the number list, the entry check panel and its explanation, the update history.
#include <QMainWindow>

#include "C_ztoukei.h"
#include "StatisticsReport.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class FixedCells;
}

namespace lx::ztoukei {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CZtoukei& program, QWidget* parent = nullptr);

  // Header
  QLabel *Ltyear, *Ltmonth, *Ltday, *Ltotalnum, *Llastzn, *Lidhttp, *Lhaita;
  QTabWidget* PCtoukei;
  int PageTag = 0;
  // Class page
  QComboBox* CBbnendo;
  int bnendo = 0;
  QTableWidget* SGbtoukei;
  QPushButton *Bbup, *Bbdown, *Bbagain;
  QComboBox* CBbsiryou;
  QCheckBox *CBzyoseki, *CBbsaiSyosi;
  // Cost-item page
  QComboBox* CBhnendo;
  int hnendo = 0;
  QTableWidget* SGhtoukei;
  QPushButton *Bhup, *Bhdown, *Bhagain;
  QComboBox* CBhsiryou;
  QCheckBox *CBhzyoseki, *CBhsaiSyosi;
  // Free tally page
  QRadioButton *RBkoumoku1, *RBkoumoku2, *RBsatu, *RBen;
  QComboBox *CBkoumoku1, *CBkoumoku2, *CBkakaku, *CBonendo;
  QCheckBox *CBbangou, *CheckBox1;
  QLineEdit *Estznum, *Eedznum, *Esty, *Estm, *Estd, *Eedy, *Eedm, *Eedd;
  QPushButton *Bsyuukei, *Boup, *Bodown;
  QLabel* Lhitnum;
  QProgressBar* PGBsum;
  QTableWidget* SGotoukei;
  // The fixed rows and columns of the three grids.
  ui::FixedCells *SGbfixed, *SGhfixed, *SGofixed;
  // Bottom line
  QPushButton *Bclose, *Bfile, *Bprint;
  QCheckBox* CBpreview;
  // Number list
  QFrame* Pznumlist;
  QLabel* Lznumlistnum;
  QListWidget* LBznumlist;
  QPushButton *Btouroku, *Pznumlistclose;
  // Entry check
  QFrame* Plastznum;
  QWidget *leftPart = nullptr, *rightPart = nullptr;  // the entry check panel's checks and its file lists
  // Sizes the panel to its checks, with the file lists beside them when `withLists`, inside the window.
  void PlaceEntryCheckParts(bool withLists);
  QLabel *Lchlastznum, *Lchlastzfn, *Lchlastzdn;
  QLineEdit *Echeckednum, *Echeckedlastzfn, *Echeckedlastzdn;
  QRadioButton *RBzfnlast, *RBzfnfirst;
  QPushButton *BlastznumCH, *BlastznumSv, *Bchminus, *Bdelhuyouzef, *Lexpentory, *Lcloseplastznum;
  QListWidget *LBhuyouzentory, *LBzentory;
  QFrame* Pexpentory;
  QFrame* Pkousinrireki;
  // Touch mode: the gesture hint pictures and the hint panel.
  QLabel *Image1, *Image2;
  QFrame* Pgesture1;

  // Handlers (public so that tests can drive them as a click would).
  void CBbnendoClick();
  void CBhnendoClick();
  void SGbtoukeiClick(int row, int col);
  void BbagainClick();
  void BhagainClick();
  void PCtoukeiChange(int page);
  void SelectKoumoku();  // the grid's labels for the chosen items
  void FitFreeColumns();
  void RBkoumoku1Click();
  void RBkoumoku2Click();
  void CBkoumoku1Click();
  void CBkoumoku2Click();
  void CBonendoClick();
  void CBbangouClick();
  void BsyuukeiClick();
  void BfileClick();
  void BprintClick();
  void BtourokuClick();
  void N13Click();
  void BlastznumCHClick();
  void BlastznumSvClick();
  void LBhuyouzentoryClick();
  void BchminusClick();
  void BdelhuyouzefClick();
  void N14Click();  // re-tally program
  void N19Click();  // entry duplication repair
  void Gesture(int id);
  void LmacrodownClick();
  void ResizeKit1ExitResize(double horizontal, double vertical);

  // The grid a page's model is copied to.
  static void ShowGrid(QTableWidget* view, const TallyGrid& grid, int rows, int cols);
  ReportInputs Report(int page) const;

 private:
  void BuildPages();
  void BuildPanels();
  void BuildMenus();
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void Retally(int materialKind);
  int StartWaited(const QString& program, const QString& argument);
  int YearOf(QComboBox* box) const;
  bool SameKoumoku();
  void ShowBunrui();
  void ShowHimoku();
  void ShowCurrentValues();
  FreeTallyOptions TallyOptions() const;

  CZtoukei& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
};

}  // namespace lx::ztoukei
