#pragma once
// The suite's stand-in for the Windows command `xcopy`, done by our own code (never through a shell).
//
//   XCopy("\\LXBASEDAT", "D:\\LXBASEDBK", " /D /S /C /I /Y")
//
// Source: a folder (all its files), a file, or a folder and a wildcard ("\LXBASEDAT\*.txt", Wildcard.h); the
// pattern applies in every subfolder. Hidden files and folders (names starting with a dot) are not copied, as
// xcopy copies no hidden files without /H. Symbolic links met inside the source or the target are never
// followed: a link in the source (to a file or a folder) is not copied, a linked folder in the target is not
// written into, and each one skipped is reported to `linkSkipped` (a prepared medium cannot pull a file from
// elsewhere into the data, nor push one out of it). The source and target named by the caller are taken as
// they are. Paths are suite paths (mapped with
// MapPath) or native paths; each is one argument, so blanks or odd characters in a chosen folder stay one path.
//
// Switches (any case, separated by blanks or written together, "/S/I"):
//   /D        copy a file only when the target has none or the source is newer than the target's copy;
//   /D:m-d-y  copy only files changed on or after that date;
//   /S        take subfolders, but create none that would stay empty;
//   /E        take subfolders, also empty ones (implies /S);
//   /C        go on after an error;
//   /I        a target that does not exist is a folder when the source is a folder or a wildcard;
//   /Y        replace existing files without asking.
// Without /Y nobody can be asked here: an existing file is kept (the answer "No"). Without /I a missing target
// for several files would need the question "file or folder?": that is refused as a syntax error (4).
// A source file deleted between the listing of its folder and its copy is passed over, not an error (the
// data folders are copied while other terminals work). A copied file keeps the source's modification time, so that the next /D copy skips it. "Newer" allows for a
// target that keeps times in 2-second steps (a FAT-formatted USB memory), as Windows does.
// Every file is written to a new private file beside the target (platform/WriterFiles.h) and renamed over
// it: a reader never meets half a file. The temporary files that copies cut off left (their writer gone) are
// deleted when a copy lists their folder again.
//
// Exit codes as xcopy's:
//   0  files were found and copied (or, with /D, already up to date) without an error;
//   1  no files were found to copy;
//   4  initialisation error: a bad switch, a missing source, a missing drive, a target that cannot be one,
//      a copy into itself;
//   5  a write error (with /C after going on to the end; without /C the copy stops at the first error).
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace lx::platform {

constexpr int kXCopyOk = 0;
constexpr int kXCopyNoFiles = 1;
constexpr int kXCopyInitError = 4;
constexpr int kXCopyWriteError = 5;

struct XCopyOptions {
  bool newerOnly = false;        // /D
  QDate changedSince;            // /D:m-d-y
  bool subfolders = false;       // /S
  bool emptyFolders = false;     // /E
  bool continueOnError = false;  // /C
  bool targetIsFolder = false;   // /I
  bool overwrite = false;        // /Y
  std::function<void(const QString& nativePath)> linkSkipped;  // each link left alone
  // Subfolders of the source (suite or native paths) left out with everything in them: folders copied apart.
  QStringList skippedFolders;
  // The sources' times and sizes as the server tells them now, not as a share's client keeps them for a
  // while: for files copied under their writers' locks, which another PC may have changed a moment ago
  // (one round trip more a file).
  bool askServer = false;
};

// Reads a switch text (" /D /S /C /I /Y"). Returns false for an unknown or malformed switch.
bool ParseXCopySwitches(const QString& switches, XCopyOptions& out);

int XCopy(const QString& source, const QString& target, const XCopyOptions& options);
int XCopy(const QString& source, const QString& target, const QString& switches);

}  // namespace lx::platform
