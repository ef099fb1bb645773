#pragma once
// One user's lending summary under correction on the per-user statistics tab: the record as read, the
// recount from the history, the adjusted record, and the save of the one the operator chose.
//
// What the window shows is read without locks: the record, read again for each recount, and the recount. A
// save makes the operator's choice (the recount, or the adjusted record by the same columns and rule) again
// from the record and the history read anew with no loan half written, and writes it as the change from that
// record (store::lending::CommitUserkasiChanges): a loan lent since the recount shown is counted once, and
// the shown figures stay as the operator saw them. The save's message needs no word of it: the figures
// written differ from the shown ones only by those loans, which the operator's choice counts as it counts
// every other.
#include <QString>

#include "frame/Session.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::datamente {

class UserCorrection {
 public:
  // Selects record `userNumber` of the folder's userkasi.lxi and reads it (an empty record when it cannot be
  // read); a save needs a recount of it first. The codes of ReadUserkasiRecordAt.
  int Select(const QString& folder, int userNumber);
  int userNumber() const { return number_; }
  // Reads the record again and recounts `userId`'s loans from the history of the school years from the ID's
  // first one to `currentYear` (RecountUserLoans).
  void Recount(frame::Session& session, const QString& userId, int currentYear, int grades);
  // The adjusted record of the stored one and the recount (MakeAdjustedUserRecord: both are cleaned).
  void Adjust(int columns, bool larger);
  // Writes the adjusted record (or the recount), made again from the record and the history read again under
  // every lending file's lock and the folder's. 0 written; -1 the file is missing; -3 nothing recounted;
  // -999 a lock refused (or taken over meanwhile); else the codes of CommitUserkasiChanges.
  int Save(frame::Session& session, bool adjustedRecord);

  const store::lending::UserkasiRecord& stored() const { return stored_; }
  const store::lending::UserkasiRecord& recount() const { return recount_; }
  const store::lending::UserkasiRecord& adjusted() const { return adjusted_; }

 private:
  QString folder_, userId_;
  int number_ = 0, currentYear_ = 0, grades_ = 0, columns_ = 1;
  bool larger_ = true;
  store::lending::UserkasiRecord stored_, recount_, adjusted_;
};

}  // namespace lx::datamente
