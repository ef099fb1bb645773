/*
 * Runs the counter's start-up steps on one LendingContext, each using what earlier steps left
 * there, and gathers their codes; a failure code from one step does not stop the next.
 */
#include "store/lending/LendingStart.h"

#include "platform/Clock.h"
#include "store/lending/Kasienv.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingStatistics.h"

namespace lx::store::lending {

LendingStartResult StartCounterLending(LendingContext& ctx, LoanCountLog log) {
  LendingStartResult r;
  // Taken once, so the history folders and the calendar agree on the day even when midnight passes
  // in between.
  const QDate today = platform::Today();
  ctx.rootMoved = CheckKasiDirIdou() == 1;
  r.historyFiles = ResolveLendingFolders(ctx.rootMoved, today);
  // The simple counter reads the conditions as its own edition does.
  const KasienvEdition edition =
      log == LoanCountLog::SimpleCounter ? KasienvEdition::SimpleCounter : KasienvEdition::Counter;
  r.kasienvRead = LoadKasienvSettings(ctx.conditions, ctx.conditionChoices, edition);
  r.calendarRead = PrepareEntyouCalendar(today.year(), ctx.calendars[0], ctx.conditions.saturdayOpen, ctx.log.op);
  ReadKasiinfo(ctx);
  r.ktoukeiOpened = OpenKtoukei(ctx);
  r.check = VerifyLoanCounts(ctx, log);
  return r;
}

}  // namespace lx::store::lending
