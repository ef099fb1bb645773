#pragma once
// The previous version's name files and their import into user files.
//
// Name file \OLDBASEGYO\貸出\名前.<yy> (yy the two-digit admission year of pupils, 88 staff, 89 general users):
// fixed records of 24 bytes, little-endian; record 0 is a header, record k (k >= 1) is user number k, at
// most 1000 users are read.
//   offset 0   4 bytes  signed integer: grade × 10000 + class × 100 + seat
//   offset 4   1 byte   '*' when the user was deleted
//   offset 5   1 byte   not used
//   offset 6  16 bytes  name, Shift-JIS, ended by a zero byte or by the end of the field
//   offset 22  2 bytes  not used
//
// Import line: the new user ID (kind digit, the file's two-digit year, the user number in four digits), then
// one field per user-file line in which "_" stands for the comma ("13_0_0_0_0_0" is the line
// "13,0,0,0,0,0").
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::luser {

inline constexpr int kV32RecordSize = 24;
inline constexpr int kV32ValueOffset = 0;
inline constexpr int kV32DeletedOffset = 4;
inline constexpr int kV32NameOffset = 6;
inline constexpr int kV32NameSize = 16;
inline constexpr int kV32MaxUsers = 1000;

// The kind items of the panel: 0 pupils "生徒", 1 staff "職員・年度88", 2 general users "一般・年度89".
// The year number of a file path: the two characters after its first "."; -1 when the path has none.
int V32YearOfPath(const QString& path);
// The kind item of a year number: 88 staff, 89 general users, any other pupils.
int V32KindOfYear(int year);
// The year as two digits ("05").
QString V32YearText(int year);

// The name up to its first run of three half-width blanks (trailing blanks dropped).
QString TrimV32Name(const QString& name);
// The first run of two half-width blanks, else the first single one, becomes one full-width blank.
QString SeparateV32Name(const QString& name);

// Builds the import lines of a name file. 0 done, -1 no such file, -2 the file cannot be read.
int ImportV3Users(const QString& nativePath, int kindItem, const QString& yearText, QStringList& lines);
// Writes the import lines as user files into the folder of the kind item (T00, E00 or S + the year),
// replacing files of the same name (the operator's choice), each under its user's lock (lock mode 2 or
// above; a user whose lock is not obtained is left out). Returns the suite paths of the files written.
QStringList WriteV3Import(frame::Session& session, const QStringList& lines, int kindItem, const QString& yearText);

}  // namespace lx::luser
