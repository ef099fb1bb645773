// The counter program: settings at start and the rules of the lending and return pages and the privacy
// countdown, on the circulation core and the lending and reservation stores.
#include "C_counter.h"

#include "C_registration.h"
#include "C_yoyakuedit.h"

#include <QFileInfo>

#include "circulation/CounterDeskSteps.h"
#include "circulation/DeskRegistration.h"
#include "circulation/ItemLookup.h"
#include "circulation/ReservationCommit.h"
#include "circulation/ScanCode.h"
#include "frame/HaitaLock.h"
#include "frame/SchoolSettings.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "circulation/WorkLines.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/ExpiredHolds.h"
#include "store/reservations/ReservationFiles.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/WorkList.h"
#include "circulation/SingleReturn.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/CounterUserLookup.h"

// Turns scans, clicks and timer ticks at the counter into changes of the shared CCounter state,
// and returns a PageAction with the messages, questions and focus changes for the window. The
// circulation core decodes a scan, the stores supply the user or item, and the page rules then
// accept or refuse it. Lends and returns gather in batches that a button, a tab change, a time-out
// or closing commits. An accepted item starts the privacy countdown on the lending and return
// pages; on the reservation page a valid user does. The reset functions count pages from 1, while
// desk.page counts from 0.
extern const char kLxBuildText[];

namespace lx::counter {

namespace circ = lx::circulation;
namespace resv = lx::store::reservations;
namespace lend = lx::store::lending;

const frame::ProgramInfo& CounterProgramInfo() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const frame::ProgramInfo info = circ::CounterEditionInfo(
      circ::kCounterProgramCode, QStringLiteral("lx4counter"), kCounterCaption, QStringLiteral("lxz_counter"), kLxBuildText);
  return info;
}

CCounter::CCounter() : CounterState(circ::kCounterProgramCode) {}

bool ReadDetailedLogSwitch() {
  QStringList lines;
  // The switch is on only when the first line is exactly "1". A file that cannot be loaded, or one
  // without lines, counts as off; the empty check must stand before first().
  return platform::LoadTextLines(kDetailedLogSwitchPath, lines) == 0 && !lines.isEmpty() &&
         lines.first() == QLatin1String("1");
}

// ---- Pages ----

void ResetCounterPage(CCounter& program, int page) {
  circ::CirculationDesk& d = program.desk;
  // The logged value is the page times ten plus one: page 3 logs "31".
  d.Log(9, QStringLiteral("201031"), QStringLiteral("画面初期化"), QString::number(page * 10 + 1));
  lend::ShowDueDate(program.lending, 1);
  d.Pkasiover = false;
  program.newUserMode = 0;
  circ::ResetDeskPage(program, page);
  if (page == 2) {
    program.counter.yoyaku.Lyoyakufnm.clear();
  } else if (page == 3) {
    program.counter.yoyaku.CLByoyakudata.clear();
    program.counter.yoyaku.Lyoyakufnm.clear();
    program.counter.Eyoyakuuserbar.clear();
    program.counter.Lyoyakuuserinfo.clear();
    d.Eyoyakusiryoubar.clear();
    program.counter.Lyoyakusiryouinfo.clear();
    program.counter.Lhukuhon.clear();
    program.Lyoyakukasiinfo.clear();
    program.Byoyakuok = false;
    // With the id at 0, ReservationUserInHand answers false until a card is read as valid or a
    // user is taken over from the lending page.
    d.reservationUserId = 0;
    ForgetYoyakuFilePanel(program);
  }
}

void CommitLendIfAny(CCounter& program, PageAction& action) { circ::CommitPendingLends(program.desk, action.messages); }

void CommitReturnIfAny(CCounter& program, PageAction& action, const circ::HoldDialogOpener& opener) {
  circ::CommitPendingReturns(program.desk, action.messages, opener);
}

