// The desk clock's rules: settings record, year calendars, hands, chimes, alarms, timetable, timer entry and
// the sound names it plays.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "C_tokei.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Sound.h"

// A const at namespace scope is private to its own file unless it was declared extern first, so
// this line lets the code linked into the test find the text defined below.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.042 2016.08.06";

namespace lx::tokei {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

// Reads a signed 16-bit value stored low byte first. The quint8 casts keep a byte above 0x7F from
// spreading its sign over the other half: 9C FF gives 0xFF9C, which is -100.
qint16 Word(const QByteArray& b, int off) { return static_cast<qint16>(static_cast<quint8>(b[off]) | static_cast<quint8>(b[off + 1]) << 8); }

TEST(ClockSettingsFile, ShortFileKeptAroundTheFieldsAndLongNamesCut) {
  platform::TestRoots roots;
  ClockSettings s;
  EXPECT_EQ(LoadClockSettings(s), -1);
  // One byte short of the full 2000: loading refuses it with -2, yet saving still lays its fields
  // over these 0x11 bytes and fills the missing last byte with zero.
  QByteArray shortFile(1999, '\x11');
  Put(kSettingsPath, shortFile);
  EXPECT_EQ(LoadClockSettings(s), -2);
  EXPECT_EQ(s.face, QColor(Qt::white));  // nothing applied
  // A name field holds 99 characters and a closing zero word. This one of 120 is cut to 99, while
  // the next fits exactly, so both sides of the limit are tested.
  s.sounds[kAlarm2Sound] = QString(120, QChar(0x3042));
  s.sounds[kHourSound] = QString(99, 'a');
  s.position = QPoint(-100, 5);
  s.startMinimised = true;
  s.hourHand = QColor(0x12, 0x34, 0x56);
  ASSERT_EQ(SaveClockSettings(s), 0);
  const QByteArray b = Read(kSettingsPath);
  ASSERT_EQ(b.size(), 2000);
  EXPECT_EQ(b.mid(28, 12), QByteArray(12, '\x11'));  // the areas not used keep what was read
  EXPECT_EQ(b[1999], '\0');
  // A colour is stored as the bytes red, green, blue, zero. Read as words, 12 34 56 00 becomes
  // 0x3412 and 0x56.
  EXPECT_EQ(Word(b, 12), 0x3412);
  EXPECT_EQ(Word(b, 14), 0x56);
  EXPECT_EQ(Word(b, 1644), -100);
  EXPECT_EQ(Word(b, 1648), 1);
  // The last kept character is word 98 of the name at 1044, and word 99 is the zero that ends it.
  EXPECT_EQ(Word(b, 1044 + 2 * 98), 0x3042);
  EXPECT_EQ(Word(b, 1044 + 2 * 99), 0);
  ClockSettings again;
  ASSERT_EQ(LoadClockSettings(again), 0);
  EXPECT_EQ(again.sounds[kHourSound], QString(99, 'a'));
  EXPECT_EQ(again.sounds[kAlarm2Sound], QString(99, QChar(0x3042)));
  EXPECT_EQ(again.sounds[kTimerSound], "notify.wav");
  EXPECT_EQ(again.position, QPoint(-100, 5));
  EXPECT_EQ(again.hourHand, QColor(0x12, 0x34, 0x56));
  EXPECT_TRUE(again.startMinimised);
  EXPECT_FALSE(again.monitorMode);
}

TEST(YearCalendar, BuiltAndLookedUp) {
  platform::TestRoots roots;
  const QByteArray y2016 = BuildYearCalendar(2016);
  ASSERT_EQ(y2016.size(), 1920);
  EXPECT_EQ(y2016[0], 1);
  // Weekdays count from Sunday as 1, so Friday is 6 and Saturday 7.
  EXPECT_EQ(y2016[8 + 1], 6);                 // 1 January 2016, a Friday
  // The day table at 1424 has 31 places a month, with months counted from 0 and days from 1.
  // February is month 1, and February of the following year is month 13, because one calendar
  // covers two years.
  EXPECT_EQ(y2016[1424 + 31 + 29], 1);        // 29 February
  EXPECT_EQ(y2016[1424 + 13 * 31 + 29], 0);   // February 2017 has 28 days
  EXPECT_EQ(y2016[480 + 2], 1);               // Saturday 2 January: first week
  // In the table at 480 the week number goes up on Sunday, not after seven days, so the first week
  // of 2016 is only two days long. The table at 952 still has 1 for the same Sunday.
  EXPECT_EQ(y2016[480 + 3], 2);               // Sunday 3 January: second week
  EXPECT_EQ(y2016[952 + 3], 1);
  const QByteArray y2015 = BuildYearCalendar(2015);
  // The first byte depends on where the leap year falls: 1 for 2016 itself, 2 for 2015, whose
  // second year is 2016.
  EXPECT_EQ(y2015[0], 2);
  EXPECT_EQ(y2015[1424 + 13 * 31 + 29], 1);
  EXPECT_TRUE(BuildYearCalendar(2071).isEmpty());
  EXPECT_EQ(GetWeekday(QDate(2016, 8, 6)), 7);
  EXPECT_EQ(Read("\\LXBASEGYO\\CAL\\2016.wek"), y2016);
  EXPECT_EQ(GetWeekday(QDate(2016, 8, 7)), 1);
  EXPECT_EQ(GetWeekday(QDate(2071, 1, 1)), -1);
  // The failure value of GetWeekday still gives a character, the one for Saturday, so a caller
  // that must tell the two apart has to test for -1 first.
  EXPECT_EQ(WeekdayCharacter(-1), "土");
}

TEST(ClockFace, HandsSmallDateAndTerminal) {
  EXPECT_EQ(HandLine(Hand::Hour, 10, 12), QLine(227, 67, 205, 50));
  // Hour 22 uses the place of hour 10. The minutes move the hand too: at five past it ends a
  // little further from the 12 than at twelve past.
  EXPECT_EQ(HandLine(Hand::Hour, 22, 5), QLine(227, 68, 203, 53));
  EXPECT_EQ(HandLine(Hand::Minute, 0), QLine(234, 64, 233, 28));
  EXPECT_EQ(HandLine(Hand::Second, 59), QLine(233, 64, 228, 13));  // four fifths from position 11 to 0
  EXPECT_EQ(SmallDateText(QDate(2016, 8, 6)), " 8/ 6");
  EXPECT_EQ(SmallDateText(QDate(2016, 12, 25)), "12/25");
  platform::TestRoots roots;
  int terminal = 0;
  EXPECT_EQ(ReadClockTerminalNumber(terminal), -1);
  // The number comes from the middle line, the first of the two that begin with 0; the later one
  // does not replace it.
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"1,2", "0,3", "0,4"}));
  EXPECT_EQ(ReadClockTerminalNumber(terminal), 0);
  EXPECT_EQ(terminal, 3);
}

