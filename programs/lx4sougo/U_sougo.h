#pragma once
// The main window of the inter-library-loan program: the register of borrowed items, the panel that
// receives and edits them, the panel that lends them to the school's users and takes them back, slips and
// the list.
#include <QMainWindow>
#include <QSize>
#include <QStringList>

#include "C_sougo.h"
#include "store/lending/KariukeFile.h"
#include "ui/WidgetsFwd.h"

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class FormScaler;
class GestureArea;
}

namespace lx::sougo {

inline constexpr int kGridColumns = 20;
inline constexpr int kGridRows = 999;

// One row of the register view: the fields of its line in columns 0.., the loan mark and the loan's user in
// columns 9 to 11.
struct RegisterRow {
  QStringList cells;  // kGridColumns texts
  QString Cell(int c) const { return c < cells.size() ? cells[c] : QString(); }
  int number = 0;
  bool deleted = false;
};
// The rows the view shows: the register's lines in file order (deleted ones only when asked), at most 999.
QList<RegisterRow> RegisterRows(bool rootMoved, bool showDeleted, int* lastNumber = nullptr);

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CSougo& program, QWidget* parent = nullptr);

  QTableWidget* SGdata = nullptr;
  QLabel *Lschool = nullptr, *Lkasidir = nullptr, *Lidhttp = nullptr, *Lukenum = nullptr, *Lsyspath = nullptr;
  QPushButton *Bup = nullptr, *Bdown = nullptr;
  QLabel* Image1 = nullptr;
  // ◆他館資料の受入◆
  QFrame* Pukeire = nullptr;
  QLabel* Lkariukenum = nullptr;
  QLineEdit *Eukedate = nullptr, *Ebookbar = nullptr, *Ejanbar = nullptr, *Etitle = nullptr, *Ebunrui = nullptr,
            *Ekariukekou = nullptr, *Ekarikigen = nullptr, *Ehenkigen = nullptr;
  QComboBox* CBuser = nullptr;
  QLabel* Lgroup = nullptr;
  QPushButton *Bautonum = nullptr, *Btouroku = nullptr, *Bcan = nullptr, *Bnextnum = nullptr, *Btoday = nullptr;
  QPushButton *LkarikigenLabel = nullptr, *LhenkigenLabel = nullptr;
  QCheckBox *CBprint = nullptr, *CBkasipanel = nullptr, *CBpre = nullptr, *CBdelhyouzi = nullptr;
  QPushButton *BBprint = nullptr, *BBdel = nullptr, *Bdeltorikesi = nullptr, *Bdelcan = nullptr, *Lmacro = nullptr;
  QFrame* Pcal = nullptr;
  QCalendarWidget* CALdate = nullptr;
  QPushButton* Bcalclose = nullptr;
  // ◆貸出･返却◆
  QFrame* Pkasi = nullptr;
  QLabel *Lukeirenum = nullptr, *Luserinfo = nullptr;
  QLineEdit* Euserid = nullptr;
  QPushButton *BkasiOK = nullptr, *BhenOK = nullptr, *BkasiCAN = nullptr;
  QCheckBox* CBprint2 = nullptr;
  QFrame* Pkousinrireki = nullptr;
  class TKasiDialog* KasiDialog = nullptr;  // 他館への貸出, created once and shown modally
  QAction *N2 = nullptr, *N8 = nullptr, *N13 = nullptr, *N14 = nullptr, *N15 = nullptr, *N19 = nullptr;

  // Start, activation, close.
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  // The register view.
  int LoadKariukeRegister(bool showDeleted);
  int NextReceivingNumber() const;
  void SGdataClick(int row, int column);
  void BupClick();
  void BdownClick();
  void FormGesture(int gesture);
  void ResizeKit1ExitResize(double horizontal, double vertical);
  ui::FormScaler* scaler() const { return scaler_; }
  // Receiving.
  void EbookbarKeyPress();
  void BautonumClick();
  void EjanbarKeyPress();
  void EtitleKeyPress();
  void EbunruiKeyPress();
  void CBuserClick(int index);
  void EkariukekouKeyPress();
  void EkariukekouChange();
  void LkarikigenClick(QLineEdit* target);
  void CALdateClick();
  void BtodayClick();
  void BnextnumClick();
  void BtourokuClick();
  void BcanClick();
  void BBdelClick();
  void BdeltorikesiClick();
  void CBdelhyouziClick();
  void CBkasipanelClick();
  void CBprintClick();
  void ClearReceiveForm();
  ReceiveEntry Entry() const;
  // Lending.
  void EuseridKeyPress();
  void BkasiOKClick();
  void BhenOKClick();
  void BkasiCANClick();
  // Printing.
  void PrintBorrowedSlip();
  void N8Click();
  void N13Click();
  void N14Click();
  void N15Click();
  void N17Click();
  void N18Click();
  void N19Click();

  const QList<RegisterRow>& rows() const { return rows_; }
  int selectedRow() const { return selected_; }
  bool lent() const { return lent_; }

 private:
  void ShowRows();
  // The register's values of bounded length whole in their columns, in the grid's font.
  void KeepRegisterValuesWhole();
  void ShowLendPanel();
  void FitLendPanel();
  void ShowUserText(const QString& text);
  void OpenLendPanel(int row);
  int ReceivingNumberShown() const;
  void ShowNextNumber();
  void OpenWorkbook();

  CSougo& program_;
  frame::ProgramFrame* frame_ = nullptr;
  ui::GestureArea* gestures_ = nullptr;
  ui::FormScaler* scaler_ = nullptr;
  bool lendPanelPlaced_ = false;
  QList<RegisterRow> rows_;
  int selected_ = -1;  // index into rows_ of the row being edited or lent
  bool updateMode_ = false;
  bool lent_ = false;
  bool started_ = false;
  bool activatedOnce_ = false;
  QLineEdit* calendarTarget_ = nullptr;
  SougoUser user_;
  QSize designSize_;
};

}  // namespace lx::sougo
