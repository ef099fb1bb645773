/*
 * Holds the clock's rules as plain functions: fixed-offset little-endian records for settings,
 * alarms and year calendars, line-based text for the timetable and alarm messages, and arithmetic
 * for hands, chimes and timer entries. The settings and alarm loaders keep the raw bytes in an
 * image beside the decoded fields, and the savers patch known offsets in that image, so a load has
 * to come before a save if the unlisted bytes are to survive. Alarm checking takes two passes over
 * one AlarmTable: CheckAlarmDates sets the date marks and clears due, then CheckAlarmTimes raises
 * due on marked alarms. State such as the chime counter belongs to the caller.
 */
#include "C_tokei.h"

#include <QFile>
#include <QFileInfo>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::tokei {
namespace {

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// Going through quint8 stops sign extension: 0x91 held in a signed char would otherwise fill the
// higher bytes with ones. The top byte is shifted as unsigned because 0x80 or more shifted by 24
// does not fit an int. b must reach off + 3; the loaders check the size first.
qint32 I32(const QByteArray& b, int off) {
  return static_cast<qint32>(static_cast<quint8>(b[off]) | static_cast<quint8>(b[off + 1]) << 8 |
                             static_cast<quint8>(b[off + 2]) << 16 | static_cast<quint32>(static_cast<quint8>(b[off + 3])) << 24);
}
// The result is signed: bytes FF FF give -1, so a window position left of or above the origin
// reads back correctly.
qint16 I16(const QByteArray& b, int off) {
  return static_cast<qint16>(static_cast<quint8>(b[off]) | static_cast<quint8>(b[off + 1]) << 8);
}
// Low byte first: 0x00910000 goes out as 00 00 91 00.
void PutI32(QByteArray& b, int off, qint32 v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF);
}
void PutI16(QByteArray& b, int off, int v) {
  b[off] = static_cast<char>(v & 0xFF);
  b[off + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Ends at the first NUL or after 100 units, so a field without a terminator cannot run into the
// next one. The step through quint16 keeps units above 0x7FFF from turning negative.
QString SoundField(const QByteArray& b, int off) {
  QString s;
  for (int i = 0; i < 100; ++i) {
    const char16_t u = static_cast<char16_t>(static_cast<quint16>(I16(b, off + 2 * i)));
    if (u == 0) break;
    s += QChar(u);
  }
  return s;
}

// Writes all 100 units, zeros after the name, so nothing of a longer earlier name remains. The
// name is cut to 99 units first, which leaves the last unit as the terminator.
void PutSoundField(QByteArray& b, int off, const QString& name) {
  const QString n = StoredSoundName(name);
  for (int i = 0; i < 100; ++i) PutI16(b, off + 2 * i, i < n.size() ? n[i].unicode() : 0);
}

// In the order of the Sound enum, since the loops use one index for both. The step of 200 is 100
// units of two bytes.
constexpr int kSoundOffsets[kSoundCount] = {244, 444, 644, 844, 1044, 1244};

// January to December, then January to March of the next year. Both Februaries stand at 28;
// BuildYearCalendar raises the right one to 29.
const int kMonthDays[15] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};

// Hand geometry: start points and the ends of the hour, minute and second hands for the twelve positions.
const QPoint kStart[12] = {{234, 64}, {238, 64}, {241, 68}, {242, 72}, {241, 76}, {238, 79},
                           {234, 80}, {230, 79}, {227, 76}, {225, 72}, {227, 68}, {230, 65}};
// Index 0 is twelve o'clock and the index runs clockwise; y grows downwards, so index 6 has the
// largest y. The order must be the same in all four tables, as HandLine uses one index for both
// ends of a hand.
const QPoint kHourEnd[12] = {{234, 36}, {252, 41}, {265, 55}, {270, 73}, {265, 90}, {251, 103},
                             {233, 108}, {215, 103}, {203, 89}, {198, 72}, {203, 53}, {217, 41}};
const QPoint kMinuteEnd[12] = {{233, 28}, {257, 33}, {273, 50}, {279, 72}, {273, 94}, {257, 111},
                               {234, 117}, {212, 111}, {195, 94}, {189, 72}, {195, 50}, {212, 33}};
const QPoint kSecondEnd[12] = {{234, 12}, {264, 20}, {285, 42}, {294, 72}, {285, 102}, {263, 124},
                               {234, 132}, {203, 124}, {181, 101}, {174, 72}, {182, 41}, {204, 20}};

// The point k fifths of the way from p to q, with k = 0 giving p itself. The sum is divided only
// once, at the end: x from 234 to 252 with k = 2 is (504 + 702) / 5 = 241.
QPoint Between(const QPoint& p, const QPoint& q, int k) {
  return QPoint((k * q.x() + (5 - k) * p.x()) / 5, (k * q.y() + (5 - k) * p.y()) / 5);
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const frame::ProgramInfo& TokeiProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kMenuNumber;
    i.fileName = QStringLiteral("LX41TOKEI");
    i.caption = kTokeiCaption;
    i.mutexName = QStringLiteral("lx41tokei");
    i.alreadyRunningText = QStringLiteral("多機能時計は既に起動しています！");
    i.buildText = kLxBuildText;
    return i;
  }();
  return info;
}

