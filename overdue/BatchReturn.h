#pragma once
// The overdue program's batch return of ticked loans: a forced change of the lending state, without the counter's return
// processing. Per ticked row, from the bottom of the list upward:
//   own item        the lending record (found by the material number's entry slot, else by the record place
//                   of columns 17/18) loses its loan: lent flag, re-lend byte, user kind, user ID, lend and
//                   due date become 0 (reservation mark, counts, last lend date and copy fields stay), under
//                   the lock "counter<file>"; history lines of kind 10
//   borrowed item   its loan file <lending root>\KASIDASI\SOUGO\<material number>.txt is deleted; kind 14
// then an operation-log line of kind 9 and the user's count of items out now goes down by one.
// The list was read a moment earlier, and counters go on lending meanwhile: each loan is read again under its
// lock ("counter<file>" for an own item, "sougokasi" for a borrowed one) and returned only when it is still
// the loan the row shows (lent, the row's borrower, the row's lend date); the history line, the borrower's
// items out and the school's totals are written under the same lock, as the counter's return does. A row
// whose loan changed is left, and named in the result.
#include <QString>
#include <QStringList>

#include <functional>

#include "overdue/LoanStatusScan.h"
#include "overdue/LoanTable.h"
#include "frame/Session.h"

namespace lx::overdue {

struct RecordPlace {
  int file = -1;
  int record = -1;
};

// ReadZentorySlotOverdue: 1 found (place set); -1 \LXBASEDAT missing; -2 ZENTORY missing; -3 the slot file
// missing; -4 it cannot be read or the item is discarded (state 4); -5 the slot cannot be read whole.
// Never creates a file. `place` is (-1, -1) unless found.
int ReadZentorySlotOverdue(int materialNumber, RecordPlace& place);

// The loan a row of the list shows.
struct LoanSeen {
  bool lent = false;
  QString userId;    // empty when the row could not name the borrower
  int userKind = 0;  // the record's user kind (column 14)
  int lendDate = 0;  // yyyymmdd
};
LoanSeen LoanSeenInRow(const QStringList& cells);

// ClearKasiLoan at a record place: 0 returned; -2 place negative or the file cannot be opened; -3 the record
// cannot be read whole; -4 the record was not written whole; -6 the lending file is missing; 7 the lock of the
// lending file was not obtained (nothing changed); 8 the record no longer holds the loan `seen` (nothing
// changed). `returned` runs under the lock once the record is written.
int ClearKasiLoanAt(frame::Session& session, bool rootMoved, const RecordPlace& place, const LoanSeen* seen = nullptr,
                    const std::function<void()>& returned = {});

struct BatchReturnResult {
  int returned = 0;
  QStringList changed;  // material numbers of rows left: returned or lent again elsewhere since the list was read
};

// ReturnSelectedItems over the ticked rows of the grid.
BatchReturnResult ReturnSelectedItems(frame::Session& session, bool rootMoved, const LoanGrid& grid, const OpLogSink& log);

// The message after a batch return that left rows.
inline const QString kBatchChangedText =
    QStringLiteral("次の資料は、一覧を表示した後に他の端末で返却・貸出されたため、返却しませんでした。");
QString BatchChangedMessage(const QStringList& changed);

}  // namespace lx::overdue
