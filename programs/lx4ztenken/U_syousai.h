#pragma once
// The check-detail viewer "点検データの詳細": the check records of one block of a medium, 1000 numbers at a
// time, with the holding data copied at creation, extraction by chosen values, a summary of an item's live
// holding record, and the block's list to a file or to the print data.
#include <QDialog>

#include <functional>
#include <QStringList>

#include "C_ztenken.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QTableWidget;

namespace lx::ui {
class FormScaler;
}

namespace lx::ztenken {

// A code list of the detail dialog: `first`, then the non-empty lines of the code table `table` under
// \LXBASEGYO\LXI (the result tally shows expense items by the same list).
QStringList DetailCodeList(const QString& first, const QString& table);

class TSyousaiDialog : public QDialog {
  Q_OBJECT

 public:
  TSyousaiDialog(CZtenken& program, QWidget* parent = nullptr);

  void FormActivate();
  void SetDriveText(const QString& text);
  void SetBlockChoices(const QStringList& entries);
  void BstartClick();
  void CBtenkenlistChange();
  void SGdataClick(int row);
  void BselexeClick();
  void BallresetClick();
  void BfileClick();
  void BprintClick();
  void LpcloseClick();
  void LpresizeClick();
  void BclosePClick();
  void ResizeKit1ExitResize(double horizontal, double vertical);
  ui::FormScaler* scaler() const { return scaler_; }
  int ListCheckDetails(int block);
  int ShowHoldingSummary(int row);
  int OutputCheckDetail(const QString& path, int mode);
  // The cells of row i + 1 for record i of block k.
  QStringList DetailCells(int k, int i, const tenken::CheckRecord& r) const;

  // Window-state hooks of the program.
  std::function<void()> onOpen, onClose;
  // The drive chosen in the viewer's drive box, for the main window's drive box.
  std::function<void(const QString&)> onDriveChosen;

  QComboBox *CBdrive, *CBtenkenlist;
  QPushButton *Bchdrive, *Bstart, *Bselsyousai, *Bselexe, *Ballreset, *Bfile, *Bprint;
  QCheckBox* CBpre;
  QLabel *Lmkdate, *Llasttenken, *Lstartnum, *Lendnum, *Lsyuurokusuu, *Lschoolname, *Lhstart, *Lhend, *Lselnum, *Ltitle,
      *Lbunrui, *Lisbn, *Lzenkoku, *Lsyosiid;
  QTableWidget *SGdata, *SGdata2;
  QFrame* Psel;
  QPushButton *Lpclose, *Lpresize, *BcloseP;
  QList<QListWidget*> lists;  // LBtouroku … LBsyozou
  QList<QLineEdit*> edits;    // Etouroku … Esyozou

 protected:
  void hideEvent(QHideEvent* e) override {
    if (onClose) onClose();
    QDialog::hideEvent(e);
  }

 private:
  CZtenken& program_;
  QWidget* selBody_ = nullptr;  // the extraction panel below its caption line
  ui::FormScaler* scaler_ = nullptr;
  // Code lists, in the order of the filter lists.
  QStringList touroku_, kari_, siryou_, usyubetu_, himoku_, bunrui_, betu_, syozoku_, tenken_, yoyaku_, kasi_, syozou_;
};

}  // namespace lx::ztenken
