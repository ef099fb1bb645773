#pragma once
// The result dialog "蔵書点検・点検結果の処理": tally a medium, list the items not scanned page by page,
// compare with a previous check, merge further media, record missing and found items in the collection
// and print or save the result.
#include <QDialog>

#include <functional>

#include "C_ztenken.h"
#include "inventory/CheckResults.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lx::ui {
class FormScaler;
}

namespace lx::ztenken {

class TSyousaiDialog;

// One set of figures: a label per cell, in the rows of the result panel. The figure labels are named after
// their row and column, with `suffix` after the name ("Lkaikasou2": the open shelves' total of the set "2").
struct FigurePanel {
  FigurePanel(QFrame* panel, const QString& title, const QString& suffix);
  void Show(const tenken::ResultFigures& f);
  QFrame* frame;
  QLabel *makeDate, *lastCheck, *total, *lent, *checked, *missing;
  QLabel* rows[5][3];  // 開架, 閉架, 教科, 除籍, 未登録 (its 不明数 hidden): 総数, 点検数, 不明数
};

class TKekkaDialog : public QDialog {
  Q_OBJECT

 public:
  TKekkaDialog(CZtenken& program, QWidget* parent = nullptr);

  void FormActivate();
  void SetDriveText(const QString& text);
  void BstartClick();
  void BBsumClick();
  void BBsyougouClick();
  void BsyougoukaisiClick();
  void CompareClick(int kind);
  void BmergeOKClick();
  void BmergeClick();
  void BupClick();
  void BdownClick();
  void BhumeikirokuClick();
  void BhakkenkirokuClick();
  void BprintClick();
  void BfileClick();
  void ShowResultPage(int start);
  void Label44Click();
  void ResizeKit1ExitResize(double horizontal, double vertical);
  ui::FormScaler* scaler() const { return scaler_; }
  void ResetResultLabels(int kind);
  // The lines of a report (CheckReports.h) from what the dialog shows.
  QStringList ReportLines(int kind, int preview) const;

  TSyousaiDialog* syousai = nullptr;
  tenken::CheckResults results;
  tenken::ResultFigures current, previous;
  QString mergeMakeDate, mergeLastCheck;
  int pageStart = 0;

  // Window-state hooks of the program.
  std::function<void()> onOpen, onClose;

  QComboBox *CBdrive, *CBdrive2, *CBdrive3;
  QPushButton *Bchdrive, *Bchdrive2, *Bchdrive3, *Bstart, *BBsum, *BBsyougou, *Bsyougoukaisi, *Brenzoku, *Bkonkai,
      *Bzenkai, *Bhumeikiroku, *Bhakkenkiroku, *BBselect, *BBoutput, *BBmerge, *BmergeOK, *Bmerge, *Lendmerge, *Bup,
      *Bdown, *BBclose, *Bprint, *Bfile;
  QCheckBox *CBzyosekiNO, *CBpre;
  QRadioButton *RBtoukei, *RBlist;
  QFrame *Pmenu, *Psyougou, *Pmerge, *Pprint, *PzyosekiNO, *Psyuukei, *Psyuukei2;
  QLabel *Lpage, *Lsyougouhumei, *Lhaitaexp, *Lmergemkdate, *Lmergelast;
  QPushButton *LopenPsyougou, *Label44;
  FigurePanel *currentFigures, *previousFigures;
  QTableWidget* SGdata;
  QProgressBar* PBdata;

 protected:
  void hideEvent(QHideEvent* e) override {
    if (opened_ && onClose) onClose();
    opened_ = false;
    QDialog::hideEvent(e);
  }

 private:
  bool opened_ = false;
  void ShowFigures();
  void ShowPreviousFigures();
  ui::FormScaler* scaler_ = nullptr;
  bool previousPlaced_ = false;
  void TogglePanel(QFrame* panel);
  void ListDrives(QComboBox* box);
  void RecordResults(int mode);

  CZtenken& program_;
  QStringList expenseList_;
};

}  // namespace lx::ztenken
