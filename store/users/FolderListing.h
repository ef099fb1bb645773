#pragma once
// One listing of a folder serves every lookup of a routine: the files of a user folder are listed once and
// matched in memory, never probed name by name on the network drive.
#include <QSet>
#include <QString>
#include <QStringList>

namespace lx::store::users {

// The plain files of a suite (or native) folder, in the order the file system returns them; hidden files
// are left out. *exists tells whether the folder exists.
QStringList ListPlainFiles(const QString& folderPath, bool* exists = nullptr);

// Windows find-pattern matching of one file name, case-insensitive: '?' one character, '*' any run; a
// pattern that ends in ".*" also matches a name without an extension ("????.*" matches "1234" and "1234.bak").
bool MatchesFindPattern(const QString& pattern, const QString& name);

// The names upper-cased, for existence tests against one listing.
QSet<QString> UpperNameSet(const QStringList& names);

}  // namespace lx::store::users
