/*
 * Turns dates, settings and memo lists into the suite's files and back for the diary program. A
 * date travels as display text, as an eight-digit key and as a school year; the key names the day
 * file and the school year picks its folder, so reading, saving, listing and output rest on the
 * same conversions. Changes to day files, phrases and lending conditions take a named lock first,
 * do their reading and writing under it, and answer -999 when it is refused. The functions keep no
 * working state of their own: results go into the caller's structures, which CDialy holds
 * together.
 */
#include "C_dialy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "diary/MemoRecord.h"
#include "frame/HaitaLock.h"
#include "frame/SystemSettings.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingPaths.h"

// Declared outside the namespaces so that it names the global array; inside lx::dialy it would be
// a different symbol and fail to link.
extern const char kLxBuildText[];

namespace lx::dialy {
namespace {

namespace lending = store::lending;

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// Makes the parent folder of a file path, not the path itself. The day and phrase savers ignore
// the result, because a folder that could not be made shows up as a failed save right after.
bool MakeFolderOf(const QString& suitePath) {
  return platform::MakeFolders(QFileInfo(platform::MapPath(suitePath)).absolutePath());
}

}  // namespace

const frame::ProgramInfo& DialyProgramInfo() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 9;
    i.fileName = QStringLiteral("lx4dialy");
    i.caption = kDialyCaption;
    i.mutexName = QStringLiteral("lx4dialy009");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_dialy_1"), QStringLiteral("lxz_dialy_2"),
                                     QStringLiteral("lxz_dialy_3"), QStringLiteral("lxz_dialy_4")};
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

// --- Dates ------------------------------------------------------------------------------------------------

QString DateText(int year, int month, int day) {
  // Month and day are padded to two digits, the fixed width that DateOfKey relies on: 2016, 4, 5
  // gives "2016/04/05", whose key has eight characters.
  return QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

QString DateText(const QDate& d) { return DateText(d.year(), d.month(), d.day()); }

// A key has no slashes and passes through unchanged, so functions that start with this call accept
// either form.
QString DateKeyOf(const QString& dateText) {
  QString k = dateText;
  k.remove(QLatin1Char('/'));
  return k;
}

QDate DateOfKey(const QString& textOrKey) {
  const QString k = DateKeyOf(textOrKey);
  // Unpadded text is refused here: "2016/4/5" shrinks to "201645", six characters, and gives an
  // invalid date.
  if (k.size() != 8) return {};
  bool a = false, b = false, c = false;
  const QDate d(k.left(4).toInt(&a), k.mid(4, 2).toInt(&b), k.mid(6, 2).toInt(&c));
  // The flags reject non-numeric parts; a numeric but impossible day such as "20160230" is already
  // invalid as a QDate.
  return a && b && c ? d : QDate();
}

// The school year starts in April, so March 2016 belongs to 2015 and April 2016 to 2016.
int SchoolYearOf(int year, int month) { return month < 4 ? year - 1 : year; }

QString MonthCaption(int month) { return QString::number(month) + QStringLiteral(" 月"); }

// The loops carry any number of months across year ends: 2016/1 with delta -1 reaches month 0,
// which becomes 2015/12.
void StepMonth(int& year, int& month, int delta) {
  month += delta;
  while (month < 1) {
    month += 12;
    --year;
  }
  while (month > 12) {
    month -= 12;
    ++year;
  }
}

void SetDiaryDates(DiaryDates& d, const QDate& today) {
  d.TodayYear = d.ShownYear = today.year();
  d.TodayMonth = d.ShownMonth = today.month();
  d.TodayDay = d.ShownDay = today.day();
  // Both neighbours start as copies of the shown month and are then stepped in place, so the
  // copies must come before the StepMonth calls. For 15 January 2016 they end as 2015/12 and
  // 2016/2, while SchoolYear is 2015.
  d.PrevYear = d.NextYear = d.ShownYear;
  d.PrevMonth = d.NextMonth = d.ShownMonth;
  StepMonth(d.PrevYear, d.PrevMonth, -1);
  StepMonth(d.NextYear, d.NextMonth, 1);
  d.PrevDay = d.NextDay = d.ShownDay;
  d.TodayText = d.ShownText = DateText(today);
  d.TodayKey = d.ShownKey = DateKeyOf(d.TodayText);
  d.SchoolYear = SchoolYearOf(d.TodayYear, d.TodayMonth);
}

bool RenewToday(DiaryDates& d, const QDate& today) {
  // TodayText is the only value compared, so it has to be kept in step with the other Today
  // fields; on an unchanged day nothing is written.
  if (DateText(today) == d.TodayText) return false;
  d.TodayYear = today.year();
  d.TodayMonth = today.month();
  d.TodayDay = today.day();
  d.TodayText = DateText(today);
  d.TodayKey = DateKeyOf(d.TodayText);
  d.SchoolYear = SchoolYearOf(d.TodayYear, d.TodayMonth);
  return true;
}

// --- Settings ---------------------------------------------------------------------------------------------

int ReadDiarySystemSettings(DiarySettings& s) {
  QStringList lines;
  if (!Exists(frame::kSystemSettingsPath) || platform::LoadTextLines(frame::kSystemSettingsPath, lines) != 0)
    return -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // A line with an empty first field counts as type 0 and matches no branch.
    const int type = f.value(0).isEmpty() ? 0 : platform::FieldInt(f.value(0));
    if (type == 3) {
      if (f.size() >= 2) s.lockMode = qMax(0, platform::FieldInt(f[1]));
      if (f.size() >= 3) s.lockWait = platform::FieldInt(f[2]);
      // The wait is brought into 1 to 30: a missing, zero or negative value becomes 5, and 45
      // becomes 30.
      if (s.lockWait <= 0) s.lockWait = 5;
      if (s.lockWait > 30) s.lockWait = 30;
    } else if (type == 7) {
      if (f.size() >= 2 && f[1] == QLatin1String("1")) s.makerWebDisabled = true;
    } else if (type == 15) {
      if (f.size() >= 2 && f[1] == QLatin1String("1")) s.viewerAutoStart = true;
    }
  }
  return 0;
}