namespace {

// The counter forgets the scanned user's code and its parts too, and closes its new-user panel.
void ForgetScannedUser(CCounter& program) {
  // Only what came from the last scan is cleared. The user in hand stays, which is why ForgetUser
  // exists as the wider step.
  circ::DecodedScan& s = program.desk.scan;
  s.userCode.clear();
  s.userLibraryText.clear();
  s.userYearText.clear();
  s.userNumberText.clear();
  s.userLibrary = s.userYear = s.userNumber = 0;
  s.userId = 0;
  program.newUserMode = 0;
}

// The user in hand and the scanned one forgotten.
void ForgetUser(CCounter& program) {
  ForgetScannedUser(program);
  program.lending.currentUserId = 0;
  program.desk.ForgetUserInHand();
  program.desk.Lkasiuserinfo.clear();
  program.desk.userLoanCount = 0;
}

// Finds the scanned item's record place and takes its holding record in hand. False when the page action
// ends here: the entry file cannot be read, or the item has no record place (an unregistered item cannot be
// lent or reserved, since no lending record could be written for it; the registration of unregistered books
// takes it over when that is switched on).
bool TakeScannedItemInHand(CCounter& program, PageAction& a) {
  // The reservation page comes through here too and is searched by the lending page's rules. That
  // is why a refusal empties the item fields of both pages.
  const int found = circ::FindScannedItem(program, a, circ::kPageLend);
  if (found == circ::kItemUnregistered) {
    // With both switches on the registration panel takes the book over.
    if (program.lending.conditions.lendUnregistered && program.lending.conditions.registerUnregistered) {
      OpenRegistrationPanel(program, a);
      return false;
    }
    a.messages << kUnregisteredText;
    program.desk.Ekasisiryoubar.clear();
    program.desk.Eyoyakusiryoubar.clear();
  }
  // Results other than an item in hand also end the page action; no further message is added for
  // them here.
  return found == circ::kItemInHand;
}

// Another library's item on the lending (1) or the return page (2): it belongs to the inter-library loan,
// which starts when the lending conditions say so; the page's batch is committed and the page reset.
void OtherLibraryItem(CCounter& program, PageAction& a, int page, const circ::HoldDialogOpener& opener = {}) {
  // The commit comes before the reset, while the page still holds what was scanned. The opener
  // matters only for returns; the lending page leaves it empty.
  StopPrivacy(program, 0);
  a.messages << kOtherLibraryItemText;
  if (page == 1) CommitLendIfAny(program, a);
  else CommitReturnIfAny(program, a, opener);
  StopPrivacy(program, 0);
  ResetCounterPage(program, page);
  // The action only names the program to start. The argument tells which page the item was scanned
  // on: "k" for lending, "h" for return.
  if (program.lending.conditions.startSougo) {
    a.startProgram = QStringLiteral("lx4sougo");
    a.startArgument = page == 1 ? QStringLiteral("k") : QStringLiteral("h");
  }
}

}  // namespace

// The old scan is forgotten before the new one is decoded, because that step also sets newUserMode
// to 0. Done afterwards, it would wipe the 1 (new user) or 2 (user to update) chosen from the
// result.
PageAction LendUserEnter(CCounter& program, const QString& text) {
  PageAction a;
  ForgetScannedUser(program);
  const int r = circ::EnterLendUser(program, text, a);
  if (r == circ::kDeskScanPageEnds) ResetCounterPage(program, 1);
  if (r == circ::kDeskScanOtherLibraryItem) OtherLibraryItem(program, a, 1);
  // The registration panel takes over the page.
  if (r == circ::kDeskScanNewUser) program.newUserMode = 1;
  if (r == circ::kDeskScanUserToUpdate) program.newUserMode = 2;
  if (r == circ::kDeskScanUserUnreadable) a.messages << kUserFileUnreadableText;
  return a;
}

