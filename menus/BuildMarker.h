#pragma once
// Build markers of the program files.
//
// Every program of the suite carries its version text "Bld.<nnn> <date>" as single-byte text somewhere in
// its file. The first occurrence of the four bytes "Bld." decides, wherever in the file it lies: the file is
// read whole, so a marker is never missed because it falls across two read blocks.
#include <QByteArray>
#include <QString>

namespace lx::menus {

// The bytes "Bld." (built at run time, so that a program that links this file does not carry a stray
// marker of its own in its constants).
QByteArray BuildMarkerBytes();

// Build number from the bytes of a program file: the up to four bytes after the first "Bld." (zero bytes
// read as blanks; a blank first byte reads as "0"), cut at their last blank and read as a number.
// 0 when the bytes hold no marker.
int BuildFromMarkerBytes(const QByteArray& bytes);
// The same with the three bytes after the marker (the installed build of the menu check).
int InstalledBuildFromBytes(const QByteArray& bytes);

// `path` is a suite path or a native path. Build number, 0 when the file has no marker, -1 when the file
// cannot be opened.
int ScanBuildMarker(const QString& path);
// The installed build of program file `fileName` in \LX4\Bin: build number, 0 without a marker, -1 when the
// file does not exist there or cannot be opened (or the name is not a plain file name).
int ScanInstalledBuild(const QString& fileName);

}  // namespace lx::menus