// These records agree with the reader above: "3,0,5," gives lock mode 0 with a wait of 5, and
// "15,0," leaves the viewer's automatic start off.
QStringList DiarySystemDefaults() {
  return {QStringLiteral("1,0,"), QStringLiteral("2,0,"), QStringLiteral("3,0,5,"),
          QStringLiteral("4,0,10,1,1,2,3,5,6,0,0,0,0,0,0,0,0,0,"), QStringLiteral("5,0,10,1,1,1,1,2,3,5,2,7,4,0,0,0,0,0,"),
          QStringLiteral("6,3,"), QStringLiteral("7,0,"), QStringLiteral("8,0,"), QStringLiteral("9,0,"),
          QStringLiteral("10,1,"), QStringLiteral("15,0,")};
}

int SaveViewerAutoStart(frame::Session& session, bool on) {
  if (!Exists(frame::kSystemSettingsPath)) {
    MakeFolderOf(frame::kSystemSettingsPath);
    // Created exclusively: a file another terminal made meanwhile is kept and rewritten below.
    platform::CreateFileExclusive(platform::MapPath(frame::kSystemSettingsPath), platform::EncodeLines(DiarySystemDefaults()));
  }
  const int rc = frame::RewriteSystemRecord(session, 15, on ? QStringLiteral("1,") : QStringLiteral("0,"));
  // A refused lock keeps its own code so that the caller can tell it from a failed write; other
  // failures are folded into -1.
  return rc == -999 ? -999 : rc == 0 ? 0 : -1;
}

