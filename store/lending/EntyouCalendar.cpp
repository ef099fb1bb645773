/*
 * Keeps a year's day types as a 512-byte image and moves them between file, memory and the month
 * grid of a dialog. ReadEntyouCalendar fills a slot from the year's file or, when there is none,
 * through a builder; the grid functions then translate between day types and a blank in the cell
 * text. Edits change only the slot until a save. Saves that are given an earlier image go through
 * SaveChangedDays, which merges the differences into the current file, so the slot must be copied
 * before it is edited.
 */
#include "store/lending/EntyouCalendar.h"

#include <QDate>

#include <algorithm>
#include <optional>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/FolderListings.h"
#include "platform/Paths.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {
namespace {

// 5 April is at 8 + 4 x 32 + 5 = 141, and 31 December at 423, the last day-type byte.
int DayOffset(int month, int day) { return kEntyouDayTypes + month * 32 + day; }

int WriteSlot(int year, const EntyouCalendar& slot) {
  EnsureFolder(kGyoKasidasi);
  return platform::WriteFileAtomic(Native(EntyouPath(year)), slot.image()) ? 0 : -2;
}

// Writes the bytes that differ between `before` and `slot` into the year's file as it is now (a missing or
// short file counts as `before`), under the lock "entyou<year>" when a session is given; `slot` then holds
// what was written.
int SaveChangedDays(frame::Session* session, int year, const EntyouCalendar& before, EntyouCalendar& slot) {
  // Declared at function level so that the lock covers both the read and the write below; if it
  // were released between them, a save made in that gap could be overwritten.
  std::optional<frame::ScopedHaitaLock> lock;
  if (session) {
    lock.emplace(*session, QStringLiteral("entyou") + QString::number(year), frame::kLockSettings);
    if (!lock->held()) return -999;
  }
  QByteArray current;
  if (!platform::ReadWholeFile(Native(EntyouPath(year)), current) || current.size() < kEntyouSize) current = before.image();
  EntyouCalendar merged(current);
  QByteArray image = merged.image();
  // If this terminal marked 5 April and another has already saved 6 April, only byte 141 is copied
  // here, so both marks end up in the file. Header bytes are compared in the same way.
  for (int i = 0; i < kEntyouSize; ++i)
    if (slot.image()[i] != before.image()[i]) image[i] = slot.image()[i];
  merged.Assign(image);
  const int rc = WriteSlot(year, merged);
  // After a failed write the slot keeps the caller's edits instead of the merged image.
  if (rc == 0) slot = merged;
  return rc;
}

}  // namespace

EntyouCalendar::EntyouCalendar(const QByteArray& image) : image_(kEntyouSize, '\0') { Assign(image); }

// Refills with zeros first so that no byte of an earlier year survives a short input; bytes past
// 512 are dropped.
void EntyouCalendar::Assign(const QByteArray& bytes) {
  image_.fill('\0', kEntyouSize);
  const qsizetype n = qMin<qsizetype>(bytes.size(), kEntyouSize);
  for (qsizetype i = 0; i < n; ++i) image_[i] = bytes[i];
}

int EntyouCalendar::year() const { return GetI16(image_, 0); }
int EntyouCalendar::leapFlag() const { return GetI16(image_, 2); }
int EntyouCalendar::firstWeekday() const { return GetI16(image_, 4); }
int EntyouCalendar::saturdayOpenFlag() const { return GetI16(image_, 6); }

void EntyouCalendar::SetHeader(int year, int leap, int firstWeekday, int saturdayOpen) {
  PutI16(image_, 0, year);
  PutI16(image_, 2, leap);
  PutI16(image_, 4, firstWeekday);
  PutI16(image_, 6, saturdayOpen);
}

int EntyouCalendar::dayType(int month, int day) const {
  // These bounds keep the offset within 8 to 423. A day such as 31 April passes them and gets its
  // 100 from the stored image instead.
  if (month < 0 || month > 12 || day < 0 || day > 31) return kDayTypeNone;
  return GetI8(image_, DayOffset(month, day));
}

void EntyouCalendar::setDayType(int month, int day, int type) {
  if (month < 0 || month > 12 || day < 0 || day > 31) return;
  image_[DayOffset(month, day)] = static_cast<char>(static_cast<qint8>(type));
}

// Uses the same divisible-by-4 rule as the leap flag in DefaultEntyouCalendar, so the two must
// change together.
int EntyouMonthLength(int year, int month) {
  static const int kLength[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && year % 4 == 0) return 29;
  return kLength[month];
}

