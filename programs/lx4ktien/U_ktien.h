#pragma once
// The only window of the simple overdue program: the current loans on one page, their filter, sort and
// marks, the output panel, the date and the totals.
#include <QMainWindow>
#include <QSize>

#include "C_ktien.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::ktien {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CKtien& program, QWidget* parent = nullptr);

  // Controls, named as the window's designer named them.
  QLabel *Ltyear = nullptr, *Ltmonth = nullptr, *Ltday = nullptr;
  QLabel *Ltkasinum = nullptr, *Lnkasinum = nullptr, *Lckasinum = nullptr;
  QLabel *Lidhttp = nullptr, *Lkasidir = nullptr, *Lhaita = nullptr;
  QPushButton* Bclose = nullptr;
  QTabWidget* PCkasidasi = nullptr;
  QComboBox *CBukubun = nullptr, *CBssyubetu = nullptr, *CBssort = nullptr;
  QRadioButton *RBasnd = nullptr, *RBdsnd = nullptr;
  QTableWidget* SGdata = nullptr;
  QFrame* Pout1 = nullptr;
  QPushButton *Bfile1 = nullptr, *Bprint1 = nullptr, *Lfpdown1 = nullptr, *Lcloseout1 = nullptr;
  QCheckBox *CBout1prev = nullptr, *CBout1SEL = nullptr, *CBtokusoku2 = nullptr;
  QFrame* Pprireki = nullptr;
  QPlainTextEdit* Mprireki = nullptr;
  QPushButton* LclosePrireki = nullptr;
  QAction *N3 = nullptr, *N8 = nullptr, *N10 = nullptr, *N11 = nullptr, *N15 = nullptr;
  QString openedAddress;  // the last address a link opened

  // Handlers.
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void CBukubunClick();
  void CBssyubetuClick();
  void CBssortClick();
  void SGdataClick(int row, int column);
  void N8Click();
  void N10Click();
  void N11Click();
  void N15Click();
  void Bprint1Click();
  void Bfile1Click();
  void CBtokusoku2Click();
  void Lfpdown1Click();
  void PCkasidasiGesture(int gesture);
  // The loan grid rescaled for the form's factors (the end of a resize).
  void ResizeKit1ExitResize(double horizontal, double vertical);

  // The list's head as the window shows it.
  ListHead CurrentHead() const;
  // Fills SGdata from the program's grid; the totals and date labels.
  void ShowGrid();
  void ShowLabels();

 private:
  CKtien& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool activationPending_ = false;  // activated while the start's scan ran
  QSize creationSize_;
};

}  // namespace lx::ktien
