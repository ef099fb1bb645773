#pragma once
// Today and the school year as the overdue programs show and use them, from the suite's clock.
#include <QString>

namespace lx::overdue {

struct OverdueDates {
  int today = 0;      // yyyymmdd
  QString todayText;  // "2024/4/5"
  int year = 0, month = 0, day = 0;
  int schoolYear = 0;   // the year the school year began in (April)
  int schoolYear2 = 0;  // schoolYear mod 100
};
OverdueDates MakeOverdueDates();

}  // namespace lx::overdue
