#pragma once
// The private files a writer makes beside the file it writes: the new copy of a whole-file rewrite, the
// private half of an exclusive creation, a lock file renamed away while it is taken over.
//
// Name: "." <target name> ".~" <kind> "." <host> "." <process id> "." <random>, for example
// ".S1234.lxi.~new.pc07.4711.k3j9x". The leading dot hides the file from every listing of the suite (hidden
// files are never listed), so no pattern such as "????.*" or "*.lxi" ever meets one. Host and process name
// the writer, so that what a crashed writer left behind can be told from what a live one is still making.
#include <QByteArray>
#include <QString>

#include "platform/FolderListings.h"

namespace lx::platform {

// This PC's name as it stands in private file names and lock files: letters, digits and '-' only.
QString WriterHost();
// The process id of this program.
qint64 WriterProcess();

// The native path of a new private file beside `nativeTarget`, unique to this call.
QString PrivateFilePath(const QString& nativeTarget, const QString& kind);

// True when the writer (host, process) is known to be gone: it ran on this PC and no such process exists.
// A writer on another PC is never known to be gone.
bool WriterGone(const QString& host, qint64 process);

// True when `fileName` is the name of a private file (above); gives its writer.
bool ParsePrivateFileName(const QString& fileName, QString* host, qint64* process);

// The share's own time: the modification time its server gives a file made now in a folder of it, read once
// (one file made, looked at and removed) at the first call. Other PCs' private files are aged by it, so that
// neither this PC's clock nor the writer's enters. False when no file can be made there (a read-only share).
class ShareClock {
 public:
  bool Now(const QString& nativeFolder, qint64* nanos);

 private:
  bool tried_ = false;
  bool ok_ = false;
  qint64 now_ = 0;
};

// Writers of other PCs: a private file of another PC that has not changed for this long, by the share's
// clock, is a dead writer's, unless the caller knows a shorter age (the locks' take-over age, whose holders
// refresh their locks far more often).
inline constexpr int kOtherPcWriterFileSeconds = 3600;
// The private lock files of other PCs (HAITA\.lxlink) are aged as their locks are, by the locks' take-over
// age: a live writer whose idle file is cleaned makes a new one at its next take.
inline constexpr int kOtherPcLockFileSeconds = 10;

// Deletes the private files in a native folder that were left by writers that are gone: those of this PC's
// writers that no longer run, those of this PC unchanged for an hour, and those of other PCs unchanged for
// `otherPcSeconds` (a live writer keeps one for well under a second, writing it all the while), both ages
// by the share's clock (`clock`, asked only when such a file is there). Returns how many were deleted.
int CleanDeadWriterFiles(const QString& nativeFolder, int otherPcSeconds = kOtherPcWriterFileSeconds);
// The same from the folder's listing just made (FolderListings.h).
int CleanDeadWriterFiles(const QString& nativeFolder, const QList<ListedEntry>& entries,
                         int otherPcSeconds = kOtherPcWriterFileSeconds, ShareClock* clock = nullptr);

}  // namespace lx::platform
