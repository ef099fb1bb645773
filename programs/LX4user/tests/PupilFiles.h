#pragma once
// For the user management tests: a pupil's user file as user management writes it (with the name as typed).
#include <QString>
#include <QStringList>

#include "store/users/tests/UserFileLines.h"

namespace lx::luser::test {

// A pupil in state `state`: the ID, grade, class, seat, name and name as typed, the fixed lines, then `extra`.
inline QStringList Pupil(const QString& id, const QString& state, const QString& grade, const QString& cls,
                         const QString& seat, const QString& name, const QStringList& extra = {}) {
  return QStringList{"0," + state, "1," + id, "2,0", "3,1", "4," + grade, "5," + cls, "6," + seat, "7," + name,
                     "10," + name} +
         store::users::test::kTail + extra;
}

}  // namespace lx::luser::test
