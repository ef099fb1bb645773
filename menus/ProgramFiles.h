#pragma once
// The program files of \LX4\Bin.
//
// The menu list names a program by its Windows file name ("lx4ztouroku.exe"); here a program is the
// executable of that name without ".exe". One listing of the folder serves every lookup. These lookups read
// program files (their build markers); starting a program is platform/Launch.h.
#include <QSet>
#include <QString>

namespace lx::menus {

// The name without a trailing ".exe" (any letter case).
QString ProgramStem(const QString& fileName);

// The names of the program files in \LX4\Bin: regular files that are executable or end in ".exe".
QSet<QString> ListProgramFiles();

// True when `fileName` (exact letter case) or its stem is among `listed`.
bool ProgramListed(const QSet<QString>& listed, const QString& fileName);

// The native path of program `fileName` in \LX4\Bin (the file itself, else its stem, found case-
// insensitively); empty when neither exists or the name is not a plain file name.
QString ProgramFilePath(const QString& fileName);

}  // namespace lx::menus
