#include "UserCorrection.h"

#include "KtoukeiWork.h"
#include "frame/HaitaLock.h"
#include "store/lending/LendingLocks.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/StatisticsCorrection.h"

namespace lx::datamente {

int UserCorrection::Select(const QString& folder, int userNumber) {
  folder_ = folder;
  number_ = userNumber;
  userId_.clear();  // another user's recount is not saved into this one's record
  return ReadUserkasiRecordAt(folder_, number_, stored_);
}

void UserCorrection::Recount(frame::Session&, const QString& userId, int currentYear, int grades) {
  Select(folder_, number_);
  userId_ = userId;
  currentYear_ = currentYear;
  grades_ = grades;
  recount_ = RecountUserLoans(userId_, FirstSchoolYearOf(userId_), currentYear_, grades_, stored_);
}

void UserCorrection::Adjust(int columns, bool larger) {
  columns_ = columns;
  larger_ = larger;
  adjusted_ = MakeAdjustedUserRecord(stored_, recount_, columns_, larger_);
}

int UserCorrection::Save(frame::Session& session, bool adjustedRecord) {
  if (userId_.isEmpty()) return -3;  // nothing recounted
  // The summary and the history are read again with no loan half written: every lender holds its item's
  // lending file's lock from the lending record to the borrower's summary and appends the history line in
  // between, so with every lending file's lock held a loan is in both or in neither. Not the folder's lock
  // alone: a counter commit holds it across the history line only when it took its locks together at its
  // start (one that found a lock held takes the folder's after the history line), and the kiosk takes each
  // file's lock only for its write. The locks are held for the reads only; the items' class groups are looked
  // up after them, and the save adds what a counter counts since the record was read, so a loan lent after
  // the reads is counted once.
  store::lending::UserkasiRecord now;
  QList<HistoryLoan> loans;
  {
    const store::lending::LendingLocks lending(session, store::lending::CheckKasiDirIdou() == 1);
    frame::ScopedHaitaLock summary(session, QStringLiteral("userkasi") + folder_, frame::kLockFull);
    if (!lending.held() || !summary.held()) return -999;
    if (ReadUserkasiRecordAt(folder_, number_, now) == -1) return -1;  // a short file reads as an empty record
    loans = ReadUserLoanLines(userId_, FirstSchoolYearOf(userId_), currentYear_, grades_);
    if (!lending.StillHeld()) return -999;  // another terminal took a lock over meanwhile
  }
  store::lending::UserkasiRecord recount = CountUserLoans(loans, now), cleaned = now;
  const store::lending::UserkasiRecord chosen =
      adjustedRecord ? MakeAdjustedUserRecord(cleaned, recount, columns_, larger_) : recount;
  return store::lending::CommitUserkasiChanges(session, folder_, number_, now, chosen);
}

}  // namespace lx::datamente
