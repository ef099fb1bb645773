/*
 * Closes a read-only descriptor on the spot unless the thread's lanes still exist and are running
 * calls side by side, in which case the close is queued and the caller goes on.
 */
#include "platform/ClosesBehind.h"

#include <unistd.h>

#include "platform/CallLanes.h"

namespace lx::platform {
namespace {

struct Closer {
  // Weak, so a thread's setting never keeps the lanes alive.
  std::weak_ptr<CallLanes> lanes;
  int next = 0;  // the lane of the next close, in turn
};

Closer& ThisThreads() {
  thread_local Closer closer;
  return closer;
}

}  // namespace

void CloseBehindOn(const std::shared_ptr<CallLanes>& lanes) { ThisThreads().lanes = lanes; }

void CloseReadOnly(int fd) {
  if (fd < 0) return;
  Closer& closer = ThisThreads();
  const std::shared_ptr<CallLanes> lanes = closer.lanes.lock();
  if (!lanes || !lanes->sideBySide()) {
    ::close(fd);
    return;
  }
  const int lane = closer.next;
  closer.next = (closer.next + 1) % CallLanes::kLanes;
  lanes->RunOnLater({lane}, [fd](qsizetype) { ::close(fd); }, [] {});
}

}  // namespace lx::platform
