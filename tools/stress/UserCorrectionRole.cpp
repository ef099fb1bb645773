#include "tools/stress/UserCorrectionRole.h"

#include <QThread>

#include "UserCorrection.h"
#include "platform/Clock.h"
#include "store/lending/LendingDate.h"

namespace lx::stress {

void UserCorrectionOperation(frame::Session& session, std::mt19937& rng, const QString& userId) {
  datamente::UserCorrection user;
  // A pupil's folder S<yy> and record number, as the group list and the user list give them.
  user.Select(QStringLiteral("S") + userId.mid(4, 2), userId.mid(6, 4).toInt());
  user.Recount(session, userId, store::lending::SchoolYearOf(platform::Today()), 6);
  user.Adjust(1, rng() % 2 == 0);
  QThread::msleep(rng() % 40);
  user.Save(session, rng() % 2 == 0);
}

}  // namespace lx::stress
