#pragma once
// The bibliographic data check dialog "書誌データ検査": the four checks and repairs of the collection's record
// and entry files over one list of findings, the control record's last numbers and the start of the
// registration program.
#include <QDialog>
#include <QPoint>

#include "C_datamente.h"
#include "RepairRuns.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QComboBox;

namespace lx::datamente {

// The control record's last material number and last place file, read without creating the file.
// 0 read; -1 \LXBASEDAT missing; -2 Ebase missing or not readable.
int ReadEbaseForCheck(int& lastNumber, int& lastPlaceFile);

// Where the result panel opens after a repair of a section (1 ZN, 2 FD, 3 SE, 4 ZE).
QPoint ResultPanelPosition(int section);

// The object names of the survey's labels: the total of count row `row` (from 0), and its cell in block
// column `column` (1-5).
QString SurveyTotalName(int row);
QString SurveyCountName(int column, int row);

class TSyosiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSyosiDialog(CDatamente& program, QWidget* parent = nullptr);

  void FormActivate();
  // The checks by section: 1 ZN, 2 FD, 3 SE, 4 ZE.
  void CheckClick(int section);
  void RepairClick(int section);
  void BdelselClick();
  void BztkidouClick();
  // The entry block survey: each ticked column surveys the block it shows.
  void BentorykensaClick();
  void BatoClick();
  void BmaeClick();
  void ClearBlockCounts();
  void ShowBlocks(int first);

  QListWidget* LBchdata = nullptr;
  int listKind = 0;  // the check that filled the list: 1 ZN, 2 FD, 3 SE, 4 ZE
  QPushButton* Bcheck[5] = {};   // BsyosiZNkensa, BsyosiFDkensa, BsEkensa, BzEkensa by section 1..4
  QPushButton* Brepair[5] = {};  // BsyosiZNhukugen, BsyosiFDhukugen, BsEhukugen, BzEhukugen
  QLabel* Lcount[5] = {};        // LsyosiZNhusei, LsyosiFDhuzai, LentorySEhusei, LentoryZEhusei
  QRadioButton* RBsyosiY = nullptr;
  QRadioButton* RBsentoryY = nullptr;
  QPushButton* Bdelsel = nullptr;
  QPushButton* Bztkidou = nullptr;
  QLabel* Llastzn = nullptr;
  QLabel* Llastsfn = nullptr;
  QLabel* Llastsdn = nullptr;
  QWidget* Pkekka = nullptr;
  QLabel* Lokcount = nullptr;
  QLabel* LerrBcount = nullptr;
  QLabel* LerrLcount = nullptr;
  QLabel* LerrEcount = nullptr;
  QLabel* LerrZNcount = nullptr;
  QWidget* Psetumei = nullptr;
  QWidget* Ptaisyo = nullptr;
  QProgressBar* PBsyosi = nullptr;
  QCheckBox* CBmente[5] = {};
  QComboBox* CBfile[5] = {};
  // Per column, in the order of EntryAnalysis.h's SurveyCount, then the rows "書誌データ数：" and
  // "不正書誌数：", which the entry survey does not count (they are only emptied).
  static constexpr int kSurveyRows = 13;
  QLabel* Lcounts[5][kSurveyRows] = {};
  QLabel* Ltotals[kSurveyRows] = {};
  QPushButton* Bsyosikensa = nullptr;  // "書誌検査開始": the survey, as "エントリー検査開始"
  QPushButton* Bblock = nullptr;       // "ファイルブロック変更": the next five blocks, as "＞"
  class TEntoryDialog* entoryDialog = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStringList ListLines() const;
  void SetListLines(const QStringList& lines);
  void ShowCheckLines(int section, const QStringList& lines);  // a check's findings, once it has ended
  void ShowCounts(const RepairCounts& c, RepairKind kind);
  CDatamente& program_;
};

}  // namespace lx::datamente
