#pragma once
// Where the user files lie, and which names may become part of their paths.
//
// Every user is one text file \LXBASEGYO\KASIDASI\<folder>\<user ID> (see UserFile.h). The folder is the
// kind letter (S pupils, T staff, E general users) and the two-digit admission year (00 for staff and
// general users): S17 holds the pupils admitted in April 2017. Older installations may also have folders
// with a four-digit year (S2001 .. S2049, likewise T and E); they are listed but never created here.
//
// User IDs, folder names and account names come from scanned cards, typed fields, roster files and folder
// listings; none becomes a path component before it passes the checks below.
#include <QString>

namespace lx::store::users {

inline const QString kUserRoot = QStringLiteral("\\LXBASEGYO\\KASIDASI");
inline const QString kBusinessRoot = QStringLiteral("\\LXBASEGYO");
// The folders' lending summary (written by the counter); not a user file.
inline const QString kUserkasiFileName = QStringLiteral("userkasi.lxi");

// The longest user file name: the ten-character standard user ID.
inline constexpr int kMaxUserIdLength = 10;

// 'S', 'T' or 'E' for the kind digit '1', '2' or '3'; a null character for any other.
QChar KindLetterOfDigit(QChar kindDigit);
// The kind digit '1', '2' or '3' of a folder letter; a null character for any other.
QChar KindDigitOfLetter(QChar letter);

// A standard user ID: ten ASCII digits whose first is the kind digit 1, 2 or 3.
bool IsStandardUserId(const QString& id);
// A name that may stand as a user file's name inside a user folder: 1 to 10 ASCII letters and digits (the
// standard ID, or the ID of another card layout the caller looks for as it is).
bool IsUserFileName(const QString& name);
// A user folder name: S, T or E (either case) followed by two digits or by a four-digit year.
bool IsUserFolderName(const QString& name);
// The user kind of a folder name: 2 staff when it holds "T", else 3 general users when it holds "E", else 1
// pupils.
int KindOfFolderName(const QString& folderName);

// The suite path of a user folder: \LXBASEGYO\KASIDASI\<folder>. Empty for a name that is not a folder name.
QString UserFolderPath(const QString& folderName);
// The suite path of a file in a user folder. Empty when either name fails its check.
QString UserFilePathIn(const QString& folderName, const QString& fileName);
// The folder of a standard user ID (kind letter and characters 5-6): "S17" for 1005170012. Empty when the ID
// is not a standard ID.
QString UserFolderOfId(const QString& id);
// The suite path of a standard user ID's file. Empty when the ID is not a standard ID.
QString UserFilePathOfId(const QString& id);
// The suite path of the file of a user of `kind` (1 pupil, 2 staff, 3 general user) with an ID of any card
// layout: the folder is the kind letter and the two characters that stand fifth and sixth in a ten-character
// ID (the sixth and fifth from the end). Empty for another kind, an ID of fewer than six characters or one
// that cannot name a file.
QString UserFilePathOfKind(int kind, const QString& userId);

}  // namespace lx::store::users
