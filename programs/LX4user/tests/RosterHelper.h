#pragma once
// A roster import run as another terminal would run it, in a process of its own (the test binary started
// with --roster-helper): see RunRosterHelper.
#include <QStringList>

namespace lx::luser::test {

// argv: --roster-helper <roster file (native)> <terminal number> <go file>
// Waits for the go file, then registers every line of the roster (pupils of 2017, the ID from column 1, name
// column 2, no overwrite) under lock mode 3 and prints the run's log, one line each (UTF-8). Returns 0.
int RunRosterHelper(const QStringList& args);

}  // namespace lx::luser::test
