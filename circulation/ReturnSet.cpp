#include "circulation/ReturnSet.h"

#include "circulation/ScanReads.h"
#include "circulation/SingleReturn.h"
#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "store/lending/KasiRecord.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/CounterUserLookup.h"
#include "store/reservations/WorkList.h"

namespace lx::circulation {

namespace lending = store::lending;
namespace resv = store::reservations;

QString HolderText(const resv::CounterUser& user, int userKind, const QStringList& affiliations) {
  if (userKind == 2) return resv::StaffDepartment(user, affiliations) + QStringLiteral("・") + user.name;
  if (userKind == 3) return user.grade + QStringLiteral("一般・") + user.name;
  return user.grade + QStringLiteral("年") + user.className + QStringLiteral("組") + user.seat +
         QStringLiteral("席・") + user.name;
}

namespace {

// The lending record as the scan read it, with the copy group's reservation state.
struct ScannedLoan {
  int mark = 0;
  int group = 0;
  int copy = 0;
  qint64 userId = 0;
  int userKind = 0;
};

// An item on loan joins the return list with its borrower's line.
void AddReturnLine(CirculationDesk& desk, const ScannedLoan& s, const QString& mText, ReturnSetResult& out) {
  resv::CounterContext& cc = *desk.counter;
  // The borrower's fields are emptied first, so a borrower whose file cannot be read shows no one else's
  // name: the line says that the borrower's data could not be read.
  if (s.userId != 0) {
    ReadBorrowerAhead(desk, s.userKind, UserIdText(s.userId));
    resv::ReadCounterUserFile(cc, s.userKind, UserIdText(s.userId));
  } else {
    cc.user = resv::CounterUser{};
  }
  if (cc.user.name.isEmpty()) cc.user.name = resv::kUserInfoMissingText;
  const resv::WorkListLine line = resv::AddItemToWorkList(cc, s.mark == 1 ? resv::kWorkReturnReserved : resv::kWorkReturn,
                                                          s.userKind, s.userId == 0 ? QString() : QString::number(s.userId),
                                                          desk.placeFile, desk.placeRecord);
  desk.CLBhensiryou << line.text;
  out.added = true;
  out.line = line.text;
  desk.Log(9, QStringLiteral("201024"), QStringLiteral("資料情報確認表示"), QString::number(s.mark));
  desk.Lhenuserinfo.clear();
  desk.Ehensiryoubar.clear();
  desk.Log(desk.codes().returnSetEnd, mText);
}

// An item not on loan: a reserved one asks for a hold, a held one names its holder, a record that names a
// borrower without being lent is repaired. True when the field is done with (false: the hold question waits).
bool NotOnLoan(CirculationDesk& desk, const ScannedLoan& s, ReturnSetResult& out) {
  lending::LendingContext& lc = *desk.lending;
  resv::CounterContext& cc = *desk.counter;
  if (desk.simpleEdition) return true;  // the simple counter offers no hold: an item not on loan only says so
  if (s.mark == 1) {
    out.askHold = true;
    return false;
  }
  if (s.mark >= 2) {
    QString holder;
    if (s.userId != 0 && resv::ReadCounterUserFile(cc, s.userKind, UserIdText(s.userId)) == 0)
      holder = HolderText(cc.user, s.userKind, resv::LoadCounterAffiliations());
    out.Lhenuserinfo = desk.Lhenuserinfo =
        QStringLiteral("予約引当の資料です！  ") + (s.userId == 0 ? QString() : QString::number(s.userId)) +
        QStringLiteral("\n") + holder + QStringLiteral("//期限：") + QString::number(lc.current.dueDate);
    return true;
  }
  bool stillUnlent = true;
  if (s.userId != 0) {
    // The repair is written under the lending file's lock, only while the record is still damaged: a loan
    // another terminal wrote since the scan stays. -999 when another terminal holds the lock.
    frame::ScopedHaitaLock lock(*desk.session, QStringLiteral("counter") + QString::number(desk.placeFile),
                                frame::kLockFull);
    const int forced = lock.held() ? lending::RepairUnlentUserRecord(lc, desk.placeFile, desk.placeRecord) : -999;
    desk.Log(1, QStringLiteral("201023"), QStringLiteral("貸出データエラー・IDあり未貸出"), QString::number(forced));
    stillUnlent = forced != 1;
  }
  if (stillUnlent && s.group > 0 && s.copy > 0) resv::UpdateHukuhonGroup(cc, 0, -1, -1, s.group, s.copy);
  return true;
}

}  // namespace

ReturnSetResult SetReturnItem(CirculationDesk& desk, int m) {
  lending::LendingContext& lc = *desk.lending;
  ReturnSetResult out;
  const ScanReadsEnd scanEnds(desk);
  out.materialNumber = m;
  out.placeFile = desk.placeFile;
  out.placeRecord = desk.placeRecord;
  const QString mText = QString::number(m);
  desk.Log(8, QStringLiteral("201020"), QStringLiteral("②返却処理セット：開始"), mText);
  StopPrivacyTimer(desk.privacy, 0);
  const auto finish = [&desk] {
    if (desk.CLBhensiryou.isEmpty()) StopPrivacyTimer(desk.privacy, 0);
    desk.Ehensiryoubar.clear();
  };

  lc.currentCopyGroup = 0;
  lc.currentCopyNumber = 0;
  const int k = desk.placeFile < 0 || desk.placeRecord < 0
                    ? -1
                    : lending::ReadKasiRecord(lc, desk.placeFile, desk.placeRecord);
  out.lentFlag = k;
  const QString notLent = desk.simpleEdition ? kNotLentItemText : QStringLiteral("未貸出の資料です！(kf=%1)").arg(k);
  if (k < 0) {
    out.Lhenuserinfo = desk.Lhenuserinfo = notLent;
    desk.Log(1, QStringLiteral("201021"), QStringLiteral("貸出データリードエラー"), mText);
    finish();
    return out;
  }

  ScannedLoan s{lc.currentMark, lc.currentCopyGroup, lc.currentCopyNumber, lc.currentUserId, lc.currentUserKind};
  out.copyGroup = s.group;
  if (!desk.simpleEdition && s.group > 0 && s.copy > 0) {
    const int reserved = resv::CheckFreeHukuhon(*desk.counter, s.group, s.copy, resv::kHukuQueryReserved, 0);
    if (reserved > 0) s.mark = 1;
    desk.Log(9, QStringLiteral("201022"), QStringLiteral("複本状態確認"), QString::number(reserved));
  }
  out.mark = s.mark;
  if (k != 0) {
    AddReturnLine(desk, s, mText, out);
    return out;
  }
  desk.Log(8, QStringLiteral("201022"), QStringLiteral("未貸出資料：追加中断"), mText);
  out.Lhenuserinfo = desk.Lhenuserinfo = notLent;
  EndScanReads(desk);  // a damaged record is repaired under its lock
  if (NotOnLoan(desk, s, out)) finish();
  return out;
}

HoldDialogRequest AnswerReturnHoldQuestion(CirculationDesk& desk, const ReturnSetResult& asked, bool yes) {
  HoldDialogRequest req;
  if (!yes) {
    desk.Eisbn.clear();
    desk.Popac = false;
    desk.Ehensiryoubar.clear();
    return req;
  }
  resv::CounterContext& cc = *desk.counter;
  if (asked.copyGroup < 1) {
    req.readResult = resv::ReadYoyakuFile(cc, asked.materialNumber, resv::kYoyakuItemKind, req.data);
    req.Lsiryounum = QStringLiteral("資料番号：");
    req.LsiryounumTag = 0;
    req.Lhikiatesiryounum = QString::number(asked.materialNumber);
  } else {
    req.readResult = resv::ReadYoyakuFile(cc, asked.copyGroup, resv::kYoyakuGroupKind, req.data);
    req.Lsiryounum = QStringLiteral("複本G番号：");
    req.LsiryounumTag = 1;
    req.Lhikiatesiryounum = QString::number(asked.copyGroup);
  }
  req.Lznum = asked.materialNumber;
  req.Lzfni = asked.placeFile;
  req.Lzdni = asked.placeRecord;
  return req;
}

}  // namespace lx::circulation
