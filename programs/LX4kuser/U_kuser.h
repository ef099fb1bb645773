#pragma once
// The main window of the simple user registration: the folder list and the admission-year choice, the
// registered users of the folder opened with their sort buttons, the entry panel (new ID, register or update,
// continuous entry), the barcode panels and the change history; the dialogs are opened from it.
#include <QMainWindow>
#include <QSize>

#include "C_kuser.h"
#include "ui/WidgetsFwd.h"

namespace lx::frame {
class ProgramFrame;
}

namespace lx::kuser {

class TFileDialog;
class THelpDialog;
class TItiranDialog;
class TKousinDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CKuser& program, QWidget* parent = nullptr);
  CKuser& program() { return program_; }

  // Controls, named as the window's designer named them.
  QLabel *Lschoolnum = nullptr, *Lschoolname = nullptr, *Lmaxgr = nullptr, *Lmaxcl = nullptr, *Lmaxcn = nullptr;
  QLabel *Lhaita = nullptr, *Lhaitawait = nullptr, *Lidhttp = nullptr;
  QListWidget* LBtouroku = nullptr;       // the folders
  QComboBox* CBnnendo = nullptr;          // the admission years, "職員" first
  QLabel *Lfdname = nullptr, *Ltourokunum = nullptr;
  QListWidget* LBtourokuuser = nullptr;   // the registered users of the folder
  QWidget* Psort1 = nullptr;              // pupils' sort buttons
  QRadioButton *RBsortSid = nullptr, *RBsortSgr = nullptr, *RBsortDnm = nullptr;
  QWidget* Psort2 = nullptr;              // staff sort buttons
  QRadioButton *RBsortTid = nullptr, *RBsortTsz = nullptr, *RBsortTnm = nullptr;
  QGroupBox* Pentry = nullptr;
  QLineEdit *Eid = nullptr, *Ekumi = nullptr, *Eseki = nullptr, *Ename = nullptr;
  QComboBox *CBgakunen = nullptr, *CBstate = nullptr;
  QWidget* Psyozoku = nullptr;
  QComboBox* CBsyozoku = nullptr;
  QLabel* Lclname = nullptr;
  QComboBox* CBclname = nullptr;
  QPushButton* Bsetclass = nullptr;
  QCheckBox* CBrenzoku = nullptr;          // "連続して処理する"
  QPushButton *Badd = nullptr, *Bcan = nullptr, *Bnewuser = nullptr, *Bitiran = nullptr;
  QLabel* Lfilename = nullptr;
  QGroupBox* Psetumei = nullptr;           // the barcode explanation
  QCheckBox* CBexpnoagain = nullptr;
  QPushButton* Bcloseexp = nullptr;
  QGroupBox* Pbmode = nullptr;             // the barcode mode
  QLabel *Lbmode = nullptr, *Lbmode2 = nullptr;
  QGroupBox* Pprireki = nullptr;           // the change history
  QAction *N13 = nullptr, *N15 = nullptr;

  TFileDialog* FileDialog = nullptr;
  THelpDialog* HelpDialog = nullptr;
  TItiranDialog* ItiranDialog = nullptr;
  TKousinDialog* KousinDialog = nullptr;

  // Handlers.
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void LBtourokuClick(int row);
  void SelectAdmissionYear(const QString& text);
  void LBtourokuuserClick(int row);
  void SortClick(int order);
  void BnewuserClick();
  void EidChange();
  void BaddClick();
  void BcanClick();
  void BitiranClick(bool fromButton);
  void EkumiExit();
  void CBclnameClick();
  void BsetclassClick();
  void BcloseexpClick();
  void N3Click();
  void N9Click();
  void N5Click(int page);
  void N15Click();
  void FormGesture(int gesture);
  void Panel1Gesture(int gesture);

  // Shows the program's lists and the entry (after a folder is opened, a save or a roster run).
  void ShowFolder();
  void ShowEntry(const EntryFields& entry);
  void ClearEntry();
  // The entry as the window holds it.
  HandEntry CurrentEntry() const;

 private:
  void OpenedFolder(bool opened);
  CKuser& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QSize creationSize_;
  bool filling_ = false;
};

}  // namespace lx::kuser