int ReadSchoolName(QString& name) {
  const QString path = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
  QStringList lines;
  // A missing or unreadable file returns before `name` is touched. When the file holds no record
  // with code 1, `name` also keeps its earlier value, although the result is 0.
  if (!Exists(path) || platform::LoadTextLines(path, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    bool ok = false;
    // The code is compared as a number, so " 1" and "01" match as well; the first match wins.
    if (f[0].trimmed().toInt(&ok) == 1 && ok) {
      name = f[1];
      break;
    }
  }
  return 0;
}

// --- Day files --------------------------------------------------------------------------------------------

QString DiaryDayPath(int schoolYear, const QString& dateKey) {
  return kDialyFolder + QLatin1Char('\\') + QString::number(schoolYear) + QLatin1Char('\\') + dateKey;
}

QString DiaryDayPathOf(const QString& dateTextOrKey) {
  const QString key = DateKeyOf(dateTextOrKey);
  const QDate d = DateOfKey(key);
  // For a real date the folder follows the school year, so "20160331" lies in folder 2015. A key
  // that is no date falls back on its first four digits, so a path always comes out and validity
  // has to be checked by the caller.
  return DiaryDayPath(d.isValid() ? SchoolYearOf(d.year(), d.month()) : key.left(4).toInt(), key);
}

int ReadDiaryDay(const QString& dateText, QStringList& lines) {
  const QString path = DiaryDayPathOf(dateText);
  // The key becomes a file name, so it must pass the name check before the disk is asked for it.
  if (!platform::IsSafeName(DateKeyOf(dateText)) || !Exists(path)) return -1;
  // Read into a local list first, so the caller's lines stay as they were when loading fails.
  QStringList read;
  if (platform::LoadTextLines(path, read) != 0) return -1;
  lines = read;
  return 0;
}

void DiaryDayMemos(const QStringList& lines, QStringList& schedule, QStringList& diary) {
  schedule.clear();
  diary.clear();
  for (const QString& line : lines) {
    // A record without a second field carries no memo and is skipped. Repeated "Y" or "N" records
    // add up in file order instead of replacing each other.
    if (platform::SplitCommaText(line).size() < 2) continue;
    QString head;
    const QStringList items = diary::MemoLines(line, &head);
    if (head == QLatin1String("Y"))
      schedule += items;
    else if (head == QLatin1String("N"))
      diary += items;
  }
}

QStringList DiaryDayLines(const QStringList& schedule, const QStringList& diaryLines) {
  // The schedule record comes first. The print output follows the file's order and closes a day
  // with "TT" after its "N" record, so the reverse order would put the schedule behind that end
  // mark.
  return {diary::MemoRecord(QStringLiteral("Y"), schedule), diary::MemoRecord(QStringLiteral("N"), diaryLines)};
}

int SaveDiaryDay(frame::Session& session, const QString& dateText, const QStringList& schedule,
                 const QStringList& diaryLines) {
  const QString key = DateKeyOf(dateText);
  // Checked before the lock is taken, so an impossible date neither waits for other terminals nor
  // creates a folder.
  if (!DateOfKey(key).isValid()) return -1;
  // The lock is held until the function returns, which covers both making the folder and writing
  // the file.
  frame::ScopedHaitaLock lock(session, QStringLiteral("dialy"), frame::kLockFull);
  if (!lock.held()) return -999;
  const QString path = DiaryDayPathOf(key);
  MakeFolderOf(path);
  return platform::SaveTextLines(path, DiaryDayLines(schedule, diaryLines)) == 0 ? 0 : -1;
}

int SaveDiaryFromList(frame::Session& session, const QString& dateKey, const QStringList& diaryLines) {
  const QString key = DateKeyOf(dateKey);
  if (!DateOfKey(key).isValid()) return -1;
  frame::ScopedHaitaLock lock(session, QStringLiteral("dialy"), frame::kLockFull);
  if (!lock.held()) return -999;
  const QString path = DiaryDayPathOf(key);
  MakeFolderOf(path);
  const QString record = diary::MemoRecord(QStringLiteral("N"), diaryLines);
  QStringList lines;
  // The file is loaded under the lock, so a schedule saved by another terminal beforehand is
  // carried over in the lines written back.
  if (Exists(path) && platform::LoadTextLines(path, lines) == 0 && !lines.isEmpty()) {
    for (QString& line : lines) {
      // Only the first record beginning with "N," is exchanged; the other lines go back as they
      // were read.
      if (line.startsWith(QLatin1String("N,"))) {
        line = record;
        return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
      }
    }
    return 0;  // no diary record: the file stays as it is
  }
  // The empty schedule record keeps a new file in the two-record form that SaveDiaryDay writes.
  return platform::SaveTextLines(path, {QStringLiteral("Y,,,,"), record}) == 0 ? 0 : -1;
}

QStringList ListDiaryDays(int schoolYear) {
  const QDir dir(platform::MapPath(kDialyFolder + QLatin1Char('\\') + QString::number(schoolYear)));
  const QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
  // One folder listing is turned into a set, so walking the year costs a lookup per day instead of
  // a disk query.
  const QSet<QString> there(names.begin(), names.end());
  QStringList keys;
  // Walking the calendar gives date order and drops names that are not days of this school year.
  // For 2015 it runs from 2015/04/01 to 2016/03/31, including 29 February.
  for (QDate d(schoolYear, 4, 1); d <= QDate(schoolYear + 1, 3, 31); d = d.addDays(1)) {
    const QString key = DateKeyOf(DateText(d));
    if (there.contains(key)) keys << key;
  }
  return keys;
}

// --- Phrase list ------------------------------------------------------------------------------------------

QStringList BuiltInPhrases() {
  // The entry of 38 hyphens is a dividing line, which IsPhraseSeparator recognises by its run of
  // six hyphens.
  return {QStringLiteral("図書館会議"), QStringLiteral("職員会議"), QString(38, QLatin1Char('-')),
          QStringLiteral("LXBASE一括アップデート実行"), QStringLiteral("定期バックアップ実行予定日"),
          QStringLiteral("蔵書統計再集計実行"), QStringLiteral("インデックス再構築実行"),
          QStringLiteral("蔵書点検開始予定日")};
}

bool IsPhraseSeparator(const QString& text) { return text.contains(QStringLiteral("------")); }

QStringList LoadPhraseList() {
  QStringList lines;
  if (Exists(kYoteiListPath) && platform::LoadTextLines(kYoteiListPath, lines) == 0) return lines;
  return BuiltInPhrases();
}

namespace {

// Shared path of adding and removing: lock, read, apply `change`, write. `shown` is assigned only
// after the write has succeeded, so a failure leaves the caller's list matching what it showed
// before.
int RewritePhrases(frame::Session& session, const std::function<void(QStringList&)>& change, QStringList& shown) {
  frame::ScopedHaitaLock lock(session, QStringLiteral("yoteilist"), frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines = BuiltInPhrases();
  // An existing file that cannot be read ends the call here; going on would overwrite the users'
  // phrases.
  if (Exists(kYoteiListPath) && platform::LoadTextLines(kYoteiListPath, lines) != 0) return -1;
  change(lines);
  MakeFolderOf(kYoteiListPath);
  if (platform::SaveTextLines(kYoteiListPath, lines) != 0) return -1;
  shown = lines;
  return 0;
}

}  // namespace

int AddPhrase(frame::Session& session, const QString& added, QStringList& shown) {
  return RewritePhrases(session, [&](QStringList& l) { l.append(added); }, shown);
}

int RemovePhrase(frame::Session& session, const QString& removed, QStringList& shown) {
  // removeOne takes out the first equal entry, so a duplicate survives. A phrase that is already
  // gone is no error: the list is written back and 0 returned.
  return RewritePhrases(session, [&](QStringList& l) { l.removeOne(removed); }, shown);
}

// --- Extension calendars ----------------------------------------------------------------------------------

int BuildDiaryEntyouYear(const QString& suitePath, int year, lending::EntyouCalendar& slot, bool saturdayOpen) {
  // The diary's builder: every day of the year by its weekday, Saturdays closed unless they are open days;
  // the Saturday-open field of the header records the setting the year was built with.
  slot = lending::DefaultEntyouCalendar(year, saturdayOpen);
  // The slot is filled before the disk is touched, so after -1 or -2 the caller still holds a
  // complete calendar in memory.
  const QString native = platform::MapPath(suitePath);
  if (!QFileInfo(QFileInfo(native).absolutePath()).isDir()) return -1;
  return platform::WriteFileAtomic(native, slot.image()) ? 0 : -2;
}

int RebuildEntyouYear(frame::Session& session, int year, lending::EntyouCalendar& slot, bool saturdayOpen) {
  frame::ScopedHaitaLock lock(session, QStringLiteral("entyou") + QString::number(year), frame::kLockSettings);
  // A refused lock leaves both the slot and the file untouched, unlike a failed write, which has
  // already replaced the slot.
  if (!lock.held()) return -999;
  return BuildDiaryEntyouYear(lending::EntyouPath(year), year, slot, saturdayOpen);
}

int LoadEntyouMonth(int year, lending::EntyouCalendar& slot, bool saturdayOpen) {
  // The builder is handed over as a callback carrying the Saturday setting, so a year built on
  // this path gets the same contents as one from RebuildEntyouYear.
  return lending::ReadEntyouCalendar(year, slot, [saturdayOpen](const QString& path, int y, lending::EntyouCalendar& s) {
    return BuildDiaryEntyouYear(path, y, s, saturdayOpen);
  });
}

bool ReadSaturdayOpen() {
  QStringList lines;
  if (!Exists(lending::KasienvPath()) || platform::LoadTextLines(lending::KasienvPath(), lines) != 0) return false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // The first line with key 16 decides; later ones are not looked at. A line without a value
    // reads as closed.
    if (f.value(0).isEmpty() || f[0].trimmed() != QLatin1String("16")) continue;
    return f.value(1) == QLatin1String("1");
  }
  return false;
}

QStringList KasienvDefaultLines() {
  return {QStringLiteral("1,3"),   QStringLiteral("2,10"),  QStringLiteral("3,0"),  QStringLiteral("4,3"),
          QStringLiteral("5,7"),   QStringLiteral("6,14"),  QStringLiteral("7,14"), QStringLiteral("8,4"),
          QStringLiteral("9,12"),  QStringLiteral("10,12"), QStringLiteral("11,21"), QStringLiteral("12,0"),
          QStringLiteral("13,0"),  QStringLiteral("14,0"),  QStringLiteral("15,0"), QStringLiteral("16,0"),
          QStringLiteral("17,6"),  QStringLiteral("18,1")};
}

int SaveSaturdayOpenSetting(frame::Session& session, bool open) {
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasienv"), frame::kLockAutomatic);
  if (!lock.held()) return -999;
  lending::EnsureFolder(QStringLiteral("\\LXBASEGYO\\KASIDASI"));
  const QString path = lending::KasienvPath();
  QStringList lines = KasienvDefaultLines();
  // An unreadable file stops the save, so the other lending conditions are not replaced by
  // defaults.
  if (Exists(path) && platform::LoadTextLines(path, lines) != 0) return -1;
  const QString line = QStringLiteral("16,") + (open ? QLatin1Char('1') : QLatin1Char('0'));
  bool replaced = false;
  for (QString& l : lines) {
    const QStringList f = platform::SplitCommaText(l);
    if (f.size() > 1 && f[0] == QLatin1String("16")) {
      l = line;
      replaced = true;
      break;
    }
  }
  // A file without the key gets it as a new last line.
  if (!replaced) lines << line;
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

// --- Lending figures --------------------------------------------------------------------------------------

int ReadLendingTotals(const QString& dateKey, LendingTotals& t) {
  const QDate d = DateOfKey(dateKey);
  if (!d.isValid()) return -2;
  if (!QFileInfo(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI"))).isDir()) return -1;
  const QString path = QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.") + QString::number(SchoolYearOf(d.year(), d.month()));
  if (!Exists(path)) return -2;
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(path), bytes)) return -3;
  // The length is checked before decoding because the record has a fixed layout; a longer file is
  // accepted.
  if (bytes.size() < lending::kKasiinfoSize) return -4;
  const lending::KasiinfoRecord r = lending::DecodeKasiinfo(bytes);
  // Each month takes 31 places whatever its length, counted from 1: 5 April is 3 * 31 + 5 = 98,
  // and 31 December is 372.
  const size_t slot = static_cast<size_t>((d.month() - 1) * 31 + d.day());
  t.cumulative = r.kasirui;
  // The cast reads the low 16 bits as a signed number, so a stored 65535 comes out as -1.
  t.onLoan = static_cast<qint16>(r.ckasi);
  t.reservationsNow = static_cast<qint16>(r.cyoyaku);
  t.yearLoans = static_cast<qint16>(r.nkasi);
  t.yearReservations = static_cast<qint16>(r.yearReservations);
  t.dayLoans = r.tkasi[slot];
  t.dayReturns = r.then[slot];
  t.dayReservations = r.dayReservations[slot];
  return 0;
}

QString DayTotalsLine(const LendingTotals& t) {
  return QStringLiteral("今日の貸出数：%1/今日の返却数：%2/今日の予約数：%3").arg(t.dayLoans).arg(t.dayReturns).arg(t.dayReservations);
}

QStringList LendingTotalsLines(const LendingTotals& t) {
  return {QStringLiteral("貸出累計：%1/年度貸出数：%2/年度予約数：%3").arg(t.cumulative).arg(t.yearLoans).arg(t.yearReservations),
          QStringLiteral("現在の貸出数：%1/現在の予約数：%2").arg(t.onLoan).arg(t.reservationsNow), DayTotalsLine(t)};
}

// --- Output -----------------------------------------------------------------------------------------------

QString WeekdayName(const QDate& d) {
  static const char* const names[] = {"月", "火", "水", "木", "金", "土", "日"};
  // Qt counts Monday as 1 and Sunday as 7, so a Thursday, 4, picks index 3, "木". The date must be
  // valid: an invalid one has weekday 0 and would index before the table.
  return QString::fromUtf8(names[d.dayOfWeek() - 1]);
}

QStringList DiaryOutputLines(int mode, bool preview, const QString& schoolName, const QString& yearText,
                             int folderYear, const QStringList& keys, int first, int last) {
  QStringList out;
  // The two texts are filled in by one arg call, so a "%3" inside the school name is not taken for
  // a placeholder.
  if (mode == 1)
    out << QStringLiteral("0,%1,%2,%3").arg(preview ? 1 : 0).arg(schoolName, yearText);
  // Out-of-range limits are cut to the list: a negative `first` starts at 0, and `last` may lie
  // beyond the final key.
  for (int i = qMax(0, first); i <= last && i < keys.size(); ++i) {
    const QString& key = keys[i];
    QStringList lines;
    const QString path = DiaryDayPath(folderYear, key);
    // A day whose file is missing, unreadable or empty is left out completely, heading included.
    if (!Exists(path) || platform::LoadTextLines(path, lines) != 0 || lines.isEmpty()) continue;
    const QDate d = DateOfKey(key);
    const QString y = key.left(4), m = key.mid(4, 2), dd = key.mid(6, 2);
    const QString w = d.isValid() ? WeekdayName(d) : QString();
    if (mode == 1) {
      // %1 and %2 appear twice, so year and month are also given as bare fields: "20160407" gives
      // "DD,2016年,04月 07日 木曜日,2016,04".
      out << QStringLiteral("DD,%1年,%2月 %3日 %4曜日,%1,%2").arg(y, m, dd, w);
    } else {
      out << QString(30, QLatin1Char('-'));
      out << QStringLiteral("◇%1年%2月%3日%4曜日").arg(y, m, dd, w);
    }
    for (const QString& line : lines) {
      if (platform::SplitCommaText(line).size() < 2) continue;
      QString head;
      const QStringList items = diary::MemoLines(line, &head);
      // The text output keeps every item, the empty one behind the closing comma too (a blank line).
      const QStringList all = platform::SplitCommaText(line).mid(1);
      if (head == QLatin1String("Y")) {
        if (mode == 1) {
          // Empty items are dropped from the print data, but "YF" is written even when no item is
          // left, so the section still gets its end mark.
          for (const QString& s : items)
            if (!s.isEmpty()) out << QStringLiteral("YN,") + s;
          out << QStringLiteral("YF");
        } else {
          out << QStringLiteral("予定：") << all;
        }
      } else if (head == QLatin1String("N")) {
        if (mode == 1) {
          for (const QString& s : items)
            if (!s.isEmpty()) out << QStringLiteral("NN,") + s;
          out << QStringLiteral("NF") << QStringLiteral("TT");
        } else {
          out << QStringLiteral("日誌：") << all;
        }
      }
    }
  }
  if (mode == 1) out << QStringLiteral("EE");
  return out;
}

int WriteDiaryOutput(int mode, const QString& path, const QStringList& lines) {
  // Only the print data goes to a folder of the program's own making; for text output the folder
  // of `path` must already exist.
  if (mode == 1) MakeFolderOf(path);
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

// The session carries the same code, 9, as DialyProgramInfo; the two must be changed together.
CDialy::CDialy() { session.programCode = 9; }

}  // namespace lx::dialy
