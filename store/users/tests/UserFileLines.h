#pragma once
// For the user programs' tests: user files as the programs write them, by their suite paths.
#include <QString>
#include <QStringList>

namespace lx::store::users::test {

// The fixed lines after a user's own fields.
inline const QStringList kTail = {"11,0", "12,0", "13,0,0,0,0,0", "14,0,0,0,0,0,0,0,0,0,0,0"};

// The user file of `id` in a user folder ("S16", "T00").
inline QString UserPath(const QString& folder, const QString& id) {
  return QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder + QLatin1Char('\\') + id;
}

// A pupil in use: the ID, grade, class, seat and name, the fixed lines, then `extra`.
inline QStringList Pupil(const QString& id, const QString& grade, const QString& cls, const QString& seat,
                         const QString& name, const QStringList& extra = {}) {
  return QStringList{"0,1", "1," + id, "2,0", "3,1", "4," + grade, "5," + cls, "6," + seat, "7," + name} + kTail + extra;
}

}  // namespace lx::store::users::test
