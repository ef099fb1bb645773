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
// Renames the lock file `fromNative` to `toNative` where no file of that name is, never replacing one: the
// holder lets go of one lock and takes the next in one call (its private file follows, for the release of
// the next). False, `fromNative` as it was, when it cannot (errno EEXIST: the other lock is there).
bool MoveLockFile(const QString& fromNative, const QString& toNative);
// Exchanges the names of the lock file `mineNative` and the file at `native` in one call, so that `native`
// never stands free between them: 1 exchanged (`mineNative` then names what stood at `native`), 0 not (either
// is not there), -1 the share exchanges no names (errno tells).
int ExchangeLockFile(const QString& mineNative, const QString& native);

}  // namespace lx::platform
