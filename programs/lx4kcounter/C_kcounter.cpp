// The simple counter: the rules of its lending and return pages, its new-user panel and its privacy
// countdown, on the circulation core's simple edition.
#include "C_kcounter.h"

#include "circulation/CounterDeskSteps.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/ScanCode.h"
#include "platform/CommaText.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/Userkasi.h"
#include "store/registration/TextRegistration.h"
#include "store/reservations/CounterUserFile.h"
#include "store/users/UserFile.h"

extern const char kLxBuildText[];

namespace lx::kcounter {

namespace circ = lx::circulation;
namespace resv = lx::store::reservations;
namespace lend = lx::store::lending;
namespace users = lx::store::users;

const frame::ProgramInfo& KcounterProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i = circ::CounterEditionInfo(kKcounterProgramCode, QStringLiteral("lx4kcounter"),
                                                    kKcounterCaption, QStringLiteral("lxz_kcounter"), kLxBuildText);
    i.updateFromMenuEvent = 16;
    return i;
  }();
  return info;
}

QString LookupModeText(int depth) {
  static const QString kNames[] = {QStringLiteral("NDL軽"), QStringLiteral("WebCat"), QStringLiteral("NDL詳細"),
                                   QStringLiteral("OPAC全ての")};
  return kNames[qBound(0, depth, 3)] + QStringLiteral("データ");
}

QString UpdateHistoryText() {
  return QStringLiteral(
      "Bld.104\r\n・未登録資料をWEB検索して登録し、そのまま貸出できるようにしました。\r\n"
      "・貸出・返却の確定処理を見直し、他の端末や｛カウンター｝と同時に処理しても記録が失われないようにしました。\r\n"
      "・貸出中の資料を貸し出すとき、返却できなかった場合は貸出を中止するようにしました。\r\n");
}

CKcounter::CKcounter() : CounterState(kKcounterProgramCode) { desk.simpleEdition = true; }

namespace {

void OpenNewUserPanel(CKcounter& program, int mode, int kind) {
  KNewUserPanel& p = program.mkuser;
  p = KNewUserPanel{};
  p.shown = true;
  p.mode = mode;
  p.kind = kind;
  p.userId = program.desk.scan.userCode;
  if (mode == 2) {
    p.caption = QStringLiteral("更新登録");
    const resv::CounterUser& u = program.counter.user;
    p.Enen = u.grade;
    p.Ekumi = u.className;
    p.Eseki = u.seat;
    p.Ename = u.name;
    return;
  }
  p.caption = kind == 2   ? QStringLiteral("新規登録　職員")
              : kind == 3 ? QStringLiteral("新規登録　一般")
                          : QStringLiteral("新規登録　生徒");
}

// The page's item field, emptied.
void ClearItemField(CKcounter& program) {
  if (program.desk.page == circ::kPageReturn) program.desk.Ehensiryoubar.clear();
  else program.desk.Ekasisiryoubar.clear();
}

// An item without a record place: with registration at the desk on, the panel opens on a place reserved for
// it; otherwise it is refused. An unregistered item has no lending record, so it is never lent or returned
// without being registered first.
void OpenRegistrationOrRefuse(CKcounter& program, PageAction& a) {
  const lend::KasienvSettings& c = program.lending.conditions;
  if (c.lendUnregistered && c.registerUnregistered) {
    // A refused number (a discarded one, an entry file fault, no free place) leaves the field for the next scan
    // and the countdown running; only the panel, once open, stops it.
    if (circ::OpenDeskRegistration(program, a.messages) < 0) {
      ClearItemField(program);
      return;
    }
    StopPrivacy(program);
    return;
  }
  a.messages << kUnregisteredText;
  ClearItemField(program);
}

// What the page does with a book the registration wrote (or failed to write).
void FinishRegistration(CKcounter& program, PageAction& a, const circ::DeskRegistrationResult& r) {
  circ::CirculationDesk& d = program.desk;
  const bool lendOn = program.lending.conditions.lendUnregistered;
  const bool ok = r.stored == store::kTextRegistered;
  if (d.page == circ::kPageLend) {
    if (!ok) {
      a.messages << circ::kNotRegisteredLendText;
    } else if (r.empty && !lendOn) {
      a.messages << circ::kCannotLendUnregisteredText;
    } else {
      // The new book is lent to the user in hand.
      program.counter.scannedNumber = QString::number(r.materialNumber);
      program.counter.materialNumber = r.materialNumber;
      QString units;
      program.counter.Mlsyosi.clear();
      if (store::ReadLsyosiRecord(d.placeFile, d.placeRecord, units) == 0) program.counter.Mlsyosi = store::RecordBody(units);
      const circ::LendSetResult s = circ::SetLendItem(d, r.materialNumber);
      if (!s.message.isEmpty() && !s.duplicate) a.messages << s.message;
      if (s.limitReached) d.Pkasiover = true;
    }
    d.Ekasisiryoubar.clear();
    return;
  }
  // On the return page the book is only registered (it was not on loan); a failed write says so instead.
  if (ok) a.messages << (r.empty ? circ::kNewOnReturnText + circ::kEmptyRecordNote : circ::kNewOnReturnText);
  d.Ehensiryoubar.clear();
}

}  // namespace

