#pragma once
// The dialog "相互貸借　他館への貸出": the register of the school's own items lent to other schools, its
// entry, lend and return marks, deletion and restore, and the lent-item slip and list.
#include <QDialog>

#include "C_sougo.h"
#include <functional>

#include "windows/frame/DialogWindowState.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/SougoKasidasiFile.h"
#include "ui/WidgetsFwd.h"

namespace lx::sougo {

class TKasiDialog : public QDialog {
  Q_OBJECT

 public:
  // `remembering`: the program's remember flag for window states.
  TKasiDialog(CSougo& program, QWidget* parent, std::function<bool()> remembering);

  QTableWidget* SGdata = nullptr;
  QLabel *Lkasinum = nullptr, *Lkasicount = nullptr, *Ltoday = nullptr, *Lschool = nullptr, *Lhaitaexp = nullptr;
  QLineEdit *Ebookbar = nullptr, *Etitle = nullptr, *Ebunrui = nullptr, *Ekasidasikou = nullptr, *Ekasidate = nullptr,
            *Ekasikigen = nullptr, *Ezyoutai = nullptr, *Ebikou = nullptr;
  QComboBox* CBuser = nullptr;
  QPushButton *Btouroku = nullptr, *Bcan = nullptr, *Bnextnum = nullptr, *Bkasi = nullptr, *Bhen = nullptr;
  QPushButton *BBdel = nullptr, *Bdeltorikesi = nullptr, *Bdelcan = nullptr, *BBprint = nullptr, *BBprint2 = nullptr;
  QPushButton *BBclose = nullptr, *Lkasidate = nullptr, *Lkasikigen = nullptr;
  QPushButton *Bup = nullptr, *Bdown = nullptr, *Bcalclose = nullptr;
  QLabel* Image1 = nullptr;  // where the dialog takes gestures, shown in touch mode
  QCheckBox *CBprint = nullptr, *CBpre = nullptr, *CBpre2 = nullptr, *CBdelhyouzi = nullptr;
  QFrame* Pcal = nullptr;
  QCalendarWidget* CALdate = nullptr;

  void FormActivate();
  void ShowHeadings();
  int LoadSougoKasidasi(bool showDeleted);
  void EbookbarKeyPress();
  void BtourokuClick();
  void BnextnumClick();
  void CBuserClick(int index);
  void BkasiClick();
  void BhenClick();
  void SGdataClick(int row, int column);
  void BcanClick();
  void BBdelClick();
  void BdeltorikesiClick();
  void PrintLentSlip();
  void BBprint2Click();
  void CALdateClick();
  void BupClick();
  void BdownClick();
  void ClearKasiEntry();
  void FormGesture(int gesture);
  void ResizeKit1ExitResize(double horizontal, double vertical);

  const QList<store::lending::KariukeLine>& rows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  store::lending::SougoKasidasiEntry Entry() const;
  void OpenWorkbook();
  // The loans' values of bounded length whole in their columns, in the grid's font.
  void KeepLoanValuesWhole();
  CSougo& program_;
  QList<store::lending::KariukeLine> rows_;
  int selected_ = -1;
  bool updateMode_ = false;
  QLineEdit* calendarTarget_ = nullptr;
  ui::DialogWindowState windowState_;
  std::function<bool()> remembering_;
  QSize designSize_;
  QList<int> designWidths_;  // the grid's columns as made, the bounded values kept whole
};

}  // namespace lx::sougo
