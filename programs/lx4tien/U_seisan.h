#pragma once
// The settlement dialog "紛失・未返却精算": the borrowers chosen on the per-user page with the charge of
// each of their loans, and the settlement statement.
#include <QDialog>

#include "C_tien.h"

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

 private:
  void ShowGrid();
  CTien& program_;
  QStringList rows_;  // BuildSeisanRows
};

}  // namespace lx::tien
