// The registration window: material-number entry, the registration commands and the hand-off panels.
#include "U_ztouroku.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Paths.h"
#include "store/collection/EntrySlots.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/HatReceiving.h"
#include "ui/MessageBox.h"
#include "ui/WaitCursor.h"

namespace lx::ztouroku {

// ---- material-number entry ---------------------------------------------------------------------------

bool TMainForm::AskContinueWhenLocked() {
  Show(kLockHeldText);
  return ui::AskYesNo(this, kLockContinueCaption, kLockContinueQuestion) == ui::Answer::Yes;
}

// RegisterSequence reaches this through its confirm callback while the writes are under way. Only
// an explicit Yes gives true, so any other answer counts as a refusal.
bool TMainForm::ConfirmMissingHoldingData() {
  return ui::AskYesNo(this, store::kMissingHoldingDataCaption, store::kMissingHoldingDataQuestion) == ui::Answer::Yes;
}

void TMainForm::Show(const QString& message) { ui::ShowMessage(this, message); }

// With an entry open (place 0 or higher) the labels give its own file and record, otherwise those
// of the last place. For example, place -1 with lastPlaceFile 2 shows "Zfni=2".
void TMainForm::ShowPlaceLabels() {
  const store::EntryState& st = program_.state;
  const bool current = st.place >= 0;
  Lzfni->setText(QStringLiteral("Zfni=") + QString::number(current ? st.placeFile : st.lastPlaceFile));
  Lzdni->setText(QStringLiteral("Zdni=") + QString::number(current ? st.placeRecord : st.lastPlaceRecord));
}

// A hand-off mode overrides the argument: SetRegisterCommands(true) still leaves these commands
// off there, because each hand-off panel registers with its own button. The web button also needs
// webSyozouMode to be 1.
void TMainForm::SetRegisterCommands(bool on) {
  const bool allowed = on && !program_.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5}) a->setEnabled(allowed);
  Btouroku->setEnabled(allowed);
  Bwebtouroku->setEnabled(allowed && program_.webSyozouMode == 1);
  Bcancel->setEnabled(on && !program_.HandoffMode());
}

// Locks the number controls while an entry is open, so that no second number can be entered over
// it. SetWaitingForNumber is the counterpart that unlocks them.
void TMainForm::SetEntryLoaded() {
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(false);
  Psyosi->setEnabled(true);
  // With the lookup panel the number waits for its lookup, which turns the register commands on.
  if (Popac->isVisible() || program_.options.ndlSearch) {
    Bopaccan->setEnabled(true);
    Ejan->setEnabled(true);
    Bjanenter->setEnabled(true);
    Ejan->setFocus();
  } else {
    SetRegisterCommands(true);
    edit(QStringLiteral("EbookN"))->setFocus();
  }
  // These two follow SetRegisterCommands on purpose: in a hand-off mode that call has just turned
  // them off, and an open entry must be cancellable in every mode.
  Bcancel->setEnabled(true);
  N5->setEnabled(true);
  // Comes last so that its focus wins over the one set in the branches above.
  if (program_.mode == EntryMode::WebHandoff) {
    Bwktouroku->setEnabled(true);
    Bwktouroku->setFocus();
  }
}

// Callers empty or refill program_.form before they come here, since this method shows the form
// and does not clear it.
void TMainForm::SetWaitingForNumber() {
  // The controls show the emptied form before any of them loses the focus.
  FormToControls();
  HideHitsPanel();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  Psyosi->setEnabled(false);
  Ejan->setEnabled(false);
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(true);
  SetRegisterCommands(false);
  Bcancel->setEnabled(false);
  N5->setEnabled(false);
  Llastzn->setText(QString::number(program_.state.ebase.lastMaterialNumber));
  FormToControls();
  Eznum->setFocus();
}

// Sorts the results into three groups. An opened number loads the entry. Empty, badly formed or
// lock-refused input leaves the record panel as it was, and other failures disable it. A cancelled
// entry returns at once, so the number field is neither focused nor selected.
void TMainForm::ShowEntryOutcome(const EntryOutcome& out) {
  FormToControls();
  HideHitsPanel();
  if (!out.message.isEmpty()) Show(out.message);
  switch (out.result) {
    case kEntryOpened:
      ShowPlaceLabels();
      PCbase->setCurrentIndex(0);
      PCkobetu->setCurrentIndex(0);
      SetEntryLoaded();
      // The form is read back from the controls before NoteCalledUp, so that it works on the text
      // as the controls now hold it.
      ControlsToForm();
      store::NoteCalledUp(program_);
      break;
    case kEntryEmpty:
    case kEntryBadFormat:
    case kEntryLockGivenUp: break;
    case kEntryCancelled: return;
    default: Psyosi->setEnabled(false); break;
  }
  // A number that did not open stays in its field, selected, so that the next scan replaces it.
  if (out.result != kEntryOpened && Eznum->isEnabled()) {
    Eznum->setFocus();
    Eznum->selectAll();
  }
}

