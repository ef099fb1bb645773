#pragma once
// The lend commit: the user's pending lend batch (CLBkasisiryou) becomes loans. Per item, under the lock
// "counter<place file>" (lock mode 3): the item's entry slot read again (a material discarded or renumbered
// since its scan is refused), the lending record with both history lines, the yearly and the
// per-item statistics, the borrower's lending summary, the copy group file of a copy, the clean-up of a
// fulfilled reservation with the hold notice, and a reading record on the user's my page; at the end the
// lending summary once and the my page file.
//
// The batch is worked in four passes, each from the last line to the first: normal lines, copies, held
// items, held copies. A line that was written leaves the list; a line whose lock was not obtained, whose
// fields cannot be read or whose lending record could not be written stays, and the operator is told.
#include <QString>
#include <QStringList>

#include "circulation/CirculationDesk.h"

namespace lx::circulation {

inline const QString kLendLeftOverText = QStringLiteral("未処理の貸出データがあります！");
inline const QString kLendTakenElsewhereText =
    QStringLiteral("この資料は、他の端末で貸し出されました！\n貸出を取り消しました。");
inline const QString kLendReservedElsewhereText =
    QStringLiteral("この資料は、他の利用者のために予約・引当されました！\n貸出を取り消しました。");
inline const QString kLendDiscardedElsewhereText =
    QStringLiteral("この資料は、他の端末で廃棄されました！\n貸出を取り消しました。");
inline const QString kLendCountsFailedText = QStringLiteral("貸出数の記録に失敗しました！ err = %1");

struct LendCommitResult {
  int written = 0;     // items lent
  int failed = 0;      // lines whose lending record could not be written (they stay in the list)
  int left = 0;        // lines left in the list
  int refused = 0;     // lines refused because the item changed on another terminal since its scan (removed)
  QString message;     // kLendLeftOverText when lines are left; empty otherwise
  QStringList refusals;  // what the operator is told of the refused lines and of a failed count update
  int kasiinfoResult = 0;
  int userkasiResult = 0;
};

// CommitLendBatch: always 0 as the counter's routine; the result tells what happened.
LendCommitResult CommitLendBatch(CirculationDesk& desk);

// The my-page note of a lend line: for the usual line the title, ",", the registration number.
QString BuildMypageNote(const QString& line);
// The reading record the commit appends to the my page: "9,<date>,<registration number>,<title>" (the my
// page's own field order) for a lend line.
QString MypageReadingRecord(const QString& dateText, const QString& line);

}  // namespace lx::circulation
