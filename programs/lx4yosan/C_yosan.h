#pragma once
// The budget program lx4yosan (program code 301): its own state. The budget files, the tables, the tally and
// the expenditure list are the budget library's (budget/); the program holds what its two windows show.
#include <QString>
#include <QStringList>

#include "budget/AcquisitionTally.h"
#include "budget/AmountText.h"
#include "budget/BudgetFiles.h"
#include "budget/BudgetTables.h"
#include "budget/ExpenditureList.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::yosan {

using namespace lx::budget;

inline const QString kYosanCaption = QStringLiteral("LXBASEV4・予算管理");
inline const QString kKaikeiCaption = QStringLiteral("予算管理　支出資料");
inline const QString kMainWindowState = QStringLiteral("lxz_yosan_1");
inline const QString kKaikeiWindowState = QStringLiteral("lxz_yosan_2");
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpkaikeidata.$$$");
inline const QString kHandOffPath = QStringLiteral("C:\\LX4TMP\\humeisyosi.txt");
inline const QString kNoBudgetAtStartText = QStringLiteral("この年度の予算額を入力して下さい。*");
inline const QString kNoBudgetText = QStringLiteral("この年度の予算額が設定されていません！");
inline const QString kNoItemMatchText = QStringLiteral("編集中の費目名が一致しません！");
inline const QString kChooseYearText = QStringLiteral("年度を指定して下さい！");
inline const QString kSavedTalliesText = QStringLiteral("集計結果を保存しました。");
inline const QString kZeroTotalText = QStringLiteral("蔵書総数が 0 です！");
inline const QString kNoKnownClassText = QStringLiteral("分類が判明している蔵書がありません！");
inline const QString kPlanTooSmallText = QStringLiteral("購入計画数は、50冊以上を指定して下さい。");
inline const QString kNothingSelectedText = QStringLiteral("出力する資料が選択されていません！");

const frame::ProgramInfo& YosanProgramInfo();

// The fixed text of the update-history panel.
QString UpdateHistoryText();

// The writers of the two outputs: mode 1 the print data file, mode 0 the file at `path`. 0 written; -1 not
// written; -2 no item selected (nothing written).
int WriteLines(int mode, const QString& path, const QStringList& lines);

class CYosan {
 public:
  frame::Session session;
  BudgetTables tables;
  TallyResult tally;
  ExpenditureList list;
  int lastMaterialNumber = 0;
  int lastNumberResult = -1;
  QList<int> bsyosiFiles;
  QString todayText;  // "2016/5/1"
  QString printDate;
  QStringList yearEntries;  // "通算累計", then the ten years

  // PrepareBudgetYears and the code tables, control record and file list of the start.
  void Prepare();
  // The year of an entry of the year list (0 for the first).
  int YearOfEntry(int index) const;
  // Reads a year's three files into the tables (the number cells emptied first). The result of the budget
  // file's read.
  int ReadYear(int year);
  // Reads a year's class and bookshop files into the tables (and the balance grid). 0 when both were read.
  int ReadClassesAndShops(int year);
  // Writes the three year files; the results of each.
  int SaveYosan(int year);
  int SaveBunrui(int year);
  int SaveMise(int year);
  // The acquisition tally of `year` into the tables.
  void Tally(int year, const TallyOptions& options);
  int HighestBsyosiFile() const { return bsyosiFiles.isEmpty() ? 0 : bsyosiFiles.last(); }
};

}  // namespace lx::yosan
