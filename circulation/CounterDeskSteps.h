#pragma once
// The steps both counters' page routines take alike on the desk: the user in hand and their description,
// the item in hand, the batches committed, an item scanned into the user field passed to the return page,
// the user's loans listed or recounted, the privacy countdown's tick and the branches a code entered in one of
// the page fields takes. Each counter's routine adds its own messages and panels around them; the log codes of
// the scans are each edition's, as a table in CounterDeskSteps.cpp.
#include <QString>
#include <QStringList>

#include <functional>

#include "circulation/CounterSettings.h"
#include "circulation/ItemLookup.h"
#include "circulation/ReturnCommit.h"

namespace lx::circulation {

// What a page routine hands the window: the messages to show in order (OK boxes), the field that receives a
// hand-over (it is then sent one Enter) and whether the lending page's user field takes the focus. Each
// counter's page action adds what its own window does.
struct DeskAction {
  QStringList messages;
  int handOverField = -1;  // circulation::ScanField
  bool focusUserField = false;
};

// The user's description: staff by affiliation (the list numbered from 1; a number outside it shows the
// stored affiliation), general users by their year field, pupils by grade, class and seat.
QString CounterUserDescription(const CounterState& state, int userKind);

// A user card of `userKind` read in the lending page's user field: the desk's user kind and code, the due
// date of the kind and the user's file read (store::reservations::ReadCounterUserFile's result).
int ReadLendUser(CounterState& state, int userKind);
// The valid user read for the lending page taken in hand: the desk's user, their description, the item field
// emptied, their items out now counted and the privacy countdown started for the lending page.
void TakeLendUserInHand(CounterState& state, int userKind);
// A code entered in the lending page's item field: the field holds it, the user's-loans panel and the holding
// record in hand are dropped.
void TakeItemScan(CounterState& state, const QString& text);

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
// A user card scanned into the return page's field: the lending page takes the code over in its user field
// (the caller hands it an Enter).
void PassReturnFieldToLend(CirculationDesk& desk, const QString& text);
// A user card scanned into the lending page's item field: the user field takes the code over (the caller
// hands it an Enter).
void PassItemFieldToUser(CirculationDesk& desk, const QString& text);

// A click on a return line: its borrower's loans (the line's second comma field is the user ID) into the
// user's-loans panel. False for a line of fewer than three fields.
bool ShowBorrowerLoans(CounterState& state, const QString& line);
// The loans of the user in hand recounted from the lending files into the user's-loans panel and written as
// their items out now, under their summary's lock; `*failure` gets kRecountFailedText when that write fails.
// The desk's count for the loan limit is the loans found and the batch waiting to be committed. False when no
// user is in hand.
bool RecountUserLoans(CounterState& state, QString* failure = nullptr);
inline const QString kRecountFailedText = QStringLiteral("貸出残数を記録できませんでした！ err = %1");

// The lending page's user and fields cleared (the batch is left as it is).
void ClearLendUser(CirculationDesk& desk);
// A page reset, nothing committed: an open registration panel registers nothing (its place is given back),
// then page 0 or 1 the lending page with its batch, 2 the return page with its batch.
void ResetDeskPage(CounterState& state, int page);

// The privacy countdown started or stopped (circulation::StartPrivacyTimer) with its mark idle again.
void StartPrivacy(CounterState& state, int page);
void StopPrivacy(CounterState& state, int page = 0);
// One tick of the 200 ms privacy countdown: the mark turns and the steps left are shown in Ltimer. True when
// the countdown has run out (the caller stops it and clears its page).
bool AdvancePrivacyCountdown(CounterState& state);

// ---- The page fields' scans ----
// What a code entered in a page field came to after the steps both counters take alike; the counter's own
// routine finishes the outcomes its pages treat in their own way.
enum DeskScan : int {
  kDeskScanDone = 0,          // nothing is left: handed over to another field, refused (the field emptied,
                              // logged or said) or the user taken in hand
  kDeskScanPageEnds,          // a commit or cancel code: the countdown stopped and, for commit, the page's batch
                              // committed; the caller resets the page
  kDeskScanOtherLibraryItem,  // another library's item: nothing done yet
  kDeskScanNotOfField,        // a code of a kind the field does not take: nothing done yet
  kDeskScanNewUser,           // the lending user field: a card with no user file (the countdown stopped)
  kDeskScanUserToUpdate,      // the lending user field: a user not carried into this school year (likewise)
  kDeskScanUserUnreadable,    // the lending user field: a user file that cannot be read (the field emptied)
  kDeskScanItem,              // an item of this library: the page's own checks follow (FindScannedItem)
};

// The full counter's word for another library's user card in the return field.
inline const QString kOtherLibraryUserText = QStringLiteral("他館の利用者バーコードがスキャンされました！");

// Enter in the lending page's user field: the field holds the code, the last user's batch is committed and
// the user forgotten, then the code decoded. A user card whose file is valid is taken in hand
// (TakeLendUserInHand); an item is passed to the return page.
int EnterLendUser(CounterState& state, const QString& text, DeskAction& action);
// Enter in the lending page's item field (TakeItemScan, then the code decoded): a user card is passed to the
// user field; kDeskScanItem only with a user in hand (else kLendNoUserText and the user field focused).
int EnterLendItem(CounterState& state, const QString& text, DeskAction& action);
// Enter in the return page's field: a user card is passed to the lending page's user field.
int EnterReturnItem(CounterState& state, const QString& text, DeskAction& action, const HoldDialogOpener& opener);

// The scanned item of the lending or the return page (kPageLend, kPageReturn) found: its entry read, and for
// an item with a record place its holding record taken in hand (a provisional item said on the return page).
enum ScannedItem : int { kItemInHand = 0, kItemRefused, kItemUnregistered };
int FindScannedItem(CounterState& state, DeskAction& action, int page);

}  // namespace lx::circulation
