#pragma once
// The main window of the statistics rebuild: the year, the record list with its filters, the class-name
// conversion and the removal of records; the three recount buttons and the result panel that compares the
// stored statistics with the recount and commits it; the backup of the lending folders, the explanations,
// the help panel and the version.
#include <QMainWindow>

#include "C_mkktoukei.h"
#include "frame/WindowState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::mkktoukei {

class RecordListModel;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CMkktoukei& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  QComboBox* CBnendo;
  QLabel *Lkasidir, *Lselnum, *Lexp, *Lhenkoumode, *LnendoBC, *LsgUp, *LsgDown, *LkasiGK, *LkasiGK_K;
  QLabel *LoldTKfnm, *LnewTKfnm, *Lkozinpath;
  QCheckBox *CBdelhusei, *CBdelnoid, *CBselhen, *CBselkasi, *CBselyoyaku, *CBselSkasi, *CBselShen;
  QTableView* SGdata;
  ui::ClickLabel *Ldelsel, *Lhelp, *LclosePhelp, *Lver;
  QPushButton *Bsavelist, *Bclassname, *BkouseiBCtoukei, *BkouseiTtoukei, *BkouseiKtoukei, *BkasiBK, *BBclose;
  QListWidget *LBclassname, *LBclasslist;
  QFrame *Psaisyuukei, *Ptoukei, *Pusersel, *Pclasslist, *PtoukeiBC, *PtoukeiBK, *PtoukeiBI, *Phelp;
  QComboBox* CBcuser;
  QTableWidget *SGctoukei, *SGktoukei, *SGctoukeiB, *SGktoukeiB, *SGctoukeiI, *SGktoukeiI;
  QLabel* Lexplain;
  QPushButton *Bchtoukei, *BcloseBCP;
  int userSelection = 0;

  // Handlers (public so that tests drive them as a click would).
  void CBnendoClick();
  void CBdelhuseiClick();
  void CBselhenClick();
  void BclassnameClick();
  void LdelselClick();
  void BsavelistClick();
  void BkouseiBCtoukeiClick();
  void BkouseiTtoukeiClick();
  void BkouseiKtoukeiClick();
  void CBcuserClick();
  void BchtoukeiClick();
  void BcloseBCPClick();
  void BkasiBKClick();
  void LverClick();
  void LoadYearRecords();
  int currentView() const;  // 0 none, 1 class, 2 title, 3 users

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMainPanel(QWidget* central);
  void BuildResultPanel(QWidget* central);
  void BuildHelpPanel(QWidget* central);
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void CompareClasses();
  void RecountUsers(int selection, int year);
  void ShowView(QFrame* view);
  // A year's recount view: the year over it, the user choice shown or not, the count headings.
  void ShowYearView(QFrame* view, bool userChoice);
  QString Selection() const;
  bool YearChosen() const;
  void Explain(QObject* control, const QString& text);

  CMkktoukei& program_;
  frame::ProgramFrame* frame_ = nullptr;
  RecordListModel* model_ = nullptr;
  frame::WindowState state_;
  bool remember_ = false;
  bool started_ = false;
  bool toukeiUnderHelp_ = false;  // the result panel was shown when the help sheet opened
  int classYear_ = 0;  // the year of the class view's file pair
  int titleYear_ = 0;  // the year of the last title recount
  QHash<QObject*, QString> explanations_;
};

}  // namespace lx::mkktoukei
