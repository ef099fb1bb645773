#pragma once
// The counter program (program code 201): its state and the rules of its pages. The main window
// (U_counter.h) shows what these routines leave in the desk and in the returned action, asks the questions
// they name and calls their answer routines; no rule lives in a handler.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "store/registration/CounterKobetu.h"
#include "C_registration.h"
#include "CounterPanelState.h"
#include "circulation/CirculationDesk.h"
#include "circulation/CounterLog.h"
#include "circulation/CounterDeskSteps.h"
#include "circulation/CounterSettings.h"
#include "circulation/ItemLookup.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "platform/Http.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingStart.h"
#include "store/reservations/CounterContext.h"
#include "store/reservations/ExpiredHolds.h"
#include "weblookup/WebLookup.h"

namespace lx::counter {

inline const QString kCounterCaption = QStringLiteral("LXBASEV4・カウンター");
inline constexpr int kOwnBuild = 290;
inline const QString kDetailedLogSwitchPath = QStringLiteral("C:\\LX4tmp\\kasikirokulog.txt");
using circulation::kSchoolSettingsMissingText;
using circulation::kSystemSettingsMissingText;
using circulation::kDigitSettingsMissingText;
using circulation::kUnreadableCodeText;
inline const QString kOtherLibraryItemText = QStringLiteral("他館資料は、｛相互貸借｝で処理して下さい。");
using circulation::kOtherLibraryUserText;
using circulation::kEntryFileFaultText;
using circulation::kUnregisteredText;
using circulation::kBasicRecordErrorText;
using circulation::kReturnEntryErrorText;
using circulation::kProvisionalText;
using circulation::kTimerIdleMark;
inline const QString kBorrowedFromOtherLibraryText =
    QStringLiteral("他館からの借受資料がスキャンされました！\nこの資料は予約できません。");
inline const QString kNotLentText = QStringLiteral("この本は貸し出されていません！\n本棚をさがして下さい。");
inline const QString kBorrowerUnknownText = QStringLiteral("予約者のIDが不明です！");
inline const QString kFreeCopiesText = QStringLiteral("この資料には未貸出の複本があります。\n書架を探して下さい。");
inline const QString kCopyContinueCaption = QStringLiteral("予約登録の確認");
inline const QString kCopyContinueQuestion = QStringLiteral("予約登録を継続しますか？");
inline const QString kReservationDoneText = QStringLiteral("予約登録を完了しました！");
inline const QString kReservationFaultText = QStringLiteral("予約登録に問題があります！");
inline const QString kReservationLockedText = QStringLiteral("排他抑制により、予約を登録できませんでした！\nもう一度お試し下さい。");
inline const QString kUserFileUnreadableText = QStringLiteral("この利用者IDは処理できません！\n利用者ファイルを確認して下さい。");
inline const QString kChosenLoanUnreadableText = QStringLiteral("この資料は処理できません！（Zentoryに問題）");
using circulation::kRecountFailedText;

const frame::ProgramInfo& CounterProgramInfo();

using circulation::CounterTerminalOptions;

// The program's state: the session and the data layers' contexts, one of each for the program's life.
// The session, the contexts, the desk and the settings both counters read are the CounterState
// (circulation/CounterSettings.h).
struct CCounter : circulation::CounterState {
  CCounter();

  int designWidth = 911, designHeight = 541;  // the main window's size at its creation

  // Start and activation.
  store::lending::LendingStartResult start;
  int activationState = 0;
  bool detailedLendLog = false;

  // The expired-holds panel: the holds ending today, the expired ones (checked for release) and what the
  // release mode made of the panel at the first activation.
  QStringList holdsEndingToday;
  QList<store::reservations::HoldEntry> expiredHolds;
  store::reservations::ExpiredHoldPanel holdPanel;

  // The new-user panel's mode: 0 none, 1 new registration, 2 update registration.
  int newUserMode = 0;
  // The new-user panel and the reservation-file panel (CounterPanelState.h, C_userpanels.h, C_yoyakuedit.h).
  NewUserPanel mkuser;
  YoyakuFilePanel yoyakuFiles;
  // The return button of the user's-loans panel (shown from the lending page's "確認"; the panel and the
  // panel of collection-data errors Psrerr are the CounterState's).
  bool Bkozin_henbook = false;

