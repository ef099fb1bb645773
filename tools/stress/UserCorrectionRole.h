#pragma once
// The stress run's user-correction terminal: the data maintenance program's per-user statistics correction
// of one pupil, as the operator makes it (the record read, recounted from the history, adjusted, a pause at
// the panel, the save of the adjusted record or of the recount).
#include <QString>

#include <random>

#include "frame/Session.h"

namespace lx::stress {

void UserCorrectionOperation(frame::Session& session, std::mt19937& rng, const QString& userId);

}  // namespace lx::stress
