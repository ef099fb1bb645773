#pragma once
// The library diary's project unit: its identity, the dates its windows work with, its settings, and the
// rules of its files: the day files, the schedule phrase list, record 15 of the system settings, the
// extension calendars it builds, the lending figures it copies into a diary, and the diary output.
//
// Day file \LXBASEGYO\Dialy\<school year>\<yyyymmdd> (no extension), a settings text file of two memo
// records (diary/MemoRecord.h): "Y,<schedule lines>," and "N,<diary lines>,". A day lies in the folder of its
// own school year (1 April to 31 March, named by the year it begins in). Writers re-read nothing: each save
// replaces the day's two records, under the lock "dialy" when the lock mode is above 2; the correction from
// the diary list replaces only the "N," record of the file as it is under that lock.
//
// Phrase list \LXBASEGYO\Dialy\YOTEILIST.txt: one phrase per line; an add or delete re-reads the file under
// the lock "yoteilist" (lock mode above 0) and adds or removes only its own phrase.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/lending/EntyouCalendar.h"

namespace lx::dialy {

inline const QString kDialyCaption = QStringLiteral("LXBASEV4・図書館スケジュール");
inline const QString kDialyFolder = QStringLiteral("\\LXBASEGYO\\Dialy");
inline const QString kYoteiListPath = QStringLiteral("\\LXBASEGYO\\Dialy\\YOTEILIST.txt");
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4dialydata.$$$");
inline const QString kPrintWorkbook = QStringLiteral("lx4dialy");
inline const QString kLockRefusedText = QStringLiteral("他の端末により排他抑制されました！");
inline const QString kWriteFailedText = QStringLiteral("ファイルを保存できませんでした！");

// Program code 9, single instance "lx4dialy009", window states lxz_dialy_1 .. lxz_dialy_4 (the alarm
// dialog's lxz_dialy_5 is kept apart: "オリジナルに戻す" leaves it).
const frame::ProgramInfo& DialyProgramInfo();

// The date state of the diary's windows.
struct DiaryDates {
  int TodayYear = 0, TodayMonth = 0, TodayDay = 0;
  int ShownYear = 0, ShownMonth = 0, ShownDay = 0;
  int PrevYear = 0, PrevMonth = 0, PrevDay = 0;
  int NextYear = 0, NextMonth = 0, NextDay = 0;
  QString TodayText, TodayKey;
  QString ShownText, ShownKey;
  int SchoolYear = 0;
};

// "2016/04/05" and "20160405".
QString DateText(int year, int month, int day);
QString DateText(const QDate& d);
QString DateKeyOf(const QString& dateText);
// The date of a date text or key (invalid when it is none).
QDate DateOfKey(const QString& textOrKey);
// The school year of a date: the year before in January to March.
int SchoolYearOf(int year, int month);
// "<month> 月".
QString MonthCaption(int month);
// One month before or after (year, month), wrapping at the year's ends.
void StepMonth(int& year, int& month, int delta);

// SetDiaryDates: today, the three months around it and the school year, from `today`.
void SetDiaryDates(DiaryDates& d, const QDate& today);
// The day changed while the program runs: today's fields and the school year follow; the shown months and
// the selected day stay. True when anything changed.
bool RenewToday(DiaryDates& d, const QDate& today);

// --- Settings ---------------------------------------------------------------------------------------------

struct DiarySettings {
  int lockMode = 0;
  int lockWait = 0;
  bool makerWebDisabled = false;
  bool viewerAutoStart = false;  // record 15, field 2 "1"
};
// ReadDiarySystemSettings: 0 read, -2 file missing.
int ReadDiarySystemSettings(DiarySettings& s);
// The eleven records the diary writes into a missing system settings file.
QStringList DiarySystemDefaults();
// SaveViewerAutoStart: record 15 rewritten through the system settings' one writer (lock "lsysenv"); a missing
// file is first made of the eleven default records. 0 written, -999 lock not obtained, -1 not written.
int SaveViewerAutoStart(frame::Session& session, bool on);
// ReadSchoolName: 0 (also when no code 1 is found), -1 school.txt missing.
int ReadSchoolName(QString& name);

// --- Day files --------------------------------------------------------------------------------------------

QString DiaryDayPath(int schoolYear, const QString& dateKey);
// The day file of a date text or key, in its own school year's folder.
QString DiaryDayPathOf(const QString& dateTextOrKey);
// ReadDiaryDay: the day file's lines. 0 found, -1 no file.
int ReadDiaryDay(const QString& dateText, QStringList& lines);
// ShowDiaryDay's split: the schedule and diary lines of a day file's lines (every "Y" and "N" record with at
// least two items, in order).
void DiaryDayMemos(const QStringList& lines, QStringList& schedule, QStringList& diary);
// The two records a save writes.
QStringList DiaryDayLines(const QStringList& schedule, const QStringList& diary);
// SaveDiaryDay: 0 written, -999 lock "dialy" not obtained, -1 not written.
int SaveDiaryDay(frame::Session& session, const QString& dateText, const QStringList& schedule,
                 const QStringList& diary);
// SaveDiaryFromList: the "N," record of the day replaced (a file without one stays as it is); a missing or
// empty file becomes "Y,,,," and the diary record. Codes as SaveDiaryDay.
int SaveDiaryFromList(frame::Session& session, const QString& dateKey, const QStringList& diary);
// ListDiaryDays: the date keys of the day files of school year Y (1 April Y .. 31 March Y+1), in date order,
// from one listing of its folder.
QStringList ListDiaryDays(int schoolYear);

// --- Phrase list ------------------------------------------------------------------------------------------

QStringList BuiltInPhrases();
bool IsPhraseSeparator(const QString& text);
// The list at start: the file's lines, or the built-in list when there is no file.
QStringList LoadPhraseList();
// An add or a delete: re-reads the file under the lock (the built-in list when there is none), appends
// `added` or removes the first `removed`, writes. `shown` receives the list as written. 0, -999, -1.
int AddPhrase(frame::Session& session, const QString& added, QStringList& shown);
int RemovePhrase(frame::Session& session, const QString& removed, QStringList& shown);

// --- Extension calendars ----------------------------------------------------------------------------------

// BuildDiaryEntyouYear: the year's calendar (Saturdays by `saturdayOpen`) into the slot, written whole to the
// suite path through a renamed new file. 0, -1 cannot be created, -2 not written whole.
int BuildDiaryEntyouYear(const QString& suitePath, int year, store::lending::EntyouCalendar& slot, bool saturdayOpen);
// The same under the year's lock "entyou<year>" (the re-create command). -999 lock not obtained.
int RebuildEntyouYear(frame::Session& session, int year, store::lending::EntyouCalendar& slot, bool saturdayOpen);
// LoadEntyouMonth: reads the year's calendar into the slot, building a missing year. The read result.
int LoadEntyouMonth(int year, store::lending::EntyouCalendar& slot, bool saturdayOpen);
// The Saturday-open setting of KASIENV.csv key 16 (false without file or line).
bool ReadSaturdayOpen();
// The 18 lines of a new KASIENV.csv.
QStringList KasienvDefaultLines();
// SaveSaturdayOpenSetting: key 16 of the lending conditions, under the lock "kasienv" (lock mode above 1): the
// file is read again and only that line changes (appended when missing); a missing file becomes the 18
// defaults with key 16 set. 0, -999, -1.
int SaveSaturdayOpenSetting(frame::Session& session, bool open);

// --- Lending figures --------------------------------------------------------------------------------------

struct LendingTotals {
  int cumulative = 0, onLoan = 0, reservationsNow = 0, yearLoans = 0, yearReservations = 0;
  int dayLoans = 0, dayReturns = 0, dayReservations = 0;
};
// ReadLendingTotals of the date key's school year and day slot: 0 read, -1 no KASIDASI folder, -2 no file,
// -3 cannot be opened, -4 short.
int ReadLendingTotals(const QString& dateKey, LendingTotals& t);
// The three lines of "貸出情報", and the day line alone.
QStringList LendingTotalsLines(const LendingTotals& t);
QString DayTotalsLine(const LendingTotals& t);

// --- Output -----------------------------------------------------------------------------------------------

// "木" for a date.
QString WeekdayName(const QDate& d);
// WriteDiaryOutput's lines: mode 1 the print data (header and "EE"), mode 0 the text output, for the listed
// days keys[first..last] read from the folder of `folderYear`.
QStringList DiaryOutputLines(int mode, bool preview, const QString& schoolName, const QString& yearText,
                             int folderYear, const QStringList& keys, int first, int last);
// Writes them (mode 1 creates C:\LX4FPTMP when missing). 0, -1 not written.
int WriteDiaryOutput(int mode, const QString& path, const QStringList& lines);

// The program's state.
struct CDialy {
  CDialy();
  CDialy(const CDialy&) = delete;
  CDialy& operator=(const CDialy&) = delete;

  frame::Session session;
  DiaryDates dates;
  DiarySettings settings;
  QString schoolName;
  QString startFolder;
  bool saturdayOpen = false;
  std::array<store::lending::EntyouCalendar, 4> calendars;  // 0..2 the main window's months, 3 the dialog's
  QStringList alarms;  // the alarm list as last read or written
  bool showTodaysAlarm = false;
  bool remembering = false;
};

}  // namespace lx::dialy