// Puts its own two lines in place of the first two lines of the frame's text: section(…, 2) keeps
// that text from its third line on.
QString TokeiVersionText() {
  return QString::fromLatin1(kLxBuildText) + QStringLiteral(" LXBASE Ver4\n多機能時計(LX41TOKEI.exe)\n") +
         frame::VersionText(TokeiProgramInfo()).section(QLatin1Char('\n'), 2);
}

// --- Settings ---------------------------------------------------------------------------------------------

quint32 ColorValue(const QColor& c) {
  return static_cast<quint32>(c.red()) | static_cast<quint32>(c.green()) << 8 | static_cast<quint32>(c.blue()) << 16;
}

// The top byte is ignored. Red is the lowest byte, so 0x00910000 becomes a blue of 0x91.
QColor ColorOf(quint32 v) { return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)); }

QString StoredSoundName(const QString& name) { return name.left(99); }

// With no readable file s stays untouched. A short file goes zero-padded into the image while the
// fields keep their values, so a later save writes those fields around the bytes that were there.
int LoadClockSettings(ClockSettings& s) {
  QByteArray b;
  if (!Exists(kSettingsPath) || !platform::ReadWholeFile(platform::MapPath(kSettingsPath), b)) return -1;
  if (b.size() < kSettingsSize) {
    s.image = b + QByteArray(kSettingsSize - b.size(), '\0');
    return -2;
  }
  s.image = b.left(kSettingsSize);
  s.ring = ColorOf(static_cast<quint32>(I32(b, 0)));
  s.face = ColorOf(static_cast<quint32>(I32(b, 4)));
  s.hourHand = ColorOf(static_cast<quint32>(I32(b, 12)));
  s.minuteHand = ColorOf(static_cast<quint32>(I32(b, 16)));
  s.secondHand = ColorOf(static_cast<quint32>(I32(b, 20)));
  s.centre = ColorOf(static_cast<quint32>(I32(b, 24)));
  s.seeThrough = ColorOf(static_cast<quint32>(I32(b, 40)));
  for (int i = 0; i < kSoundCount; ++i) {
    const QString name = SoundField(b, kSoundOffsets[i]);
    // An empty field leaves the name s already holds, which is notify.wav in a fresh
    // ClockSettings.
    if (!name.isEmpty()) s.sounds[static_cast<size_t>(i)] = name;
  }
  s.position = QPoint(I16(b, 1644), I16(b, 1646));
  // Only the value 1 switches these on; any other word reads as off.
  s.startMinimised = I16(b, 1648) == 1;
  s.monitorMode = I16(b, 1650) == 1;
  return 0;
}