PageAction EisbnEnter(CKcounter& program, const QString& code, const circ::RegistrationAsker& asker) {
  PageAction a;
  const circ::DeskRegistrationResult r = circ::RegisterLookedUpBook(program, code, asker);
  switch (r.kind) {
    case circ::DeskRegistrationResult::kClosed:
      ClearItemField(program);
      circ::StartPrivacyTimer(program.desk.privacy, 0);
      break;
    case circ::DeskRegistrationResult::kLookupDeclined:
      StopPrivacy(program);
      break;
    case circ::DeskRegistrationResult::kEditDeclined:
      break;
    case circ::DeskRegistrationResult::kWritten:
      FinishRegistration(program, a, r);
      circ::StartPrivacyTimer(program.desk.privacy, 0);
      break;
  }
  return a;
}

PageAction BisbncanClick(CKcounter& program) {
  PageAction a;
  const circ::DeskRegistrationResult r = circ::RegisterEmptyBook(program);
  a.messages << r.messages;
  FinishRegistration(program, a, r);
  // A refused lend leaves the countdown stopped.
  const bool refused = program.desk.page == circ::kPageLend && r.stored == store::kTextRegistered &&
                       !program.lending.conditions.lendUnregistered;
  if (!refused) circ::StartPrivacyTimer(program.desk.privacy, 0);
  return a;
}

PageAction BsyosicanClick(CKcounter& program) {
  PageAction a;
  circ::CancelDeskRegistration(program);
  ClearItemField(program);
  return a;
}

void ResetCounterPage(CKcounter& program, int page) {
  program.mkuser.shown = false;
  circ::ResetDeskPage(program, page <= 1 ? 1 : 2);
}

void CommitLendIfAny(CKcounter& program, PageAction& action) { circ::CommitPendingLends(program.desk, action.messages); }

void CommitReturnIfAny(CKcounter& program, PageAction& action) {
  // The simple counter hands nothing to a hold dialog.
  circ::CommitPendingReturns(program.desk, action.messages, {});
}

PageAction LendUserEnter(CKcounter& program, const QString& text) {
  PageAction a;
  const int r = circ::EnterLendUser(program, text, a);
  if (r == circ::kDeskScanPageEnds || r == circ::kDeskScanOtherLibraryItem) {
    // The simple counter has no inter-library loan: another library's item resets the page as a cancel does.
    StopPrivacy(program);
    ResetCounterPage(program, 1);
    a.focusUserField = true;
  }
  if (r == circ::kDeskScanNewUser) OpenNewUserPanel(program, 1, program.desk.userKind);
  if (r == circ::kDeskScanUserToUpdate) OpenNewUserPanel(program, 2, program.desk.userKind);
  return a;
}

PageAction LendItemEnter(CKcounter& program, const QString& text) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  const int r = circ::EnterLendItem(program, text, a);
  if (r == circ::kDeskScanPageEnds) {
    ResetCounterPage(program, 1);
    a.focusUserField = true;
  }
  if (r == circ::kDeskScanOtherLibraryItem || r == circ::kDeskScanNotOfField) {
    // Another library's item or user: the simple counter only clears the fields.
    d.Ekasisiryoubar.clear();
    d.Ekasiuserbar.clear();
    a.focusUserField = true;
  }
  if (r != circ::kDeskScanItem) return a;
  const int found = circ::FindScannedItem(program, a, circ::kPageLend);
  if (found == circ::kItemUnregistered) OpenRegistrationOrRefuse(program, a);
  if (found != circ::kItemInHand) return a;
  const circ::LendSetResult s = circ::SetLendItem(d, d.scan.currentMaterialNumber);
  if (s.reservedNotice) a.messages << circ::kItemReservedNotice;
  if (!s.message.isEmpty() && !s.duplicate) a.messages << s.message;
  // The limit only warns (Pkasiover): the item is lent all the same.
  if (s.limitReached) d.Pkasiover = true;
  return a;
}