  // The reservation page: the user kind scanned there, the borrower line, "予約登録" enabled.
  int reservationUserKind = 0;
  QString Lyoyakukasiinfo;
  bool Byoyakuok = false;
};

using circulation::LoadCounterSettings;
using circulation::LoadCounterTerminalSettings;
using circulation::ReadSchoolSettingsAtCounter;
using circulation::SaveCounterTerminalFlags;
using circulation::WebLookupDepthText;
// The first line of the detailed-lending-log switch file is exactly "1".
bool ReadDetailedLogSwitch();

// What the window does after a page routine: the desk's action (messages, hand-over field, focus), the
// question to ask, the program to start.
struct PageAction : circulation::DeskAction {
  bool askLendRefusal = false;
  bool askReturnHold = false;
  circulation::ReturnSetResult returnAsked;
  // The reserved item has copies on the shelf: ask kCopyContinueQuestion, then AnswerCopyContinue.
  bool askCopyContinue = false;
  bool timedOut = false;        // the privacy countdown ran out (its page was committed and cleared)
  QString startProgram;    // "lx4sougo"
  QString startArgument;
};

// The page reset (page 0 or 1 lending, 2 return, 3 reservation).
void ResetCounterPage(CCounter& program, int page);
// Commits, when they have lines, the lending and the return batch; messages go into `action`.
void CommitLendIfAny(CCounter& program, PageAction& action);
void CommitReturnIfAny(CCounter& program, PageAction& action, const circulation::HoldDialogOpener& opener);

// Enter in the lending page's user field, its item field, the return page's field.
PageAction LendUserEnter(CCounter& program, const QString& text);
PageAction LendItemEnter(CCounter& program, const QString& text);
PageAction ReturnItemEnter(CCounter& program, const QString& text, const circulation::HoldDialogOpener& opener);

// "処理確定" of the lending page and of the return page; F5 (the active page); a click on a page tab (the
// new page already shown); F8 on the lending and return pages.
PageAction LendCommitClick(CCounter& program);
PageAction ReturnCommitClick(CCounter& program, const circulation::HoldDialogOpener& opener);
PageAction CommitActivePage(CCounter& program, const circulation::HoldDialogOpener& opener);
PageAction PageTabChanged(CCounter& program, int newPage, const circulation::HoldDialogOpener& opener);
void CancelActivePage(CCounter& program);
// Another page brought to the front (a tab, F1-F3, "予約確認・f4") or the page reset by "処理中止・f8": the
// registration panel of an unregistered book, open, is closed as "登録中止" closes it, its reserved place given
// back and the item field of the page it served emptied. Called while that page is still the desk's page.
void CloseRegistrationPanel(CCounter& program);
// F1-F3: the page shown, nothing committed or cleared but an open registration panel of the page left; true
// when one was closed.
bool ShowPage(CCounter& program, int page);

// The first activation: expired holds by the lending conditions' mode (mode 2 releases them at once). The
// release message, or an empty text.
QString FirstActivation(CCounter& program);

// The reservation page: Enter in its user field and its item field; the answer to the copy question;
// "予約登録" (the reservation written; its message in the action).
PageAction ReserveUserEnter(CCounter& program, const QString& text);
PageAction ReserveItemEnter(CCounter& program, const QString& text);
PageAction AnswerCopyContinue(CCounter& program, bool yes);
PageAction CommitYoyaku(CCounter& program);
// The reservation page's user line: pupils by grade, class and seat, staff by department, "一般・" + name.
QString ReserveUserLine(const store::reservations::CounterUser& user, int userKind, const QStringList& affiliations);

// A click on a line of the return list: the borrower's loans (the line's second comma field is the user ID)
// in the user's-loans panel, without its return button. False when the line has fewer than three fields.
using circulation::ShowBorrowerLoans;

// "確認" of the lending page: the loans of the user in hand recounted from the lending records and written as
// his items out now, under his summary's lock; the user's-loans panel shows them with its return button.
// False when no user is in hand (the window then focuses the user field).
bool RecountUserLoans(CCounter& program, QString* failure = nullptr);
// "選択した資料を返却する" of the user's-loans panel for one of its lines: the loan is returned for the
// borrower its lending record names (recorded with the line's own material number), then the user in hand is
// recounted. The messages to show.
PageAction ReturnChosenLoan(CCounter& program, const QString& line);

// A key typed into a scan field: a running privacy countdown starts again from its full length, so a number
// typed by hand is never emptied while it is being typed.
void KeyInScanField(CCounter& program);
// One tick of the 200 ms privacy countdown.
PageAction PrivacyTick(CCounter& program, const circulation::HoldDialogOpener& opener);
using circulation::StartPrivacy;
using circulation::StopPrivacy;

// The close: the countdown stopped, both batches committed.
PageAction CloseCounter(CCounter& program, const circulation::HoldDialogOpener& opener);

}  // namespace lx::counter
