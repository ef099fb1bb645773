#pragma once
// The steps both counters' page routines take alike on the desk: the user in hand and their description,
// the item in hand, the batches committed, an item scanned into the user field passed to the return page,
// the user's loans listed or recounted and the privacy countdown's tick. Each counter's routine adds its
// own log codes, messages and panels around them.
#include <QString>
#include <QStringList>

#include "circulation/CounterSettings.h"
#include "circulation/ItemLookup.h"
#include "circulation/ReturnCommit.h"

namespace lx::circulation {

// The user's description: staff by affiliation (the list numbered from 1; a number outside it shows the
// stored affiliation), general users by their year field, pupils by grade, class and seat.
QString CounterUserDescription(const CounterState& state, int userKind);

// The valid user read for the lending page taken in hand: the desk's user, their description, the item field
// emptied and their items out now counted.
void TakeLendUserInHand(CounterState& state, int userKind);

// The holding record of the item in hand into Mlsyosi; false when it cannot be read.
bool ReadHoldingInHand(CounterState& state);
// The scanned item as the one in hand.
void SetItemInHand(CounterState& state);

// The lend batch committed when it holds lines; its refusals and message are added to `messages`.
void CommitPendingLends(CirculationDesk& desk, QStringList& messages);
// The return batch committed when it holds lines; `opener` opens the hold dialog (empty: none).
void CommitPendingReturns(CirculationDesk& desk, QStringList& messages, const HoldDialogOpener& opener);

// An item scanned into the lending page's user field: the return page takes the code over (the caller
// hands the return field an Enter).
void PassUserFieldToReturn(CirculationDesk& desk, const QString& text);

// A return line's borrower (its second comma field) and their loans; false for a line of fewer than three fields.
bool ListBorrowerLoans(CirculationDesk& desk, const QString& line, UserLoanList& loans);
// The user in hand's loans recounted from the lending files into `loans` and written as their items out now;
// `*result` is the recount's result (negative: not written). The desk's count for the loan limit is the loans
// found and the batch waiting to be committed. False when no user is in hand.
bool RecountDeskUserLoans(CounterState& state, UserLoanList& loans, int* result);

// One tick of the 200 ms privacy countdown: the mark turns and the steps left are shown in `timerText`.
// True when the countdown has run out (the caller stops it and clears its page).
bool AdvancePrivacyCountdown(CounterState& state, int& animationStep, QString& timerText);

}  // namespace lx::circulation
