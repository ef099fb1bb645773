// The month layout, the extension calendar file and its editing, and the due dates.
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "platform/Files.h"
#include "platform/Paths.h"

#include "store/lending/DueDates.h"
#include "store/lending/EntyouCalendar.h"
#include "store/lending/Kasienv.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingDate.h"
#include "store/lending/MonthCalendar.h"
#include "store/lending/tests/LendingFixture.h"

namespace lx::store::lending {
namespace {

using testing::LendingTest;

TEST(MonthLayoutTest, MondayFirstWeeksWithWeekdayNames) {
  // 1 April 2017 was a Saturday; 24 to 30 April fill the fifth week.
  const CalendarGrid g = MonthLayout(2017, 4);
  const QStringList names = {"月", "火", "水", "木", "金", "土", "日"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(g[0][c], names[c]);
  EXPECT_EQ(g[1][4], QString());
  EXPECT_EQ(g[1][5], "1");
  EXPECT_EQ(g[1][6], "2");
  EXPECT_EQ(g[2][0], "3");
  EXPECT_EQ(g[5][0], "24");
  EXPECT_EQ(g[5][6], "30");
  for (int c = 0; c < 7; ++c) EXPECT_TRUE(g[6][c].isEmpty());
  // October 2017: the 1st a Sunday, so the 30th and 31st need the sixth row.
  const CalendarGrid o = MonthLayout(2017, 10);
  EXPECT_EQ(o[1][6], "1");
  EXPECT_EQ(o[6][0], "30");
  EXPECT_EQ(o[6][1], "31");
  // February 2016: 29 days, 1st a Monday, so the sixth row stays empty.
  const CalendarGrid f = MonthLayout(2016, 2);
  EXPECT_EQ(f[1][0], "1");
  EXPECT_EQ(f[5][0], "29");
  EXPECT_EQ(f[5][1], QString());
  for (int c = 0; c < 7; ++c) EXPECT_TRUE(f[6][c].isEmpty());
}

// A default calendar built by hand from the file layout.
QByteArray HandBuiltDefault(int year, int firstWeekday, bool leap, bool saturdayOpen) {
  QByteArray b(512, '\0');
  auto put16 = [&b](int off, int v) {
    b[off] = static_cast<char>(v & 0xff);
    b[off + 1] = static_cast<char>(v >> 8);
  };
  put16(0, year);
  put16(2, leap ? 1 : 0);
  put16(4, firstWeekday);
  put16(6, saturdayOpen ? 1 : 0);
  for (int i = 8; i < 424; ++i) b[i] = 100;
  const int len[] = {0, 31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int w = firstWeekday;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= len[m]; ++d, w = (w + 1) % 7)
      b[8 + m * 32 + d] = static_cast<char>(w == 6 ? 16 : w == 5 ? (saturdayOpen ? 5 : 15) : w);
  return b;
}

TEST_F(LendingTest, DefaultCalendarsMatchTheFileLayout) {
  EXPECT_EQ(DefaultEntyouCalendar(2017, false).image(), HandBuiltDefault(2017, 6, false, false));
  EXPECT_EQ(DefaultEntyouCalendar(2016, false).image(), HandBuiltDefault(2016, 4, true, false));
  EXPECT_EQ(DefaultEntyouCalendar(2016, true).image(), HandBuiltDefault(2016, 4, true, true));
  const EntyouCalendar c2017 = DefaultEntyouCalendar(2017, false);
  EXPECT_EQ(c2017.dayType(1, 1), 16);   // a Sunday
  EXPECT_EQ(c2017.dayType(2, 29), 100); // no such day
  const EntyouCalendar c2016 = DefaultEntyouCalendar(2016, false);
  EXPECT_EQ(c2016.dayType(1, 1), 4);    // a Friday
  EXPECT_EQ(c2016.dayType(2, 29), 0);   // the Monday after Sunday 28 February
}

TEST_F(LendingTest, ReadingAMissingCalendarCreatesItByTheSaturdaySetting) {
  // The conditions are read first, so the first calendar of a run follows their Saturday setting.
  Write("LXBASEGYO/KASIDASI/KASIENV.csv", "16,1\r\n");
  KasienvSettings s;
  KasienvChoices c;
  ASSERT_EQ(LoadKasienvSettings(s, c), 0);
  EntyouCalendar slot;
  EXPECT_EQ(ReadEntyouCalendar(2017, slot, s.saturdayOpen), 1);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2017"), HandBuiltDefault(2017, 6, false, true));
  EXPECT_EQ(slot.dayType(4, 1), 5);
  EXPECT_EQ(ReadEntyouCalendar(2017, slot, false), 0);  // now read as it is
  EXPECT_EQ(slot.dayType(4, 1), 5);

  Write("LXBASEGYO/KASIDASI/ENTYOU2018", QByteArray(100, '\0'));
  EXPECT_EQ(ReadEntyouCalendar(2018, slot, false), -2);
  logged.clear();
  EXPECT_EQ(PrepareEntyouCalendar(2018, slot, false, ctx.log.op), -2);
  ASSERT_EQ(logged.size(), 1);
  EXPECT_EQ(logged[0], "1|201131|延長カレンダー作成：失敗|2018err=-2");
}

TEST_F(LendingTest, ACalendarReadAgainIsTheFileAsItIsNow) {
  EntyouCalendar slot;
  ASSERT_EQ(ReadEntyouCalendar(2017, slot, false), 1);
  ASSERT_EQ(ReadEntyouCalendar(2017, slot, false), 0);
  // An edit of the slot that was not saved gives way to the file, kept or read.
  SetClosedDayMark(slot, 4, 3, false, 1);
  ASSERT_EQ(ReadEntyouCalendar(2017, slot, false), 0);
  EXPECT_EQ(slot.dayType(4, 3), 0);
  // Another terminal's rewrite of the same size, with the file's time put back to the second read before.
  const QString native = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\ENTYOU2017"));
  const QFileInfo before(native);
  EntyouCalendar theirs = slot;
  SetClosedDayMark(theirs, 4, 4, false, 1);
  ASSERT_TRUE(platform::WriteFileAtomic(native, theirs.image()));
  QFile f(native);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
  f.close();
  ASSERT_EQ(ReadEntyouCalendar(2017, slot, false), 0);
  EXPECT_EQ(slot.dayType(4, 4), 11);
}

TEST_F(LendingTest, ASaveKeepsTheDaysAnotherTerminalMarkedMeanwhile) {
  EntyouCalendar mine, theirs;
  ReadEntyouCalendar(2017, mine, false);  // this dialog's copy
  ReadEntyouCalendar(2017, theirs, false);
  // Another terminal marks 10 May and saves it.
  SetClosedDayMark(theirs, 5, 10, false, 1);
  ASSERT_EQ(SaveVacationEntyou(2017, theirs), 0);
  // This dialog marks 5 April on its old copy and saves the month; then its vacation marks in July.
  CalendarGrid grid = MonthLayout(2017, 4);
  MarkGridFromCalendar(grid, mine, 4);
  ToggleGridCell(grid, 2, 2);
  ASSERT_EQ(SaveEntyouCalendar(2017, 4, grid, mine), 0);
  const EntyouCalendar before = mine;
  SetClosedDayMark(mine, 7, 20, false, 1);
  ASSERT_EQ(SaveVacationEntyou(&session, 2017, before, mine), 0);
  EntyouCalendar file;
  ASSERT_EQ(ReadEntyouCalendar(2017, file, false), 0);
  EXPECT_EQ(file.dayType(5, 10), 12);  // theirs
  EXPECT_EQ(file.dayType(4, 5), 12);   // mine
  EXPECT_EQ(file.dayType(7, 20), 13);
  EXPECT_EQ(mine.image(), file.image());  // the slot shows the file as written
  EXPECT_FALSE(Exists("LXBASEGYO/HAITA/entyou2017_H.txt"));
}

TEST_F(LendingTest, EditingTheDialogGridAndSavingTheMonth) {
  EntyouCalendar slot;
  ReadEntyouCalendar(2017, slot, false);
  CalendarGrid grid = MonthLayout(2017, 4);
  ShowEntyouMonth(2017, 4, slot, grid, false);
  EXPECT_EQ(grid[1][5], "1 ");  // Saturday closed
  EXPECT_EQ(grid[1][6], "2 ");  // Sunday
  EXPECT_EQ(grid[2][0], "3");
  ToggleGridCell(grid, 2, 2);   // mark Wednesday 5 April
  ToggleGridCell(grid, 1, 6);   // unmark Sunday 2 April
  ToggleGridCell(grid, 0, 3);   // the header row is not a day
  EXPECT_EQ(grid[2][2], "5 ");
  EXPECT_EQ(grid[1][6], "2");
  EXPECT_EQ(CalendarCaption(2017, 4), "2017年4月");
  ASSERT_EQ(SaveEntyouCalendar(2017, 4, grid, slot), 0);
  EntyouCalendar again;
  ASSERT_EQ(ReadEntyouCalendar(2017, again, false), 0);
  EXPECT_EQ(again.dayType(4, 5), 12);
  EXPECT_EQ(again.dayType(4, 2), 6);  // an unmarked Sunday
  EXPECT_EQ(again.dayType(4, 9), 16);
  EXPECT_EQ(again.dayType(4, 1), 15);

  // Saturdays opened for the shown month, a hand-marked Saturday included; Sundays stay.
  SetClosedDayMark(again, 4, 8, true, 1);
  EXPECT_EQ(again.dayType(4, 8), 15);
  MarkSaturdaysClosed(again, 4, true, grid);
  EXPECT_EQ(again.dayType(4, 8), 5);
  EXPECT_EQ(grid[1][5], "1");
  EXPECT_EQ(grid[2][5], "8");
  EXPECT_EQ(grid[2][2], "5 ");
  MarkSaturdaysClosed(again, 4, false, grid);
  EXPECT_EQ(again.dayType(4, 8), 15);

  // Vacation marks: on and off by day; a Saturday stays closed without open Saturdays, a Sunday is 16.
  for (int d = 20; d <= 25; ++d) SetClosedDayMark(again, 7, d, false, 1);
  EXPECT_EQ(again.dayType(7, 20), 13);  // Thursday
  EXPECT_EQ(again.dayType(7, 22), 15);
  EXPECT_EQ(again.dayType(7, 23), 16);
  for (int d = 20; d <= 25; ++d) SetClosedDayMark(again, 7, d, false, 0);
  EXPECT_EQ(again.dayType(7, 20), 3);
  EXPECT_EQ(again.dayType(7, 22), 15);
  EXPECT_EQ(again.dayType(7, 23), 16);
  SetClosedDayMark(again, 2, 30, false, 1);
  EXPECT_EQ(again.dayType(2, 30), 100);
  ASSERT_EQ(SaveVacationEntyou(2017, again), 0);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2017"), again.image());

  Write("LXBASEGYO/KASIDASI/entyou2009", QByteArray(512, '\0'));
  Write("LXBASEGYO/KASIDASI/ENTYOU2050", QByteArray(512, '\0'));
  EXPECT_EQ(ListEntyouYears(), (QList<int>{2009, 2017}));
}

TEST_F(LendingTest, MonthDayListsAndAYearBuilderOfItsOwn) {
  EntyouCalendar slot = DefaultEntyouCalendar(2017, false);
  SetClosedDayMark(slot, 7, 20, false, 1);
  SetClosedDayMark(slot, 7, 21, false, 1);
  const MonthDayLists july = BuildMonthDayLists(slot, 7);
  EXPECT_EQ(july.markedWeekdays, (QList<int>{20, 21}));
  EXPECT_EQ(july.types[20], 13);
  EXPECT_EQ(july.types[22], 15);
  EXPECT_EQ(july.types[23], 16);
  EXPECT_EQ(BuildMonthDayLists(slot, 2).types[29], 100);

  int built = 0;
  const EntyouYearBuilder builder = [&built](const QString& path, int year, EntyouCalendar& s) {
    ++built;
    return CreateEntyouYearFile(path, year, s, true);
  };
  EXPECT_EQ(ReadEntyouCalendar(2019, slot, builder), 1);
  EXPECT_EQ(ReadEntyouCalendar(2019, slot, builder), 0);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(slot.saturdayOpenFlag(), 1);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2019"), slot.image());
}

// Due dates: today, the periods and the calendar marks, and the date and weekday found.
struct DueCase {
  const char* what;
  QDate today;
  int kind;     // 1..4 a user kind, 5 the hold deadline
  int period;   // days of that kind (or of the hold)
  bool saturdayOpen;
  QList<QDate> marked;  // extension days set in the calendar before the search
  int expected;         // yyyymmdd
  int weekday;          // 0 Monday ... 7 none found
};

class DueDateTest : public LendingTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueDateTest, FindsTheFirstOpenDay) {
  const DueCase& c = GetParam();
  KasienvSettings s;
  s.saturdayOpen = c.saturdayOpen;
  s.periodPupils = s.periodStaff = s.periodGeneral = s.holdDays = 99;
  if (c.kind == 1) s.periodPupils = c.period;
  if (c.kind == 2) s.periodStaff = c.period;
  if (c.kind == 3) s.periodGeneral = c.period;
  if (c.kind == 5) s.holdDays = c.period;
  for (const QDate& d : c.marked) {
    EntyouCalendar cal;
    ReadEntyouCalendar(d.year(), cal, c.saturdayOpen);
    SetClosedDayMark(cal, d.month(), d.day(), c.saturdayOpen, 1);
    ASSERT_EQ(SaveVacationEntyou(d.year(), cal), 0);
  }
  EntyouCalendar slot;
  const DueDateTable t = PrepareDueDates(c.today, s, slot);
  const DueDateEntry& e = c.kind == 5 ? t.hold() : t.kind(c.kind);
  EXPECT_EQ(e.dateNumber, c.expected) << c.what;
  EXPECT_EQ(e.weekday, c.weekday) << c.what;
  EXPECT_EQ(e.weekdayName, WeekdayName(c.weekday)) << c.what;
}

QList<QDate> WholeMonth(int y, int m) {
  QList<QDate> days;
  for (int d = 1; d <= QDate(y, m, 1).daysInMonth(); ++d) days << QDate(y, m, d);
  return days;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DueDateTest,
    ::testing::Values(
        DueCase{"pupils, open Wednesday", {2017, 3, 1}, 1, 14, false, {}, 20170315, 2},
        DueCase{"marked Wednesday moves to Thursday", {2017, 3, 1}, 1, 14, false, {{2017, 3, 15}}, 20170316, 3},
        DueCase{"marked Friday before Saturday and Sunday", {2017, 3, 3}, 2, 14, false, {{2017, 3, 17}},
                20170320, 0},
        DueCase{"closed Saturday moves to Monday", {2017, 3, 4}, 3, 14, false, {}, 20170320, 0},
        DueCase{"open Saturday is a due date", {2017, 3, 4}, 3, 14, true, {}, 20170318, 5},
        DueCase{"marked Saturday stays closed", {2017, 3, 4}, 1, 14, true, {{2017, 3, 18}}, 20170320, 0},
        DueCase{"kind 4 lends for 0 days", {2017, 3, 6}, 4, 0, false, {}, 20170306, 0},
        DueCase{"hold deadline", {2017, 3, 6}, 5, 4, false, {}, 20170310, 4},
        DueCase{"year end: next year's calendar", {2017, 12, 30}, 1, 14, false, {}, 20180115, 0},
        DueCase{"the search crosses the year end", {2017, 12, 16}, 1, 14, false, {}, 20180101, 0},
        DueCase{"crossing into marked new-year days", {2017, 12, 16}, 1, 14, false,
                {{2018, 1, 1}, {2018, 1, 2}, {2018, 1, 3}}, 20180104, 3},
        DueCase{"31 January plus 21 days", {2017, 1, 31}, 1, 21, false, {}, 20170221, 1},
        DueCase{"28 February plus 7 in a leap year", {2016, 2, 28}, 1, 7, true, {}, 20160307, 0},
        DueCase{"28 February plus 7 otherwise", {2017, 2, 28}, 1, 7, false, {}, 20170307, 1},
        DueCase{"29 February is a due date in a leap year", {2016, 2, 15}, 1, 14, false, {}, 20160229, 0},
        // Any period by real date arithmetic, not carried over one month at most (a departure, listed in
        // docs/ARCHITECTURE.md: a wrong due date).
        DueCase{"period of 60 days", {2017, 1, 31}, 1, 60, false, {}, 20170403, 0},
        DueCase{"period of 45 days across a year end", {2017, 12, 1}, 2, 45, false, {}, 20180115, 0},
        DueCase{"period of 31 days from a 31st", {2017, 5, 31}, 3, 31, false, {}, 20170703, 0},
        DueCase{"30-day cap: no open day found", {2017, 7, 1}, 1, 0, false, WholeMonth(2017, 7), 20170731,
                7}));

TEST_F(LendingTest, CurrentDueDateFollowsTheDayAndThePickedDate) {
  ctx.conditions.periodPupils = 14;
  ctx.conditions.periodStaff = 21;
  SetDay(2017, 3, 1);
  PrepareDueDates(ctx);
  EXPECT_EQ(CurrentDueDate(ctx), 20170315);
  EXPECT_EQ(ShowDueDate(ctx, 2).dateNumber, 20170322);
  EXPECT_EQ(ShowDueDate(ctx, 0).dateNumber, 20170315);  // kinds outside 1..4 count as pupils
  ShowDueDate(ctx, 5);
  EXPECT_EQ(ctx.dueKind, 1);
  SetDay(2017, 3, 2);  // the counter stays open past midnight
  EXPECT_EQ(CurrentDueDate(ctx), 20170316);
  PickDueDate(ctx, 20170401);
  EXPECT_EQ(CurrentDueDate(ctx), 20170401);
  ShowDueDate(ctx, 1);
  EXPECT_EQ(CurrentDueDate(ctx), 20170316);
}

}  // namespace
}  // namespace lx::store::lending
