#pragma once
// The year tables of the collection statistics, filled from the statistics records (ZTOUKEI\Ztoukei<f>):
// counts by school year, registration month and class, and by school year, month and cost item.
#include <QString>

#include <vector>

namespace lx::ztoukei {

inline constexpr int kYearBuckets = 101;  // 0..99 the school years 2000-2049 and 1950-1999, 100 年度不明
inline constexpr int kUnknownBucket = 100;
inline constexpr int kMonths = 13;        // 0 unknown, 1..12
inline constexpr int kClasses = 11;       // 0..9, 10 unknown
inline constexpr int kCostItems = 51;     // 0 none, 1..49, 50 every code above 49

// The school year (April to March) of a calendar year and month; month 0 (unknown) gives the year before.
inline int SchoolYearOf(int year, int month) { return month < 4 ? year - 1 : year; }
// Bucket of a school year: 1950..2049 by the year mod 100, every other year 100.
inline int YearBucket(int schoolYear) {
  return schoolYear >= 1950 && schoolYear <= 2049 ? schoolYear % 100 : kUnknownBucket;
}

// 32-bit counters: a migrated collection can put far more than 32767 items into one month's cell.
struct YearTables {
  std::vector<int> bunrui = std::vector<int>(kYearBuckets * kMonths * kClasses, 0);
  std::vector<int> himoku = std::vector<int>(kYearBuckets * kMonths * kCostItems, 0);
  int lastMaterialNumber = 0;

  int& Bunrui(int bucket, int month, int cls) { return bunrui[(bucket * kMonths + month) * kClasses + cls]; }
  int Bunrui(int bucket, int month, int cls) const { return bunrui[(bucket * kMonths + month) * kClasses + cls]; }
  int& Himoku(int bucket, int month, int item) { return himoku[(bucket * kMonths + month) * kCostItems + item]; }
  int Himoku(int bucket, int month, int item) const {
    return himoku[(bucket * kMonths + month) * kCostItems + item];
  }
};

// One statistics record, normalised for the tallies.
struct TallyRecord {
  int materialNumber = 0;
  int schoolYear = 0;
  int month = 0;
  int kind = 0;
  int cls = 10;
  int costItem = 0;
};

// Adds a record to both tables; 1 counted, 0 left out by the material-kind filter (0 counts every kind).
int AddZtoukeiTally(YearTables& tables, const TallyRecord& record, int materialKind);
// Clears and refills the tables from every statistics file; withdrawn and missing items only when
// `includeWithdrawn`. Returns the number of records counted.
int LoadZtoukeiTallies(YearTables& tables, int materialKind, bool includeWithdrawn);

// An acceptance date of a holding record ("2011/5/1", "2012.3.31"). 0 parsed and of `schoolYear` (or
// `schoolYear` 0 or below); -1 shorter than 8 characters or of another school year; -2 not three parts.
// The outputs are written whenever the text splits into three parts.
struct UkeireDate {
  int year = 0, month = 0, day = 0, schoolYear = 0, dateNumber = 0;
};
int ParseUkeireDate(const QString& text, int schoolYear, UkeireDate& out);

}  // namespace lx::ztoukei