PageAction ReturnItemEnter(CKcounter& program, const QString& text) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  const int r = circ::EnterReturnItem(program, text, a, {});
  if (r == circ::kDeskScanPageEnds) ResetCounterPage(program, 2);
  // Another library's item is a code the simple counter does not take.
  if (r == circ::kDeskScanOtherLibraryItem) d.Ehensiryoubar.clear();
  if (r != circ::kDeskScanItem) return a;
  const int found = circ::FindScannedItem(program, a, circ::kPageReturn);
  if (found == circ::kItemUnregistered) OpenRegistrationOrRefuse(program, a);
  if (found != circ::kItemInHand) return a;
  const circ::ReturnSetResult s = circ::SetReturnItem(d, d.scan.currentMaterialNumber);
  if (!s.Lhenuserinfo.isEmpty()) d.Lhenuserinfo = s.Lhenuserinfo;
  StartPrivacy(program, 2);
  return a;
}

PageAction LendCommitClick(CKcounter& program) {
  PageAction a;
  StopPrivacy(program);
  CommitLendIfAny(program, a);
  circ::ClearLendUser(program.desk);
  a.focusUserField = true;
  return a;
}

PageAction ReturnCommitClick(CKcounter& program) {
  PageAction a;
  CommitReturnIfAny(program, a);
  program.desk.Ehensiryoubar.clear();
  return a;
}

PageAction CommitActivePage(CKcounter& program) {
  return program.desk.page == circ::kPageReturn ? ReturnCommitClick(program) : LendCommitClick(program);
}

PageAction PageChanged(CKcounter& program, int newPage) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  const int page = newPage == circ::kPageReturn ? circ::kPageReturn : circ::kPageLend;
  // The registration panel of the page left closes as "登録中止" closes it: its reserved place is given back
  // and that page's item field emptied, so that it lies over no other page.
  if (d.Popac && page != d.page) {
    BsyosicanClick(program);
    d.Eisbn.clear();
  }
  program.Pkozinkasi = false;
  CommitLendIfAny(program, a);
  CommitReturnIfAny(program, a);
  d.page = page;
  if (d.page == circ::kPageLend) {
    circ::ClearLendUser(program.desk);
    a.focusUserField = true;
  } else {
    d.Lhenuserinfo.clear();
    d.Ehensiryoubar.clear();
  }
  return a;
}

void CancelActivePage(CKcounter& program) {
  program.Pkozinkasi = false;
  StopPrivacy(program);
  ResetCounterPage(program, program.desk.page == circ::kPageReturn ? 2 : 1);
}

PageAction CloseCounter(CKcounter& program) {
  PageAction a;
  StopPrivacy(program);
  if (program.desk.Popac) circ::CancelDeskRegistration(program);
  CommitLendIfAny(program, a);
  CommitReturnIfAny(program, a);
  return a;
}

PageAction RegisterNewUser(CKcounter& program, int* result) {
  PageAction a;
  KNewUserPanel& p = program.mkuser;
  int r;
  if (p.mode == 2) {
    // The state and the fields filled in change; everything else of the file stays.
    r = users::UpdateUserFileLines(program.session, p.userId, circ::UpdatedUserLines(p, true));
  } else {
    // A new user's file is created exclusively: a file another terminal made meanwhile is never replaced.
    r = users::CreateUserFile(program.session, p.userId, circ::NewUserFileLines(p));
  }
  if (result) *result = r;
  if (r != 0) {
    a.messages << kRegisterFailedText + QString::number(r);
    return a;
  }
  // The new user is the user in hand.
  circ::CirculationDesk& d = program.desk;
  p.shown = false;
  if (resv::ReadCounterUserFile(program.counter, p.kind, p.userId) == resv::kCounterUserValid) {
    d.userId = p.userId.toLongLong();
    d.userKind = p.kind;
    d.userGrade = program.counter.user.gradeNumber;
    d.userClassNumber = program.counter.user.classNumber;
    d.userAccount = program.counter.user.account;
    d.Lkasiuserinfo = circ::CounterUserDescription(program, p.kind);
  }
  d.Ekasisiryoubar.clear();
  return a;
}

void CancelNewUser(CKcounter& program) {
  program.mkuser.shown = false;
  program.desk.Ekasiuserbar.clear();
}

PageAction PrivacyTick(CKcounter& program) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  if (!circ::AdvancePrivacyCountdown(program)) return a;
  const int mark = d.privacy.pageMark;
  StopPrivacy(program);
  if (mark == 1) {
    CommitLendIfAny(program, a);
    circ::ClearLendUser(program.desk);
    a.focusUserField = true;
  } else if (mark == 2) {
    CommitReturnIfAny(program, a);
    d.Ehensiryoubar.clear();
  }
  return a;
}

}  // namespace lx::kcounter
