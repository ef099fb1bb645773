#pragma once
// The main window of user management: the user folders, the user grid, the registration panels of the three
// kinds, list output and printing, the search panel, the not-updated panel and the deletion of a folder.
#include <QAbstractTableModel>
#include <QMainWindow>

#include "C_user.h"
#include "ui/WidgetsFwd.h"

namespace lx::ui {
class ClickLabel;
class ColumnHeadings;
class GestureArea;
}

namespace lx::frame {
class ProgramFrame;
}

namespace lx::luser {

class TFileDialog;
class TKousinDialog;
class TMypageDialog;
class TUindexDialog;
class THelpDialog;

// The user grid as the table view shows it (a view of the program's UserGrid, 2010 rows).
class UserGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  UserGridModel(const store::users::UserGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void Refresh();

 private:
  const store::users::UserGrid& grid_;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CUser& program, QWidget* parent = nullptr);

  // Controls.
  QComboBox* CBuserfnm = nullptr;
  QPushButton* Bnewuser = nullptr;
  QComboBox* CBnewfile = nullptr;
  QTableView* SGuser = nullptr;
  UserGridModel* SGuserModel = nullptr;
  QLabel* Lusernum = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Lschoolnum = nullptr;
  QLabel* Lschoolname = nullptr;
  QLabel* Lsotunendo = nullptr;
  QLabel* LdelNendo = nullptr;
  QLabel* Lizitaimode = nullptr;
  ui::ClickLabel* Ltop = nullptr;
  ui::ClickLabel* Lup = nullptr;
  ui::ClickLabel* Ldown = nullptr;
  ui::ClickLabel* Lbtm = nullptr;
  ui::ColumnHeadings* Pkmmode1 = nullptr;
  ui::ColumnHeadings* Pkmmode2 = nullptr;
  ui::ColumnHeadings* Pkmmode3 = nullptr;
  QGroupBox* Ptouroku1 = nullptr;
  QGroupBox* Ptouroku2 = nullptr;
  QGroupBox* Ptouroku3 = nullptr;
  QLineEdit* Eid = nullptr;
  QLineEdit* Enen = nullptr;
  QLineEdit* Ekumi = nullptr;
  QLineEdit* Eseki = nullptr;
  QLineEdit* Ename = nullptr;
  QComboBox* CBclname = nullptr;
  QPushButton* Badd = nullptr;
  QPushButton* Bsetclass = nullptr;
  QLineEdit* Eid2 = nullptr;
  QComboBox* CBkyouka = nullptr;
  QLineEdit* Ename2 = nullptr;
  QPushButton* Badd2 = nullptr;
  QLineEdit* Eid3 = nullptr;
  QLineEdit* Ename3 = nullptr;
  QLineEdit* Eadrs = nullptr;
  QLineEdit* Etel = nullptr;
  QPushButton* Badd3 = nullptr;
  QPushButton* Badduser = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* BdelU = nullptr;
  QGroupBox* Psetumei = nullptr;
  QLabel* Lbmode = nullptr;
  QGroupBox* Pusbarmode = nullptr;
  QLabel* Lbmode2 = nullptr;
  QGroupBox* Pkousinrireki = nullptr;
  QCheckBox* CBexpnoagain = nullptr;
  QPushButton* Bcloseexp = nullptr;
  // Search panel.
  QGroupBox* Puskensaku = nullptr;
  QLineEdit* Eusname = nullptr;
  QLineEdit* Eusid = nullptr;
  QCheckBox* CBken0 = nullptr;
  QCheckBox* CBken1 = nullptr;
  QCheckBox* CBken2 = nullptr;
  QListWidget* LBkensakudata = nullptr;
  QLabel* Lusname = nullptr;
  QLabel* Lussyozoku = nullptr;
  QLabel* Lussyubetu = nullptr;
  QLabel* Lusstate = nullptr;
  QLabel* Lusid = nullptr;
  QLabel* Lusoldid = nullptr;
  QLabel* Lusadrs = nullptr;
  QLabel* Lusrenraku = nullptr;
  QLabel* Lusname2 = nullptr;
  QLabel* Lusinfo = nullptr;
  // Not-updated panel and folder deletion.
  ui::ClickLabel* Lmikousin = nullptr;
  QGroupBox* Pmikousin = nullptr;
  QComboBox* CBmikousin1 = nullptr;
  QPushButton* Bmikousin1 = nullptr;
  QPushButton* Bmikousin2 = nullptr;
  QCheckBox* CBdelall = nullptr;
  QGroupBox* Pdelall = nullptr;
  QPushButton* Bdelall = nullptr;
  QPushButton* Bdelallcan = nullptr;
  // Import of the previous version's users.
  QGroupBox* Pv32inport = nullptr;
  QPushButton* Bv32nendo = nullptr;
  QLineEdit* Ev32filename = nullptr;
  QLineEdit* Ev32nendo = nullptr;
  QComboBox* CBv32us = nullptr;
  QListWidget* LBv32data = nullptr;
  QListWidget* LBv4filename = nullptr;
  QPushButton* Bsavev32 = nullptr;
  QPushButton* Bcanv32 = nullptr;
  QAction* N32 = nullptr;
  QAction* N33 = nullptr;

