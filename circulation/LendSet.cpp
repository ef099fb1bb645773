#include "circulation/LendSet.h"

#include "circulation/LendReservation.h"
#include "circulation/ScanReads.h"
#include "circulation/SingleReturn.h"
#include "store/lending/KasiRecord.h"
#include "store/reservations/WorkList.h"

namespace lx::circulation {

namespace lending = store::lending;
namespace resv = store::reservations;

namespace {

int ReadRecordAtPlace(CirculationDesk& desk) {
  if (desk.placeFile < 0 || desk.placeRecord < 0) return -1;
  return lending::ReadKasiRecord(*desk.lending, desk.placeFile, desk.placeRecord);
}

void ClearItemFields(CirculationDesk& desk) {
  desk.Eisbn.clear();
  desk.Popac = false;
  desk.Ekasisiryoubar.clear();
}

bool AtLimit(const CirculationDesk& desk) {
  const auto& limits = desk.lending->conditions.limits;
  int limit = 0;
  switch (desk.userKind) {
    case 2: limit = limits[3]; break;
    case 3: limit = limits[4]; break;
    default: limit = desk.vacationPeriod == 1 ? limits[2] : limits[1]; break;
  }
  return limit != 0 && desk.userLoanCount >= limit;
}

// The item goes on the work list and into the batch as one of the borrower's lines.
void AddLendLine(CirculationDesk& desk, int m, bool heldLend, LendSetResult& out) {
  lending::LendingContext& lc = *desk.lending;
  LendBatch& batch = desk.CLBkasisiryou;
  out.limitReached = AtLimit(desk);
  if (out.limitReached) desk.Pkasiover = true;
  const resv::WorkListLine line =
      resv::AddItemToWorkList(*desk.counter, heldLend ? resv::kWorkLendHeld : resv::kWorkLend, lc.currentUserKind,
                              desk.Ekasiuserbar, desk.placeFile, desk.placeRecord);
  if (batch.isEmpty()) batch.borrower = desk.UserInHand();
  LendLine item;
  item.text = line.text;
  item.materialNumber = m;
  item.placeFile = desk.placeFile;
  item.placeRecord = desk.placeRecord;
  item.held = heldLend;
  if (line.copyGroup > 0 && line.copyNumber > 0) {
    item.copyGroup = line.copyGroup;
    item.copyNumber = line.copyNumber;
  }
  item.classGroup = line.classificationGroup;
  batch.lines << item;
  out.added = true;
  out.heldLend = heldLend;
  out.line = line.text;
  ++desk.userLoanCount;
}

}  // namespace

LendSetResult SetLendItem(CirculationDesk& desk, int m) {
  lending::LendingContext& lc = *desk.lending;
  LendBatch& batch = desk.CLBkasisiryou;
  LendSetResult out;
  const ScanReadsEnd scanEnds(desk);
  desk.Log(8, QStringLiteral("201016"), QStringLiteral("③貸出処理セット：開始"), QString::number(m));
  // The counter stops the countdown here (and starts it again for an item that joins the batch); at the
  // simple counter it runs on from the user scan, so the batch is committed however many items follow.
  if (!desk.simpleEdition) StopPrivacyTimer(desk.privacy, 0);

  // An item is lent only to the user in hand, and a batch only ever holds one borrower's items.
  if (desk.userId == 0 || (!batch.isEmpty() && batch.borrower.id != desk.userId)) {
    out.noUser = true;
    out.message = kLendNoUserText;
    ClearItemFields(desk);
    return out;
  }
  // A second scan of an item already in the batch (a double read) changes nothing.
  if (batch.Holds(m, desk.placeFile, desk.placeRecord)) {
    out.duplicate = true;
    out.message = kLendDuplicateText;
    desk.notice = kLendDuplicateText;
    desk.Log(9, QStringLiteral("201144"), QStringLiteral("貸出資料の重複スキャン"), QString::number(m));
    ClearItemFields(desk);
    return out;
  }

  int r = ReadRecordAtPlace(desk);
  const bool recordRead = r >= 0;
  if (r == 1) {
    EndScanReads(desk);  // the return writes: the record is read again from the file after it
    out.implicitReturn = ExecuteReturn(desk, lc.currentUserKind, desk.placeFile, desk.placeRecord, lc.currentUserId);
    r = ReadRecordAtPlace(desk);
    desk.Log(9, QStringLiteral("201017"), QStringLiteral("未返却返却処理"), QString::number(r));
    if (out.implicitReturn < 0 || r == 1) {
      // The earlier loan could not be returned (its lock was refused or its record not written): the item is
      // still out, so it is not lent again.
      out.returnFailed = true;
      out.message = kLendReturnFailedText;
      ClearItemFields(desk);
      return out;
    }
    if (desk.simpleEdition && lc.currentMark > 0) out.reservedNotice = true;
  }

  // Nothing is written for a reserved item here: the commit takes the reservation off under the item's
  // lock, so a line removed from the batch, a cancelled batch or another terminal's scan in the meantime
  // finds the reservation as it was. The simple counter ignores reservations.
  LendReservationCheck check;
  if (!desk.simpleEdition) check = CheckLendReservation(desk, m, desk.userId, recordRead, r);
  if (recordRead && lc.currentCopyGroup > 0 && lc.currentCopyNumber > 0 && lc.currentMark == 0)
    desk.Log(9, QStringLiteral("201018"), QStringLiteral("複本の貸出状況検査"), QString::number(check.groupCheck));
  if (!check.allowed) {
    out.askRefusal = true;
    return out;
  }
  const bool heldLend = check.reserved;

  AddLendLine(desk, m, heldLend, out);
  ClearItemFields(desk);
  desk.Log(8, QStringLiteral("201019"), QStringLiteral("貸出処理セット：終了"), QString::number(m));
  return out;
}

LendRefusalResult AnswerLendRefusal(CirculationDesk& desk, bool yes) {
  LendRefusalResult out;
  if (!yes) {
    ClearItemFields(desk);
    return out;
  }
  if (!desk.CLBkasisiryou.isEmpty()) {
    out.commit = CommitLendBatch(desk);
    out.committed = true;
  }
  desk.privacy.ticks = 0;
  desk.privacy.pageMark = 3;
  desk.page = kPageReservation;
  desk.counter->Eyoyakuuserbar = desk.Ekasiuserbar;
  desk.counter->Lyoyakuuserinfo = desk.Lkasiuserinfo;
  desk.reservationUserId = desk.userId;
  desk.Eyoyakusiryoubar = desk.Ekasisiryoubar;
  desk.scan.keyGuard = false;
  out.toReservationPage = true;
  return out;
}

}  // namespace lx::circulation
