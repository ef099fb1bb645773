/*
 * Reads the clock once and derives every field from that one date, so that numbers, text and
 * school year agree even when midnight passes meanwhile.
 */
#include "overdue/OverdueDates.h"

#include "platform/Clock.h"
#include "store/lending/LendingDate.h"

namespace lx::overdue {

OverdueDates MakeOverdueDates() {
  const QDate d = platform::Today();
  OverdueDates t;
  t.year = d.year();
  t.month = d.month();
  t.day = d.day();
  t.today = store::lending::DateNumber(d);
  t.todayText = QStringLiteral("%1/%2/%3").arg(t.year).arg(t.month).arg(t.day);
  t.schoolYear = store::lending::SchoolYearOf(d);
  t.schoolYear2 = t.schoolYear % 100;
  return t;
}

}  // namespace lx::overdue
