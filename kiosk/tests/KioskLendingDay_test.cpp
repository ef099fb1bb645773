// The kiosk's lending day and due date: taken when a loan happens, the loan period carried over whole
// months, the next open day of the store's calendars (created for a missing year), the school year.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "frame/Session.h"
#include "kiosk/KioskLoan.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

namespace lx::kiosk {
namespace {

// Gives each test its own data root and a fixed clock, so dates and calendar files can be checked
// exactly. A test writes KASIENV.csv, loads the settings and then asks for the lending day.
class KioskLendingDayTest : public ::testing::Test {
 protected:
  KioskLendingDayTest() : k(session) {}
  // The test clock is set through static calls, not held by the fixture, so it has to be taken
  // away before another test runs.
  void TearDown() override { platform::ClearTestClock(); }
  static void SetDay(int y, int m, int d) { platform::SetTestClock(QDateTime(QDate(y, m, d), QTime(9, 0))); }
  QString Path(const QString& rel) const { return roots.data() + QLatin1Char('/') + rel; }
  QByteArray Get(const QString& rel) const {
    QFile f(Path(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void PutKasienv(const QString& text) {
    QDir().mkpath(Path(QStringLiteral("LXBASEGYO/KASIDASI")));
    QFile f(Path(QStringLiteral("LXBASEGYO/KASIDASI/KASIENV.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
  }
  // Members are built in this order and destroyed in reverse: the session must exist before `k`
  // takes it, and the data root outlasts both.
  platform::TestRoots roots;
  frame::Session session;
  KioskLending k;
};

TEST_F(KioskLendingDayTest, TheDueDateCarriesWholeMonthsAndMovesToTheNextOpenDay) {
  PutKasienv(QStringLiteral("5,30\r\n"));
  EXPECT_EQ(LoadKioskLending(k.lending), 30);
  SetDay(2026, 1, 31);
  KioskLendingDay d = PrepareLendingDay(k.lending);
  EXPECT_EQ(d.dateText, QStringLiteral("2026/1/31(土)"));
  // One day completes the count to 1 February, 28 more reach 1 March and the thirtieth falls on 2
  // March, an open Monday.
  EXPECT_EQ(d.dueDate, 20260302) << "31 January + 30 days is 2 March";
  EXPECT_EQ(d.dueText, QStringLiteral("2026/3/2(月)"));
  EXPECT_EQ(d.schoolYear, 2025);
  // The index is 31 for each full month before plus the day, so 31 January gives 31 and 2 February
  // gives 33.
  EXPECT_EQ(d.dayIndex, 31);
  EXPECT_TRUE(QDir(Path(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2025"))).exists());
  EXPECT_TRUE(QDir(Path(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/2025"))).exists());

  PutKasienv(QStringLiteral("5,14\r\n"));
  LoadKioskLending(k.lending);
  d = PrepareLendingDay(k.lending);
  EXPECT_EQ(d.dueDate, 20260216) << "14 February is a closed Saturday: the Monday after";

  // The day is taken at each loan: the next day gives the next due date.
  SetDay(2026, 2, 2);
  d = PrepareLendingDay(k.lending);
  // Two weeks from Monday 2 February is Monday 16 February itself, the same date as before but
  // without a move.
  EXPECT_EQ(d.dueDate, 20260216);
  EXPECT_EQ(d.dayIndex, 33);
  SetDay(2026, 4, 1);
  d = PrepareLendingDay(k.lending);
  // The school year changes on 1 April; in January it was still 2025.
  EXPECT_EQ(d.schoolYear, 2026);
  EXPECT_EQ(d.dueDate, 20260415);
}

TEST_F(KioskLendingDayTest, CalendarsOfMissingYearsAreMadeByTheStore) {
  LoadKioskLending(k.lending);
  EXPECT_EQ(k.lending.conditions.periodPupils, 14) << "no KASIENV.csv: 14 days";
  SetDay(2025, 12, 25);
  const KioskLendingDay d = PrepareLendingDay(k.lending);
  // 14 days from 25 December end in the next year, which is why the calendar of 2026 is needed and
  // made.
  EXPECT_EQ(d.dueDate, 20260108);
  const QByteArray y2026 = Get(QStringLiteral("LXBASEGYO/KASIDASI/ENTYOU2026"));
  ASSERT_EQ(y2026.size(), 512);
  EXPECT_EQ(qFromLittleEndian<qint16>(y2026.constData() + 4), 3) << "1 January 2026 is a Thursday";
  // After 8 leading bytes each month takes 32 bytes, indexed by month and day. The value is the
  // weekday counted from Monday as 0, plus 10 when closed: a closed Saturday is 15, an open one 5.
  EXPECT_EQ(y2026[8 + 1 * 32 + 3], 15) << "3 January 2026, a Saturday, is closed";
  EXPECT_EQ(y2026[8 + 1 * 32 + 4], 16) << "4 January 2026 is a Sunday";
  SetDay(2024, 1, 10);
  PrepareLendingDay(k.lending);
  const QByteArray y2024 = Get(QStringLiteral("LXBASEGYO/KASIDASI/ENTYOU2024"));
  ASSERT_EQ(y2024.size(), 512);
  EXPECT_EQ(qFromLittleEndian<qint16>(y2024.constData() + 4), 0) << "1 January 2024 is a Monday";

  // Saturdays open by KASIENV.csv code 16: a new year's calendar opens them.
  PutKasienv(QStringLiteral("5,14\r\n16,1\r\n"));
  LoadKioskLending(k.lending);
  SetDay(2027, 12, 20);
  PrepareLendingDay(k.lending);
  // The file read is the calendar of 2027, the year of the lending day.
  const QByteArray y2028 = Get(QStringLiteral("LXBASEGYO/KASIDASI/ENTYOU2027"));
  ASSERT_EQ(y2028.size(), 512);
  EXPECT_EQ(y2028[8 + 1 * 32 + 2], 5) << "2 January 2027, a Saturday, is open";
}

}  // namespace
}  // namespace lx::kiosk
