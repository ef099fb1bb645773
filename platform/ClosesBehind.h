#pragma once
// Files only read, closed off the reader's thread. On a share a close is a round trip of its own (the client
// sends the server a flush and lets go of the handle), though a file only read has nothing to flush and the
// reader has what it wanted: a counter's scan reads four or five records, each open, read and close. A thread
// whose work goes to a share hands those closes to the lanes of its session (CallLanes.h), while they run
// calls side by side (calls are slow there), and goes on; on local disk it closes them itself, at once.
// Files written are always closed by their writer, which learns from the close whether the share took the
// writes.
#include <memory>

namespace lx::platform {

class CallLanes;

// The lanes this thread closes its read-only files on from now on (none: it closes them itself).
void CloseBehindOn(const std::shared_ptr<CallLanes>& lanes);
// Closes a descriptor opened only for reading: on the thread's lanes while they run calls side by side,
// else here and now.
void CloseReadOnly(int fd);

}  // namespace lx::platform
