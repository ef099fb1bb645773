#pragma once
// The settlement dialog "紛失・未返却精算": the borrowers chosen on the per-user page with the charge of
// each of their loans, and the settlement statement.
#include <QDialog>
#include <QSize>

#include "C_tien.h"
#include "SeisanEdits.h"
#include "frame/WindowState.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lx::tien {

class TSeisanDialog : public QDialog {
  Q_OBJECT

 public:
  TSeisanDialog(CTien& program, const QStringList& userChoices, QWidget* parent = nullptr);

  QTableWidget *SGuserkasi = nullptr, *SGgoukei = nullptr;
  QComboBox *CBkakaku = nullptr, *CBukubun = nullptr;
  QLineEdit* Ehutanritu = nullptr;
  QCheckBox* CBprev = nullptr;
  QPushButton *Bprint = nullptr, *Bfile = nullptr, *BBclose = nullptr;

  void FormActivate();
  void CBukubunClick();
  void ComputeSeisanTotals();
  int OutputSeisanStatement(int mode, const QString& path);
  void BprintClick();
  void BfileClick();

  QList<QStringList> grid;  // header row, then the borrowers' rows

  // Editing the grid, the download link, the linked scrolling of the two grids, the window state and the
  // gestures (U_seisanedits.cpp).
  void SGuserkasiClick(int row, int column);
  void BdelselectClick();
  void BresetClick();
  void BdelsiryouClick();
  void BmodosuClick();
  void EdataKeyPress();
  void BhensyuuClick();
  void BhencanClick();
  void LfpdownClick();
  void FormGesture(int gesture);
  void ResizeKit1ExitResize(double horizontal, double vertical);
  QPushButton *Bdelselect = nullptr, *Breset = nullptr, *Bdelsiryou = nullptr, *Bmodosu = nullptr;
  QPushButton *Bhensyuu = nullptr, *Bhencan = nullptr, *Lfpdown = nullptr;
  QLineEdit* Edata = nullptr;
  QString openedAddress;
  bool remembering = false;  // the window state is saved at close

 private:
  void ShowGrid();
  void BuildEdits();
  void ApplyState();
  void SaveState();
  CTien& program_;
  QList<SeisanExclusion> exclusions_;
  int filter_ = 0;
  QSize creationSize_;
  frame::WindowState windowState_;
  QStringList rows_;  // BuildSeisanRows
};

}  // namespace lx::tien
