#pragma once
// The main window of the school-year progression: the folder choice, the user grid with its headings, one
// entry panel per kind, the roster export, the list output and the explanation panel with the way to the
// bulk update from a roster file.
#include <QMainWindow>

#include "C_gakunen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ColumnHeadings;
}

namespace lx::gakunen {

class TKousinDialog;
class TSeiriDialog;
class THelpDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CGakunen& program, QWidget* parent = nullptr);
  CGakunen& program() { return program_; }

  QComboBox* CBuserfnm = nullptr;
  QTableWidget* SGuser = nullptr;
  ui::ColumnHeadings *Pkmmode1 = nullptr, *Pkmmode2 = nullptr, *Pkmmode3 = nullptr;
  QGroupBox *Ptouroku1 = nullptr, *Ptouroku2 = nullptr, *Ptouroku3 = nullptr;
  QLineEdit *Eid = nullptr, *Enen = nullptr, *Ekumi = nullptr, *Eseki = nullptr, *Ename = nullptr;
  QLineEdit *Eid2 = nullptr, *Ename2 = nullptr;
  QComboBox* CBkyouka = nullptr;
  QLineEdit *Eid3 = nullptr, *Ename3 = nullptr, *Eadrs = nullptr, *Etel = nullptr;
  QPushButton *Badd = nullptr, *Badd2 = nullptr, *Badd3 = nullptr, *Badduser = nullptr, *Bcan = nullptr,
              *SBdelU = nullptr, *Bexport = nullptr, *Bkousinfile = nullptr;
  QGroupBox* Psetumei = nullptr;
  QLabel *Lschoolname = nullptr, *Lhaitaexp = nullptr, *Lidhttp = nullptr, *Lhaita = nullptr, *Lhaitawait = nullptr;

  TKousinDialog* KousinDialog = nullptr;
  THelpDialog* HelpDialog = nullptr;
  TSeiriDialog* SeiriDialog = nullptr;

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void CBuserfnmClick();
  void SGuserClick(int row);
  void BaddClick(int kind);
  void BadduserClick();
  void BcanClick();
  void SBdelUClick();
  void BexportClick();
  // Ltop, Lup, Ldown, Lbtm: the grid's top row (label 0..3).
  void NavigateClick(int label);
  void N9Click();
  void N14Click(bool print);
  void ShowGrid();

 private:
  void ShowPanel(int kind);
  CGakunen& program_;
  frame::ProgramFrame* frame_ = nullptr;
};

}  // namespace lx::gakunen
