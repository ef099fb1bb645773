#include "UserCorrection.h"

#include "KtoukeiWork.h"
#include "store/lending/StatisticsCorrection.h"

namespace lx::datamente {

int UserCorrection::Select(const QString& folder, int userNumber) {
  folder_ = folder;
  number_ = userNumber;
  const int rc = ReadUserkasiRecordAt(folder_, number_, loaded_);
  stored_ = loaded_;
  return rc;
}

void UserCorrection::Recount(frame::Session&, const QString& userId, int currentYear, int grades) {
  Select(folder_, number_);
  recount_ = RecountUserLoans(userId, FirstSchoolYearOf(userId), currentYear, grades, stored_);
}

void UserCorrection::Adjust(int columns, bool larger) {
  adjusted_ = MakeAdjustedUserRecord(stored_, recount_, columns, larger);
}

int UserCorrection::Save(frame::Session& session, bool adjustedRecord) {
  const store::lending::UserkasiRecord& saved = adjustedRecord ? adjusted_ : recount_;
  const int rc = store::lending::CommitUserkasiChanges(session, folder_, number_, loaded_, saved);
  if (rc == 0) loaded_ = saved;
  return rc;
}

}  // namespace lx::datamente