EntyouCalendar DefaultEntyouCalendar(int year, bool saturdayOpen) {
  EntyouCalendar c;
  // Every position starts as 100, so 31 April, row 0 and column 0 keep it when the loop below
  // writes only the days that exist.
  for (int m = 0; m <= 12; ++m)
    for (int d = 0; d <= 31; ++d) c.setDayType(m, d, kDayTypeNone);
  // The weekday of 1 January from the system's calendar (the same as the suite's rule for 2009 on).
  const int first = QDate(year, 1, 1).isValid() ? QDate(year, 1, 1).dayOfWeek() - 1 : 0;
  c.SetHeader(year, year % 4 == 0 ? 1 : 0, first, saturdayOpen ? 1 : 0);
  // The weekday runs on across month ends. For 2017 it starts at 6, so 1 January gets 16, 2
  // January gets 0, and 7 January, a Saturday, gets 5 or 15.
  int w = first;
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= EntyouMonthLength(year, m); ++d) {
      int type = w;
      if (w == 6) type = 16;
      else if (w == 5) type = saturdayOpen ? 5 : 15;
      c.setDayType(m, d, type);
      w = (w + 1) % 7;
    }
  }
  return c;
}

int CreateEntyouYearFile(const QString& suitePath, int year, EntyouCalendar& slot, bool saturdayOpen) {
  slot = DefaultEntyouCalendar(year, saturdayOpen);
  return platform::WriteFileAtomic(Native(suitePath), slot.image()) ? 0 : -1;
}

int ReadEntyouCalendar(int year, EntyouCalendar& slot, bool saturdayOpen) {
  return ReadEntyouCalendar(year, slot, [saturdayOpen](const QString& path, int y, EntyouCalendar& s) {
    return CreateEntyouYearFile(path, y, s, saturdayOpen);
  });
}

int ReadEntyouCalendar(int year, EntyouCalendar& slot, const EntyouYearBuilder& builder) {
  // The year's file as spelt first: one stat while it is unchanged since this slot last read it.
  const QString path = EntyouPath(year);
  const QString spelt = platform::SpeltPath(path);
  QByteArray bytes;
  int r = slot.files().Read(spelt, bytes);
  // -1 is the result treated as a missing file; the mapped path gets a second try before a new
  // calendar is built.
  if (r == -1) {
    const QString native = platform::MapMissingPath(path, spelt);
    if (native != spelt) r = slot.files().Read(native, bytes);
  }
  if (r == -1) {
    EnsureFolder(kGyoKasidasi);
    if (builder) builder(path, year, slot);
    return 1;
  }
  // Other failures return before Assign, so the slot may still hold a different year.
  if (r < 0) return -1;
  slot.Assign(bytes);
  // A short file is still loaded, with zeros for the rest, so callers must look at the result: a
  // zero day type reads as an open Monday.
  return bytes.size() >= kEntyouSize ? 0 : -2;
}

MonthDayLists BuildMonthDayLists(const EntyouCalendar& slot, int month) {
  MonthDayLists lists;
  lists.types[0] = kDayTypeNone;
  for (int d = 1; d <= 31; ++d) {
    const int t = slot.dayType(month, d);
    lists.types[static_cast<size_t>(d)] = t;
    // A marked Wednesday, 12, is listed, while an unmarked one, 2, or a Sunday's 16 is not.
    if (t > 9 && t != 15 && t != 16 && t != kDayTypeNone) lists.markedWeekdays << d;
  }
  return lists;
}

int PrepareEntyouCalendar(int year, EntyouCalendar& slot, bool saturdayOpen, const LogSink& opLog) {
  const int r = ReadEntyouCalendar(year, slot, saturdayOpen);
  if (r < 0 && opLog)
    opLog(1, QStringLiteral("201131"), QStringLiteral("延長カレンダー作成：失敗"),
          QStringLiteral("%1err=%2").arg(year).arg(r));
  return r;
}

int SaveVacationEntyou(int year, const EntyouCalendar& slot) { return WriteSlot(year, slot); }

int SaveVacationEntyou(frame::Session* session, int year, const EntyouCalendar& before, EntyouCalendar& slot) {
  return SaveChangedDays(session, year, before, slot);
}

