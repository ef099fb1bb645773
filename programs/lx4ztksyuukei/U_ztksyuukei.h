#pragma once
// The re-tally window: the control record's values, the two defaults, "再集計実行", the results with their
// lists, list output, the correction of one item and the batch correction.
#include <QMainWindow>

#include "C_ztksyuukei.h"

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
  int StartWaited(const QString& program, const QString& argument);

  CZtksyuukei& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool rememberState_ = false;
};

}  // namespace lx::ztksyuukei
