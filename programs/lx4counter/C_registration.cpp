// The registration of unregistered books at the counter's pages, on the circulation core's registration.
#include "C_registration.h"

#include "C_counter.h"
#include "circulation/LendSet.h"
#include "store/registration/TextRegistration.h"

namespace lx::counter {

namespace circ = lx::circulation;

namespace {

// The page's item field, emptied.
void ClearItemField(CCounter& program) {
  circ::CirculationDesk& d = program.desk;
  if (d.page == circ::kPageReturn) d.Ehensiryoubar.clear();
  else if (d.page == circ::kPageReservation) d.Eyoyakusiryoubar.clear();
  else d.Ekasisiryoubar.clear();
}

// What the page does with the registered (or refused) book.
void FinishOnPage(CCounter& program, PageAction& a, bool empty, int stored, int m) {
  circ::CirculationDesk& d = program.desk;
  const bool lendOn = program.lending.conditions.lendUnregistered;
  const bool ok = stored == store::kTextRegistered;
  if (d.page == circ::kPageLend) {
    if (!ok) {
      a.messages << kNotRegisteredLendText;
    } else if (empty && !lendOn) {
      a.messages << kCannotLendUnregisteredText;
    } else {
      // The book as a scan of a registered one puts it: its six-digit number, the holding record just written.
      program.counter.scannedNumber = QString::number(m).rightJustified(6, QLatin1Char('0'));
      program.counter.materialNumber = m;
      program.counter.Mlsyosi = program.registration.holdingText;
      const circ::LendSetResult s = circ::SetLendItem(d, m);
      if (s.noUser) a.messages << s.message;
      a.askLendRefusal = s.askRefusal;
      if (s.limitReached) d.Pkasiover = true;
    }
    d.Ekasisiryoubar.clear();
    return;
  }
  // A failed write says so instead of a new registration.
  if (ok) {
    const QString base = d.page == circ::kPageReturn ? kNewOnReturnText : kNewOnReservationText;
    a.messages << (empty ? base + kEmptyRecordNote : base);
  }
  ClearItemField(program);
}

}  // namespace

bool OpenRegistrationPanel(CCounter& program, PageAction& a) {
  QStringList messages;
  const int r = circ::OpenDeskRegistration(program, messages);
  a.messages << messages;
  if (r == 1 || r == -3) StopPrivacy(program, 0);
  return r == 1;
}

PageAction BsyosicanClick(CCounter& program) {
  PageAction a;
  circ::CancelDeskRegistration(program);
  ClearItemField(program);
  return a;
}

PageAction EisbnEnter(CCounter& program, const QString& typed, const RegistrationAsker& asker) {
  PageAction a;
  const circ::DeskRegistrationResult r = circ::RegisterLookedUpBook(program, typed, asker);
  switch (r.kind) {
    case circ::DeskRegistrationResult::kClosed:
      ClearItemField(program);
      StartPrivacy(program, 0);
      break;
    case circ::DeskRegistrationResult::kLookupDeclined:
      StopPrivacy(program, 0);
      break;
    case circ::DeskRegistrationResult::kEditDeclined:
      break;
    case circ::DeskRegistrationResult::kWritten:
      StartPrivacy(program, 0);
      FinishOnPage(program, a, r.empty, r.stored, r.materialNumber);
      break;
  }
  return a;
}

PageAction BisbncanClick(CCounter& program) {
  PageAction a;
  const circ::DeskRegistrationResult r = circ::RegisterEmptyBook(program);
  a.messages << r.messages;
  const bool lendOn = program.lending.conditions.lendUnregistered;
  FinishOnPage(program, a, true, r.stored, r.materialNumber);
  // The refused lend leaves the countdown stopped.
  if (!(program.desk.page == circ::kPageLend && r.stored == store::kTextRegistered && !lendOn)) StartPrivacy(program, 0);
  return a;
}

}  // namespace lx::counter