// Works on a copy of the image, so bytes without a field here, such as those at offset 8, go back
// as they were read.
int SaveClockSettings(const ClockSettings& s) {
  QByteArray b = s.image;
  // The fixed offsets below need the full record length, whatever the image holds.
  b.resize(kSettingsSize);
  PutI32(b, 0, static_cast<qint32>(ColorValue(s.ring)));
  PutI32(b, 4, static_cast<qint32>(ColorValue(s.face)));
  PutI32(b, 12, static_cast<qint32>(ColorValue(s.hourHand)));
  PutI32(b, 16, static_cast<qint32>(ColorValue(s.minuteHand)));
  PutI32(b, 20, static_cast<qint32>(ColorValue(s.secondHand)));
  PutI32(b, 24, static_cast<qint32>(ColorValue(s.centre)));
  PutI32(b, 40, static_cast<qint32>(ColorValue(s.seeThrough)));
  for (int i = 0; i < kSoundCount; ++i) PutSoundField(b, kSoundOffsets[i], s.sounds[static_cast<size_t>(i)]);
  PutI16(b, 1644, static_cast<qint16>(s.position.x()));
  PutI16(b, 1646, static_cast<qint16>(s.position.y()));
  PutI16(b, 1648, s.startMinimised ? 1 : 0);
  PutI16(b, 1650, s.monitorMode ? 1 : 0);
  const QString native = platform::MapPath(kSettingsPath);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  return platform::WriteFileAtomic(native, b) ? 0 : -1;
}

// --- Year calendar ----------------------------------------------------------------------------------------

QByteArray BuildYearCalendar(int year) {
  // The empty array is the failure signal that GetWeekday turns into -1.
  if (year > 2070) return {};
  QByteArray b(kYearCalendarSize, '\0');
  // Dividing by four is enough from 1901 up to the limit of 2070, because 2000 is a leap year.
  // 2016 gives 1, 2015 gives 2 because February 2016 is its month 14, and 2014 gives 0.
  const int leap = year % 4 == 0 ? 1 : year % 4 == 3 ? 2 : 0;
  b[0] = static_cast<char>(leap);
  // Qt counts Monday as 1 and Sunday as 7. 1 January 2016 was a Friday: 5 % 7 + 1 = 6.
  int weekday = QDate(year, 1, 1).dayOfWeek() % 7 + 1;  // 1 Sunday .. 7 Saturday
  for (int m = 1; m <= 15; ++m) {
    int days = kMonthDays[m - 1];
    if ((m == 2 && leap == 1) || (m == 14 && leap == 2)) days = 29;
    // Weeks count afresh in each month and step after Saturday, so week 1 can be a single day. The
    // weekday, declared outside the loop, runs on from month to month.
    int week = 1;
    for (int d = 1; d <= days; ++d) {
      // Each month has 31 slots, so 3 February is index 34 and its weekday sits at byte 42. The
      // highest index is 14 * 31 + 31 = 465, which keeps every table short of the next. Slots of
      // days that do not exist, such as 30 February, stay 0.
      const int i = (m - 1) * 31 + d;
      b[8 + i] = static_cast<char>(weekday);
      b[480 + i] = static_cast<char>(week);
      b[952 + i] = static_cast<char>(weekday == 1 ? 1 : 0);
      b[1424 + i] = 1;
      if (++weekday > 7) {
        weekday = 1;
        ++week;
      }
    }
  }
  return b;
}

// The year's file serves as a cache. After building it the answer comes from the bytes in memory,
// even when another terminal's file was the one kept, since the content depends on the year alone.
// 6 August 2016 is index 7 * 31 + 6 = 223, so byte 231, which holds 7.
int GetWeekday(const QDate& date) {
  const QString path = QStringLiteral("\\LXBASEGYO\\CAL\\") + QString::number(date.year()) + QStringLiteral(".wek");
  const QString native = platform::MapPath(path);
  QByteArray b;
  if (!QFileInfo::exists(native)) {
    b = BuildYearCalendar(date.year());
    if (b.isEmpty()) return -1;
    platform::MakeFolders(QFileInfo(native).absolutePath());
    // Every terminal builds the same file: one made meanwhile by another terminal is kept.
    if (platform::CreateFileExclusive(native, b) < 0 && !QFileInfo::exists(native)) return -1;
  } else if (!platform::ReadWholeFile(native, b) || b.size() < 480) {
    // 480 bytes are enough here: the weekday table ends at byte 473 and the later tables are not
    // read.
    return -1;
  }
  const int v = static_cast<quint8>(b[8 + (date.month() - 1) * 31 + date.day()]);
  // A 0 marks a day that does not exist, and larger values can only come from a damaged file; both
  // count as no answer.
  return v >= 1 && v <= 7 ? v : -1;
}