PageAction LendItemEnter(CCounter& program, const QString& text) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  // Emptied before decoding, so that a code that cannot be read does not leave the previous item's
  // parts standing.
  d.scan.itemLibraryText.clear();
  d.scan.materialNumberText.clear();
  const int r = circ::EnterLendItem(program, text, a);
  if (r == circ::kDeskScanPageEnds) ResetCounterPage(program, 1);
  if (r == circ::kDeskScanOtherLibraryItem) OtherLibraryItem(program, a, 1);
  if (r == circ::kDeskScanNotOfField) d.Ekasiuserbar.clear();
  // The commit or cancel code and another library's item end the page, and a code of no item empties the
  // user field: the next card goes into the user field.
  if (r == circ::kDeskScanPageEnds || r == circ::kDeskScanOtherLibraryItem || r == circ::kDeskScanNotOfField)
    a.focusUserField = true;
  if (r != circ::kDeskScanItem) return a;
  if (!TakeScannedItemInHand(program, a)) return a;
  // Needs the item that TakeScannedItemInHand has just taken in hand, so this call must stay
  // behind that check. The result may carry a question for the operator, which the action passes
  // on instead of deciding it here.
  const circ::LendSetResult s = circ::SetLendItem(d, d.scan.currentMaterialNumber);
  if (s.noUser) a.messages << s.message;
  a.askLendRefusal = s.askRefusal;
  if (s.limitReached) d.Pkasiover = true;
  // The lend set stops the countdown; an item that joined the batch starts it again from its full length, so
  // that a batch left on the screen is committed and the user cleared when the operator walks away.
  if (s.added) StartPrivacy(program, 1);
  return a;
}

// Takes back a scanned item. Unlike lending, a book without a record place can still be accepted,
// depending on two switches: with lendUnregistered off it is refused, with both on it goes to the
// registration panel, and with only lendUnregistered on it is returned without a record.
PageAction ReturnItemEnter(CCounter& program, const QString& text, const circ::HoldDialogOpener& opener) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  const int r = circ::EnterReturnItem(program, text, a, opener);
  if (r == circ::kDeskScanPageEnds) ResetCounterPage(program, 2);
  if (r == circ::kDeskScanOtherLibraryItem) OtherLibraryItem(program, a, 2, opener);
  if (r != circ::kDeskScanItem) return a;
  const lend::KasienvSettings& c = program.lending.conditions;
  if (circ::FindScannedItem(program, a, circ::kPageReturn) == circ::kItemRefused) return a;
  // A negative file or record means that the item has no place in the holding files.
  if (d.placeFile < 0 || d.placeRecord < 0) {
    if (!c.lendUnregistered) {
      a.messages << kUnregisteredText;
      return a;
    }
    if (c.registerUnregistered) {
      // The registration panel takes the book over, on a place reserved for it.
      OpenRegistrationPanel(program, a);
      return a;
    }
    // Returned without a record of its own.
    program.counter.Mlsyosi.clear();
    circ::SetItemInHand(program);
  }
  const circ::ReturnSetResult s = circ::SetReturnItem(d, d.scan.currentMaterialNumber);
  // An empty text leaves the user line of the previous return on the page.
  if (!s.Lhenuserinfo.isEmpty()) d.Lhenuserinfo = s.Lhenuserinfo;
  // The countdown runs even while the hold question is open. The whole result travels in
  // returnAsked, so that the answer can be handled without scanning again.
  StartPrivacy(program, 2);
  if (s.askHold) {
    a.askReturnHold = true;
    a.returnAsked = s;
  }
  return a;
}

// The user is cleared only after the commit, since the pending lends belong to that user.
PageAction LendCommitClick(CCounter& program) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  StopPrivacy(program, 0);
  CommitLendIfAny(program, a);
  circ::ClearLendUser(d);
  return a;
}

// CommitActivePage stops the countdown before it comes here.
PageAction ReturnCommitClick(CCounter& program, const circ::HoldDialogOpener& opener) {
  PageAction a;
  CommitReturnIfAny(program, a, opener);
  program.desk.Ehensiryoubar.clear();
  return a;
}

PageAction CommitActivePage(CCounter& program, const circ::HoldDialogOpener& opener) {
  program.Pkozinkasi = false;
  if (program.desk.page == circ::kPageLend) return LendCommitClick(program);
  StopPrivacy(program, 0);
  program.desk.Pkasiover = false;
  if (program.desk.page == circ::kPageReturn) return ReturnCommitClick(program, opener);
  // On the reservation page nothing is committed and the action is empty; reservations are written
  // by CommitYoyaku.
  return {};
}

void CloseRegistrationPanel(CCounter& program) {
  // With the panel closed this does nothing, so callers need not check first.
  if (!program.desk.Popac) return;
  BsyosicanClick(program);
  program.desk.Eisbn.clear();
}

