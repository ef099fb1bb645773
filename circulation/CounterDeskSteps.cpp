#include "circulation/CounterDeskSteps.h"

#include "circulation/DeskRegistration.h"
#include "circulation/LendCommit.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/Userkasi.h"

namespace lx::circulation {

namespace lend = lx::store::lending;
namespace resv = lx::store::reservations;

QString CounterUserDescription(const CounterState& state, int userKind) {
  const resv::CounterUser& u = state.counter.user;
  if (userKind == 2) {
    const int n = u.gradeNumber;
    const QString dept = n >= 1 && n <= state.affiliations.size() ? state.affiliations[n - 1] : u.grade;
    return dept + QStringLiteral("・") + u.name;
  }
  if (userKind == 3) return u.grade + QStringLiteral("一般・") + u.name;
  return u.grade + QStringLiteral("年") + u.className + QStringLiteral("組") + u.seat + QStringLiteral("席・") + u.name;
}

int ReadLendUser(CounterState& state, int userKind) {
  CirculationDesk& d = state.desk;
  d.userKind = userKind;
  d.Ekasiuserbar = d.scan.userCode;
  lend::ShowDueDate(state.lending, userKind);
  return resv::ReadCounterUserFile(state.counter, userKind, d.scan.userCode);
}

void TakeLendUserInHand(CounterState& state, int userKind) {
  CirculationDesk& d = state.desk;
  d.userId = d.scan.userCode.toLongLong();
  d.userGrade = state.counter.user.gradeNumber;
  d.userClassNumber = state.counter.user.classNumber;
  d.userAccount = state.counter.user.account;
  d.Lkasiuserinfo = CounterUserDescription(state, userKind);
  d.Ekasisiryoubar.clear();
  const int n = lend::ReadUserkasi(state.lending, userKind, d.scan.userCode, 0);
  d.userLoanCount = n < 0 ? 0 : n;
  StartPrivacy(state, 1);
}

void TakeItemScan(CounterState& state, const QString& text) {
  state.desk.Ekasisiryoubar = text;
  state.Pkozinkasi = false;
  state.counter.Mlsyosi.clear();
}

bool ReadHoldingInHand(CounterState& state) {
  QString units;
  state.counter.Mlsyosi.clear();
  if (store::ReadLsyosiRecord(state.desk.placeFile, state.desk.placeRecord, units) != 0) return false;
  state.counter.Mlsyosi = store::RecordBody(units);
  return true;
}

void SetItemInHand(CounterState& state) {
  const DecodedScan& s = state.desk.scan;
  state.counter.scannedNumber = s.materialNumberText;
  state.counter.materialNumber = s.materialNumber;
}

void CommitPendingLends(CirculationDesk& desk, QStringList& messages) {
  if (desk.CLBkasisiryou.isEmpty()) return;
  const LendCommitResult r = CommitLendBatch(desk);
  messages << r.refusals;
  if (!r.message.isEmpty()) messages << r.message;
}

void CommitPendingReturns(CirculationDesk& desk, QStringList& messages, const HoldDialogOpener& opener) {
  if (desk.CLBhensiryou.isEmpty()) return;
  const ReturnCommitResult r = CommitReturnBatch(desk, opener);
  messages << r.messages;
}

namespace {

// A code scanned on one of the lending and return pages that the other page takes over in its field.
void PassToPage(CirculationDesk& d, int page, const QString& text) {
  const bool lend = page == kPageLend;
  d.privacy.ticks = 0;
  d.privacy.pageMark = lend ? 1 : 2;
  d.page = page;
  (lend ? d.Ekasiuserbar : d.Ehensiryoubar) = text;
  (lend ? d.Ehensiryoubar : d.Ekasiuserbar).clear();
  d.scan.keyGuard = false;
}

}  // namespace

void PassUserFieldToReturn(CirculationDesk& d, const QString& text) { PassToPage(d, kPageReturn, text); }
void PassReturnFieldToLend(CirculationDesk& d, const QString& text) { PassToPage(d, kPageLend, text); }

void PassItemFieldToUser(CirculationDesk& d, const QString& text) {
  d.Ekasiuserbar = text;
  d.Ekasisiryoubar.clear();
  d.scan.keyGuard = false;
}

bool ShowBorrowerLoans(CounterState& state, const QString& line) {
  StopPrivacy(state);
  const QStringList f = line.split(QLatin1Char(','));
  if (f.size() < 3) return false;
  state.loans = ListUserLoans(state.desk, f[1]);
  state.Pkozinkasi = state.loans.Pkozinkasi;
  return true;
}

bool RecountUserLoans(CounterState& state, QString* failure) {
  StopPrivacy(state);
  CirculationDesk& d = state.desk;
  if (d.userId == 0) return false;
  const QString id = CirculationDesk::UserCodeText(d.userId);
  const int n = lend::RecountUserkasi(state.lending, d.userKind, id, 0, [&] {
    state.loans = ListUserLoans(d, id);
    return state.loans.count;
  });
  if (n < 0 && failure) *failure = kRecountFailedText.arg(n);
  // The count the loan limit is checked against: the loans found and the batch waiting to be committed.
  d.userLoanCount = qMax(0, n < 0 ? state.loans.count : n) + static_cast<int>(d.CLBkasisiryou.size());
  state.Pkozinkasi = state.loans.Pkozinkasi;
  return true;
}

void ClearLendUser(CirculationDesk& d) {
  d.ForgetUserInHand();
  d.userLoanCount = 0;
  d.Pkasiover = false;
  d.Lkasiuserinfo.clear();
  d.Ekasisiryoubar.clear();
  d.Ekasiuserbar.clear();
}

void ResetDeskPage(CounterState& state, int page) {
  CirculationDesk& d = state.desk;
  d.Eisbn.clear();
  if (d.Popac) CancelDeskRegistration(state);
  d.Popac = false;
  if (page <= 1) {
    d.CLBkasisiryou.clear();
    ClearLendUser(d);
  } else if (page == 2) {
    d.CLBhensiryou.clear();
    d.Lhenuserinfo.clear();
    d.Ehensiryoubar.clear();
  }
}

void StartPrivacy(CounterState& state, int page) {
  StartPrivacyTimer(state.desk.privacy, page);
  state.animationStep = 0;
  state.Ltimer = kTimerIdleMark;
}

void StopPrivacy(CounterState& state, int page) {
  StopPrivacyTimer(state.desk.privacy, page);
  state.animationStep = 0;
  state.Ltimer = kTimerIdleMark;
}

bool AdvancePrivacyCountdown(CounterState& state) {
  static const QString kMarks[4] = {QStringLiteral("／"), QStringLiteral("｜"), QStringLiteral("＼"),
                                    QStringLiteral("―")};
  CirculationDesk& d = state.desk;
  const int length = state.lending.conditions.privacySteps;
  if (length == 0) {
    d.privacy.enabled = false;
    return false;
  }
  ++d.privacy.ticks;
  state.animationStep = (state.animationStep + 1) % 4;
  state.Ltimer = kMarks[state.animationStep] + QString::number(length - d.privacy.ticks);
  return d.privacy.ticks >= length;
}

}  // namespace lx::circulation
