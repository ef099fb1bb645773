/*
 * Holds the state of the loan status program and the steps its window calls. LoadSettings comes
 * first, since the dates, the folders and the class table it fills are used by Scan. Scan reads
 * the loans into a table, corrects the totals from it and builds the grid; ticks, filters, the
 * batch return and the hand-off to registration then work on that grid. The per-user page is a
 * second grid, drawn from the same scan, with marks of its own.
 */
#include "C_tien.h"

#include "overdue/BatchReturn.h"
#include <QFile>

#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "platform/Launch.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"

extern const char kLxBuildText[];

namespace lx::tien {

// Built once, at the first call, and shared by all callers afterwards.
const frame::ProgramInfo& TienProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 202;
    i.fileName = QStringLiteral("lx4tien");
    i.caption = kTienCaption;
    i.mutexName = QStringLiteral("lx4tien203");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_tien_1"), QStringLiteral("lxz_tien_2")};
    i.startEvent = 2;
    i.endEvent = 3;
    i.updateAtStartEvent = 1;
    i.updateFromMenuEvent = 888;
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.rememberName = "N18";
    i.helpItems.resetName = "N17";
    i.helpItems.windowMenuHint = QStringLiteral("このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。");
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

// The carry runs once, so the result must fall no later than the next month. 27 February 2024 plus
// 4 days: the length is 29, day 31 becomes 2, the month becomes 3, giving 20240302.
int AddDaysToDate(int year, int month, int day, int days) {
  static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int length = kLengths[(month - 1) % 12];
  if (month == 2 && year % 4 == 0) length = 29;
  day += days;
  if (day > length) {
    day -= length;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return year * 10000 + month * 100 + day;
}

TienDates MakeTienDates(int holdDays) {
  TienDates t;
  // The cast fills only the inherited part of t. It has to come first, because the two fields
  // below are worked out from its year, month and day.
  static_cast<OverdueDates&>(t) = MakeOverdueDates();
  t.dayOfYear = store::lending::DaySlotOf(QDate(t.year, t.month, t.day));
  t.defaultHoldExpiry = QString::number(AddDaysToDate(t.year, t.month, t.day, holdDays));
  return t;
}

int ReadHoldDays() {
  store::lending::EnsureFolder(store::lending::kGyoKasidasi);
  QStringList lines;
  int days = 4;
  if (platform::LoadTextLines(store::lending::KasienvPath(), lines) != 0) return days;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    // The loop does not stop at a match, so the last line with code 8 decides. An empty value
    // there puts the number back to 4, even after an earlier line had set another.
    if (platform::FieldInt(f[0]) == 8) days = platform::FieldAt(f, 1).isEmpty() ? 4 : platform::FieldInt(f[1]);
  }
  return days;
}

// The position of an entry depends on the number of grades: with 6 grades the list has 10 entries,
// the grades at 2 to 7, 職員 at 8 and 一般 at 9. Grades above 12 get no entry.
QStringList UserChoiceEntries(int gradeCount) {
  QStringList e{QStringLiteral("全利用者"), QStringLiteral("生徒")};
  for (int g = 1; g <= qMin(gradeCount, 12); ++g) e << QStringLiteral("    %1年生").arg(g);
  e << QStringLiteral("職員") << QStringLiteral("一般");
  return e;
}

CTien::CTien() { session.programCode = 202; }

void CTien::LoadSettings() {
  LoadSchoolGrades(schoolName, gradeCount);
  holdDays = ReadHoldDays();
  // Needs holdDays from the line above for the default expiry of a hold; in the same way rootMoved
  // must be known before the folders are resolved.
  dates = MakeTienDates(holdDays);
  rootMoved = store::lending::CheckKasiDirIdou() == 1;
  store::lending::ResolveLendingFolders(rootMoved, platform::Today());
  classes = LoadClassTable();
}

void CTien::Log(int kind, const QString& event, const QString& message, const QString& detail) {
  // Lines of kind 9 (the batch return's success lines) are written whatever the log level says.
  if (kind == 9) {
    // The level is raised on a copy, so the session's own log settings stay as they are for the
    // lines that follow.
    frame::Session s = session;
    s.log.level = 2;
    s.log.on = true;
    s.log.ready = true;
    frame::AppendOpLog(s, kind, event, message, detail);
    return;
  }
  frame::AppendOpLog(session, kind, event, message, detail);
}

// The sink keeps a bare pointer to this object and must not be called after the object is gone.
OpLogSink CTien::LogSink() {
  return [this](int kind, const QString& e, const QString& m, const QString& d) { Log(kind, e, m, d); };
}

void CTien::Scan() {
  // The dates are taken again at each scan, so a program left open past midnight judges the loans
  // by the new day.
  dates = MakeTienDates(holdDays);
  ScanInput in;
  in.rootMoved = rootMoved;
  in.today = dates.today;
  in.withReservations = withReservations;
  in.classes = classes;
  in.log = LogSink();
  scan = CollectLoanStatus(in);
  totals.rootMoved = rootMoved;
  // The flag is raised only when the totals had been read before the write failed. These routines
  // never lower it.
  if (CorrectKasiinfoTotals(session, totals, scan, LogSink()) == -1 && totals.read) totalsWriteFailed = true;
  grid = GridOfTable(scan.table);
}


int CTien::ShowTotals(int returned) {
  const int rc = ShowKasiinfoTotals(session, totals, returned, LogSink());
  if (rc == -3) totalsWriteFailed = true;
  return rc;
}

int CTien::BatchReturn() {
  const BatchReturnResult r = ReturnSelectedItems(session, rootMoved, grid, LogSink());
  batchChanged = r.changed;
  // With nothing returned and no loan changed elsewhere, the grid and its ticks stay as they are.
  // Otherwise the new scan builds a fresh grid, which drops the ticks.
  if (r.returned <= 0 && r.changed.isEmpty()) return r.returned;
  ShowTotals(0);
  Scan();
  return r.returned;
}

int CTien::ToggleTick(int r) {
  ToggleLoanTick(grid, r);
  return CountTickedRows(grid);
}

void CTien::TickAll(bool on) {
  // Row 0 is the header, and the first row without a row number ends the list.
  for (qsizetype r = 1; r < grid.size() && !grid[r].value(col::kRowNumber).isEmpty(); ++r)
    grid[r][col::kTick] = on ? kTick : QString();
}

void CTien::ApplyFilter(int sortKey, bool ascending) {
  filter.schoolYear2 = dates.schoolYear2;
  RefillLoanGrid(grid, scan.table, filter, sortKey, ascending);
}

// Each reference is one kind character followed by a row number counted from 1: "215" is kind 2, a
// borrowed item, at scan.table[14]. The number column is the borrower's position in the whole
// index, so it shows gaps when the filter hides some borrowers.
QList<QStringList> CTien::OverdueUserRows(int userFilter) const {
  QList<QStringList> rows;
  const QList<UserLoanLine>& lines = scan.index.Lines();
  for (qsizetype p = 0; p < lines.size(); ++p) {
    const UserLoanLine& line = lines[p];
    if (line.refs.isEmpty() || !UserShownInOverdueList(line.userId, userFilter)) continue;
    QStringList cells{QString(), QString::number(p + 1), line.userId, QString(), QString(),
                      QString::number(line.refs.size()), QString()};
    int overdue = 0;
    bool first = true;
    for (const QString& ref : line.refs) {
      const int row = ref.mid(1).toInt();
      if (row < 1 || row > scan.table.size()) continue;
      const LoanStatusRow& loan = scan.table[row - 1];
      // Class and name are the borrower's, the same for each loan, so the first usable reference
      // supplies them.
      if (first) {
        cells[3] = loan[col::kUserClass];
        cells[4] = loan[col::kUserName];
        first = false;
      }
      const bool late = loan[col::kState].contains(QStringLiteral("遅延"));
      if (late) ++overdue;
      const QString mark = late ? QStringLiteral("+") : QString();
      if (ref.startsWith(QLatin1Char('2'))) {
        cells << mark + QLatin1Char('(') + loan[col::kTitle] + QLatin1Char(')');
      } else {
        const QString cls = loan[col::kClassification].isEmpty() ? QStringLiteral(" ") : loan[col::kClassification];
        cells << mark + loan[col::kMaterialNumber] + QLatin1Char('/') + loan[col::kTitle] + QLatin1Char('/') + cls;
      }
    }
    cells[6] = QString::number(overdue);
    rows << cells;
  }
  return rows;
}

// Built anew from the scan: marks are cleared and items left out earlier come back.
void CTien::RebuildUserGrid() {
  QStringList header{QStringLiteral("ﾚ選択"), QStringLiteral("番号"), QStringLiteral("利用者ID"), QStringLiteral("所属"),
                     QStringLiteral("氏名"), QStringLiteral("貸出残"), QStringLiteral("遅延数")};
  userGrid = QList<QStringList>{header} + OverdueUserRows(filter.user);
}

void CTien::ToggleUserMark(int row) {
  if (row < 1 || row >= userGrid.size() || userGrid[row].value(1).isEmpty()) return;
  QString& mark = userGrid[row][0];
  mark = mark == kTick ? QString() : kTick;
}

void CTien::MarkAllUsers(bool on) {
  // Row 2009 is the last one reached; later rows keep the mark they have.
  for (qsizetype r = 1; r < userGrid.size() && r <= 2009 && !userGrid[r].value(1).isEmpty(); ++r)
    userGrid[r][0] = on ? kTick : QString();
}

// Columns 0 to 6 describe the borrower and cannot be removed. The loan and overdue counts in
// columns 5 and 6 are not changed when an item goes.
bool CTien::LeaveOutItem(int row, int column) {
  if (row < 1 || row >= userGrid.size() || column < 7 || column >= userGrid[row].size()) return false;
  if (userGrid[row][column].isEmpty()) return false;
  userGrid[row].removeAt(column);
  return true;
}

int CTien::StartInPlace(const QString& fileName, const QString& argument, const QString& event) {
  // The log line and the launch record come before the start, because a successful start does not
  // return here.
  Log(0, event, QStringLiteral("終了"), QStringLiteral("－"));
  frame::UpdateKidouRecord(session, session.terminalNumber, 202, 0, kTienCaption);
  return platform::StartProgram(fileName, argument, platform::StartKind::InPlace);
}

int CTien::WriteSyosiHandoff() const {
  const QString native = platform::MapPath(kSyosiHandoffPath);
  // Deleted before the ticks are looked at, so a result of 1 cannot leave an earlier list behind
  // for registration to pick up.
  QFile::remove(native);
  QStringList lines;
  for (qsizetype r = 1; r < grid.size() && !grid[r].value(col::kRowNumber).isEmpty(); ++r)
    if (grid[r].value(col::kTick).contains(kTick)) lines << grid[r].value(col::kMaterialNumber);
  if (lines.isEmpty()) return 1;
  return WriteListFile(kSyosiHandoffPath, lines);
}

QStringList CTien::TotalsTexts() const {
  const auto& r = totals.record;
  return {QString::number(r.kasirui), QString::number(r.nkasi), QString::number(r.ckasi), QString::number(r.cyoyaku)};
}

}  // namespace lx::tien