// Returns true when the change of page closed an open registration panel. Showing the page that is
// already active leaves the panel open.
bool ShowPage(CCounter& program, int page) {
  const bool closing = page != program.desk.page && program.desk.Popac;
  if (closing) CloseRegistrationPanel(program);
  program.desk.page = page;
  return closing;
}

// Commits both batches, whichever page is left, and then clears only the fields of the page being
// entered. The registration panel is closed first, while desk.page still names the old page.
PageAction PageTabChanged(CCounter& program, int newPage, const circ::HoldDialogOpener& opener) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  CloseRegistrationPanel(program);
  d.page = newPage;
  StopPrivacy(program, 0);
  d.Pkasiover = false;
  program.Pkozinkasi = false;
  CommitLendIfAny(program, a);
  CommitReturnIfAny(program, a, opener);
  if (newPage == circ::kPageLend) {
    d.ForgetUserInHand();
    d.Lkasiuserinfo.clear();
    d.userLoanCount = 0;
    d.Ekasiuserbar.clear();
  } else if (newPage == circ::kPageReturn) {
    d.Lhenuserinfo.clear();
    d.Ehensiryoubar.clear();
  } else {
    program.counter.Lhukuhon.clear();
    // Emptying this field is enough to drop the reservation user: ReservationUserInHand compares
    // it with the stored id, and an empty text converts to 0.
    program.counter.Eyoyakuuserbar.clear();
  }
  return a;
}

// Resets the active page without calling a commit, unlike a tab change. The page index is raised
// by one for the reset, so index 2 is reset as page 3.
void CancelActivePage(CCounter& program) {
  circ::CirculationDesk& d = program.desk;
  program.Pkozinkasi = false;
  StopPrivacy(program, 0);
  d.Log(9, QStringLiteral("201029"), QStringLiteral("処理中止クリック"), QString::number(d.page));
  d.Pkasiover = false;
  program.newUserMode = 0;
  CloseRegistrationPanel(program);
  ResetCounterPage(program, d.page + 1);
  if (d.page == circ::kPageReservation) {
    // Must follow the reset, which empties these same fields. A user on the lending page has
    // precedence; the item from the return page is taken over only when there is no such user.
    if (!d.Ekasiuserbar.isEmpty()) {
      program.counter.Eyoyakuuserbar = d.Ekasiuserbar;
      program.counter.Lyoyakuuserinfo = d.Lkasiuserinfo;
      d.reservationUserId = d.userId;
    } else if (!d.Ehensiryoubar.isEmpty()) {
      d.Eyoyakusiryoubar = d.Ehensiryoubar;
    }
  }
}

// Rebuilds the list of expired holds from the check made at start and hands it to the reservation
// store. The message is returned only when at least one hold was released; otherwise the result is
// empty, whatever the store wrote into it.
QString FirstActivation(CCounter& program) {
  QList<resv::HoldEntry>& expired = program.expiredHolds;
  expired.clear();
  for (const QString& e : program.start.check.expiredHolds) expired.append(resv::HoldEntry{e, true});
  program.holdsEndingToday = program.start.check.holdsEndingToday;
  QString message;
  const int released = resv::StartExpiredHolds(program.counter, program.lending.conditions.expiredHoldMode,
                                               program.holdsEndingToday, expired, &program.holdPanel, &message);
  program.activationState = 1;
  return released > 0 ? message : QString();
}

void KeyInScanField(CCounter& program) {
  // A key press starts the count again from zero but does not switch on a countdown that is
  // stopped.
  if (program.desk.privacy.enabled) program.desk.privacy.ticks = 0;
}

