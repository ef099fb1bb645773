#pragma once
// Sums of the yearly lending statistics (Ktoukei, LendingStatistics.h) over a range of day slots for one
// user group, as the lending statistics program and the statistics rebuild show them.
//
// User group: 0 all users, 1 general users, 2 staff, 3 all pupils, 4 + k the pupils of grade k + 1, class by
// class. Only grades 1..G and classes 1..C of the school settings take part.
// Class-group table: 11 rows (classification groups 0..10, 10 "不明") of 99 sums; the user groups 0..3 use
// column 0 only, a grade column c for class c + 1. The sums are 64-bit, so no year of loans overflows them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace lx::store::lending {

// The shape of the school of the school settings: grades (code 2) and classes per grade (code 3).
struct SchoolShape {
  int grades = 0;
  int classes = 0;
};
inline constexpr int kMaxGrades = 12;
inline constexpr int kMaxClasses = 99;
inline const QString kSchoolShapeTooLargeText = QStringLiteral(
    "学校設定の学年数が12、またはクラス数が99を超えています。\nこの設定では貸出統計を集計できません。");
// True when the statistics can hold the school (at most 12 grades and 99 classes per grade).
bool SchoolShapeFits(const SchoolShape& shape);

inline constexpr int kClassGroups = 11;
struct ClassGroupTable {
  std::array<std::array<qint64, kMaxClasses>, kClassGroups> cells{};
  void Clear() { cells = {}; }
};

// Cleans one day record in place before it is added.
using DayRecordCleaning = std::function<void(QByteArray&)>;

// The overflow limit of the lending statistics program (kasi_overF.txt, OverflowSetting.h): while the value is
// 1000 or less, a staff total below 0 or above 3 x value and a general-user total below 0 or above the value
// become 1, a pupil cell above the value becomes 1, and a pupil cell of a grade index of G or more and a class
// index of C or more becomes 0 (ClampKtoukeiOverflow).
void ClampKtoukeiOverflow(QByteArray& dayRecord, int overflowValue, const SchoolShape& shape);
// The rebuild's reading: a staff counter outside 0..staffMax, a general counter outside 0..generalMax and a
// pupil cell above pupilMax read as 0.
void ZeroOutOfRange(QByteArray& dayRecord, int staffMax, int generalMax, int pupilMax);

// Fills `table` from the day records firstDay..lastDay (inclusive) of the Ktoukei file at `suitePath`, read
// in one read (SumKtoukeiDays). The table is zeroed first. 0 done; -1 the file does not exist; -2 it cannot
// be opened; -3 the last record of the range was not read whole (also for an empty range); the whole records
// before it are added.
int SumKtoukeiDays(const QString& suitePath, int userGroup, int firstDay, int lastDay, const SchoolShape& shape,
                   const DayRecordCleaning& clean, ClassGroupTable& table);

// The row headings of a user group: " 全体", " 一般", " 職員", " 全生徒" for the groups 0..3 (one row), and
// "<c> 組" for c = 1..C for a grade.
QStringList ClassTableHeadings(int userGroup, const SchoolShape& shape);

// The rows a class table shows: the counts of the classification groups 0..10, their total; and the total of
// all rows.
struct ClassTableRow {
  std::array<qint64, kClassGroups> counts{};
  qint64 total = 0;
};
struct ClassTableView {
  std::vector<ClassTableRow> rows;
  qint64 grandTotal = 0;
};
ClassTableView ClassTableOf(const ClassGroupTable& table, int userGroup, const SchoolShape& shape);

// The twelve column headings of a class table: "0:総記" .. "9:文学", "不明", "　合計".
const QStringList& ClassGroupHeadings();

// Day slot range of a month of the class pages: month 0 gives 1..372, month m gives 31m - 30 .. 31m.
void DayRangeOfMonth(int month, int& firstDay, int& lastDay);

}  // namespace lx::store::lending
