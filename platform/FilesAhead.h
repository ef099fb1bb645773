#pragma once
// Files a commit opens ahead, side by side. A commit that works a few files under its locks opened, read,
// wrote and closed each one after the other: on a share an open and a close are round trips of their own.
// With every lock held, the commit opens the files it will use at once on its lanes (CallLanes.h); the
// DataFile opens of its thread that name one of them (the same suite path and open flags) get the open
// descriptor, and their closes leave it open. CloseFilesAhead closes them all side by side; a commit calls it
// before it lets go of a lock, so no descriptor outlives the lock it was opened under (another terminal may
// replace the file after that). Reads and writes still go to the file itself, when and in the order the
// commit makes them: what a commit cut off leaves on disk is what it left before.
#include <QList>
#include <QString>

namespace lx::platform {

class CallLanes;

// A file opened by a writer that does not open through DataFile is only looked up ahead (its path as spelt):
// the share's client then knows its name, and the writer's own open costs one round trip.
inline constexpr int kLookUpOnly = -1;

struct AheadFile {
  QString suitePath;
  int flags = 0;  // open(2) flags: O_RDONLY, O_RDWR or O_WRONLY | O_APPEND; or kLookUpOnly
};

// Opens `files` for this thread, side by side on `lanes` (CallLanes::Spread: one after another where calls
// are quick); a file that cannot be opened is left to the usual open. Files opened ahead before stay.
void OpenFilesAhead(CallLanes& lanes, const QList<AheadFile>& files);
// Closes every file this thread opened ahead, side by side on `lanes` when given. False when a close
// reported an error.
bool CloseFilesAhead(CallLanes* lanes);
// Takes every file this thread opened ahead out of its table and gives their descriptors to the caller to
// close (a commit that lets go of its locks after the closes, on other threads); the next opens meet the
// files anew. A file a DataFile still has open stays with it, as with CloseFilesAhead.
QList<int> TakeOutFilesAhead();
// The descriptor of a file opened ahead by this thread under `suitePath` with `flags` (O_CREAT and O_CLOEXEC
// aside), -1 when none; *native gets its native path. The borrower gives it back with ReturnFileAhead (it
// stays open when the files ahead are closed meanwhile, until it is given back).
int BorrowFileAhead(const QString& suitePath, int flags, QString* native);
void ReturnFileAhead(int fd);
// A file replaced by one renamed over it (WriteFileAtomic): a descriptor opened ahead on it is closed, so
// the next open meets the new file.
void ForgetFileAhead(const QString& nativePath);

}  // namespace lx::platform