// Nothing happens until the countdown has run out. Then the page that started it, known by its
// mark, is committed and its fields are cleared.
PageAction PrivacyTick(CCounter& program, const circ::HoldDialogOpener& opener) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  if (!circ::AdvancePrivacyCountdown(program)) return a;
  a.timedOut = true;
  program.Pkozinkasi = false;
  StopPrivacy(program, 0);
  // Read after the stop, so this relies on StopPrivacy(program, 0) leaving the mark as it was.
  const int mark = d.privacy.pageMark;
  // The log code is built from the mark plus one: mark 1 gives 201032 and mark 4 gives 201035.
  // Other marks are not logged.
  if (mark >= 1 && mark <= 4)
    d.Log(9, QStringLiteral("20103%1").arg(mark + 1), QStringLiteral("タイムオーバー"), QString::number(mark));
  if (mark == 1) {
    CommitLendIfAny(program, a);
    // Follows the commit, which still needs the user; afterwards nothing of that user may stay on
    // the screen.
    d.ForgetUserInHand();
    d.userLoanCount = 0;
    d.Lkasiuserinfo.clear();
    d.userKind = 0;
    d.Ekasisiryoubar.clear();
    d.Ekasiuserbar.clear();
    a.focusUserField = true;
  } else if (mark == 2) {
    CommitReturnIfAny(program, a, opener);
    d.Ehensiryoubar.clear();
  } else if (mark == 3) {
    // FinishYoyakuItem fills this line, so text in it means that an accepted item is waiting to be
    // reserved.
    if (!program.counter.Lyoyakusiryouinfo.isEmpty()) {
      const PageAction c = CommitYoyaku(program);
      a.messages << c.messages;
      program.counter.Eyoyakuuserbar.clear();
      d.Eyoyakusiryoubar.clear();
    }
  } else if (mark == 4) {
    YoyakuFileViewTimeOut(program, a);
  }
  return a;
}

bool RecountUserLoans(CCounter& program, QString* failure) {
  if (!circ::RecountUserLoans(program, failure)) return false;
  // Switched on only after a successful recount. On failure it keeps its state, and the reason
  // goes out through the failure pointer.
  program.Bkozin_henbook = true;
  return true;
}

// Returns a loan picked from the user's list. With four or more fields the line carries the record
// place itself: "123,x,4,56" means file 4, index 56. A shorter line gives only the number, and the
// place is looked up from it.
PageAction ReturnChosenLoan(CCounter& program, const QString& line) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  const int m = platform::FieldInt(line);
  const QStringList f = line.split(QLatin1Char(','));
  int file = -1, index = -1;
  if (f.size() < 4) {
    if (m < 1) return a;
    if (circ::ReadZentorySlotAtCounter(d, m) < 0) {
      a.messages << kChosenLoanUnreadableText;
      return a;
    }
    file = d.placeFile;
    index = d.placeRecord;
  } else {
    file = platform::FieldInt(f[2]);
    index = platform::FieldInt(f[3]);
  }
  // Set to 0 before the read, so that a kind left from an earlier record cannot pass for this
  // one's borrower. If it is still 0 afterwards, nothing is returned.
  program.lending.currentUserKind = 0;
  if (lend::ReadKasiRecord(program.lending, file, index) != 1 || program.lending.currentUserKind == 0) return a;
  // The number is padded to six digits, so 123 is passed as "000123".
  circ::ExecuteReturn(d, program.lending.currentUserKind, file, index, program.lending.currentUserId,
                      QString::number(m).rightJustified(6, QLatin1Char('0')));
  QString failure;
  // The return has already been carried out here; a failed recount only adds its message and does
  // not undo it.
  RecountUserLoans(program, &failure);
  if (!failure.isEmpty()) a.messages << failure;
  return a;
}

// ---- The reservation page ----

QString ReserveUserLine(const resv::CounterUser& u, int userKind, const QStringList& affiliations) {
  // Kind 2 shows the department and kind 3 a fixed word before the name. Other kinds are shown as
  // pupils: grade 3, class 1, seat 12 gives "3年1組12席・" and the name.
  if (userKind == 2) return resv::StaffDepartment(u, affiliations) + QStringLiteral("・") + u.name;
  if (userKind == 3) return QStringLiteral("一般・") + u.name;
  return u.grade + QStringLiteral("年") + u.className + QStringLiteral("組") + u.seat + QStringLiteral("席・") + u.name;
}

