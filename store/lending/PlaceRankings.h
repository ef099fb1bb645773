#pragma once
// Rankings of record places (titles) by a count per place, as the lending statistics program and the
// statistics rebuild list them, and the rows that show them.
//
// A count table holds, for each place file f (0..999), the counts of its records (empty when the source file
// of f was missing or could not be read). A ranking keeps the places whose count is at least a threshold
// that starts at 1 and rises by 2 while more than 2000 places reach it, so the list never holds more than
// 2000 entries. Entries are ordered by the text "<10000 - count>,<f>,<r>" in character order: the largest
// count first, equal counts by the text of f and then of r (file 10 before file 2).
//
// Every source file is read once, whole; a ranking never reads a file again for a raised threshold.
#include <QString>

#include <vector>

#include "frame/Session.h"

namespace lx::store::lending {

using PlaceCountTable = std::vector<std::vector<int>>;  // [place file][place record]

struct PlaceRankEntry {
  int count = 0;
  int placeFile = 0;
  int placeRecord = 0;
};

inline constexpr int kTitleRankLimit = 2000;
// The ranking of a count table. *threshold (optional) gets the threshold it ended with.
std::vector<PlaceRankEntry> RankPlaces(const PlaceCountTable& counts, int limit = kTitleRankLimit,
                                       int* threshold = nullptr);

// ---- count tables ------------------------------------------------------------------------------------
// Times lent of each lending record (KASI_<f>, signed, as stored) under the lending root.
PlaceCountTable KasiLendCounts(bool rootMoved);
// The year's loans of each item from the school year's ttk<f>: month item 0 the twelve counters, 1..9 the
// counter of April..December, 10..12 of January..March; only counters 1..249 count.
PlaceCountTable TtkYearCounts(int schoolYear, int monthItem);
// The sums over the school years `years` of every item's twelve monthly counters, each counter taken only
// when it is at least 1 and at most `counterMax` (16-bit sums, as the work files keep them).
PlaceCountTable TtkSumsOverYears(const std::vector<int>& years, int counterMax);
// The school years 2010..lastYear whose statistics folder exists.
std::vector<int> StatisticsYears(int firstYear, int lastYear);

// The all-time ranking "年度集計値で表示": the sums of the years 2010..lastYear (counters of at most 50) into
// the shared work files \LXBASEGYO\KASITOUKEI\ruikei\ttk2_<f> (1000 unsigned 16-bit sums each), made in
// memory and written once, under the lock "kasitoukeiruikei" (lock mode above 2), each file through a new
// file renamed over the old one. The table of sums; *written (optional) 0 written, -1 a work file could not
// be written, -999 the lock was not obtained (nothing written; the sums are still given).
PlaceCountTable RebuildYearSumWorkFiles(frame::Session& session, int lastYear, int* written = nullptr);

// ---- rows --------------------------------------------------------------------------------------------
struct TitleRow {
  QString rank;        // the ranking number shown, empty when none
  int materialNumber = 0;  // 0 when the place has none
  QString title;       // empty when the basic record could not be read
  bool titleRead = false;
  int count = 0;
  int placeFile = 0;
  int placeRecord = 0;
};
enum class TitleRowMode {
  // Places without a material number or a readable title are left out; competition ranking (9,7,7,5 ->
  // 1,2,2,4): the lending statistics' current year and the rebuild.
  KnownOnly,
  // Every entry keeps its row; dense ranking (9,7,7,5 -> 1,2,2,3) on every row (other years, times lent).
  DenseEveryRow,
  // The same, but a row without material number shows no number (other years, the year's ranking).
  DenseKnownRows,
};
// The rows of a ranking: each place file's place slots and basic records read once for all its entries.
std::vector<TitleRow> TitleRowsOf(const std::vector<PlaceRankEntry>& entries, TitleRowMode mode);

// The title of a basic record's units (up to the first zero unit): the first comma-text field beginning with
// "$T", from its third character, a first "1" shown as a blank; "書誌情報なし" when there is none.
QString TitleOfRecordUnits(const QString& units);

}  // namespace lx::store::lending
