#pragma once
// Names, grades and roster lines of the user programs.
//
// Names are family name, one full-width blank (U+3000), given name. Half-width blanks count as separators
// wherever a name is split. Roster (import) lists are the lines of a roster file, one user each.
#include <QString>
#include <QStringList>

#include "store/users/IzitaiTable.h"
#include "store/users/UserProgramState.h"

namespace lx::store::users {

// The grade (1 .. maximum grade) whose admission year is the two-digit `year`; 0 when none.
int GradeOfAdmissionYear(const UserProgramState& state, int year);
inline int FindGradeOfAdmissionYear(const UserProgramState& state, int year) {
  return GradeOfAdmissionYear(state, year);
}

// Full-width blanks become half-width, blanks and control characters at the end are removed, then the first
// half-width blank becomes one full-width blank.
QString NormalizeNameBlanks(const QString& name);

// Full-width blanks become half-width, leading and trailing blanks are removed, then the first remaining
// half-width blank becomes one full-width blank (what the simple user registration applies to a roster name).
QString TrimFullWidthBlanks(const QString& name);

// The part of a text before its first run of three half-width blanks, trailing blanks dropped as well; a
// text with neither comes back whole.
QString CutAtTripleBlank(const QString& text);

// Cleans a loaded roster list in place: empty lines and lines holding ",,,," or ",0,0,0," are dropped, and
// so is every line that begins with "*"; in the others two half-width blanks starting at position 1, 2 or 3
// become one full-width blank and every other half-width blank is removed.
void CleanImportLines(QStringList& lines);
// The same cleaning under the name the simple user registration uses.
inline void NormalizeImportLine(QStringList& lines) { CleanImportLines(lines); }

// The key a roster name is matched by: family and given name in standard characters, joined without a
// blank (names split by a half-width blank, a full-width blank or a comma give the same key).
QString NameMatchKey(const IzitaiTable& table, const QString& name);

// The family and given name of a loaded user file (its first name line, code 7). 0, or -2 when no name.
int SplitUserFileName(const QStringList& lines, QString& family, QString& given);
inline int SplitRegisteredName(const QStringList& lines, QString& family, QString& given) {
  return SplitUserFileName(lines, family, given);
}

// The names (without folder) of the plain files that match a find pattern (a suite path whose last component
// may hold * and ?), in listing order.
QStringList ListMatchingUserFiles(const QString& pattern);
inline QStringList ListMatchingFiles(const QString& pattern) { return ListMatchingUserFiles(pattern); }

// The last registered user ID of a kind (0 pupils S, 1 staff T, 2 general users E) and two-year text, for the
// roster registration's start number: numbers 1 .. 1998 are looked at until more than 500 in a row are
// missing. *startNumber receives the last number plus 1. The ID ends in 0000 when none was found.
QString MakeImportUserId(int kindItem, const QString& yearText, const QString& school3, int* startNumber);

}  // namespace lx::store::users
