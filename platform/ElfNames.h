#pragma once
// The names the dynamic loader reads in a program or shared library (64-bit little-endian ELF): the name a
// library is asked for by (its soname, libQt6Core.so.6 for the file libQt6Core.so.6.4.2) and the libraries
// a file asks for in turn. What a program needs beside it on a PC without the suite is found this way.
#include <QString>
#include <QStringList>

namespace lx::platform {

struct ElfNames {
  QString soname;      // empty for a program
  QStringList needed;  // in the file's order
};

// Reads the dynamic section of the file (mapped, so only the pages it touches are read). False for a file
// that cannot be opened or is no 64-bit little-endian ELF file with a dynamic section.
bool ReadElfNames(const QString& nativePath, ElfNames& names);

}  // namespace lx::platform