// A value outside 1 to 7, such as the -1 of GetWeekday, falls back to 土.
QString WeekdayCharacter(int weekday) {
  static const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
  return QString::fromUtf8(names[(weekday >= 1 && weekday <= 7 ? weekday : 7) - 1]);
}

// Takes the second field of the first line whose first field is exactly "0". Without such a line
// the result is still 0 and terminal keeps the caller's value; a field that is no number gives 0.
int ReadClockTerminalNumber(int& terminal) {
  const QString path = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");
  QStringList lines;
  if (!Exists(path) || platform::LoadTextLines(path, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = line.split(QLatin1Char(','));
    if (f.value(0) == QLatin1String("0")) {
      terminal = f.value(1).trimmed().toInt();
      break;
    }
  }
  return 0;
}

// --- Face and chimes --------------------------------------------------------------------------------------

QString TwoCharacters(int value) { return value < 10 ? QStringLiteral(" ") + QString::number(value) : QString::number(value); }

QString SmallDateText(const QDate& d) { return TwoCharacters(d.month()) + QLatin1Char('/') + TwoCharacters(d.day()); }

// The hour hand moves a fifth of the way to the next position every 12 minutes. At 9:30, p = 9, q
// = 10 and k = 2, so the line runs from (225, 70) to (200, 64).
QLine HandLine(Hand hand, int value, int minute) {
  if (hand == Hand::Hour) {
    const int p = value % 12, q = (p + 1) % 12;
    const int k = qBound(0, minute / 12, 4);
    return QLine(Between(kStart[p], kStart[q], k), Between(kHourEnd[p], kHourEnd[q], k));
  }
  const QPoint* ends = hand == Hand::Minute ? kMinuteEnd : kSecondEnd;
  // Five units lie between two positions: 37 is two fifths of the way from position 7 to 8, and 59
  // lies between 11 and 0, hence the wrap of q.
  const int p = (value / 5) % 12, k = value % 5, q = (p + 1) % 12;
  return QLine(Between(kStart[p], kStart[q], k), Between(ends[p], ends[q], k));
}

// Any minute but 0 parks the counter at 999, and the first tick in minute 0 brings it down to 0.
// At 3:00 three ticks then return Hour, and the counter rests at 3 until minute 1, so nothing
// strikes twice. The caller must pass the same counter on every tick.
Chime ChimeTick(int& counter, const QTime& now) {
  const int minute = now.minute();
  if (minute == 0 && counter > 99) counter = 0;
  if (minute > 0) counter = 999;
  const int hour = now.hour();
  // Twelve-hour strokes: 0 and 12 both give 12, 13 gives 1.
  const int strokes = hour > 12 ? hour - 12 : hour == 0 ? 12 : hour;
  if (minute == 0 && counter < strokes) {
    ++counter;
    return Chime::Hour;
  }
  // Tied to second 0, unlike the hour chime, whose strokes can begin at any tick within minute 0.
  if (minute == 30 && now.second() == 0) return Chime::Half;
  return Chime::None;
}

// --- Alarms -----------------------------------------------------------------------------------------------

QString AlarmMessagePath(int n) { return QStringLiteral("C:\\LX4LENV\\alarm%1.txt").arg(n); }

// Leaves dateMark and due as they were, so the date check has to run again before the marks fit
// newly loaded values.
int LoadAlarmTable(AlarmTable& t) {
  QByteArray b;
  if (!Exists(kAlarmPath) || !platform::ReadWholeFile(platform::MapPath(kAlarmPath), b) || b.size() < kAlarmFileSize)
    return -1;
  t.image = b.left(kAlarmFileSize);
  for (int n = 1; n <= 3; ++n) {
    ClockAlarm& a = t.alarms[static_cast<size_t>(n)];
    // For n = 3 the six words begin at 150 and end at byte 161, just before the enabled flags at
    // 162.
    const int base = 126 + 12 * (n - 1);
    a.year = I16(b, base);
    a.month = I16(b, base + 2);
    a.day = I16(b, base + 4);
    a.hour = I16(b, base + 6);
    a.minute = I16(b, base + 8);
    a.second = I16(b, base + 10);
    a.enabled = I16(b, 162 + 2 * (n - 1));
    a.message = I16(b, 168 + 4 * (n - 1));
    a.sound = I16(b, 170 + 4 * (n - 1));
  }
  return 0;
}

// A missing file and an unreadable one both give -2. The lines are cleared first, so text from an
// earlier call never stays.
int LoadAlarmMessage(int n, QStringList& lines) {
  lines.clear();
  if (!Exists(AlarmMessagePath(n))) return -2;
  return platform::LoadTextLines(AlarmMessagePath(n), lines) == 0 ? 0 : -2;
}

// The message is written first: if that fails, neither the image nor ALARM.lxi has been changed.
int SaveAlarm(AlarmTable& t, int n, const QStringList& message) {
  if (n < 1 || n > 3) return -1;
  const QString native = platform::MapPath(AlarmMessagePath(n));
  platform::MakeFolders(QFileInfo(native).absolutePath());
  if (platform::SaveTextLines(AlarmMessagePath(n), message) != 0) return -2;
  QByteArray& b = t.image;
  // All three flags are written because the dialog changes a flag in memory as soon as its box is
  // clicked. The date, time and switches of the other two alarms stay as the image has them.
  for (int i = 1; i <= 3; ++i) PutI16(b, 162 + 2 * (i - 1), t.alarms[static_cast<size_t>(i)].enabled);
  const ClockAlarm& a = t.alarms[static_cast<size_t>(n)];
  const int base = 126 + 12 * (n - 1);
  const int values[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
  for (int i = 0; i < 6; ++i) PutI16(b, base + 2 * i, values[i]);
  PutI16(b, 168 + 4 * (n - 1), a.message);
  PutI16(b, 170 + 4 * (n - 1), a.sound);
  return platform::WriteFileAtomic(platform::MapPath(kAlarmPath), b) ? 0 : -1;
}

// Zero means "any" only in these patterns: 0/0/0 is every day, 0/8/6 every 6 August and 0/0/6 the
// 6th of each month. Others, such as 2016/0/6 or 0/8/0, match no day.
bool AlarmDateMatches(const ClockAlarm& a, const QDate& today) {
  if (a.year == 0 && a.month == 0 && a.day == 0) return true;
  if (a.year == today.year() && a.month == today.month() && a.day == today.day()) return true;
  if (a.year == 0 && a.month == today.month() && a.day == today.day()) return true;
  return a.year == 0 && a.month == 0 && a.day == today.day();
}

// Marks are cleared before the test, so an alarm that was switched off or whose day has passed
// loses its old mark.
void CheckAlarmDates(AlarmTable& t, const QDate& today) {
  for (int n = 1; n <= 3; ++n) {
    ClockAlarm& a = t.alarms[static_cast<size_t>(n)];
    a.dateMark = 0;
    a.due = false;
    if (a.enabled <= 0 || !AlarmDateMatches(a, today)) continue;
    // A time of 0:0:0 stands for no time given, so the alarm gets the all-day mark 2.
    a.dateMark = a.hour == 0 && a.minute == 0 && a.second == 0 ? 2 : 1;
  }
}

// Second 0 matches throughout the minute, so 9:30:0 falls due at any tick from 9:30:00 to 9:30:59,
// while 9:30:15 needs a tick in that very second. Due is only ever raised here; CheckAlarmDates
// clears it.
void CheckAlarmTimes(AlarmTable& t, const QTime& now) {
  for (int n = 1; n <= 3; ++n) {
    ClockAlarm& a = t.alarms[static_cast<size_t>(n)];
    if (a.dateMark <= 0) continue;
    if (a.hour == now.hour() && a.minute == now.minute() && (a.second == 0 || a.second == now.second())) a.due = true;
  }
}

QString AlarmName(int n) {
  static const char* const names[] = {"", "アラーム１", "アラーム２", "アラーム３"};
  return QString::fromUtf8(names[qBound(0, n, 3)]);
}

// Expects the fields in the order year, month, day, hour, minute, second; value() turns absent
// ones into empty text.
QString AlarmSetText(int n, const QStringList& f) {
  return AlarmName(n) + QStringLiteral("設定あり//") + f.value(0) + QLatin1Char('/') + f.value(1) + QLatin1Char('/') +
         f.value(2) + QLatin1Char(' ') + f.value(3) + QLatin1Char(':') + f.value(4) + QLatin1Char(':') + f.value(5);
}

// --- Memos and timetable ----------------------------------------------------------------------------------

QString MemoPath(int n) { return QStringLiteral("C:\\LX4LENV\\memo%1.txt").arg(n); }

// On failure cells is left alone; lines beyond the 48th are dropped.
int LoadTimetable(QStringList& cells) {
  if (!Exists(kTimetablePath)) return -1;
  QStringList lines;
  if (platform::LoadTextLines(kTimetablePath, lines) != 0) return -1;
  if (lines.size() < 48) return -2;
  cells = lines.mid(0, 48);
  return 0;
}

int SaveTimetable(const QStringList& cells) {
  QStringList lines = cells.mid(0, 48);
  while (lines.size() < 48) lines << QString();
  // Each cell is one line of the file, so a break inside a cell would move all later cells down by
  // one. The padding above keeps LoadTimetable from answering -2.
  for (QString& l : lines) l.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  platform::MakeFolders(QFileInfo(platform::MapPath(kTimetablePath)).absolutePath());
  return platform::SaveTextLines(kTimetablePath, lines) == 0 ? 0 : -1;
}

// --- Timer and stopwatch ----------------------------------------------------------------------------------

QString TwoDigits(int value) { return QString::number(value + 100).right(2); }

namespace {
// Skips blanks, takes one sign and reads digits up to the first other character; no digits give 0.
// The limit on v keeps the result at or below 999999999, which fits an int. Full-width digits
// count as isDigit but do not follow '0' in code, hence the test for below 128.
int LeadingInt(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  int sign = 1;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) sign = text[i++] == QLatin1Char('-') ? -1 : 1;
  long long v = 0;
  while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && v < 100000000) v = v * 10 + (text[i++].unicode() - '0');
  return static_cast<int>(sign * v);
}
}  // namespace

