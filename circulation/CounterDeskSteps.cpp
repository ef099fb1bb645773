#include "circulation/CounterDeskSteps.h"

#include "circulation/DeskRegistration.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/LogCodes.h"
#include "circulation/ScanReads.h"
#include "circulation/ScanCode.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/CounterUserLookup.h"

namespace lx::circulation {

namespace lend = lx::store::lending;
namespace resv = lx::store::reservations;

QString CounterUserDescription(const CounterState& state, int userKind) {
  const resv::CounterUser& u = state.counter.user;
  if (userKind == 2) return resv::StaffDepartment(u, state.affiliations) + QStringLiteral("・") + u.name;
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

// ---- The page fields' scans ----

namespace {

// What each edition's page fields log and say where the two counters differ.
struct DeskScanCodes {
  bool detailedWriter;          // the scans' events go through the desk's detailed writer (else the suite's)
  LogEvent lendUserEntered;     // the text entered in the lending page's user field
  LogEvent lendUserUnreadable;  // a code that decodes as no user: the scan result
  LogEvent lendUserOutOfRange;  // a code of another kind: the scan result
  LogEvent lendItemEntered;     // the text entered in the lending page's item field
  LogEvent returnItemEntered;   // the text entered in the return page's field
  // Through the suite's writer, with the material number.
  LogEvent lendEntryFault;      // the lending page's item: its entry could not be read
  LogEvent lendHoldingFault;    // the lending page's item: its holding record could not be read
  LogEvent returnEntryFault;
  LogEvent returnHoldingFault;
  bool returnTakesNotItem;      // a code that decodes as no item in the return field goes to the lending page
  const QString* returnOtherLibraryUser;  // said for another library's user card in the return field
};

inline const QString kNoText;

const DeskScanCodes kFullDeskScan{
    .detailedWriter = true,
    .lendUserEntered = {9, "201005", "①貸出利用者バーコード入力"},
    .lendUserUnreadable = {1, "201006", "利用者スキャン"},
    .lendUserOutOfRange = {1, "201007", "利用者スキャン"},
    .lendItemEntered = {9, "201008", "②貸出資料バーコード入力"},
    .returnItemEntered = {9, "201009", "①返却資料バーコード入力"},
    .lendEntryFault = {},
    .lendHoldingFault = {},
    .returnEntryFault = {},
    .returnHoldingFault = {1, "201010", "書誌登録基本書誌エラー"},
    .returnTakesNotItem = true,
    .returnOtherLibraryUser = &kOtherLibraryUserText,
};

const DeskScanCodes kSimpleDeskScan{
    .detailedWriter = false,
    .lendUserEntered = {},
    .lendUserUnreadable = {1, "602005", "利用者スキャン"},
    .lendUserOutOfRange = {1, "602006", "利用者スキャン・利用者区分範囲外"},
    .lendItemEntered = {},
    .returnItemEntered = {},
    .lendEntryFault = {1, "602007", "書誌エントリーファイルの不正"},
    .lendHoldingFault = {1, "602008", "書誌登録基本書誌エラー"},
    .returnEntryFault = {1, "602009", "資料登録状況エラー"},
    .returnHoldingFault = {1, "602010", "書誌登録基本書誌エラー"},
    .returnTakesNotItem = false,
    .returnOtherLibraryUser = &kNoText,
};

const DeskScanCodes& ScanCodesOf(const CirculationDesk& d) { return d.simpleEdition ? kSimpleDeskScan : kFullDeskScan; }

void LogScan(const CirculationDesk& d, const LogEvent& e, const QString& detail) {
  if (ScanCodesOf(d).detailedWriter) d.Log(e, detail);
  else d.OpLog(e, detail);
}

bool IsUserCard(int r) { return r == kScanStudent || r == kScanStaff || r == kScanGeneral; }

// A commit or cancel code in a page field: the countdown stopped, the batch committed for commit.
bool EndsPage(CounterState& state, int r, const std::function<void()>& commit) {
  if (r != kScanCommit && r != kScanCancel) return false;
  StopPrivacy(state);
  if (r == kScanCommit) commit();
  return true;
}

}  // namespace

int EnterLendUser(CounterState& state, const QString& text, DeskAction& a) {
  CirculationDesk& d = state.desk;
  const DeskScanCodes& codes = ScanCodesOf(d);
  // The card's files may be read together (ScanReads.h); nothing read ahead stays past this scan.
  const ScanReadsEnd scanEnds(d);
  EndScanReads(d);
  d.Ekasiuserbar = text;
  LogScan(d, codes.lendUserEntered, text);
  d.Pkasiover = false;
  // The next user's card ends the last user's loans.
  CommitPendingLends(d, a.messages);
  d.ForgetUserInHand();
  d.userLoanCount = 0;
  d.Lkasiuserinfo.clear();
  state.lending.currentUserId = 0;
  const int r = DecodeScanField(d.barcode, d.scan, kFieldLendUser, text);
  if (EndsPage(state, r, [] {})) return kDeskScanPageEnds;
  if (r == kScanItem || r == kScanNotUser) {
    // An item in the user field is a return.
    CommitPendingLends(d, a.messages);
    PassUserFieldToReturn(d, text);
    a.handOverField = kFieldReturnItem;
    return kDeskScanDone;
  }
  if (r == kScanOtherLibraryItem) return kDeskScanOtherLibraryItem;
  if (!IsUserCard(r)) {
    LogScan(d, r < 0 ? codes.lendUserUnreadable : codes.lendUserOutOfRange, QString::number(r));
    d.Ekasiuserbar.clear();
    state.counter.Eyoyakuuserbar.clear();
    return kDeskScanDone;
  }
  ReadUserAhead(d, r);
  const int u = ReadLendUser(state, r);
  if (u == resv::kCounterUserNeedsUpdate || u == resv::kCounterUserNotRegistered) {
    // The new-user panel takes over the page.
    StopPrivacy(state);
    return u == resv::kCounterUserNeedsUpdate ? kDeskScanUserToUpdate : kDeskScanNewUser;
  }
  if (u != resv::kCounterUserValid) {
    d.Ekasiuserbar.clear();
    return kDeskScanUserUnreadable;
  }
  TakeLendUserInHand(state, r);
  return kDeskScanDone;
}

int EnterLendItem(CounterState& state, const QString& text, DeskAction& a) {
  CirculationDesk& d = state.desk;
  EndScanReads(d);
  TakeItemScan(state, text);
  LogScan(d, ScanCodesOf(d).lendItemEntered, text);
  const int r = DecodeScanField(d.barcode, d.scan, kFieldLendItem, text);
  if (EndsPage(state, r, [&] { CommitPendingLends(d, a.messages); })) return kDeskScanPageEnds;
  if (r == kScanNotItem || IsUserCard(r)) {
    // A user card in the item field serves that user.
    StopPrivacy(state);
    CommitPendingLends(d, a.messages);
    PassItemFieldToUser(d, text);
    a.handOverField = kFieldLendUser;
    return kDeskScanDone;
  }
  if (r < 0) {
    a.messages << kUnreadableCodeText;
    d.Eyoyakusiryoubar.clear();
    d.Ekasisiryoubar.clear();
    return kDeskScanDone;
  }
  if (r == kScanOtherLibraryItem) return kDeskScanOtherLibraryItem;
  if (r != kScanItem) return kDeskScanNotOfField;
  d.Ekasisiryoubar = d.scan.code;
  if (d.userId == 0) {
    // An item is lent only to a user in hand: the card comes first.
    a.messages << kLendNoUserText;
    d.Ekasisiryoubar.clear();
    a.focusUserField = true;
    return kDeskScanDone;
  }
  return kDeskScanItem;
}

int EnterReturnItem(CounterState& state, const QString& text, DeskAction& a, const HoldDialogOpener& opener) {
  CirculationDesk& d = state.desk;
  const DeskScanCodes& codes = ScanCodesOf(d);
  EndScanReads(d);
  d.Ehensiryoubar = text;
  state.lending.currentUserKind = 0;
  state.lending.currentUserId = 0;
  LogScan(d, codes.returnItemEntered, text);
  const int r = DecodeScanField(d.barcode, d.scan, kFieldReturnItem, text);
  if (EndsPage(state, r, [&] { CommitPendingReturns(d, a.messages, opener); })) return kDeskScanPageEnds;
  if (IsUserCard(r) || (r == kScanNotItem && codes.returnTakesNotItem)) {
    // A user card on the return page serves that user on the lending page.
    CommitPendingReturns(d, a.messages, opener);
    PassReturnFieldToLend(d, text);
    a.handOverField = kFieldLendUser;
    return kDeskScanDone;
  }
  if (r < 0 || r == kScanOtherLibraryUser) {
    const QString& said = r < 0 ? kUnreadableCodeText : *codes.returnOtherLibraryUser;
    if (!said.isEmpty()) a.messages << said;
    d.Ehensiryoubar.clear();
    return kDeskScanDone;
  }
  if (r == kScanOtherLibraryItem) return kDeskScanOtherLibraryItem;
  if (r != kScanItem) {
    d.Ehensiryoubar.clear();
    return kDeskScanDone;
  }
  d.Ehensiryoubar = d.scan.code;
  return kDeskScanItem;
}

int FindScannedItem(CounterState& state, DeskAction& a, int page) {
  CirculationDesk& d = state.desk;
  const DeskScanCodes& codes = ScanCodesOf(d);
  const bool lend = page == kPageLend;
  const QString number = QString::number(d.scan.materialNumber);
  d.scan.currentMaterialNumber = d.scan.materialNumber;
  EndScanReads(d);
  ReadEntryAhead(d, d.scan.materialNumber);
  const int slot = ReadZentorySlotAtCounter(d, d.scan.materialNumber);
  if (slot < 0 || d.placeFile < 0 || d.placeRecord < 0) EndScanReads(d);  // the scan reads nothing more
  if (slot < 0) {
    a.messages << (lend ? kEntryFileFaultText : kReturnEntryErrorText);
    d.OpLog(lend ? codes.lendEntryFault : codes.returnEntryFault, number);
    return kItemRefused;
  }
  if (d.placeFile < 0 || d.placeRecord < 0) return kItemUnregistered;
  // The records the place names, read together on a share; the lend or return set that follows reads them
  // too and ends the scan's reads.
  ReadPlaceAhead(d);
  if (!lend && d.provisional > 0 && state.options.checkStates[4] == 1) a.messages << kProvisionalText;
  if (!ReadHoldingInHand(state)) {
    a.messages << kBasicRecordErrorText;
    d.OpLog(lend ? codes.lendHoldingFault : codes.returnHoldingFault, number);
  }
  SetItemInHand(state);
  return kItemInHand;
}

}  // namespace lx::circulation
