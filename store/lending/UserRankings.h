#pragma once
// Rankings of users by their loans (userkasi.lxi of each user folder, UserkasiFormat.h), as the lending
// statistics program and the statistics rebuild list them, with the affiliation and name of each listed user
// from the user's own file.
//
// Period: 0 or 99 loans in all (word 0, counted when 1..4999), 88 the school year (the twelve month words of
// the folder's grade row, each counted when 1..499), 1..12 one calendar month of that row (1..499).
// Entries are ordered by the text "<10000 - count>,<folder>,<user number>" in character order: the largest
// count first, equal counts by folder ("E00" before the pupils' folders before "T00"), then by user number text.
#include <QByteArray>
#include <QString>

#include <vector>

#include "store/lending/KtoukeiSums.h"

namespace lx::store::lending {

// One user folder to rank: its label ("E00", "T00", "S" + two digits) and the grade row of its month words
// (the grade index of its pupils in the ranked school year; 0 for staff and general users).
struct UserFolderRef {
  QString label;
  int row = 0;
};
// The folders of a user group (0 all, 1 general users, 2 staff, 3 all pupils, 4 + k grade k + 1) for the
// school year whose grade k + 1 was admitted in year - k. False for a group outside 0..15.
bool UserRankingFolders(int userGroup, int schoolYear, const SchoolShape& shape, std::vector<UserFolderRef>& out);
// "S" and the third and fourth characters of the admission year (2024 gives S24).
QString PupilFolderLabel(int admissionYear);

struct UserRankEntry {
  int count = 0;
  QString label;
  int userNumber = 0;
};
// The ranking value of record n of a summary file's bytes for a grade row and period, 0 when not ranked.
int UserkasiRankValue(const QByteArray& file, int n, int row, int period);
// Adds the entries of one summary file's bytes (record 0 is never ranked).
void CollectUserkasiCounts(const QByteArray& file, const QString& label, int row, int period,
                           std::vector<UserRankEntry>& out);
// The same for the folder's userkasi.lxi under \LXBASEGYO\KASIDASI. 0 done; -1 missing; -2 cannot be read.
int CollectUserkasiFile(const UserFolderRef& folder, int period, std::vector<UserRankEntry>& out);
// Sorts entries into ranking order.
void SortUserEntries(std::vector<UserRankEntry>& entries);

// The affiliation and name of a user file (ReadUserAffiliation): kind 1 pupil ("<grade>年<class>組<seat>席"),
// 2 staff ("職員"), 3 general user ("一般"); code 7 the name. 0 read; -1 the ID is not ten characters; -2 a
// kind outside 1..3 or no such user file.
struct UserAffiliation {
  QString affiliation;
  QString name;
};
int ReadUserAffiliation(int kind, const QString& userId, UserAffiliation& out);

struct UserRow {
  QString position;
  QString userId;
  QString affiliation;
  QString name;
  int count = 0;
};
enum class UserPositions { Sequential, Competition };
inline constexpr int kUserRankLimit = 1000;
// The rows of the first 1000 entries: the user ID of kind digit, school number, the label's two digits and
// the four-digit user number; an entry of a label with another letter is left out.
std::vector<UserRow> UserRowsOf(const std::vector<UserRankEntry>& entries, const QString& schoolNumber,
                                UserPositions positions);

}  // namespace lx::store::lending