  TFileDialog* FileDialog = nullptr;
  TKousinDialog* KousinDialog = nullptr;
  TMypageDialog* MypageDialog = nullptr;
  TUindexDialog* UindexDialog = nullptr;
  THelpDialog* HelpDialog = nullptr;

  CUser& program() { return program_; }

  // Handlers.
  void FormCreate();
  void FormActivate();
  // Check and chevron-down close; right and left scroll 6 columns, down and up 15 rows; the semicircles
  // enlarge and shrink the window.
  void FormGesture(int gesture);
  bool FormCloseQuery();
  void CBuserfnmClick();
  void EnableNotUpdatedRepairs();
  void ResizeKit1ExitResize(double horizontal, double vertical);
  void Navigate(int label);  // LtopClick, LupClick, LdownClick, LbtmClick
  int topRow() const;
  void BnewuserClick();
  void CBnewfileClick();
  void BaddClick();
  void Badd2Click();
  void Badd3Click();
  void BadduserClick();
  void BcanClick();
  void SGuserClick(int row);
  void BdelUClick();
  void CBclnameClick();
  void EkumiExit();
  void BsetclassClick();
  void BcloseexpClick();
  void N3Click();
  void N9Click();
  void N12Click();
  void N14Click();
  void N16Click();
  void N5Click(int page = 0);  // the help dialog, page 0 TSuser .. 3 TSmypage
  void N20Click(int item);  // 20 .. 23
  void N27Click();
  void N29Click();
  void N28Click();
  void N32Click();
  void N33Click();
  void N35Click();
  void EusnameKeyPress();
  void EusidKeyPress();
  void LBkensakudataClick();
  void LuskenagainClick();
  void LclosePusClick();
  void LizitaimodeClick();
  void LmikousinClick();
  void Bmikousin1Click();
  void Bmikousin2Click();
  void CBdelallClick();
  void BdelallClick();
  void V321Click();
  void Bv32nendoClick();
  void Bsavev32Click();
  void Bcanv32Click();

  // The grid shows the program's UserGrid again (after a routine changed it).
  void RefreshGrid();
  void ShowEntryPanel(int kind);
  void SetUserEntryMode(int kind);
  void ClearUserSearchPanel();

 private:
  // The common end of a save by hand on a registration panel: false (after its message) when nothing was
  // saved; else the delete button is disabled and the grid shown again.
  bool Saved(const HandResult& r);
  void OpenFolderResult(int next);
  void ShowDetails(const UserDetails& d);
  void ClearDetails();

  // A panel that floats over the window and is dragged with the mouse.
  bool eventFilter(QObject* watched, QEvent* event) override;

  CUser& program_;
  frame::ProgramFrame* frame_ = nullptr;
  int izitaiTag_ = 0;
  QSize design_;
  ui::GestureArea* gestures_ = nullptr;
};

}  // namespace lx::luser
