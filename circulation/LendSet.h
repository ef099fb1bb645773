#pragma once
// The lend set: each item of this library scanned on the lending page is checked against its lending record,
// its copy group and its reservations and joins the user's pending lend batch (CLBkasisiryou). Nothing is
// lent here; the lend commit writes the batch.
//
// Before the call the page has decoded the item (desk.scan), found its record place (desk.placeFile,
// desk.placeRecord; -1 none), read its holding-record text (counter->Mlsyosi) and set the scanned number
// (counter->scannedNumber, counter->materialNumber). The current user is desk.userId / desk.userKind.
#include <QString>

#include "circulation/CirculationDesk.h"
#include "circulation/LendCommit.h"

namespace lx::circulation {

inline const QString kLendRefusalCaption = QStringLiteral("処理の確認");
inline const QString kLendRefusalQuestion = QStringLiteral(
    "この資料は予約引当者以外には貸し出せません！\n予約処理しますか？\n  ＜はい＞で予約を追加します。\n"
    "  ＜いいえ＞で処理を終了します。\n    ｢予約確認｣又は{貸出状況}メニューで予約状態を確認して下さい。");
inline const QString kLoanLimitText = QStringLiteral("貸出限度です！");
inline const QString kLendNoUserText = QStringLiteral("利用者IDを先に入力して下さい。");
inline const QString kLendDuplicateText = QStringLiteral("この資料は既に貸出一覧にあります。");
inline const QString kLendReturnFailedText =
    QStringLiteral("この資料は貸出中のまま返却できませんでした！\n貸出を中止しました。もう一度スキャンして下さい。");

struct LendSetResult {
  bool added = false;         // a line was appended to CLBkasisiryou
  bool heldLend = false;      // the line is a reservation-fulfilling lend ("引当")
  QString line;               // the line appended
  bool limitReached = false;  // show Pkasiover ("貸出限度です！")
  // The item is reserved or held for somebody else: ask kLendRefusalQuestion (Yes/No, question icon,
  // caption kLendRefusalCaption) and call AnswerLendRefusal with the answer.
  bool askRefusal = false;
  // No user is in hand (or the batch belongs to another borrower): nothing was added; show `message`
  // (kLendNoUserText).
  bool noUser = false;
  // The item is in the batch already: nothing was added; `message` (kLendDuplicateText) is also the desk's
  // notice for the status line.
  bool duplicate = false;
  QString message;
  int implicitReturn = 1;     // ExecuteReturn's result when the item was still on loan (1: none was made)
  // The item was still on loan and could not be returned first: nothing was added; show `message`
  // (kLendReturnFailedText).
  bool returnFailed = false;
  // The simple counter returned the item first and it carries a reservation mark: show
  // kItemReservedNotice ("この本には優先予約があります！").
  bool reservedNotice = false;
};

// SetLendItem for material number m.
LendSetResult SetLendItem(CirculationDesk& desk, int materialNumber);

// What the window does after the answer.
struct LendRefusalResult {
  bool toReservationPage = false;  // Yes: switch to TSyoyaku, focus Eyoyakusiryoubar and send it one Enter
  LendCommitResult commit;         // Yes with pending lines: the commit made first
  bool committed = false;
};
// Yes: commits the pending batch (when it has lines), points the privacy countdown at the reservation page,
// hands the user field, the user text and the item field over to the reservation page and disarms the key
// guard. No: clears the ISBN field, the registration panel and the item field.
LendRefusalResult AnswerLendRefusal(CirculationDesk& desk, bool yes);

}  // namespace lx::circulation
