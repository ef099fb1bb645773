#pragma once
// The release of a lock file made by CreateLockFileExclusive (Files.h). A lock renamed from this thread's
// private file is renamed back to it, ready for the thread's next lock; when the lock was taken over
// meanwhile (its file removed under the name and another terminal's put there), what came back is removed,
// as a remove of the name removes it. Any other lock file, one linked from a private file among them, is
// removed; the private file it linked is free again for the thread's next lock.
#include <QString>

namespace lx::platform {

// Removes the lock file (or any other file). True when it is gone.
bool RemoveLockFile(const QString& nativePath);

}  // namespace lx::platform