TEST(Chimes, StrokesByTheHourAndTheHalf) {
  // Feeds ChimeTick one call a second up to the end of minute 0 and counts the strokes. The
  // counter lives across the calls, since ChimeTick keeps its progress there, and all strokes must
  // fit into the seconds left.
  const auto strokes = [](int hour, int fromSecond) {
    int counter = 999, n = 0;
    for (int s = fromSecond; s < 60; ++s)
      if (ChimeTick(counter, QTime(hour, 0, s)) == Chime::Hour) ++n;
    return n;
  };
  EXPECT_EQ(strokes(3, 0), 3);
  EXPECT_EQ(strokes(15, 30), 3);  // started at 15:00:30
  // Midnight strikes twelve, not zero, and afternoon hours strike on the twelve-hour scale.
  EXPECT_EQ(strokes(0, 0), 12);
  EXPECT_EQ(strokes(12, 0), 12);
  EXPECT_EQ(strokes(13, 0), 1);
  int counter = 999;
  EXPECT_EQ(ChimeTick(counter, QTime(10, 30, 0)), Chime::Half);
  EXPECT_EQ(ChimeTick(counter, QTime(10, 30, 1)), Chime::None);
  EXPECT_EQ(ChimeTick(counter, QTime(10, 31, 0)), Chime::None);
}

TEST(ClockAlarms, DatesTimesAndTheirFiles) {
  platform::TestRoots roots;
  const QDate today(2016, 8, 15);
  struct Case {
    int y, m, d;
    bool match;
  };
  // Zero means any, but only from the year downwards: 0/8/15 is every 15 August and 0/0/15 the
  // 15th of every month. A zero below a given year or month matches nothing.
  for (const Case& c : {Case{0, 0, 0, true}, Case{2016, 8, 15, true}, Case{0, 8, 15, true}, Case{0, 0, 15, true},
                        Case{2016, 0, 15, false}, Case{2016, 8, 0, false}, Case{0, 0, 14, false}}) {
    ClockAlarm a;
    a.year = c.y;
    a.month = c.m;
    a.day = c.d;
    EXPECT_EQ(AlarmDateMatches(a, today), c.match) << c.y << "/" << c.m << "/" << c.d;
  }
  AlarmTable t;
  t.alarms[1] = ClockAlarm{1, 2016, 8, 15, 0, 0, 0, 1, 1};
  t.alarms[2] = ClockAlarm{1, 0, 0, 0, 10, 15, 20, 0, 1};
  t.alarms[3] = ClockAlarm{0, 0, 0, 0, 10, 15, 0, 1, 1};
  CheckAlarmDates(t, today);
  // A match on a full date marks 2 and an alarm for every day marks 1. Alarm 3 has the every-day
  // date as well, but its first field is 0, so it gets no mark.
  EXPECT_EQ(t.alarms[1].dateMark, 2);
  EXPECT_EQ(t.alarms[2].dateMark, 1);
  EXPECT_EQ(t.alarms[3].dateMark, 0);
  // One second early is not yet due.
  CheckAlarmTimes(t, QTime(10, 15, 19));
  EXPECT_FALSE(t.alarms[2].due);
  CheckAlarmTimes(t, QTime(10, 15, 20));
  EXPECT_TRUE(t.alarms[2].due);

  ASSERT_EQ(SaveAlarm(t, 2, {"会議 10時", "準備"}), 0);
  const QByteArray b = Read(kAlarmPath);
  ASSERT_EQ(b.size(), 400);
  // Alarm 2's record starts at 138 and takes six words: year, month, day, hour, minute, second.
  // Hour is thus at +6 and second at +10.
  EXPECT_EQ(Word(b, 138 + 6), 10);
  EXPECT_EQ(Word(b, 138 + 10), 20);
  EXPECT_EQ(Word(b, 162), 1);
  EXPECT_EQ(Word(b, 164), 1);
  EXPECT_EQ(Word(b, 174), 1);
  EXPECT_EQ(Word(b, 126), 0);  // alarm 1's date is written only by its own save
  EXPECT_EQ(Read(AlarmMessagePath(2)), Crlf({"会議 10時", "準備"}));
  AlarmTable back;
  ASSERT_EQ(LoadAlarmTable(back), 0);
  EXPECT_EQ(back.alarms[2].second, 20);
  // A damaged (short) alarm file is no table: the alarms stay as they were.
  Put(kAlarmPath, QByteArray(20, '\x01'));
  EXPECT_EQ(LoadAlarmTable(back), -1);
  EXPECT_EQ(back.alarms[2].second, 20);
  EXPECT_EQ(AlarmSetText(1, {"2016", "8", "6", "9", "30", "0"}), "アラーム１設定あり//2016/8/6 9:30:0");
  // The alarm file cannot be written: the save says so.
  QFile::remove(platform::MapPath(kAlarmPath));
  // A folder under the alarm file's name makes opening it for writing fail.
  QDir().mkpath(platform::MapPath(kAlarmPath));
  EXPECT_EQ(SaveAlarm(t, 1, {"x"}), -1);
}