namespace {

// The reservation page's user field holds a user whose file was read as valid.
bool ReservationUserInHand(const CCounter& program) {
  // The stored id alone is not enough: the field must still show the same number. Emptying or
  // changing the field therefore withdraws the user without touching the id. The comparison is
  // numeric, so leading zeros make no difference.
  const qint64 id = program.desk.reservationUserId;
  return id != 0 && program.counter.Eyoyakuuserbar.toLongLong() == id;
}

// The reset has to come first because it empties the fields filled below. When the returned item
// is taken over, the user line of the return page comes along as its borrower line.
void ResetReservationAndTakeOver(CCounter& program) {
  circ::CirculationDesk& d = program.desk;
  ResetCounterPage(program, 3);
  program.Lyoyakukasiinfo.clear();
  program.Byoyakuok = false;
  if (!d.Ekasiuserbar.isEmpty()) {
    program.counter.Eyoyakuuserbar = d.Ekasiuserbar;
    program.counter.Lyoyakuuserinfo = d.Lkasiuserinfo;
    d.reservationUserId = d.userId;
  } else if (!d.Ehensiryoubar.isEmpty()) {
    d.Eyoyakusiryoubar = d.Ehensiryoubar;
    program.Lyoyakukasiinfo = d.Lhenuserinfo;
  }
}

// Runs once the item is accepted, either straight after SetYoyakuItem or after a yes to the copy
// question. It uses the place and the borrower left in the shared state by those checks.
PageAction FinishYoyakuItem(CCounter& program) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  lend::LendingContext& l = program.lending;
  const resv::WorkListLine w = resv::AddItemToWorkList(program.counter, resv::kWorkReservation, l.currentUserKind,
                                                       circ::UserIdText(l.currentUserId), d.placeFile, d.placeRecord);
  program.counter.Lyoyakusiryouinfo = w.text;
  const QString m = QString::number(d.scan.currentMaterialNumber);
  d.Log(9, QStringLiteral("201027"), QStringLiteral("資料情報確認表示"), m);
  d.Log(8, QStringLiteral("201028"), QStringLiteral("予約処理セット：終了"), m);
  resv::CounterContext& c = program.counter;
  int listed;
  // An item without a copy group lists its own reservations; one in a group lists those of the
  // whole group.
  if (c.copyGroup <= 0 || c.copyNumber <= 0)
    listed = resv::ListYoyakuEntries(c, d.scan.currentMaterialNumber, resv::kYoyakuItemKind);
  else
    listed = resv::ListYoyakuEntries(c, c.copyGroup, resv::kYoyakuGroupKind);
  // Remembers how many entries were listed, so that CommitYoyaku can tell how many were removed
  // since. A failed listing counts as 0.
  c.yoyaku.CLByoyakudataTag = listed < 0 ? 0 : listed;
  program.Byoyakuok = true;
  return a;
}

// The checks of a scanned item for a reservation. 0 accepted, -1 refused, -3 the copy question is asked.
int SetYoyakuItem(CCounter& program, PageAction& a) {
  circ::CirculationDesk& d = program.desk;
  lend::LendingContext& l = program.lending;
  resv::CounterContext& c = program.counter;
  d.Log(8, QStringLiteral("201026"), QStringLiteral("③予約処理セット：開始"), QString::number(d.scan.currentMaterialNumber));
  // The result of the read below is not tested. These zeros make sure that a read that fills in
  // nothing counts as not lent, instead of showing the previous item's state.
  c.copyGroup = c.copyNumber = 0;
  l.current = lend::KasiRecord{};
  l.currentUserId = 0;
  l.currentMark = l.currentUserKind = l.currentCopyGroup = l.currentCopyNumber = 0;
  lend::ReadKasiRecord(l, d.placeFile, d.placeRecord);
  // Only an item that is lent or carries a mark can be reserved; one that is on the shelf is
  // refused.
  if (l.current.lent != 1 && l.currentMark == 0) {
    a.messages << kNotLentText;
    d.Eyoyakusiryoubar.clear();
    return -1;
  }
  // A borrower whose file is not valid does not stop the reservation; only the borrower line is
  // not renewed.
  if (l.currentUserId != 0) {
    resv::CounterUser borrower;
    if (resv::ReadCounterUserInto(borrower, c.classes, c.hideNames, l.currentUserKind,
                                  circ::UserIdText(l.currentUserId)) == resv::kCounterUserValid)
      program.Lyoyakukasiinfo = ReserveUserLine(borrower, l.currentUserKind, program.affiliations);
  } else if (l.currentMark == 0) {
    StopPrivacy(program, 0);
    a.messages << kBorrowerUnknownText;
    d.Eyoyakusiryoubar.clear();
    return -1;
  }
  if (l.currentCopyGroup > 0 && l.currentCopyNumber > 0 &&
      resv::CheckFreeHukuhon(c, l.currentCopyGroup, l.currentCopyNumber, resv::kHukuQueryFree, 0) > 0) {
    a.messages << kFreeCopiesText;
    a.askCopyContinue = true;
    return -3;
  }
  return 0;
}

}  // namespace