void TMainForm::EznumKeyPress() { BznumenterClick(); }

// The lambda lets the entry code put the lock question to the operator without knowing the window;
// all results come back in the outcome.
void TMainForm::BznumenterClick() {
  ControlsToForm();
  const EntryOutcome out = MaterialNumberEntry(program_, Eznum->text(), [this] { return AskContinueWhenLocked(); });
  ShowEntryOutcome(out);
}

void TMainForm::BzupClick() { StepNumber(true); }

void TMainForm::BzdownClick() { StepNumber(false); }

void TMainForm::StepNumber(bool up) {
  // Below number 1 there is nothing to step to, and the pages stay as they are.
  if (up || program_.lastEnteredNumber > 1) {
    PCbase->setCurrentIndex(0);
    PCkobetu->setCurrentIndex(0);
  }
  // A result of 0 or less means there is no number to go to. A positive one is put in the field
  // and takes the same path as a typed number, with the same checks and messages.
  const int n = store::StepToFreeNumber(program_, up);
  if (n <= 0) {
    Eznum->setFocus();
    return;
  }
  Eznum->setText(QString::number(n));
  BznumenterClick();
}

// Cancel commands such as N5Click raise this flag for EjanExit to use up. Coming back to the
// number field drops a leftover, which would otherwise swallow the next exit from Ejan.
void TMainForm::EznumEnter() { program_.cancelPending = false; }

// ---- registration commands ---------------------------------------------------------------------------

int TMainForm::RegisterSequence(int keep, int webFailSerial, int failSerial) {
  // The sequence works on program_ and not on the controls, so the typed text has to be in the
  // form first.
  ControlsToForm();
  // The offer to search the national library again and the register-with-web-send button go with the
  // registration (a new number or lookup brings the button back); the writes run under the hourglass, the
  // question about missing holding data is asked with the normal cursor.
  program_.showNdlResearch = false;
  Bndlsai->hide();
  Bwebtouroku->setEnabled(false);
  store::RegistrationSteps steps;
  int rc;
  {
    const ui::WaitCursor wait;
    // Pops the hourglass set by the WaitCursor above and pushes one back after the answer. Qt
    // keeps override cursors on a stack, so the two calls must stay paired or the end of the block
    // would pop the wrong level.
    const auto confirm = [this] {
      QApplication::restoreOverrideCursor();
      const bool yes = ConfirmMissingHoldingData();
      QApplication::setOverrideCursor(Qt::WaitCursor);
      return yes;
    };
    rc = RunRegistrationSequence(program_, keep, webFailSerial, failSerial, confirm, &steps);
  }
  // steps ends with this call, so the flag is kept in the window.
  writeFailed_ = steps.writeFailed;
  // The messages wait until the block above has closed, so their boxes appear with the normal
  // cursor.
  for (const QString& m : store::TakeRegistrationMessages(program_, steps)) Show(m);
  return rc;
}

void TMainForm::N3Click() {
  if (Stopped(RegisterSequence(0, 17, 18))) return;
  store::SwitchEntryPage(program_.form, program_.state, 2);
  SetWaitingForNumber();
}

// Unlike N3Click this passes keep as 1 and switches with page argument 0, as BkobetuclearClick
// does. The number is then emptied by hand so that the next entry starts without it.
void TMainForm::N4Click() {
  if (Stopped(RegisterSequence(1, 19, 20))) return;
  store::SwitchEntryPage(program_.form, program_.state, 0);
  program_.form.Eznum.clear();
  program_.form.Lznum.clear();
  SetWaitingForNumber();
}

void TMainForm::N10Click() {
  if (Stopped(RegisterSequence(0, 27, 28))) return;
  // close() delivers the close event before it returns, so the flag has to be down already for
  // anything that looks at it then.
  program_.unsavedEntry = false;
  close();
}

void TMainForm::N5Click() {
  CZtouroku& p = program_;
  p.lookupRunning = false;
  // Raised before the focus can move, so that an exit from Ejan uses up the flag instead of
  // turning the register commands on.
  p.cancelPending = true;
  // EntryNeedsRegistering has to see what was typed last, so the controls are read before it is
  // asked.
  ControlsToForm();
  if (store::EntryNeedsRegistering(p)) {
    if (ui::AskYesNo(this, kCancelCaption, kCancelQuestion) != ui::Answer::Yes) return;
  }
  AbandonEntry(p);
  // Cancelling the entry does not give up the order: it is loaded again with a drop of 0, where
  // BhatcanClick goes on with 1. A negative result ends the window in favour of lx4hat.
  if (p.mode == EntryMode::OrderReceiving) {
    if (store::LoadHatEntry(p.orderQueue, 0, p.form) < 0) {
      EndInPlaceOf(QStringLiteral("lx4hat"), QStringLiteral("z"));
      return;
    }
    p.form.Eznum.clear();
  }
  SetWaitingForNumber();
}

