#include "UserCorrection.h"

#include "KtoukeiWork.h"
#include "frame/HaitaLock.h"
#include "store/lending/KirokuHistory.h"
#include "store/lending/StatisticsCorrection.h"

namespace lx::datamente {

int UserCorrection::Select(const QString& folder, int userNumber) {
  folder_ = folder;
  number_ = userNumber;
  const int rc = ReadUserkasiRecordAt(folder_, number_, loaded_);
  stored_ = loaded_;
  return rc;
}

void UserCorrection::Recount(frame::Session& session, const QString& userId, int currentYear, int grades) {
  // The record and the history are read under the locks a lend commit writes them under (the summary's, then
  // the history's, in the commits' order): a loan is then in both or in neither, and the save, which adds
  // what a counter counted since the record was read, counts it once.
  frame::ScopedHaitaLock summary(session, QStringLiteral("userkasi") + folder_, frame::kLockFull);
  frame::ScopedHaitaLock history(session, store::lending::KirokuLockName(QLatin1Char('B')), frame::kLockFull);
  recounted_ = summary.held() && history.held();
  Select(folder_, number_);
  recount_ = RecountUserLoans(userId, FirstSchoolYearOf(userId), currentYear, grades, stored_);
}

void UserCorrection::Adjust(int columns, bool larger) {
  adjusted_ = MakeAdjustedUserRecord(stored_, recount_, columns, larger);
}

int UserCorrection::Save(frame::Session& session, bool adjustedRecord) {
  if (!recounted_) return -999;  // the recount's reads were not of one moment: nothing to write from them
  const store::lending::UserkasiRecord& saved = adjustedRecord ? adjusted_ : recount_;
  const int rc = store::lending::CommitUserkasiChanges(session, folder_, number_, loaded_, saved);
  if (rc == 0) loaded_ = saved;
  return rc;
}

}  // namespace lx::datamente
