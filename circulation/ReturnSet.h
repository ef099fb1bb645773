#pragma once
// The return set: each item of this library scanned on the return page is checked against its lending
// record before anything is written. An item on loan joins the pending return list (CLBhensiryou) with its
// borrower and reservation state; an item that is not on loan is refused with an explanation, and when a
// reserver waits for it the operator is offered the hold dialog.
//
// Before the call the page has found the item's record place (desk.placeFile, desk.placeRecord), read its
// holding-record text (counter->Mlsyosi) and set the scanned number (counter->scannedNumber,
// counter->materialNumber).
#include <QString>
#include <QStringList>

#include "circulation/CirculationDesk.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::circulation {

inline const QString kReturnHoldCaption = QStringLiteral("処理の確認");
inline const QString kReturnHoldQuestion = QStringLiteral(
    "この資料は予約引当待ちの状態です！\n予約引当処理しますか？\n   はい、で予約引当を実行します。\n"
    "   いいえ、で処理を終了します。");

// What the hold dialog THikiateDialog is opened with: the reservation list read for it and its hand-over
// labels (text and tag each).
inline const QString kNotLentItemText = QStringLiteral("未貸出の資料です！");

struct HoldDialogRequest {
  int readResult = 0;  // ReadYoyakuFile: the number of waiting reservers, or negative
  store::reservations::HikiateDialogData data;
  QString Lsiryounum;
  int LsiryounumTag = 0;
  QString Lhikiatesiryounum;
  int Lznum = 0;
  int Lzfni = 0;
  int Lzdni = 0;
  int Lhgri = 0;
  int Lhnumi = 0;
  int Lhyzan = 0;
  QString notice;  // shown (OK) before the dialog opens; empty for none
};

struct ReturnSetResult {
  bool added = false;
  QString line;          // the line appended to CLBhensiryou
  QString Lhenuserinfo;  // the information label
  int lentFlag = 0;      // the lending record's lent flag, or its read failure (-1..-3)
  int mark = 0;          // the reservation mark as the routine took it
  // A reserver waits for the item: ask kReturnHoldQuestion (Yes/No, caption kReturnHoldCaption), then
  // call AnswerReturnHoldQuestion.
  bool askHold = false;
  int materialNumber = 0;
  int copyGroup = 0;
  int placeFile = -1, placeRecord = -1;
};

// SetReturnItem for material number m.
ReturnSetResult SetReturnItem(CirculationDesk& desk, int materialNumber);

// No: clears the ISBN field, the registration panel and the return field; nothing is stored; the result has
// no request (readResult 0, empty path). Yes: the hold dialog's data for the item's list (or its copy
// group's list), whatever the read gives; the window opens the dialog with it.
HoldDialogRequest AnswerReturnHoldQuestion(CirculationDesk& desk, const ReturnSetResult& asked, bool yes);

// The holder text of the information label for a held item: the staff department and name, the general
// user's grade field and name, or the pupil's grade, class, seat and name. The department is the entry of the
// affiliation list whose number is the user file's grade field (the first entry when there is none).
QString HolderText(const store::reservations::CounterUser& user, int userKind, const QStringList& affiliations);

}  // namespace lx::circulation
