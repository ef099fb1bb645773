#pragma once
// The other-years dialog of the lending statistics: the class/month table, the title rankings and the user
// ranking of an earlier school year, read from that year's statistics folder. It only reads.
#include <QDialog>

#include "C_ktoukei.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace lx::ktoukei {

class TMainForm;

class TTanendoDialog : public QDialog {
  Q_OBJECT

 public:
  TTanendoDialog(CKtoukei& program, TMainForm* owner);

  QComboBox* CBktknendo;
  QTabWidget* PCtoukei;
  QComboBox *CBcmonth, *CBcuser, *CBtmonth, *CBkmonth, *CBkuser;
  QTableWidget *SGctoukei, *SGtuusan, *SGtnendo, *SGktoukei;
  QLabel* LkasiGK;
  QPushButton *Bcsaihyouzi, *Bksaihyouzi, *BBclose;
  int classGroup = 3, classMonth = 0, userGroup = 3, period = 99;

  void FormActivate();
  void FitYearBox();
  void BcsaihyouziClick();
  void CBcmonthClick();
  void CBcuserClick();
  void CBtmonthClick();
  void CBkmonthClick();
  void CBkuserClick();
  void BksaihyouziClick();
  void ResizeKit1ExitResize(double horizontal, double vertical);
  // "オリジナルに戻す" of the main window: the dialog's file is gone, its state no longer applied.
  void ResetWindowState();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void ShowClassPage();
  void ShowTitles();
  void ShowUsers();

  CKtoukei& program_;
  TMainForm* owner_;
  ui::DialogWindowState place_;
};

}  // namespace lx::ktoukei
