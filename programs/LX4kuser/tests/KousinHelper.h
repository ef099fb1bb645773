#pragma once
// A roster update as another terminal runs it, in a process of its own (the test binary started with
// --kousin-helper): see RunKousinHelper.
#include <QStringList>

namespace lx::kuser::test {

// argv: --kousin-helper <user ID> <terminal number> <go file> <rounds>
// Waits for the go file, then updates the pupil by ID `rounds` times under lock mode 3, round i giving the
// seat i + 1, and prints the number of rounds that updated the pupil. Returns 0.
int RunKousinHelper(const QStringList& args);

}  // namespace lx::kuser::test
