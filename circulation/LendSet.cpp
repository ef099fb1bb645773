#include "circulation/LendSet.h"

#include "circulation/SingleReturn.h"
#include "frame/HaitaLock.h"
#include "store/lending/KasiRecord.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/ReservationFiles.h"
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

}  // namespace

LendSetResult SetLendItem(CirculationDesk& desk, int m) {
  lending::LendingContext& lc = *desk.lending;
  resv::CounterContext& cc = *desk.counter;
  LendSetResult out;
  desk.Log(8, QStringLiteral("201016"), QStringLiteral("③貸出処理セット：開始"), QString::number(m));
  qint64 firstWaiting = 0;
  StopPrivacyTimer(desk.privacy, 0);

  int r = ReadRecordAtPlace(desk);
  const bool recordRead = r >= 0;
  if (r == 1) {
    out.implicitReturn = ExecuteReturn(desk, lc.currentUserKind, desk.placeFile, desk.placeRecord, lc.currentUserId);
    r = ReadRecordAtPlace(desk);
    desk.Log(9, QStringLiteral("201017"), QStringLiteral("未返却返却処理"), QString::number(r));
  }

  int mark = lc.currentMark;
  const int group = lc.currentCopyGroup;
  const int copy = lc.currentCopyNumber;
  const bool isCopy = recordRead && group > 0 && copy > 0;
  if (isCopy && mark == 0) {
    const int reserved = resv::CheckFreeHukuhon(cc, group, copy, resv::kHukuQueryReserved, 0);
    if (reserved > 0) mark = 1;
    desk.Log(9, QStringLiteral("201018"), QStringLiteral("複本の貸出状況検査"), QString::number(reserved));
  }

  bool heldLend = false;
  if (r == 0 && mark > 0) {
    const int listNumber = isCopy ? group : m;
    const int listKind = isCopy ? resv::kYoyakuGroupKind : resv::kYoyakuItemKind;
    firstWaiting = lc.currentUserId;
    int n = 0;
    if (firstWaiting == 0) {
      n = resv::UpdateYoyakuEntry(cc, listNumber, listKind, 0);
      firstWaiting = cc.yoyaku.holderId.toLongLong();
    }
    const bool allowed = desk.userId == firstWaiting || (firstWaiting == 0 && n <= 0);
    if (!allowed) {
      out.askRefusal = true;
      return out;
    }
    // The record and the reservation list are rewritten under the item's lending-file lock, the lock the
    // commit holds when it cleans the same list up.
    frame::ScopedHaitaLock lock(*desk.session, QStringLiteral("counter") + QString::number(desk.placeFile),
                                frame::kLockFull);
    if (!lock.held()) {
      out.lockRefused = true;
      out.message = kLendLockRefusedText;
      return out;
    }
    lending::ForceKasiRecord(lc, 0, 0, 0, desk.placeFile, desk.placeRecord);
    heldLend = true;
    if (resv::UpdateYoyakuEntry(cc, listNumber, listKind, 1) == 0) {
      lc.reservationsNowShown = qMax(0, lc.reservationsNowShown - 1);
      desk.reservationCountChanged = true;
    }
  }

  out.limitReached = AtLimit(desk);
  if (out.limitReached) desk.Pkasiover = true;
  const resv::WorkListLine line =
      resv::AddItemToWorkList(cc, heldLend ? resv::kWorkLendHeld : resv::kWorkLend, lc.currentUserKind,
                              desk.Ekasiuserbar, desk.placeFile, desk.placeRecord);
  desk.CLBkasisiryou << line.text;
  out.added = true;
  out.heldLend = heldLend;
  out.line = line.text;
  ++desk.userLoanCount;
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
  desk.Eyoyakusiryoubar = desk.Ekasisiryoubar;
  desk.scan.keyGuard = false;
  out.toReservationPage = true;
  return out;
}

}  // namespace lx::circulation
