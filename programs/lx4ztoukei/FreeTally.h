#pragma once
// Tallies that read the holding records afresh: the free tally by one or two items (page
// "その他の項目で集計", grid SGotoukei) and the items behind a cell of a one-year class view.
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "KoumokuRules.h"
#include "TallyGrid.h"

namespace lx::ztoukei {

inline constexpr int kKoumokuValues = 101;
inline constexpr int kFreeGridSize = 105;  // SGotoukei: rows and columns 0..104

struct FreeTallyOptions {
  KoumokuFilter filter;
  bool dateRange = false;
  int dateStart = 0, dateEnd = 0;  // yyyymmdd
  int priceChoice = 2;             // 0 定価, 1 税抜き購入価格, 2 税込購入価格
};
// The number range of the page: the two leading integers, swapped when the end is below the start.
void SetNumberRange(FreeTallyOptions& o, const QString& start, const QString& end);

struct Koumoku1Result {
  std::array<qint64, kKoumokuValues> count{};
  std::array<qint64, kKoumokuValues> price{};
  int hits = 0;
};
struct Koumoku2Result {
  // [second item's index][first item's index]
  std::vector<qint64> count = std::vector<qint64>(kKoumokuValues * kKoumokuValues, 0);
  std::vector<qint64> price = std::vector<qint64>(kKoumokuValues * kKoumokuValues, 0);
  int hits = 0;
};

// Called once per holding file number 0..999 (the progress bar's step).
using TallyProgress = std::function<void(int fileNumber)>;

// The scan lets the progress bar be seen: a short pause for each holding file number without a file that
// opens, and a longer one with the bar full once the last file is read.
struct TallyPauses {
  int missingFileMs = 5;
  int fullBarMs = 1000;
};

// Called with the hits once the last file is read, before the pause with the bar full (the window shows them).
using TallyHits = std::function<void(int hits)>;

// One record of the scan: counted when inside the date range. 1 counted, 0 not.
int CountKoumoku1(Koumoku1Result& r, int item, const KoumokuValues& v, const FreeTallyOptions& o);
int CountKoumoku2(Koumoku2Result& r, int first, int second, const KoumokuValues& v, const FreeTallyOptions& o);

// The scans over every holding record that has a title; the hits.
int TallyKoumoku1(int item, const FreeTallyOptions& o, Koumoku1Result& r, const TallyProgress& progress = {},
                  const TallyPauses& pauses = {}, const TallyHits& hits = {});
// -1 when the two items are the same (nothing tallied, no pause).
int TallyKoumoku2(int first, int second, const FreeTallyOptions& o, Koumoku2Result& r,
                  const TallyProgress& progress = {}, const TallyPauses& pauses = {}, const TallyHits& hits = {});

// Results into the grid (labels in row 0 and column 0 stay): one item down column 1 (counts) and column 2
// (price sums) from row 2, totals in row 1; two items as a cross table of counts or price sums, the first
// item down the rows up to lastFirst, the second along the columns up to lastSecond.
void ShowKoumoku1Table(TallyGrid& grid, int item, const Koumoku1Result& r);
void ShowKoumoku2Table(TallyGrid& grid, const Koumoku2Result& r, int lastFirst, int lastSecond, bool counts);

// The axis labels of an item (row axis in column 0, or column axis in row 0 when `second`). The class and
// cost-item labels come from the year grids' headings, the material kinds from the kind choices
// (item i of the combo, item 0 全資料 not used).
struct AxisSources {
  QStringList bunruiHeadings;  // columns 1..11 of the class grid
  QStringList himokuHeadings;  // columns 1..51 of the cost-item grid
  QStringList kindItems;       // items 1.. of the material-kind combo
};
// Returns the line count of the table it read (the shelf item's last index), or -1.
int SetKoumokuAxis(TallyGrid& grid, int item, bool second, const AxisSources& sources);

// Items of one cell of a one-year class view: at most `expected` lines "000123:<title 7>" ordered by
// material number.
QStringList ListBunruiCellItems(int schoolYear, int month, int cls, int expected, int materialKind,
                                bool includeWithdrawn);

}  // namespace lx::ztoukei
