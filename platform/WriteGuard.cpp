#include "platform/WriteGuard.h"

#include <atomic>
#include <cerrno>

namespace lx::platform {

namespace {

std::atomic<WriteCheck>& Check() {
  static std::atomic<WriteCheck> check{nullptr};
  return check;
}

int& UncheckedDepth() {
  thread_local int depth = 0;
  return depth;
}

bool Ask(const QString& nativePath) {
  if (UncheckedDepth() > 0) return true;
  const WriteCheck check = Check().load(std::memory_order_acquire);
  if (!check || check(nativePath)) return true;
  errno = EPERM;
  return false;
}

}  // namespace

void SetWriteCheck(WriteCheck check) { Check().store(check, std::memory_order_release); }

bool MayWrite(const QString& nativePath) { return Ask(nativePath); }

bool MayWriteData() { return Ask(QString()); }

UncheckedWrites::UncheckedWrites() { ++UncheckedDepth(); }
UncheckedWrites::~UncheckedWrites() { --UncheckedDepth(); }

}  // namespace lx::platform
