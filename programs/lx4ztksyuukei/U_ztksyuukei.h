#pragma once
// The re-tally window: the control record's values, the two defaults, "再集計実行", the results with their
// lists, list output, the correction of one item and the batch correction.
#include <QMainWindow>

#include "C_ztksyuukei.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::ztksyuukei {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CZtksyuukei& program, QWidget* parent = nullptr);

  QCheckBox *CBsiryou, *CBsyubetu;
  QPushButton *BsyuukeiOK, *Bsyosisyuusei, *Bclose;
  QLabel *Lhaitaexp, *Lver, *Lkekkalastnum, *Llastzn, *Lkekkatotal, *Ltotal, *Lproblems;
  QLabel* Lcount[4];
  QComboBox* CBlist[4];   // CBbunhumei, CBhimohumei, CBukehumei, CBznerr
  QPushButton* Bout[4];   // BkekkaBout, BkekkaHout, BkekkaUout, Bkekkaznerr
  QPushButton* Bikkatu[3];  // BikkatuB, BikkatuH, BikkatuU
  QProgressBar* PGB;
  QString chosenNumber;

  void BsyuukeiOKClick();
  void ListOutClick(int list);
  void ListChosen(int list);
  void BsyosisyuuseiClick();
  void BikkatuClick(int list);

 private:
  void FormCreate();
  void FormActivate();
  void ShowRebuildResult();
  void LoadRetallyWindowState();
  int StartWaited(const QString& program, const QString& argument);

  CZtksyuukei& program_;
  frame::ProgramFrame* frame_ = nullptr;
  // Remembered only where the collection statistics window remembers its own (lxz_ztoukei_1).
  bool rememberState_ = false;
  bool activated_ = false;
  ui::DialogWindowState place_;
};

}  // namespace lx::ztksyuukei
