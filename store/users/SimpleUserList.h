#pragma once
// The folder lists of the simple user tools (the simple user registration and the school-year progression):
// pupils and staff only, one line per user of the folder.
//
// A list line (comma-separated):
//   pupils  "1,<ID>,<grade>,<class>,<seat>,<name>,<mark>"   mark "*未更新" (grade below the folder's) or "　"
//   staff   "2,<ID>,<affiliation code>,<affiliation name>,<name>"; a line 4 of one value is split at its colon
//           ("4,3:英語" gives code 3 and 英語; a bare number gives the code and an empty name)
#include <QString>
#include <QStringList>

namespace lx::store::users {

// The fields the list takes from one user file.
struct SimpleUserFields {
  QString kind, grade, className, seat, name, affiliation;
};
// ReadUserFileFields: codes 3, 4, 5, 6, 7 of loaded lines (a later line of a code wins; line 4 of three
// fields or more is the affiliation, code and name). The kind number, -1 when the lines hold no kind line.
int ReadUserFileFields(const QStringList& lines, SimpleUserFields& fields);

// The two year characters the IDs of a folder carry: characters 2-3 of a two-digit folder (S16 gives "16"),
// the last two of a four-digit one (S2016 gives "16").
QString FolderYearText(const QString& folderName);

// ReadUserFolder: the users of one folder whose file is named by the standard ten-digit ID of this school and
// the folder's year with a user number 0001..2999, in ID order: kind digit "2" for a T folder, else "1", the
// three-digit school number, the year text. One listing of the folder tells which exist; only those files
// are read. `folderGrade` marks pupils of a lower grade "*未更新" (0 marks nobody). 0, -1 when the folder
// does not exist (the list empty).
int ReadUserFolder(const QString& folderName, const QString& school3, int folderGrade, QStringList& working);

// ListFolderUsers: the lines of one kind (1 pupils: 7 fields, 2 staff: 5 fields) sorted by order 0 ID,
// 1 grade-class-seat (pupils: the decimal text of grade × 10000 + class × 100 + seat) or affiliation code
// (staff), 2 name; the keys compare as texts, equal keys keep the working order.
QStringList ListFolderUsers(const QStringList& working, int kind, int order);

// A file the simple user tools write for a person (a list, an export, print data): `lines` written whole to
// the Windows path `path` through a temporary beside it renamed over it, its folder made first. 0, or -1 when
// it was not written (an old file stays).
int WriteSimpleListFile(const QString& path, const QStringList& lines);

}  // namespace lx::store::users
