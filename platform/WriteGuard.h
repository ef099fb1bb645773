#pragma once
// The check every write to the data folder passes first. A lock is a lease: another terminal takes it over
// once its file stood unchanged for the take-over age, so a holder that stood still (stopped, swapped out,
// cut off from the share) may have lost its locks without knowing, and must then write nothing more under
// them. The lock layer sets the check when this process first takes a lock; every write primitive here asks
// it right before its write lands (a new copy's rename, a file's creation, an append's or a record's write,
// an open for writing), so no writer under a lock has to remember to confirm it.
#include <QString>

#include <thread>

namespace lx::platform {

// The check: true when a write to native path `nativePath` (empty: some file of the data folder) may be made.
using WriteCheck = bool (*)(const QString& nativePath);
// Sets the check of this process (the lock layer's; null: none).
void SetWriteCheck(WriteCheck check);

// Before a write to native path `nativePath`: true while no check is set or one of UncheckedWrites lives on
// this thread; else the check's answer. A writer told false writes nothing (errno EPERM) and answers as for a
// failed write.
bool MayWrite(const QString& nativePath);
// The same for a file of the data folder the caller knows by descriptor only.
bool MayWriteData();

// The thread this thread writes for: on a lane (CallLanes.h) running a call, the thread that gave the call
// (the writer whose locks cover what the call writes); else this thread.
std::thread::id WritingFor();
// While one lives on this thread, its writes are made for thread `caller` (WritingFor).
class WritesFor {
 public:
  explicit WritesFor(std::thread::id caller);
  ~WritesFor();
  WritesFor(const WritesFor&) = delete;
  WritesFor& operator=(const WritesFor&) = delete;

 private:
  std::thread::id before_;
};

// While one lives on this thread its writes pass unchecked: the lock layer's own files, and the operation
// log, which tells of a lock found lost.
class UncheckedWrites {
 public:
  UncheckedWrites();
  ~UncheckedWrites();
  UncheckedWrites(const UncheckedWrites&) = delete;
  UncheckedWrites& operator=(const UncheckedWrites&) = delete;
};

}  // namespace lx::platform
