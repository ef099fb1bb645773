/*
 * Keeps the due-date table of a LendingContext in step with today's date and decides which due
 * date a lend gets.
 */
#include "store/lending/LendingContext.h"

#include "platform/Clock.h"

namespace lx::store::lending {
namespace {

void RefreshForToday(LendingContext& ctx) {
  const QDate today = platform::Today();
  if (ctx.dueDates.madeFor != today)
    ctx.dueDates = PrepareDueDates(today, ctx.conditions, ctx.calendars[2]);
}

}  // namespace

// Rebuilds even when the table is already today's, so changed conditions or calendars take effect;
// RefreshForToday compares the date only.
void PrepareDueDates(LendingContext& ctx) {
  ctx.dueDates = PrepareDueDates(platform::Today(), ctx.conditions, ctx.calendars[2]);
  ShowDueDate(ctx, 1);
}

const DueDateEntry& ShowDueDate(LendingContext& ctx, int userKind) {
  RefreshForToday(ctx);
  ctx.dueKind = userKind < 1 || userKind > 4 ? 1 : userKind;
  ctx.pickedDueDate = 0;
  return ctx.dueDates.kind(ctx.dueKind);
}

void PickDueDate(LendingContext& ctx, int dateNumber) { ctx.pickedDueDate = dateNumber; }

// A picked date wins without a refresh, so it outlasts midnight until ShowDueDate clears it.
int CurrentDueDate(LendingContext& ctx) {
  if (ctx.pickedDueDate != 0) return ctx.pickedDueDate;
  RefreshForToday(ctx);
  return ctx.dueDates.kind(ctx.dueKind).dateNumber;
}

int CurrentHoldDeadline(LendingContext& ctx) {
  RefreshForToday(ctx);
  return ctx.dueDates.hold().dateNumber;
}

}  // namespace lx::store::lending
