#pragma once
// The release of a lock file made by CreateLockFileExclusive (Files.h): the private file that stands at the
// lock's name is renamed back to its own name, ready for the thread's next lock, and the name is free. When
// the lock was taken over meanwhile (its file removed under the name and another terminal's put there), what
// came back is removed, as a remove of the name removes it. A lock file of another thread or terminal, or one
// linked from a private file, is removed.
#include <QString>

namespace lx::platform {

// Removes the lock file (or any other file). True when it is gone.
bool RemoveLockFile(const QString& nativePath);

}  // namespace lx::platform
