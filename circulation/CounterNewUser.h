#pragma once
// What both counters' new-user panels (Pmkuser) type and write: the fields of a user registered at the desk,
// cleaned into user-file values, as the lines of a new user file or as the changed lines of an update.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace lx::circulation {

// The typed fields of the panel. Members are named after the control that holds the value.
struct NewUserFields {
  int kind = 0;    // 1 pupil, 2 staff, 3 general user
  QString userId;  // the ten-digit user code scanned
  QString Enen, Ekumi, Eseki, Ename, Eadrs, Erenrakusaki;
  int CBsyozoku = -1;  // the chosen affiliation (index in the affiliation list), -1 none
};

// A typed value as a user-file field: a comma, a half-width blank, a tab or a double quote would split or
// quote the line when it is read, so they become full-width forms; the ends are trimmed.
QString UserFieldText(const QString& typed);
// The lines of the new user file the fields describe.
QStringList NewUserFileLines(const NewUserFields& fields);
// The lines an update registration changes: the state "1", grade, class and seat when `withClass` (those
// filled in) and the name when filled in; everything else of the file stays.
QList<QPair<int, QString>> UpdatedUserLines(const NewUserFields& fields, bool withClass);

}  // namespace lx::circulation
