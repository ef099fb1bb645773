#pragma once
// Windows paths of the suite, mapped onto this machine.
//
// The programs keep the paths as the suite writes them:
//   \LXBASEGYO\LXI\lsysenv.txt   a path on the shared data drive, rooted without a letter -> $LX_DATA_ROOT
//   C:\LX4LENV\ltanmatu.txt      a path on the PC's own drive                            -> $LX_LOCAL_ROOT
//   D:\SYOSIBK20261221           another drive (a backup medium)                          -> $LX_DRIVE_D (default /mnt/d)
// Both separators are accepted. Existing files are looked up case-insensitively, one path component at a
// time (the data drive was a Windows share and the suite spells one file in several ways); a component that
// does not exist yet keeps the spelling it was given.
#include <QString>

namespace lx::platform {

// The folder that stands for the data drive: $LX_DATA_ROOT, else the folder above LX4/Bin when the program
// runs from there, else ~/.local/share/lxbase/data.
QString DataRoot();
// The folder that stands for drive C: $LX_LOCAL_ROOT, else the sibling "local" of the data root when the
// program runs from <root>/LX4/Bin, else ~/.local/share/lxbase/local.
QString LocalRoot();
// The folder that stands for a drive letter other than C (upper case letter).
QString DriveRoot(QChar letter);

// Maps a suite path (Windows form) to a native path, resolving existing components case-insensitively.
// A path that is already native (starts with '/') is only resolved.
QString MapPath(const QString& suitePath);
// MapPath of a suite path whose native form `missingNative` (its SpeltPath) an open has just found missing:
// the same answer, without looking at that path again.
QString MapMissingPath(const QString& suitePath, const QString& missingNative);
// The native path of a suite path as it is spelt, found without touching the disk: what MapPath gives for a
// path that lies on disk as spelt. A reader opens this first and asks MapPath only when nothing is there,
// so the common case costs one open and no lookup beside it.
QString SpeltPath(const QString& suitePath);

// Joins a suite folder path and a name: JoinPath("\\LXBASEGYO\\LXI", "school.txt").
QString JoinPath(const QString& folder, const QString& name);

// True when a name that came from outside (a hand-off file, a scanned code, a settings value, a web page)
// may become one path component: not empty, no separators, no drive, no "." or "..", no control characters.
bool IsSafeName(const QString& name);

// Resolves one component inside a native folder case-insensitively; returns the name as found on disk, or
// the name itself when there is no such entry.
QString ResolveComponent(const QString& nativeFolder, const QString& name);

}  // namespace lx::platform