TEST(Timetable, FortyEightCells) {
  platform::TestRoots roots;
  QStringList cells;
  EXPECT_EQ(LoadTimetable(cells), -1);
  QStringList lines;
  for (int i = 0; i < 47; ++i) lines << QStringLiteral("c%1").arg(i);
  Put(kTimetablePath, Crlf(lines));
  // One line short of 48 is refused as a whole, and no cell is handed out. Saving fewer cells is
  // allowed, as the file is filled up with empty ones.
  EXPECT_EQ(LoadTimetable(cells), -2);
  EXPECT_TRUE(cells.isEmpty());
  ASSERT_EQ(SaveTimetable({"国語", "算数"}), 0);
  ASSERT_EQ(LoadTimetable(cells), 0);
  EXPECT_EQ(cells.size(), 48);
  EXPECT_EQ(cells[1], "算数");
  EXPECT_EQ(cells[47], "");
}

TEST(TimerEntry, ConfirmedValues) {
  struct Case {
    const char* text;
    bool ok;
    int m, s;
  };
  // A bare number is seconds, so 90 is 1:30, and 3600 would be 60 minutes, which is held at 59.
  // After a separator (colon, point or semicolon) the seconds are cut to two digits and then held
  // at 59: 345 gives 34, 75 gives 59. A total of zero is refused.
  for (const Case& c : {Case{"90", true, 1, 30}, Case{"3600", true, 59, 0}, Case{"5.3", true, 5, 3},
                        Case{"12:345", true, 12, 34}, Case{"1:75", true, 1, 59}, Case{"0:0", false, 0, 0},
                        Case{"abc", false, 0, 0}, Case{"", false, 0, 0}, Case{"2;5", true, 2, 5}}) {
    int m = -1, s = -1;
    EXPECT_EQ(ParseTimerEntry(QString::fromUtf8(c.text), m, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(m, c.m) << c.text;
      EXPECT_EQ(s, c.s) << c.text;
    }
  }
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(45), "45");
}

TEST(SoundNames, BareNamesInTheWavesFolderAndCheckedPaths) {
  platform::TestRoots roots;
  Put("\\LX4\\Waves\\notify.wav", "RIFF");
  Put("C:\\Sounds\\bell.wav", "RIFF");
  Put("C:\\Sounds\\tool.sh", "#!");
  // An empty name falls back to notify.wav in the Waves folder.
  EXPECT_EQ(ui::ResolveSoundPath(""), QFileInfo(platform::MapPath("\\LX4\\Waves\\notify.wav")).absoluteFilePath());
  EXPECT_FALSE(ui::ResolveSoundPath("C:\\Sounds\\bell.wav").isEmpty());
  EXPECT_FALSE(ui::ResolveSoundPath(platform::MapPath("C:\\Sounds\\bell.wav")).isEmpty());
  // This file exists and is refused for its type; the next path leads to an existing sound and is
  // refused for its "..".
  EXPECT_TRUE(ui::ResolveSoundPath("C:\\Sounds\\tool.sh").isEmpty());
  EXPECT_TRUE(ui::ResolveSoundPath("C:\\Sounds\\..\\Sounds\\bell.wav").isEmpty());
  EXPECT_TRUE(ui::ResolveSoundPath("missing.wav").isEmpty());
  EXPECT_TRUE(ui::ResolveSoundPath("relative/bell.wav").isEmpty());
}

}  // namespace
}  // namespace lx::tokei
