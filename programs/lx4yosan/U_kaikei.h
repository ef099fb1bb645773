#pragma once
// The expenditure-list dialog: the year, expense item, bookshop, number and date ranges and the material
// kinds of an extraction; the list with its selection and sorts; its print, file output and the recording of
// the listed items as processed.
#include <QDialog>
#include <QList>
#include <QSize>

#include "C_yosan.h"
#include "windows/frame/DialogWindowState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
}

namespace lx::yosan {

class TMainForm;

class TKaikeiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TKaikeiDialog(TMainForm& main);

  QComboBox *CBnendo = nullptr, *CBhimoku = nullptr, *CBmise = nullptr;
  QLabel *Image1 = nullptr, *Image2 = nullptr;  // gesture hints, shown in touch mode
  QLabel *Llastzn = nullptr, *Lhitnum = nullptr, *Lselnum = nullptr, *Lselkakaku = nullptr, *Lsortmode = nullptr;
  QLineEdit *Ehdate = nullptr, *Estnum = nullptr, *Eednum = nullptr, *Estdate = nullptr, *Eeddate = nullptr;
  QCheckBox *CBagain = nullptr, *CBagainkiroku = nullptr, *CBnum = nullptr, *CBdate = nullptr, *CBpreview = nullptr;
  QFrame *Pnum = nullptr, *Pdate = nullptr, *Pmode = nullptr;
  QPushButton *Bsttoday = nullptr, *Bedtoday = nullptr, *Bselect = nullptr, *Bfile = nullptr, *Bprint = nullptr,
              *BBclose = nullptr, *Bmodesave = nullptr;
  QPushButton *Btop = nullptr, *Bup = nullptr, *Bdown = nullptr, *Bbtm = nullptr;
  ui::ClickLabel *Lselall = nullptr, *Lselnon = nullptr, *Lmacro = nullptr, *Lpmodeclose = nullptr;
  QTableWidget* SGdata = nullptr;
  QProgressBar* PGkensaku = nullptr;
  QCheckBox *CBasiryou = nullptr, *CBtsiryou = nullptr, *CBvsiryou = nullptr, *CBzsiryou = nullptr, *CBhumei = nullptr,
            *CBload = nullptr;

  // Shows the dialog modally (FormActivate prepares it first).
  void Open();
  void FormActivate();
  void FormCloseQuery();
  void CBnendoChange(int index);
  void CBnumClick();
  void CBdateClick();
  void BsttodayClick(QPushButton* sender);
  void BselectClick();
  void SGdataClick(int row);
  void LselallClick();
  void LselnonClick();
  void ScrollClick(int button);  // 0 ▲ 1 ↑ 2 ↓ 3 ▼
  void BmodesaveClick();
  void KindClick(QCheckBox* sender);
  // A sort mode: column and direction, and the text of Lsortmode.
  void SortClick(int column, bool descending, const QString& text);
  void BfileClick();
  void BprintClick();
  // Enter in the range fields: number → number → date → date (a date that does not read is emptied).
  void RangeKeyPress(QLineEdit* field);
  void FormGesture(int gesture);
  void ResizeKit1ExitResize(double horizontal, double vertical);

  // The list drawn from the program's list; the totals.
  void ShowList();
  void UpdateSelectionTotals();
  ExtractRequest Request() const;

 private:
  int WriteOutput(int mode, const QString& path);
  // RecordListedItems with its message; true when recorded.
  bool RecordItems();
  TMainForm& main_;
  ui::DialogWindowState place_;
  QSize startSize_;
  QList<int> designWidths_;
};

}  // namespace lx::yosan
