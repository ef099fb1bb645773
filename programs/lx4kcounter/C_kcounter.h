#pragma once
// The simple counter (program code 602): the reduced lending desk. It lends and returns by scanner on the
// full counter's lending files, through the circulation core in its simple edition (no reservations, holds,
// copy groups or inter-library loan), and registers new users at the desk. The main window (U_kcounter.h)
// shows what these routines leave in the desk and in the returned action; no rule lives in a handler.
#include <QString>
#include <QStringList>

#include "circulation/CounterDeskSteps.h"
#include "circulation/CounterNewUser.h"
#include "circulation/CounterSettings.h"
#include "circulation/DeskRegistration.h"
#include "circulation/ItemLookup.h"
#include "frame/ProgramInfo.h"
#include "store/lending/LendingStart.h"

namespace lx::kcounter {

inline constexpr int kKcounterProgramCode = 602;
inline const QString kKcounterCaption = QStringLiteral("LXBASEV4・簡単カウンター");
inline constexpr int kOwnBuild = 104;

inline const QString kNoReservationNote = QStringLiteral("このメニューでは予約・相互貸借処理を行えません。");
inline const QString kReservationCountNote = QStringLiteral(
    "予約件数を表示していますが、このメニューでは予約を無視して処理します。通常メニューの｛カウンター｝と混用する場合はご注意下さい。");
using circulation::kSchoolSettingsMissingText;
using circulation::kSystemSettingsMissingText;
using circulation::kUnreadableCodeText;
using circulation::kEntryFileFaultText;
using circulation::kUnregisteredText;
using circulation::kBasicRecordErrorText;
using circulation::kReturnEntryErrorText;
using circulation::kProvisionalText;
inline const QString kRegisterFailedText = QStringLiteral("登録できませんでした！ err = ");
using circulation::kTimerIdleMark;

const frame::ProgramInfo& KcounterProgramInfo();
// The status line's text of a lookup depth 0..3 ("NDL軽データ" ... "OPAC全てのデータ").
QString LookupModeText(int depth);
// The fixed text of the update-history panel.
QString UpdateHistoryText();

// The new-user panel Pmkuser: a card with no user file (mode 1) or one not yet carried into this school year
// (mode 2, "更新登録"), registered at the desk.
struct KNewUserPanel : circulation::NewUserFields {
  KNewUserPanel() { kind = 1; }
  bool shown = false;
  int mode = 0;  // 1 new, 2 update
  QString caption;
};

// The program's state: the counters' common state (session, contexts, desk, settings) and the window's own.
struct CKcounter : circulation::CounterState {
  CKcounter();

  int designWidth = 860, designHeight = 560;
  store::lending::LendingStartResult start;

  KNewUserPanel mkuser;
};

// What the window does after a page routine: the desk's action (circulation/CounterDeskSteps.h).
using PageAction = circulation::DeskAction;

// ResetCounterPage: page 0 or 1 the lending page, 2 the return page. Nothing is committed.
void ResetCounterPage(CKcounter& program, int page);
void CommitLendIfAny(CKcounter& program, PageAction& action);
void CommitReturnIfAny(CKcounter& program, PageAction& action);

// Enter in the lending page's user field, its item field, the return page's field.
PageAction LendUserEnter(CKcounter& program, const QString& text);
PageAction LendItemEnter(CKcounter& program, const QString& text);
PageAction ReturnItemEnter(CKcounter& program, const QString& text);

// "処理確定" of each page; F5 (the active page); a page change (both lists committed); F8 (nothing committed).
PageAction LendCommitClick(CKcounter& program);
PageAction ReturnCommitClick(CKcounter& program);
PageAction CommitActivePage(CKcounter& program);
PageAction PageChanged(CKcounter& program, int newPage);
void CancelActivePage(CKcounter& program);
// The close: both lists committed.
PageAction CloseCounter(CKcounter& program);

// "確認" and a click on a return line (circulation/CounterDeskSteps.h).
using circulation::RecountUserLoans;
using circulation::ShowBorrowerLoans;

// The new-user panel: "登録" and "登録中止" (its file lines: circulation::NewUserFileLines of mkuser).
PageAction RegisterNewUser(CKcounter& program, int* result = nullptr);
void CancelNewUser(CKcounter& program);

// The registration panel Popac of an unregistered book (circulation/DeskRegistration.h): Enter in Eisbn,
// "検索中止" (an empty record) and "登録中止". What the page does with the new book: on the lending page it
// joins the user's loans, on the return page it is only registered.
PageAction EisbnEnter(CKcounter& program, const QString& code, const circulation::RegistrationAsker& asker);
PageAction BisbncanClick(CKcounter& program);
PageAction BsyosicanClick(CKcounter& program);

// One tick of the 200 ms privacy countdown; its page's list is committed and the page cleared when it runs out.
PageAction PrivacyTick(CKcounter& program);
using circulation::StartPrivacy;
using circulation::StopPrivacy;

}  // namespace lx::kcounter
