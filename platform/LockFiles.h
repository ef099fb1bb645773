#pragma once
// The release of a lock file made by CreateLockFileExclusive (Files.h): one remove. The private file the
// lock name linked is free again for the thread's next lock; when the name was gone already (another
// terminal took the lock over and may hold the file under a name of its own) the private file is given up.
#include <QString>

namespace lx::platform {

// Removes the lock file (or any other file). True when it is gone.
bool RemoveLockFile(const QString& nativePath);

}  // namespace lx::platform