int SaveEntyouCalendar(int year, int month, const CalendarGrid& grid, EntyouCalendar& slot, frame::Session* session) {
  // Taken before the grid is applied, because SaveChangedDays finds the edited days by comparing
  // the two images.
  const EntyouCalendar before = slot;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 0; c <= 6; ++c) {
      const QString& cell = grid[r][c];
      const int n = CellDayNumber(cell);
      if (n < 1 || n > 31) continue;
      // The column is the weekday, Monday first: a plain 5 in column 2 stores type 2, and with a
      // blank 12. An unmarked cell in the Sunday column stores 6.
      slot.setDayType(month, n, cell.contains(QLatin1Char(' ')) ? c + 10 : c);
    }
  }
  return SaveChangedDays(session, year, before, slot);
}

QString CalendarCaption(int year, int month) {
  return QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

void MarkGridFromCalendar(CalendarGrid& grid, const EntyouCalendar& slot, int month) {
  for (int r = 1; r <= 6; ++r) {
    for (int c = 0; c <= 6; ++c) {
      const int n = CellDayNumber(grid[r][c]);
      if (n != 0 && slot.dayType(month, n) > 6) grid[r][c] += QLatin1Char(' ');
    }
  }
}

int ShowEntyouMonth(int year, int month, EntyouCalendar& slot, CalendarGrid& grid, bool saturdayOpen) {
  const int r = ReadEntyouCalendar(year, slot, saturdayOpen);
  // Runs even after a failed read, marking from whatever the slot then holds.
  MarkGridFromCalendar(grid, slot, month);
  return r;
}

// Settles the types in the slot first, then rebuilds each cell's text from them, so a blank
// toggled in the grid but not yet taken into the slot is lost. A Saturday marked by hand is also
// 15 and therefore opens with the others.
void MarkSaturdaysClosed(EntyouCalendar& slot, int month, bool saturdayOpen, CalendarGrid& grid) {
  for (int d = 1; d <= 31; ++d) {
    const int t = slot.dayType(month, d);
    if (t == 15 && saturdayOpen) slot.setDayType(month, d, 5);
    else if (t == 5 && !saturdayOpen) slot.setDayType(month, d, 15);
  }
  for (int r = 1; r <= 6; ++r) {
    for (int c = 0; c <= 6; ++c) {
      if (grid[r][c].isEmpty()) continue;
      const int n = CellDayNumber(grid[r][c]);
      if (n == 0) continue;
      grid[r][c] = QString::number(n);
      if (slot.dayType(month, n) >= 7) grid[r][c] += QLatin1Char(' ');
    }
  }
}

int SetClosedDayMark(EntyouCalendar& slot, int month, int day, bool saturdayOpen, int mark) {
  const int old = slot.dayType(month, day);
  // Must come before the remainder below: 100 % 10 is 0 and would turn a missing day into a
  // Monday.
  if (old == kDayTypeNone) return 0;  // no such day
  // The remainder strips an existing mark, 12 to 2, so marking a day twice does not add 10 twice.
  const int b = old % 10;
  int type = mark == 1 ? b + 10 : b;
  // This and the Sunday case come after the mark is applied because they override it, even when
  // mark is 0.
  if (b == 5 && !saturdayOpen) type = 15;
  if (b == 6) type = 16;
  slot.setDayType(month, day, type);
  return 0;
}

void ToggleGridCell(CalendarGrid& grid, int row, int column) {
  if (row < 1 || row > 6 || column < 0 || column > 6) return;
  QString& cell = grid[row][column];
  const int n = CellDayNumber(cell);
  if (n < 1 || n > 31) return;
  if (cell.endsWith(QLatin1Char(' '))) cell.chop(1);
  else if (cell.contains(QLatin1Char(' '))) cell.remove(QLatin1Char(' '));
  else cell += QLatin1Char(' ');
}

QList<int> ListEntyouYears() {
  QList<int> years;
  const QStringList names = platform::ListedFiles(Native(kGyoKasidasi));
  for (const QString& name : names) {
    // Six letters and a four-digit year make ten characters; the contains test below keeps a year
    // once if two names differ only in case.
    if (name.size() != 10 || !name.startsWith(QLatin1String("ENTYOU"), Qt::CaseInsensitive)) continue;
    bool ok = false;
    const int y = name.mid(6).toInt(&ok);
    if (ok && y >= 2008 && y <= 2049 && !years.contains(y)) years << y;
  }
  std::sort(years.begin(), years.end());
  return years;
}

}  // namespace lx::store::lending
