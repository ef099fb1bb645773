#pragma once
// The counter's user lookup by name, through the user index that LX4user builds (store/users/UserIndex.h),
// and the user files. Reads only.
//
// Result line, one per user found, its last field always empty:
//   general user   <ID>,<name>,一般,<contact>,
//   staff          <ID>,<name>,職員,<affiliation entry>,<stored affiliation>,
//   pupil          <ID>,<name>,生徒,<grade>年<class>組<seat>席,
//   no user file   <ID>,利用者情報を取得できません！
// The affiliation entry of a staff member is entry n of the affiliation list, n the leading number of the
// stored affiliation ("3:国語" or "3"), counted from 0 as the list's lines are numbered ("0:教科未設定" first);
// the first entry when n is negative or beyond the list.
#include <QString>
#include <QStringList>

#include "store/users/IzitaiTable.h"

namespace lx::store::reservations {

inline const QString kCounterAffiliationPath = QStringLiteral("\\LXBASEGYO\\LXI\\KYOUKA.csv");
inline const QString kNoAffiliationEntry = QStringLiteral("0:教科未設定");
inline const QString kUserInfoMissingText = QStringLiteral("利用者情報を取得できません！");

// The department a line of KYOUKA.csv names: the name field of a code-table line as the code-table editor
// writes it ("4,理科," gives "理科"), or the line as it stands when it has no comma ("3:理科"), so that no
// comma of the table gets into a user line, a reservation entry or a hold notice.
QString AffiliationName(const QString& line);

// A staff member's department in a user line: entry (stored affiliation number − 1) of the affiliation list,
// the stored affiliation as it stands when the number is outside the list.
struct CounterUser;
QString StaffDepartment(const CounterUser& user, const QStringList& affiliations);

// The affiliation list CBsyozoku: the departments of KYOUKA.csv's lines (AffiliationName), or the single entry
// "0:教科未設定" when it is missing.
QStringList LoadCounterAffiliations();

// What the search needs of the counter.
struct CounterLookupLists {
  QStringList affiliations;        // CBsyozoku
  users::IzitaiTable variants;     // the variant table
  bool variantMode = false;        // record 11 of the system settings
};

// The fields read from one user file (all emptied first).
struct CounterLookupFields {
  QString id;         // code 1
  QString kind;       // code 3: "一般" for "3", "職員" for "2", else "生徒"
  QString grade;      // code 4 (staff: the affiliation)
  QString className;  // code 5
  QString seat;       // code 6
  QString name;       // code 7
  QString contact;    // code 9
};

// Reads the user file of an ID (folder E for an ID beginning "3", T for "2", else S, with characters 5-6).
// The number of lines; -1 when the file does not exist (or the ID cannot name one).
int ReadUserForCounterLookup(const QString& userId, CounterLookupFields& fields);

// Every character but the blanks and commas replaced by its standard character.
QString StandardizeNameAtCounter(const users::IzitaiTable& table, const QString& text);

// Searches by name for the kinds of the three-character filter ("111" all). `results` gets one line per
// user, in ID order. The number of lines; -2 for an empty text (the results are left as they were). A missing
// index finds nobody.
int SearchUsersByName(const QString& text, const QString& kindFilter, const CounterLookupLists& lists,
                      QStringList& results);

// The result line of one user.
QString CounterUserSearchLine(const QString& userId, const CounterLookupFields& fields,
                              const QStringList& affiliations);

}  // namespace lx::store::reservations
