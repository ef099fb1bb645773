#pragma once
// The diary list dialog: the days of a school year that have a day file, the correction of one day's diary,
// and the output of a range of days as print data or as a text file.
#include <QDialog>

#include "C_dialy.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace lx::dialy {

class TNissiDialog : public QDialog {
  Q_OBJECT

 public:
  TNissiDialog(CDialy& program, QWidget* parent = nullptr);

  QComboBox* CBnendo = nullptr;
  QListWidget* LBlist = nullptr;
  QPushButton* Bstart = nullptr;
  QPushButton* Bend = nullptr;
  QLabel* Lstart = nullptr;
  QLabel* Lend = nullptr;
  int LstartTag = 0;  // the range's first and last list positions + 1 (0: not chosen)
  int LendTag = 0;
  QPushButton* Bfilesel = nullptr;
  QPushButton* Bprintsel = nullptr;
  QCheckBox* CBpre = nullptr;
  QLabel* Ldate = nullptr;
  QLabel* Label2 = nullptr;  // "の日誌", shown with a chosen day's date only
  QPlainTextEdit* Mnissi = nullptr;
  QPushButton* Btouroku = nullptr;
  QString Lcdate;  // the shown day's date key

  void ShowList();
  void FormActivate();
  void CBnendoChange();
  void LBlistClick();
  void BstartClick() { pending_ = 1; }
  void BendClick() { pending_ = 2; }
  void BtourokuClick();
  void BprintselClick();
  void BfileselClick();

  // The school year chosen in the year box.
  int ChosenYear() const;

 protected:
  void done(int r) override;

 private:
  void ClearRange();
  CDialy& program_;
  ui::DialogWindowState place_;
  QStringList keys_;
  int pending_ = 0;  // 1 start, 2 end
};

}  // namespace lx::dialy
