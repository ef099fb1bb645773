#pragma once
// Whole-file reads and writes. Paths here are native (already mapped by MapPath).
//
// A whole-file rewrite goes to a new file in the same folder that is then renamed over the old one, so a
// reader on another terminal meets either the old file or the new one, never half a file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace lx::platform {

// Reads a whole file. Returns false when it is missing or cannot be read.
bool ReadWholeFile(const QString& nativePath, QByteArray& out);
// Reads the open file `fd` (not a folder) from its start to its real end: its size is asked of the server
// afresh, never the one a share's client kept from an earlier look (up to a second, as long as anything on
// this terminal looks at the file again and again; a read stops at the size the client holds, so a file
// another terminal made longer would be read cut), and reads go on until one gives nothing or falls short
// past that size. Every whole-file read goes through here: a reader under a lock that rewrites what it read
// writes back all the file holds. False on a read error (`out` cleared).
bool ReadOpenToEnd(int fd, QByteArray& out);
// As ReadOpenToEnd, for a reader that holds no lock and rewrites nothing it read (a list or a tally made
// over many files), of files written in place that keep their size (the lending record files): the size the
// client keeps from its last look serves, a round trip less per file on a share, so the records may be read as
// they stood up to a second ago. A file another PC rewrites through a new copy would be read cut at the size
// kept of the old one.
bool ReadOpenAsSeen(int fd, QByteArray& out);
// ReadWholeFile through ReadOpenAsSeen.
bool ReadWholeFileAsSeen(const QString& nativePath, QByteArray& out);
// The size of the open file `fd` as the server tells it now (see ReadOpenToEnd); -1 when it cannot be told
// or `fd` is a folder.
qint64 SizeNow(int fd);
// Writes a whole file through a temporary file renamed over the target. Returns false on any failure,
// leaving the old file as it was. `beforeRename` (when given) is asked last, with the new copy on the disk:
// false leaves the old file (a writer under a lock confirms there that the lock is still its own, so that
// only the rename follows the look).
bool WriteFileAtomic(const QString& nativePath, const QByteArray& bytes,
                     const std::function<bool()>& beforeRename = {});
// Appends bytes to a file, creating it when missing. Returns false on failure, and when the name is a
// symbolic link (which is never followed).
bool AppendToFile(const QString& nativePath, const QByteArray& bytes);
// Opens a file for appending, creating it when missing, and gives its descriptor (the caller closes it):
// -1 on failure and when the name is a symbolic link (which is never followed). For a writer that must
// have several files open before it writes any of them.
int OpenForAppend(const QString& nativePath);
// Creates a file holding `bytes` only when no file of that name exists, in one step: the bytes go to a
// private hidden file beside it that is then renamed to the name without replacing a file there (or, where the
// file system has no such rename, hard-linked under it; both fail when the name exists),
// so no other terminal ever sees the file half made or has its file replaced. Where the folder has no hard
// links, the file itself is created exclusively. 0 created; 1 a file of that name existed already; -1 it
// cannot be created.
int CreateFileExclusive(const QString& nativePath, const QByteArray& bytes);
// The same without the first look at the name, for a file an open has just found missing: -1 with errno
// ENOENT tells that the folder is not there.
int CreateAbsentFileExclusive(const QString& nativePath, const QByteArray& bytes);
// The same for lock files, which are made and removed many times a second: the private file is this
// thread's own, kept open beside the locks of its folder and, so no new file is made for a lock, linked under
// the lock's name, or on a lane (CallLanes.h: a share, where the release goes behind the commit) renamed to
// it without replacing a file there, which the release (RemoveLockFile, LockFiles.h) renames back. The private
// file is rewritten only while it stands at its own name. Where the folder has no hard links either,
// CreateFileExclusive is used.
int CreateLockFileExclusive(const QString& nativePath, const QByteArray& bytes);
// On a lane, the look at the private file that this thread's next CreateLockFileExclusive in the folder of
// `nativePath` renames, where the share's client may have forgotten its name: takes tried one a moment after
// another look first, all at once, so that no rename of theirs looks up its private name in the lock folder
// while the others wait for it.
void LookBeforeLockFile(const QString& nativePath);
// Removes the file at native path `nativePath` once the write check lets it (WriteGuard.h): false when it
// refuses (errno EPERM) or the file could not be removed (or was not there).
bool RemoveFile(const QString& nativePath);
// Renames file `from` to `to` (native paths, `to` replaced when there) once the write check lets both: false
// when it refuses or the rename fails.
bool RenameFile(const QString& from, const QString& to);
// Creates a folder and its parents. Returns true when it exists afterwards.
bool MakeFolders(const QString& nativePath);
// Makes the last `levels` folders of `nativePath` as spelt, one mkdir each from the deepest one that is
// missing, for names no letter case changes (numbers) below a folder that may lie spelt otherwise: nothing is
// made above them, and false tells that the folder `levels` up is not there as spelt (the caller looks the
// path up then). True when the folder was made or a name of it was there already.
bool MakeSpeltFolders(const QString& nativePath, int levels);

}  // namespace lx::platform
