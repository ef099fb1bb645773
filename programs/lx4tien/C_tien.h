#pragma once
// The overdue program lx4tien (program code 202): its own state and its rules. The main unit owns one CTien;
// the window calls the routines here and shows what they leave.
#include <QString>
#include <QStringList>

#include "overdue/LoanListView.h"
#include "overdue/ChoiceLists.h"
#include "overdue/LoanReaders.h"
#include "overdue/LoanStatusScan.h"
#include "overdue/LoanTable.h"
#include "overdue/LoanTotals.h"
#include "overdue/OverdueDates.h"
#include "overdue/PrintData.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::tien {
// The loan scan, the loan table, the totals and the list lines are shared with the simple overdue program.
using namespace lx::overdue;

inline const QString kTienCaption = QStringLiteral("LXBASEV4・貸出状況");
inline const QString kNothingReturnedText = QStringLiteral("処理できませんでした。");
inline const QString kTotalsWriteFailedText =
    QStringLiteral("貸出情報ファイルを書き込めませんでした！\n貸出数・予約数の集計は更新されていません。");
inline const QString kReservationDeleteFailedText = QStringLiteral("予約ファイルを削除できませんでした！");
inline const QString kReturnDoneSuffix = QStringLiteral(" 件処理しました。");
inline const QString kReturnCaption = QStringLiteral("一括返却の確認");
inline const QString kSyosiHandoffPath = QStringLiteral("C:\\LX4TMP\\貸出一覧修正.txt");
inline const QString kCannotCallRegistrationText = QStringLiteral("｛書誌登録｝を呼び出せません！");
inline const QString kReturnQuestion = QStringLiteral("選択した貸出を返却処理します、よろしいか?");

const frame::ProgramInfo& TienProgramInfo();

// AddDaysToDate: days added to the day, carried into the next month (and year) once; February has 29 days
// in a year divisible by 4. yyyymmdd.
int AddDaysToDate(int year, int month, int day, int days);

// The dates of the program, taken from the suite's clock (SetUpDates).
struct TienDates : OverdueDates {
  int dayOfYear = 0;
  QString defaultHoldExpiry;
};
TienDates MakeTienDates(int holdDays);

// KASIENV.csv code 8, 4 when missing or empty.
int ReadHoldDays();

// The user choices "全利用者", "生徒", one entry per grade ("    1年生"...), "職員", "一般".
QStringList UserChoiceEntries(int gradeCount);

class CTien {
 public:
  CTien();
  frame::Session session;
  bool rootMoved = false;
  int holdDays = 4;
  QString schoolName;
  int gradeCount = 0;
  ClassTable classes;
  TienDates dates;
  bool withReservations = false;  // CByohiki

  TotalsState totals;
  ScanResult scan;
  LoanGrid grid;  // what SGdata shows, ticks included
  LoanFilter filter;  // the list's choices, kept between scans

  // Refills the grid from the table with the stored choices (ticks dropped).
  void ApplyFilter(int sortKey, bool ascending);

  // The settings of the program start (after the frame has read the system and terminal settings).
  void LoadSettings();
  void Log(int kind, const QString& event, const QString& message, const QString& detail);
  OpLogSink LogSink();
  // The scan, the totals correction and a fresh grid in scan order.
  void Scan();
  // ShowKasiinfoTotals with the number just returned.
  int ShowTotals(int returned);
  // A write of the school year's totals failed since the window last told the operator.
  bool totalsWriteFailed = false;
  // The batch return of the ticked rows, then the totals and a new scan; the number returned. Each return
  // is counted in the totals under its loan's lock; the rows left because their loan changed elsewhere are
  // in batchChanged.
  int BatchReturn();
  QStringList batchChanged;
  // Toggles the tick of grid row r (nothing for a row without a row number); the number of ticked rows.
  int ToggleTick(int r);
  void TickAll(bool on);
  // The per-user rows (ShowOverdueList): mark, number, user ID, class, name, loans, overdue, one cell per
  // loan ("+" before an overdue one; material number/title/classification, or "(title)" for a borrowed item).
  QList<QStringList> OverdueUserRows(int userFilter = 0) const;
  // The per-user page as shown: header row, then OverdueUserRows of the current user choice (marks and
  // left-out items live only here).
  QList<QStringList> userGrid;
  void RebuildUserGrid();
  // Switches the mark of a borrower's row (rows without a number are left alone).
  void ToggleUserMark(int row);
  void MarkAllUsers(bool on);
  // Leaves the item in (row, column >= 7) out: the items right of it move one column left. False when
  // the cell holds no item.
  bool LeaveOutItem(int row, int column);
  // Ends this program's launch-record line and starts `fileName` with `argument` in place of this process
  // (after the log line of `event`, message "終了"). Returns only when the start failed (its code).
  int StartInPlace(const QString& fileName, const QString& argument, const QString& event);
  // The hand-off to registration: the old file is deleted; the material numbers of the ticked rows, one a
  // line, in list order. 0 written; 1 nothing ticked (no file); -1 the file is missing after saving.
  int WriteSyosiHandoff() const;
  // Text of the four totals labels: all-time, school year, lent now, reservations now.
  QStringList TotalsTexts() const;
};

}  // namespace lx::tien