// ---- hand-off panels ---------------------------------------------------------------------------------

void TMainForm::OrderNext(int drop) {
  CZtouroku& p = program_;
  // The page is switched before the order is loaded. Both work on the same form, so the other
  // order could overwrite the values just loaded.
  store::SwitchEntryPage(p.form, p.state, 2);
  if (store::LoadHatEntry(p.orderQueue, drop, p.form) < 0) {
    EndInPlaceOf(QStringLiteral("lx4hat"), QStringLiteral("z"));
    return;
  }
  Lhatcount->setText(QString::number(p.orderQueue.size()));
  SetWaitingForNumber();
  Show(kHatNextText);
}

void TMainForm::BhatsaveClick() {
  if (program_.state.materialNumber <= 0 || program_.state.place < 0) {
    // The order stays on the form until a material number is given for it.
    Show(kNoNumberText);
    return;
  }
  // RegisterSequence reads the controls too, but the copy taken next must already hold the typed
  // text.
  ControlsToForm();
  // A copy by value, because the registration works on program_.form and may change it.
  // MarkHatReceived gets the values as they stood beforehand.
  const store::RegistrationForm before = program_.form;
  const int rc = RegisterSequence(1, 21, 22);
  if (Stopped(rc)) return;
  // A result that neither stopped nor registered leaves the order unmarked, yet the window still
  // moves on to the next one.
  if (store::Registered(rc)) store::MarkHatReceived(program_.session, before);
  OrderNext(1);
}

// Skips the order without asking and without marking it received. The entry is let go before
// OrderNext reuses the form.
void TMainForm::BhatcanClick() {
  CZtouroku& p = program_;
  LetGoOfEntry(p);
  p.unsavedEntry = false;
  OrderNext(1);
}

void TMainForm::BhatcloseClick() {
  CZtouroku& p = program_;
  p.lookupRunning = false;
  p.cancelPending = true;
  ControlsToForm();
  if (store::EntryNeedsRegistering(p)) {
    if (ui::AskYesNo(this, kCancelCaption, kCancelQuestion) != ui::Answer::Yes) return;
    p.unsavedEntry = false;
  }
  close();
}

void TMainForm::BwktourokuClick() {
  const int rc = RegisterSequence(1, 24, 25);
  if (Stopped(rc)) return;
  // The hand-off file goes only after the sequence was not stopped; a stopped registration leaves
  // it in place along with the open window.
  QFile::remove(platform::MapPath(kWebKensakuHandoffPath));
  program_.unsavedEntry = false;
  close();
}

// The item comes from the lending list and not from the operator, so the number controls are
// locked whatever the result. When rc is not 0 the record panel is disabled and the place labels
// keep their old text.
void TMainForm::LendingNext() {
  CZtouroku& p = program_;
  QString message;
  const int rc = OpenNextLendingItem(p, &message);
  FormToControls();
  if (!message.isEmpty()) Show(message);
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(false);
  Ejan->setEnabled(true);
  Bjanenter->setEnabled(true);
  Psyosi->setEnabled(rc == 0);
  if (rc != 0) return;
  ShowPlaceLabels();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BkasitourokuClick() {
  CZtouroku& p = program_;
  // RegisterEntry alone: in real time it sends the holding itself, and a failure of that send is its own.
  const int rc = RegisterSequence(1, 0, 32);
  if (Stopped(rc)) return;
  // Checked after the registration, because the item on screen may be the last one: it is
  // registered first and the window closes afterwards.
  if (p.lendingList.isEmpty()) {
    close();
    return;
  }
  LendingNext();
}

void TMainForm::BkasicanClick() {
  CZtouroku& p = program_;
  if (p.lendingList.isEmpty()) {
    close();
    return;
  }
  // Yes registers the item, and a stopped registration keeps it open. No drops the changes. Either
  // way the entry is let go before the next one is opened.
  if (p.unsavedEntry) {
    if (ui::AskYesNo(this, kRegisterCaption, kRegisterQuestion) == ui::Answer::Yes) {
      if (Stopped(RegisterSequence(0, 0, 31))) return;
    }
    p.unsavedEntry = false;
  }
  LetGoOfEntry(p);
  LendingNext();
}

void TMainForm::BkasitermClick() {
  CZtouroku& p = program_;
  p.lookupRunning = false;
  p.cancelPending = true;
  // The question is asked only while items remain; with an empty list the && skips it and the
  // window closes directly.
  if (!p.lendingList.isEmpty() &&
      ui::AskYesNo(this, QStringLiteral("書誌修正中止の確認"),
                   QStringLiteral("書誌修正を中断して元のメニューに戻ります。よろしいか?")) != ui::Answer::Yes)
    return;
  p.unsavedEntry = false;
  close();
}

}  // namespace lx::ztouroku
