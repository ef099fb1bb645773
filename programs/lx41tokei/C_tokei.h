#pragma once
// The desk clock's project unit: its identity, its settings record, the year calendars, the hands, the chimes,
// its three alarms, its memos and timetable, and the timer entry. Everything here is a rule a test can call;
// the windows (U_*.h) only show it.
//
// Settings record C:\LX4LENV\tokei.lxi, 2000 bytes, little-endian, read and written whole (the areas not
// listed keep what was read):
//    0 i32 ring colour      4 i32 face colour     12 i32 hour hand   16 i32 minute hand   20 i32 second hand
//   24 i32 centre colour   40 i32 see-through colour (colours 0x00BBGGRR)
//  244, 444, 644, 844, 1044, 1244: 100 UTF-16LE units each, NUL-terminated (at most 99): the sounds of the
//      hour chime, the half-hour chime, the timer and alarms 1-3 (empty: notify.wav)
//  1644 i16 left   1646 i16 top   1648 u16 start minimised   1650 u16 monitor mode
//
// Year calendar \LXBASEGYO\CAL\<year>.wek, 1920 bytes, 15 months (January of the year to March of the next as
// months 13-15), tables indexed by (month - 1) * 31 + day:
//    0 leap kind (1 the year, 2 the next year is a leap year)  8 weekday 1 Sunday .. 7 Saturday
//  480 week of the month   952 1 on Sundays   1424 1 for days that exist
//
// Alarm file C:\LX4LENV\ALARM.lxi, 400 bytes of i16 words: 126 + 12 (n - 1) year, month, day, hour, minute,
// second of alarm n; 162 + 2 (n - 1) its enabled flag; 168 + 4 (n - 1) its message and sound switches. The
// message of alarm n is C:\LX4LENV\alarm<n>.txt.
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QLine>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::tokei {

inline const QString kTokeiCaption = QStringLiteral("時計");
inline const QString kSettingsPath = QStringLiteral("C:\\LX4LENV\\tokei.lxi");
inline const QString kAlarmPath = QStringLiteral("C:\\LX4LENV\\ALARM.lxi");
inline const QString kTimetablePath = QStringLiteral("C:\\LX4LENV\\zikanwari.txt");
inline constexpr int kSettingsSize = 2000;
inline constexpr int kYearCalendarSize = 1920;
inline constexpr int kAlarmFileSize = 400;
inline constexpr int kMenuNumber = 17;

// Single instance "lx41tokei", "多機能時計は既に起動しています！" for a second start; no operation log.
const frame::ProgramInfo& TokeiProgramInfo();
// The clock's version message: "Bld.042 2016.08.06 LXBASE Ver4", "多機能時計(LX41TOKEI.exe)", the maker's line.
QString TokeiVersionText();

// --- Settings ---------------------------------------------------------------------------------------------

enum Sound { kHourSound, kHalfSound, kTimerSound, kAlarm1Sound, kAlarm2Sound, kAlarm3Sound, kSoundCount };

struct ClockSettings {
  QByteArray image = QByteArray(kSettingsSize, '\0');  // as read; written back around the fields below
  QColor ring = QColor(0x00, 0x00, 0x91);  // 0x910000 as drawn at a first start
  QColor face = Qt::white;
  QColor hourHand = QColor(0xFF, 0, 0);
  QColor minuteHand = QColor(0, 0x80, 0);
  QColor secondHand = QColor(0x80, 0, 0x80);
  QColor centre = QColor(0, 0, 0x80);
  QColor seeThrough = Qt::black;
  std::array<QString, kSoundCount> sounds = {QStringLiteral("notify.wav"), QStringLiteral("notify.wav"),
                                             QStringLiteral("notify.wav"), QStringLiteral("notify.wav"),
                                             QStringLiteral("notify.wav"), QStringLiteral("notify.wav")};
  QPoint position{0, 0};
  bool startMinimised = false;
  bool monitorMode = false;
};

// 0x00BBGGRR and back.
quint32 ColorValue(const QColor& c);
QColor ColorOf(quint32 value);

// LoadClockSettings: 0 read and applied; -1 no file; -2 shorter than 2000 bytes (nothing applied, the bytes
// kept in the image).
int LoadClockSettings(ClockSettings& s);
// SaveClockSettings: the record whole through a renamed new file. 0, -1 not written.
int SaveClockSettings(const ClockSettings& s);
// A sound name as stored: at most 99 units.
QString StoredSoundName(const QString& name);

// --- Year calendar ----------------------------------------------------------------------------------------

// BuildYearCalendar: the 1920 bytes of a year, or an empty array for a year above 2070.
QByteArray BuildYearCalendar(int year);
// GetWeekday: 1 Sunday .. 7 Saturday from the year's file (built and created exclusively when missing),
// -1 when it cannot be had.
int GetWeekday(const QDate& date);
QString WeekdayCharacter(int weekday);  // "日" .. "土"

// ReadClockTerminalNumber: 0, -1 terminal settings missing (the number stays 0).
int ReadClockTerminalNumber(int& terminal);

// --- Face and chimes --------------------------------------------------------------------------------------

// "  8/ 6": month and day with a leading zero shown as a blank.
QString TwoCharacters(int value);
QString SmallDateText(const QDate& d);
// The start and end of a hand for its value (hour hand: hour and minute).
enum class Hand { Hour, Minute, Second };
QLine HandLine(Hand hand, int value, int minute = 0);

// The chimes of one tick: the hour chime struck once per tick up to the hour's strokes, the half-hour chime
// at :30:00. `counter` is the clock's chime counter (999 at start).
enum class Chime { None, Hour, Half };
Chime ChimeTick(int& counter, const QTime& now);

// --- Alarms -----------------------------------------------------------------------------------------------

struct ClockAlarm {
  int enabled = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int message = 0, sound = 0;
  int dateMark = 0;  // 0 not today, 1 today, 2 today and all day
  bool due = false;
};
struct AlarmTable {
  QByteArray image = QByteArray(kAlarmFileSize, '\0');
  std::array<ClockAlarm, 4> alarms;  // [1..3]
};
QString AlarmMessagePath(int n);
// The table from ALARM.lxi: 0, -1 missing or shorter than 400 bytes (the table keeps its values).
int LoadAlarmTable(AlarmTable& t);
// SaveAlarm: the message lines and then the table's alarm n (and every enabled flag) into ALARM.lxi. 0 both
// written; -2 the message file was not written; -1 ALARM.lxi was not written.
int SaveAlarm(AlarmTable& t, int n, const QStringList& message);
int LoadAlarmMessage(int n, QStringList& lines);
// The date rules.
bool AlarmDateMatches(const ClockAlarm& a, const QDate& today);
// CheckAlarmDates: the date marks of the enabled alarms for `today` (and clears their due marks).
void CheckAlarmDates(AlarmTable& t, const QDate& today);
// CheckAlarmTimes: the due marks for `now`.
void CheckAlarmTimes(AlarmTable& t, const QTime& now);
// The hint of an alarm numeral: "アラーム１設定あり//2016/8/6 9:30:0", or the plain name.
QString AlarmSetText(int n, const QStringList& fields);
QString AlarmName(int n);

// --- Memos and timetable ----------------------------------------------------------------------------------

QString MemoPath(int n);
// LoadTimetable: the 48 cells (period 1 Monday .. Saturday, period 2, ...). 0, -1 missing, -2 fewer than 48.
int LoadTimetable(QStringList& cells);
int SaveTimetable(const QStringList& cells);

// --- Timer and stopwatch ----------------------------------------------------------------------------------

// "07": the last two digits of value + 100.
QString TwoDigits(int value);
// The entry confirmed with Enter: minutes and seconds, or false when it confirms nothing.
bool ParseTimerEntry(const QString& text, int& minutes, int& seconds);

// The program's state.
struct CTokei {
  CTokei();
  CTokei(const CTokei&) = delete;
  CTokei& operator=(const CTokei&) = delete;

  frame::Session session;
  ClockSettings settings;
  AlarmTable alarms;
  QDate today;
  int weekday = 7;
  bool shutdownRequested = false;
};

}  // namespace lx::tokei
