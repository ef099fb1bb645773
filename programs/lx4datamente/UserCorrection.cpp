#include "UserCorrection.h"

#include "KtoukeiWork.h"
#include "frame/HaitaLockSet.h"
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
  // The summary and the history are read again, and the operator's choice made of them, with no loan half
  // written: every lender holds its item's lending file's lock from the lending record to the borrower's
  // summary and appends the history line in between (a counter commit holds the folder's lock only when it
  // took its locks together at its start; one that found a lock held takes the folder's lock after the
  // history line, and the kiosk takes each file's lock only for its write), so with every lending file's lock
  // held a loan is in both or in neither. The folder's lock is then held to the write, so that the record
  // read is the one the change is made from: the set makes the commit's own take of it join this one instead
  // of letting go of it at the commit's end.
  const store::lending::LendingLocks lending(session, store::lending::CheckKasiDirIdou() == 1);
  frame::HaitaLockSet summary(session, {QStringLiteral("userkasi*")});
  if (!lending.held() || !summary.Take(QStringLiteral("userkasi") + folder_, frame::kLockFull)) return -999;
  store::lending::UserkasiRecord now;
  if (ReadUserkasiRecordAt(folder_, number_, now) == -1) return -1;  // a short file reads as an empty record
  store::lending::UserkasiRecord recount =
      RecountUserLoans(userId_, FirstSchoolYearOf(userId_), currentYear_, grades_, now);
  store::lending::UserkasiRecord cleaned = now;
  const store::lending::UserkasiRecord chosen =
      adjustedRecord ? MakeAdjustedUserRecord(cleaned, recount, columns_, larger_) : recount;
  if (lending.lost()) return -999;  // another terminal took a lock over meanwhile
  return store::lending::CommitUserkasiChanges(session, folder_, number_, now, chosen);
}

}  // namespace lx::datamente
