#pragma once
// What the counter's lending store does when the counter window is created, in this order:
//   1. the lending-root flag (CheckKasiDirIdou) and the lending folders of today (ResolveLendingFolders);
//   2. the lending conditions (LoadKasienvSettings, the simple counter's reading when `log` is its own) into the context, so that everything after them, the
//      first calendar of the run included, follows their Saturday setting and periods;
//   3. this year's calendar into slot 0 (PrepareEntyouCalendar), a failed read written to the operation log;
//   4. the lending summary (ReadKasiinfo) and today's statistics file (OpenKtoukei);
//   5. the check of the lending counts (VerifyLoanCounts), whose result the window shows.
// The due dates are made at the first activation of the window (PrepareDueDates, LendingContext.h).
#include "store/lending/LendingContext.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LoanCountCheck.h"

namespace lx::store::lending {

struct LendingStartResult {
  KirokuFileNames historyFiles;
  int kasienvRead = 0;  // LoadKasienvSettings: 0 read, 1 missing (built-in values)
  int calendarRead = 0;
  int ktoukeiOpened = 0;
  LoanCountResult check;
};

LendingStartResult StartCounterLending(LendingContext& ctx, LoanCountLog log = LoanCountLog::Counter);

}  // namespace lx::store::lending
