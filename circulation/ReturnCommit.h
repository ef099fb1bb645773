#pragma once
// The return commit: the whole pending return list (CLBhensiryou) is written. Per line, under the lock
// "counter<place file>" (lock mode 3): the lending record is cleared with a return history line, a copy is
// marked free in its group file, a returned item that a reserver waits for is handed to the hold dialog, and
// the borrower's summary counts the return; at the end the lending summary once.
//
// Four passes, each from the last line to the first: normal lines, copies, reserved items, reserved copies.
// A line leaves the list when it was written, when its item was found no longer on loan, or when it is
// malformed; it stays when its lock was not obtained, when it has fewer than four fields, or when its
// lending record could not be written (then nothing is counted for it and the operator is told). Every lock
// a line writes under is held before its record: one not obtained leaves that line and the later ones; a
// wait for them after the record that the person stops writes the loan back, and the line stays.
#include <QString>
#include <QStringList>

#include <functional>

#include "circulation/CirculationDesk.h"
#include "circulation/ReturnSet.h"

namespace lx::circulation {

inline const QString kReturnLeftOverText = QStringLiteral("未処理の返却データがあります！");
inline const QString kItemReservedNotice = QStringLiteral("この本には優先予約があります！");
inline const QString kCopyReservedNotice = QStringLiteral("この複本には優先複本予約があります！");
inline const QString kReturnChangedElsewhereText =
    QStringLiteral("この資料は、他の端末で返却・貸出されました！\n返却を取り消しました。");
inline const QString kReturnCountsFailedText = QStringLiteral("返却数の記録に失敗しました！ err = %1");
inline const QString kReservationFileMissingText = QStringLiteral("予約ファイルが見つかりません！\n予約を解除しました。");

struct ReturnCommitResult {
  int returned = 0;       // lines returned and counted
  int failed = 0;         // lines whose lending record could not be read or written (they stay)
  int refused = 0;        // lines whose item was returned or lent again elsewhere since the scan (removed)
  int left = 0;
  QStringList messages;   // to show in order (OK boxes), after the commit
  int kasiinfoResult = 0;
};

// Opens the hold dialog modally (its notice shown first) while the line's lock is held.
using HoldDialogOpener = std::function<void(const HoldDialogRequest&)>;

// CommitReturnBatch; the count of lines returned is result.returned.
ReturnCommitResult CommitReturnBatch(CirculationDesk& desk, const HoldDialogOpener& openHoldDialog);

}  // namespace lx::circulation
