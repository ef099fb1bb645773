#pragma once
// One user's lending summary under correction on the per-user statistics tab: the record as read, the
// recount from the history, the adjusted record, and the save of the one the operator chose.
//
// A save writes only the operator's change from the record as read (store::lending::CommitUserkasiChanges,
// under the folder's lock): loans a counter counts meanwhile stay, items out among them. The record is read
// again for each recount, so that the loans the recount finds in the history and the record it is compared
// with are close to one moment.
#include <QString>

#include "frame/Session.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::datamente {

class UserCorrection {
 public:
  // Selects record `userNumber` of the folder's userkasi.lxi and reads it (an empty record when it cannot be
  // read). The codes of ReadUserkasiRecordAt.
  int Select(const QString& folder, int userNumber);
  int userNumber() const { return number_; }
  // Reads the record again and recounts `userId`'s loans from the history of the school years from the ID's
  // first one to `currentYear` (RecountUserLoans).
  void Recount(frame::Session& session, const QString& userId, int currentYear, int grades);
  // The adjusted record of the stored one and the recount (MakeAdjustedUserRecord: both are cleaned).
  void Adjust(int columns, bool larger);
  // Writes the adjusted record (or the recount) as the operator's change. 0 written; else the codes of
  // CommitUserkasiChanges. A further save writes only what changed after this one.
  int Save(frame::Session& session, bool adjustedRecord);

  const store::lending::UserkasiRecord& stored() const { return stored_; }
  const store::lending::UserkasiRecord& recount() const { return recount_; }
  const store::lending::UserkasiRecord& adjusted() const { return adjusted_; }

 private:
  QString folder_;
  int number_ = 0;
  store::lending::UserkasiRecord loaded_, stored_, recount_, adjusted_;
};

}  // namespace lx::datamente
