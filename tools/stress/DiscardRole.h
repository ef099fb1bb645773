#pragma once
// The discarding program as a terminal of the stress run (role 'd'): an item the counters lend is discarded
// while it is not lent, then registered again, again and again.
#include <QString>

#include <random>

#include "frame/Session.h"

namespace lx::stress {

// The records of stress item m at place (0, m), as the run prepares them and as a registration writes them
// again after a discard.
QString StressBasicText(int m);
QString StressHoldingText(int m);

// One operation: a random item of 1..items is discarded (refused while it is lent or reserved); a discarded
// item must stay without a loan for a moment (a failure of the calling test when a loan is written), then it
// is registered again.
void DiscardOperation(frame::Session& session, std::mt19937& rng, int items);

// After a run of school year `schoolYear`: the discards the archive holds, when the record book holds as
// many entries and the statistics count as many under reason 1 (else a failure of the calling test, and -1).
int CountedDiscards(int schoolYear);

}  // namespace lx::stress
