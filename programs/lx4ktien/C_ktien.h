#pragma once
// The simple overdue program lx4ktien (program code 606): its own state and rules. It gathers the current
// loans once at start, and only shows, narrows, sorts, marks and prints them; the loan scan, the list's
// filter and the list lines are the overdue library's, shared with lx4tien.
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "overdue/ChoiceLists.h"
#include "overdue/LoanListView.h"
#include "overdue/LoanReaders.h"
#include "overdue/LoanStatusScan.h"
#include "overdue/LoanTable.h"
#include "overdue/LoanTotals.h"
#include "overdue/OverdueDates.h"
#include "overdue/PrintData.h"

namespace lx::ktien {

using namespace lx::overdue;

inline const QString kKtienCaption = QStringLiteral("LXBASEV4・簡単貸出状況");
inline const QString kKtienWindowState = QStringLiteral("lxz_ktien_1");
inline const QString kTotalsNotSavedText =
    QStringLiteral("貸出情報ファイルを書き込めませんでした！\n貸出累計の修正は保存されていません。");

const frame::ProgramInfo& KtienProgramInfo();

// The lending-history folders KIROKU-A\<year> and KIROKU-B\<year> under \LXBASEGYO\KASIDASI, made when
// missing; a folder that cannot be made is left.
void EnsureHistoryFolders(int schoolYear);

// The user choices: "全利用者", "生徒", then (when school.txt was read) four blanks and the grade name for each
// grade ("1年生" to "12年生"; higher grades have no name), then "職員".
QStringList KtienUserChoices(bool schoolRead, int gradeCount);

class CKtien {
 public:
  frame::Session session;
  bool rootMoved = false;
  QString schoolName;
  int gradeCount = 0;
  bool schoolRead = false;
  ClassTable classes;
  OverdueDates dates;  // today and the school year (SetTodayAndSchoolYear)
  TotalsState totals;
  int totalsResult = -1;  // ShowKasiinfoTotals' result: 0 read; -1 missing; -2 short; -3 a repair not saved
  ScanResult scan;
  LoanGrid grid;  // what SGdata shows, marks included
  LoanFilter filter;

  // The settings and dates of the start (after the frame has read the system and terminal settings).
  void LoadSettings();
  void Log(int kind, const QString& event, const QString& message, const QString& detail);
  OpLogSink LogSink();
  // LoadLendingTotals and CollectCurrentLoans: the totals (repaired under their lock when out of range), then
  // every current loan; a count that differs from the totals is logged, the totals are left as they are.
  void Collect();
  // Refills the grid from the loan list with the filter and the sort (marks dropped).
  void ApplyFilter(int sortKey, bool ascending);
  // Toggles the mark of grid row r (nothing for a row without a row number).
  void ToggleTick(int r);
  // The texts of the three totals labels: all time, the school year, lent now.
  QStringList TotalsTexts() const;
  // WriteOverdueList: mode 0 print data, 1 a file the user chose. 0 written, -1 not.
  int WriteOverdueList(int mode, const QString& path, const ListHead& head, bool selectedOnly, bool preview);
  // WriteReminderLetters for the marked rows. 0 written, -1 not.
  int WriteReminderLetters(const QString& path, bool preview);
};

}  // namespace lx::ktien
