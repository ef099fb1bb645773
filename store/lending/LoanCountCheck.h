#pragma once
// The check of the lending counts (VerifyLoanCounts): the items out and the reservations of the lending
// summary are kept by increments and can drift, so the counter recounts them at every start (and from its
// menu) from the lending records and the reservation files, corrects the summary, and lists the holds that
// end today or have ended. Every lending file is read once, whole; only its first 1,000 records count.
//
// The one definition of the two figures, for every program that writes them: items out now is the number of
// lending records with lent flag 1 and the current loans of borrowed items (counted by the inter-library
// loan's lends, SougoLending.h; ItemsOut.h), reservations now the number of reservation lists (Y and H
// files, Kasiinfo.h CurrentReservationCount). The
// count runs under every lending file's lock (LendingLocks), so a commit on another terminal is never between
// its record and its counts while the records are counted, and the figures are written under the summary's
// lock; the users' items out are repaired under the same locks. A commit cut off before the totals also left
// its loan uncounted there: with items out found wrong, the loans of the history the summary is short of are
// added to it, the difference written under the summary's lock; and a borrower's summary short of items out
// is given the loans of the history its months are short of, under its folder's lock.
#include <QString>
#include <QStringList>

#include "store/lending/LendingLocks.h"
#include "store/lending/LendingContext.h"

namespace lx::store::lending {

struct LoanCountResult {
  int itemsOut = 0;  // records with lent flag 1, and loans of borrowed items
  int reserved = 0;  // reservation mark 1
  int held = 0;      // reservation mark 2
  int heldWithList = 0;  // held items whose reservation list is still there (reservers wait behind the hold)
  int files = 0;     // reservation files, item and group
  int groupFiles = 0;
  int filesRead = 0, filesSkipped = 0;
  // "<file number>,<record index>,<user ID>,<deadline>" of holds ending today / already ended (all to be
  // ticked in the expired-holds list).
  QStringList holdsEndingToday;
  QStringList expiredHolds;
  bool itemsOutCorrected = false;     // show kItemsOutCorrectedText when interactive
  bool reservationsCorrected = false; // show kReservationsCorrectedText when interactive
  int writeResult = 0;                // WriteKasiinfo; -999 a lending file's lock was not obtained (nothing written)
  int itemsOutBefore = 0, reservationsBefore = 0;  // the summary's figures as read under the locks
  // With items out wrong: the loans of the history the summary was short of, added to their days, the year
  // and all time (a commit cut off between its borrower's summary and the totals).
  int loansAdded = 0;
  // With items out corrected: the users' summary records whose items out were recounted (or -1, a summary
  // file that could not be read or written).
  int summariesCorrected = 0;
  // With items out corrected: the loans of this school year's history added to the summaries of the borrowers
  // whose items out they were short of (a commit cut off before the borrower's summary), or -1, a summary file
  // that could not be read or written.
  int userLoansAdded = 0;
  // The reservation marks and the reservation files disagree (with no group list: the item lists are not one
  // for each reserved item and each held item with reservers still waiting): the counter shows MismatchText() and asks
  // kStartTienQuestion (caption kStartTienCaption), also at start.
  bool mismatch = false;
  QString MismatchText() const;
};

inline const QString kItemsOutCorrectedText = QStringLiteral("現在の貸出数を修正しました！");
inline const QString kReservationsCorrectedText = QStringLiteral("現在の予約ファイルを修正しました。");
inline const QString kStartTienCaption = QStringLiteral("他メニュー起動の確認");
inline const QString kStartTienQuestion =
    QStringLiteral("｛貸出状況｝メニューで予約データを確認して下さい。\n\n｛貸出状況｝を起動しますか?");

// How a check is logged. The counter writes one line with the summary's write result (201125); the simple
// counter writes a line for each figure that was wrong (602039 "貸出数修正", 602040 "予約数修正", detail "--")
// and one with the write result (602041 "Kasiinfo記録結果").
enum class LoanCountLog { Counter, SimpleCounter };

// Runs the check. The summary is read first (ReadKasiinfo), then corrected; the lending records and the
// reservation files are only read. At the counter each corrected figure writes an operation-log line (kind 1,
// 201125, "現在の貸出数を修正" or "現在の予約数を修正", detail "<before>→<after>"); the simple counter logs
// its own lines (LoanCountLog).
LoanCountResult VerifyLoanCounts(LendingContext& ctx, LoanCountLog log = LoanCountLog::Counter);

}  // namespace lx::store::lending
