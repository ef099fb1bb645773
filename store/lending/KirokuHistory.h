#pragma once
// The lending history: one UTF-16LE line (no byte-order mark) per lend, return and reservation,
// the same line appended to both trees:
//   \LXBASEGYO\KASIDASI\KIROKU-A\<school year>\<month>.txt   and the same under KIROKU-B
// of the day the event happens (month 1..12 without a leading zero). A line is
//   <kind>,<registration number>,<date yyyymmdd>,<user ID> CR LF
// kind "1" a lend, "0" a return, "2" a reservation (a hold made for a reserver writes none). Each tree is
// appended under its own lock ("kasikirokuA", then "kasikirokuB") when the lock mode is above 2; a lock that
// is refused or a file that cannot be written loses the line for that tree only. A commit on a share that
// holds both locks appends the two lines side by side (the trees are apart, so a commit cut off between them
// leaves one tree with the line and the other without, as it did).
#include <QString>

#include "store/lending/LendingContext.h"

namespace lx::store::lending {

// The line (without CR LF) for the kind, the run's registration number and user, and the date number.
QString KirokuLineText(int kind, const QString& registrationNumber, int dateNumber, const QString& userId);

// Appends the history line of `kind` (AppendKirokuLine): the registration number and the user from the
// context (an empty user is first taken from the borrower memo), today's date. 0 when the line was built,
// -1 when the registration number is empty (nothing written). *written (optional) gets the trees written
// (0..2).
int AppendKirokuLine(LendingContext& ctx, int kind, int* written = nullptr);
// The lock of history tree 'A' or 'B'.
QString KirokuLockName(QChar tree);
// Appends given lines (without CR LF) to today's month files, lineA to KIROKU-A and lineB to KIROKU-B, each
// under its tree's lock; an empty line goes to neither. The trees written (0..2).
int AppendKirokuTexts(LendingContext& ctx, const QString& lineA, const QString& lineB);

}  // namespace lx::store::lending
