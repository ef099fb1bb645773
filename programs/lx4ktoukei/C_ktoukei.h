#pragma once
// The lending statistics program lx4ktoukei (program code 203): its state for the whole run (today, the
// school year and the other year of the other-years dialog, the school settings, the lending-root flag, the
// overflow value, the totals shown and the last re-tally) and the routines its two windows share. The sums,
// rankings and corrections themselves are the lending store's (store/lending).
#include <QDate>
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/lending/KtoukeiSums.h"
#include "store/lending/PlaceRankings.h"
#include "store/lending/TotalsRetally.h"
#include "store/lending/UserRankings.h"

namespace lx::ktoukei {

inline const QString kKtoukeiCaption = QStringLiteral("LXBASEV4・貸出統計");
const frame::ProgramInfo& KtoukeiProgramInfo();

// Today as the program shows it (SetStatisticsDates).
struct KtoukeiDates {
  int year = 0, month = 0, day = 0;
  QString todayText;   // "2015/4/7"
  int schoolYear = 0;
  int monthEntry = 1;  // the entry of the class page's month selector: April 1 .. March 12
};
KtoukeiDates MakeKtoukeiDates(const QDate& today);

// The month selectors' entries: "年間", "４月" … "３月" (the user page's adds "通算" and "年間･今年度" first).
QStringList MonthEntries();
QStringList PeriodEntries();
// Selector index to calendar month (0 the whole year) and to the user page's period code (99, 88, month).
int MonthOfEntry(int index);
int PeriodOfEntry(int index);
// The user selectors' entries: the four fixed ones and "<g> 年" per grade.
QStringList UserGroupEntries(int grades);
// The day-range field's text ("0405") checked as a month and day: 0 fine; 1 empty; 2 month; 3 day.
int CheckMonthDay(const QString& text, int& month, int& day);

class CKtoukei {
 public:
  CKtoukei();
  frame::Session session;
  KtoukeiDates dates;
  int otherYear = 0;
  QString schoolNumber, schoolName;
  store::lending::SchoolShape shape;
  bool rootMoved = false;
  int overflowValue = 5000;
  // The four totals as last read from the summary (the display image), and the last re-tally.
  store::lending::KasiinfoTotals shownTotals;
  store::lending::RetallyResult retally;
  QString programFolder;  // the folder the program started in, for the print workbooks

  // ReadSchoolGrades: 0 read, -1 no school settings file.
  int ReadSchoolGrades();
  // LoadKasiinfoTotals of the school year into shownTotals (the codes of ReadKasiinfoTotals).
  int LoadTotals();
  // The class-group sums of a year (the school year or the other year), each day cleaned by the overflow limit.
  int SumDays(int year, int userGroup, int firstDay, int lastDay, store::lending::ClassGroupTable& table) const;
  // The user ranking of a year's admission years.
  std::vector<store::lending::UserRow> RankUsers(int year, int userGroup, int period, bool* ok = nullptr) const;
};

}  // namespace lx::ktoukei
