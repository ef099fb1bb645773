#pragma once
// The start of a school year: before the pupils move up a grade, the files of the pupils still in the school
// are marked as not updated, so that the user programs can tell who still waits for a new year, class and
// seat.
//
// For each admission year Y - i (i = 1 .. grades - 1) the folder \LXBASEGYO\KASIDASI\S<yy> is listed once;
// every file named 1<school number><yy><four digits> in it is a pupil file (all numbers, also above 2000).
// A pupil file whose state line is "0,1" and whose grade line (code 4) is not already i + 1 gets the state
// line "0,2,未更新"; a pupil whose grade is already i + 1 is skipped; any other state is left alone.
#include <QString>

#include "frame/Session.h"

namespace lx::store::users {

struct SchoolYearCounts {
  int examined = 0;  // pupil files with the state line "0,1"
  int skipped = 0;   // already in the new grade
  int marked = 0;    // marked "0,2,未更新"
  int faulty = 0;    // no grade line: left unchanged
  int failed = 0;    // could not be written or locked: left unchanged
};

// The number of files marked, or -1 when a pupil file without a grade line was met, -2 when a file could
// not be written (or its lock not obtained). The other files are marked all the same. When the lock mode is
// above 2 each file to mark is re-read and written under the lock named by its user ID; below, it is written
// the moment it is read.
int MarkUsersNotUpdated(frame::Session& session, int year, int grades, const QString& schoolNumberText,
                        SchoolYearCounts* counts = nullptr);

}  // namespace lx::store::users
