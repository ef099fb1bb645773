/*
 * Decides whether a write may go ahead and records for which thread it is made. The check is one
 * atomic pointer for the whole process, while the unchecked depth and the caller are kept per
 * thread, so the guard objects affect only the thread they are made on.
 */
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

std::thread::id& Caller() {
  thread_local std::thread::id caller;
  return caller;
}

bool Ask(const QString& nativePath) {
  // A depth rather than a flag, so an inner UncheckedWrites that ends does not end the outer one.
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

std::thread::id WritingFor() {
  const std::thread::id caller = Caller();
  // A default-constructed id stands for no thread, meaning that no WritesFor is in force.
  return caller == std::thread::id() ? std::this_thread::get_id() : caller;
}

// The earlier caller is saved before it is replaced, so nested objects must end in reverse order.
WritesFor::WritesFor(std::thread::id caller) : before_(Caller()) { Caller() = caller; }
WritesFor::~WritesFor() { Caller() = before_; }

UncheckedWrites::UncheckedWrites() { ++UncheckedDepth(); }
UncheckedWrites::~UncheckedWrites() { --UncheckedDepth(); }

}  // namespace lx::platform
