#pragma once
// The tables of the budget window, kept as the cell texts the window shows (the budget files and outputs are
// made of these texts): the expense items with their budget, executed amount, remaining budget and count, the
// unidentified and totals rows, the classes, the bookshops and the collection-balance grid. The window draws
// its grids from this record; every rule on the tables is a function here.
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

#include "budget/AcquisitionTally.h"
#include "budget/BudgetFiles.h"

namespace lx::budget {

inline constexpr int kItemRows = 105, kItemColumns = 7;  // SGhimoku (rows 0 to 99 used)
inline constexpr int kShopRows = 105, kShopColumns = 5;  // SGmise (rows 0 to 99 used)
inline constexpr int kClassRows = 15, kClassColumns = 4;  // SGbunrui (rows 0 to 11 used)
inline constexpr int kHaibunRows = 15, kHaibunColumns = 13;  // SGhaibun (rows 0 to 10 used)
inline constexpr int kTotalRowColumns = 6;  // SGhhumei, SGhkei

using Grid = QVector<QStringList>;

struct BudgetTables {
  Grid himoku, bunrui, mise, haibun;
  QStringList hhumei, hkei;
  QStringList items, shops, materials, acquisitions;  // the code tables
  std::array<int, 10> targets = kDefaultTargets;
  QString totalText;  // Ltotal
  qint64 total = 0;
  int currentYear = 0;
  int selectedYear = 0;
  // The lines of each year file as read or written last (what the window has seen of the file).
  QStringList seenYosan, seenBunrui, seenMise;
};

// Empty tables of their sizes with the fixed texts: class labels, balance headings, the two row labels.
void InitTables(BudgetTables& t);
// The expense items into column 0 from row 0, the bookshops from row 1 under "書店不明".
void PlaceCodeTables(BudgetTables& t);
// Empties the number cells of every row (row 0 included) before a year's files are placed.
void ClearYearNumbers(BudgetTables& t);
// Places a year's files; PlaceBunrui also fills the balance grid rows 1, 5, 6 and the total.
void PlaceYosan(BudgetTables& t, const QStringList& lines);
void PlaceBunrui(BudgetTables& t, int year, const QStringList& lines);
void PlaceMise(BudgetTables& t, const QStringList& lines);
// The lines the window writes into the three year files.
QStringList YosanLines(const BudgetTables& t);
QStringList BunruiLines(const BudgetTables& t);
QStringList MiseLines(const BudgetTables& t);

// Rows 0 up to the first empty item cell (at most 100).
int ItemRowCount(const BudgetTables& t);
int ShopRowCount(const BudgetTables& t);
void UpdateBudgetTotals(BudgetTables& t, int year);
void UpdateClassTotals(BudgetTables& t);
void ResetBudgetTable(BudgetTables& t);
// "反映": the row whose item cell equals `item` gets the budget, executed and remaining amounts. The row, or
// -1 when none matches ("編集中の費目名が一致しません！").
int ApplyBudgetEntry(BudgetTables& t, const QString& item, const QString& budget, const QString& executed);
// The tally's numbers into the tables (and, for year 0, the holdings row of the balance grid).
void ApplyTally(BudgetTables& t, int year, const TallyResult& r);

// ComputeAllocation: 0 done; -1 holdings total 0 or less ("蔵書総数が 0 です！"); -2 every book of an
// unidentified class (no share can be computed; "分類が判明している蔵書がありません！").
int ComputeAllocation(BudgetTables& t, int year);
// ComputePurchasePlan (the planned number as typed; `quick`: "標準配分への回復を急ぐ"): 0 done; 1 empty (nothing
// done); -1 below 50 ("購入計画数は、50冊以上を指定して下さい。").
int ComputePurchasePlan(BudgetTables& t, const QString& planned, bool quick);
// Row 3 of the balance grid from the targets.
void ShowTargets(BudgetTables& t);

// The yearly report (print data with its first field, or a file without it).
QStringList BudgetReportLines(const BudgetTables& t, const QString& yearText, bool printData, bool preview);

}  // namespace lx::budget