PageAction ReserveUserEnter(CCounter& program, const QString& text) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  resv::CounterContext& c = program.counter;
  c.Eyoyakuuserbar = text;
  d.Log(9, QStringLiteral("201042"), QStringLiteral("①予約利用者バーコード入力"), text);
  StopPrivacy(program, 0);
  // The pending lends are committed before ForgetUser, which drops the user they were made for.
  CommitLendIfAny(program, a);
  ForgetUser(program);
  program.lending.userId.clear();
  const int r = circ::DecodeScanField(d.barcode, d.scan, circ::kFieldReservationUser, text);
  if (r == circ::kScanCommit || r == circ::kScanCancel) {
    StopPrivacy(program, 0);
    ResetCounterPage(program, 3);
    return a;
  }
  // A code that cannot be read and a readable code that is not a user's card end the same way;
  // only the log entry differs.
  if (r < 0 || (r != circ::kScanStudent && r != circ::kScanStaff && r != circ::kScanGeneral)) {
    d.Log(0, r < 0 ? QStringLiteral("201043") : QStringLiteral("201044"),
          r < 0 ? QStringLiteral("利用者スキャン") : QStringLiteral("利用者以外スキャン"), QString::number(r));
    d.Ekasiuserbar.clear();
    c.Eyoyakuuserbar.clear();
    return a;
  }
  program.reservationUserKind = r;
  // Stays 0 until the user's file has been read as valid, so the returns in between leave no user
  // who could reserve.
  d.reservationUserId = 0;
  c.Eyoyakuuserbar = d.scan.userCode;
  program.lending.userId = d.scan.userCode;
  const int u = resv::ReadCounterUserFile(c, r, d.scan.userCode);
  if (u == resv::kCounterUserNeedsUpdate || u == resv::kCounterUserNotRegistered) {
    StopPrivacy(program, 0);
    // The modes are the same as on the lending page: 2 for a user to update, 1 for one not
    // registered.
    program.newUserMode = u == resv::kCounterUserNeedsUpdate ? 2 : 1;
    return a;
  }
  if (u != resv::kCounterUserValid) {
    a.messages << kUserFileUnreadableText;
    c.Eyoyakuuserbar.clear();
    c.Lyoyakuuserinfo.clear();
    return a;
  }
  c.Lyoyakuuserinfo = ReserveUserLine(c.user, r, program.affiliations);
  d.Eyoyakusiryoubar.clear();
  // Set together with the field that already holds the same code; ReservationUserInHand needs both
  // to agree.
  d.reservationUserId = d.scan.userCode.toLongLong();
  StartPrivacy(program, 3);
  return a;
}

PageAction ReserveItemEnter(CCounter& program, const QString& text) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  d.Eyoyakusiryoubar = text;
  d.Log(9, QStringLiteral("201045"), QStringLiteral("②予約資料バーコード入力"), text);
  program.counter.Mlsyosi.clear();
  d.scan.itemLibraryText.clear();
  d.scan.materialNumberText.clear();
  // This code is compared as plain text before any decoding. It resets the page and reserves
  // nothing.
  if (text == QLatin1String("8888888888")) {
    StopPrivacy(program, 0);
    ResetReservationAndTakeOver(program);
    return a;
  }
  const int r = circ::DecodeScanField(d.barcode, d.scan, circ::kFieldReservationItem, text);
  if (r < 0) {
    a.messages << kUnreadableCodeText;
    d.Ekasisiryoubar.clear();
    d.Eyoyakusiryoubar.clear();
    return a;
  }
  if (r == circ::kScanOtherLibraryItem) {
    a.messages << kBorrowedFromOtherLibraryText;
    StopPrivacy(program, 0);
    ResetReservationAndTakeOver(program);
    return a;
  }
  if (r != circ::kScanItem) {
    d.Ekasisiryoubar.clear();
    d.Eyoyakusiryoubar.clear();
    return a;
  }
  d.Eyoyakusiryoubar = d.scan.code;
  // Checked before the item is looked up, so that an item scanned without a user changes no record
  // in hand.
  if (!ReservationUserInHand(program)) {
    a.messages << circ::kLendNoUserText;
    d.Eyoyakusiryoubar.clear();
    return a;
  }
  if (!TakeScannedItemInHand(program, a)) return a;
  const int s = SetYoyakuItem(program, a);
  // With -1 the refusal text is already in the action. With -3 the action carries the copy
  // question, and AnswerCopyContinue goes on from there.
  if (s == 0) {
    const PageAction f = FinishYoyakuItem(program);
    a.messages << f.messages;
  }
  return a;
}

