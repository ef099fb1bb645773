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

// Deletes the private files in a native folder that were left by writers that are gone, and those of any
// writer older than an hour (a live writer keeps one for well under a second). Returns how many were
// deleted.
int CleanDeadWriterFiles(const QString& nativeFolder);
// The same from the folder's listing just made (FolderListings.h).
int CleanDeadWriterFiles(const QString& nativeFolder, const QList<ListedEntry>& entries);

}  // namespace lx::platform
