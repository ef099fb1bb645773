#pragma once
// The suite's stand-ins for "rd <folder> /S /Q" and "DEL <folder>\*.* /Q", done by our own code.
// Paths are suite paths (mapped with MapPath) or native paths.
#include <QString>

namespace lx::platform {

constexpr int kRemoveOk = 0;
constexpr int kRemoveNotFound = -1;  // no such folder
constexpr int kRemoveIncomplete = -2;  // something could not be removed (the rest is gone)
constexpr int kRemoveRefused = -3;   // a drive's root folder, or not a folder

// Removes a folder with everything in it. Links inside are removed, never followed. A drive's root (the data
// root, the local root, another drive's folder, "/") is refused.
int RemoveFolderTree(const QString& folder);

// Deletes the files of one folder that match `pattern` (Windows wildcards, Wildcard.h), not its subfolders and
// not hidden files, as DEL without /A and /S. Returns kRemoveOk also when nothing matched.
int DeleteFiles(const QString& folder, const QString& pattern = QStringLiteral("*.*"));

}  // namespace lx::platform