PageAction AnswerCopyContinue(CCounter& program, bool yes) {
  // Continues with the item that SetYoyakuItem left in hand, so no other item may be taken in hand
  // between the question and the answer.
  if (yes) return FinishYoyakuItem(program);
  StopPrivacy(program, 0);
  program.desk.Ekasisiryoubar.clear();
  program.counter.Lhukuhon.clear();
  ResetCounterPage(program, 3);
  program.Lyoyakukasiinfo.clear();
  program.Byoyakuok = false;
  return {};
}

// Writes the reservation for the item in hand. It is called by the time-out as well, so it checks
// the user again for itself.
PageAction CommitYoyaku(CCounter& program) {
  PageAction a;
  circ::CirculationDesk& d = program.desk;
  resv::CounterContext& c = program.counter;
  const int material = d.scan.currentMaterialNumber;
  const QString m = QString::number(material);
  d.Log(8, QStringLiteral("201036"), QStringLiteral("予約処理：開始"), m);
  if (!ReservationUserInHand(program)) {
    // A reservation is kept only for a user who exists and may borrow.
    a.messages << circ::kLendNoUserText;
    program.Byoyakuok = false;
    return a;
  }
  StopPrivacy(program, 0);
  // The entries listed at first less those still in the list: 5 listed and 3 left means 2 removed.
  // The lower bound keeps the count from going negative.
  const int removed = qMax(0, c.yoyaku.CLByoyakudataTag - static_cast<int>(c.yoyaku.CLByoyakudata.size()));
  // A locked reservation returns at once and keeps the page, so the operator can try again. The
  // other results go on to the reset below.
  switch (circ::CommitReservation(d, material, removed)) {
    case circ::kReservationWritten: a.messages << kReservationDoneText; break;
    case circ::kReservationLocked: a.messages << kReservationLockedText; return a;
    case circ::kReservationItemFree: a.messages << kNotLentText; break;
    default: a.messages << kReservationFaultText; break;
  }
  ResetCounterPage(program, 3);
  program.Lyoyakukasiinfo.clear();
  StopPrivacy(program, 0);
  program.Byoyakuok = false;
  d.Ekasisiryoubar.clear();
  // A card left in the lending page's user field for a user it no longer shows is not a user in hand.
  if (d.Lkasiuserinfo.isEmpty()) d.Ekasiuserbar.clear();
  // Set directly and not through PageTabChanged, so no batch is committed by this change of page.
  d.page = circ::kPageLend;
  d.Log(8, QStringLiteral("201037"), QStringLiteral("予約処理：終了"), m);
  return a;
}

// Both batches are committed before the registration is given up, so closing the program does not
// lose scans still waiting.
PageAction CloseCounter(CCounter& program, const circ::HoldDialogOpener& opener) {
  PageAction a;
  StopPrivacy(program, 0);
  CommitLendIfAny(program, a);
  CommitReturnIfAny(program, a, opener);
  // A registration left open registers nothing: its place and a record-edit lock still held are given back.
  ReleaseRegistrationPlace(program);
  // A lock is given back only when both the lock and its material number are set. The result is
  // stored in editLockHeld again, so the field follows the outcome of the call.
  CounterRegistration& reg = program.registration;
  if (program.session.lockMode > 2 && reg.editLockHeld > 0 && reg.editLockMaterialNumber > 0)
    reg.editLockHeld = frame::LockZnRecord(program.session, reg.editLockMaterialNumber, program.session.terminalNumber, 9);
  return a;
}

}  // namespace lx::counter
