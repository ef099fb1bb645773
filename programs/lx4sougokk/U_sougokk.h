/*
 * Declares a window whose controls and handlers are public, so that tests can drive them directly,
 * while the row data and the start and focus flags stay private behind two read-only accessors.
 */
#pragma once
// The main window of the older lending program: the register list with deletion marks, the item panel, and
// the lend and return panels of the hand-off modes.
#include <QMainWindow>

#include "C_sougokk.h"
#include "store/lending/KariukeFile.h"
#include "ui/WidgetsFwd.h"

namespace lx::frame {
class ProgramFrame;
}

namespace lx::sougokk {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Keeps a reference to the program object, which must outlive the window.
  explicit TMainForm(CSougokk& program, QWidget* parent = nullptr);

  // The constructor creates the controls, and their Qt parents delete them.
  QTableWidget* SGdata = nullptr;
  QLabel *Lukenum = nullptr, *Lidhttp = nullptr;
  QCheckBox* CBdelmode = nullptr;
  QPushButton *BBdel = nullptr, *BBprint = nullptr;
  QFrame* Pkariuke = nullptr;
  QLabel *Lkariukenum = nullptr, *Lkariukedate = nullptr, *Lbookbar = nullptr, *Ljanbar = nullptr, *Ltitle = nullptr,
         *Lbunrui = nullptr, *Lkariukekou = nullptr, *Lkarikigen = nullptr;
  QLineEdit* Ehenkigen = nullptr;
  QComboBox* CBuser = nullptr;
  QFrame* SPkasi = nullptr;
  QLabel *Lukeirekasi = nullptr, *Luserinfo = nullptr;
  QLineEdit* Euserid = nullptr;
  QPushButton* BkasiCAN = nullptr;
  QFrame* SPkariuke = nullptr;
  QLineEdit* Euserid2 = nullptr;
  QLabel* Luserinfo2 = nullptr;
  QPushButton *BkasiOK2 = nullptr, *BkasiCAN2 = nullptr;
  QFrame* SPhenkyaku = nullptr;
  QLabel *Luserid3 = nullptr, *Luserinfo3 = nullptr;
  QPushButton *BhenOK2 = nullptr, *BhenCAN2 = nullptr;
  QFrame* Pcal = nullptr;
  QCalendarWidget* SCALdate = nullptr;

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  // Returns the number of the last listed line, or 0 for an empty list.
  int ListKariukeRegister();
  void SGdataClick(int row, int column);
  void BBdelClick();
  void CBuserClick(int index);
  void BkasiCANClick();
  void Euserid2KeyPress();
  void BkasiOK2Click();
  void BkasiCAN2Click();
  void BhenOK2Click();
  void BhenCAN2Click();
  void SCALdateClick();
  void ClearKariukePanel();

  // Rows of listed() and marks() correspond one to one; a reload replaces both.
  const QList<store::lending::KariukeLine>& listed() const { return listed_; }
  const QList<bool>& marks() const { return marks_; }

 private:
  void ShowItem(const QStringList& values);
  void ShowHeadings();
  void ShowRows();
  void ShowSougoLendUser(int target);
  void EndRun();

  CSougokk& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QList<store::lending::KariukeLine> listed_;
  QList<bool> marks_;
  // Lending state texts by table row; may be shorter than listed_.
  QStringList states_;
  // Borrower of the last accepted scan, source of the grade and class of a loan.
  BorrowerUser user_;
  // True from a successful start until EndRun; FormActivate does nothing while it is false.
  bool started_ = false;
  bool listFocused_ = false;  // the list took the focus at its first activation
};

}  // namespace lx::sougokk
