#pragma once
// The user lists of the barcode program: one line per user of a user folder, for user cards and labels.
//
//   pupils (S and a year)  grade, class, number in class, name, user ID
//   staff (T00)            post (third field of code 4, else "職員"), name, user ID
//   general users (E00)    "一般", name, user ID
//
// Grade, class, number and name are the user file's codes 4, 5, 6 and 7. A file of five lines or fewer is no
// user; the folder's lending summary userkasi.lxi is left out. The fields are joined as comma text, a name
// that holds a blank or a comma in double quotes, so that splitting the line gives it back whole.
#include <QString>
#include <QStringList>

namespace lx::store::users {

// The user folders that exist, S00 to S49 ascending, then T00, then E00 (one listing of the user root).
QStringList ListUserNameFolders();

// The list line of one user file (suite or native path) without the ID, or an empty text.
QString ReadUserNameLine(const QString& path);

// Listing a folder: kNameFolderMissing when it does not exist; otherwise the lines (line, comma, file name)
// of its users in the listing's order, and the count.
inline constexpr int kNameFolderMissing = -1;
int ListUserNameLines(const QString& folderName, QStringList& lines);

// The codes 4 to 7 of a user file as they stand, each line split at every comma: the grade line's fields
// (the code first), the class, the seat and the name; the last line of a code counts. -1 when the file cannot
// be read.
struct UserNameFields {
  QStringList gradeLine;
  QString klass, seat, name;
  bool hasClass = false;  // a class line was there
};
int ReadUserNameFields(const QString& path, UserNameFields& fields);

}  // namespace lx::store::users