// The outputs are written only on success, so a rejected entry leaves the caller's time alone.
bool ParseTimerEntry(const QString& text, int& minutes, int& seconds) {
  if (text.isEmpty()) return false;
  int b = -1;
  // Separators are tried by kind, not by place: "1.30:5" splits at the colon and gives 1 minute 5
  // seconds.
  for (const QChar sep : {QLatin1Char(':'), QLatin1Char(';'), QLatin1Char(','), QLatin1Char('.')}) {
    b = static_cast<int>(text.indexOf(sep));
    if (b >= 0) break;
  }
  int m = 0, s = 0;
  if (b < 0) {
    s = LeadingInt(text);
    // A bare number is seconds: "90" gives 1:30, while "3600" would be 60 minutes and is held at
    // 59:00.
    if (s >= 60) {
      m = qMin(s / 60, 59);
      s %= 60;
    }
  } else {
    m = qMin(LeadingInt(text.left(b)), 59);
    // Only two characters after the separator count, so "1:305" gives 1:30; "5:75" is held at
    // 5:59.
    s = qMin(LeadingInt(text.mid(b + 1, 2)), 59);
  }
  // Negative parts become 0, so "-5" ends as 0:00 and is refused below.
  if (m < 0) m = 0;
  if (s < 0) s = 0;
  if (m == 0 && s == 0) return false;
  minutes = m;
  seconds = s;
  return true;
}

CTokei::CTokei() { session.programCode = kMenuNumber; }

}  // namespace lx::tokei
