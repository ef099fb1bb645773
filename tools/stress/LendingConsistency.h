#pragma once
// The agreement of the lending files of one data folder (the live one, or a backup of it): the checks the
// stress run makes that need nothing but the files themselves. The items are materials 1..`items` at place
// file 0, records 1..`items`; the pupils are given by their IDs; the history and the summaries are those of
// `today` (its school year, month and day slot). Borrowed items are not counted (mixes without the
// inter-library loan).
#include <QDate>
#include <QString>
#include <QStringList>

namespace lx::circulation {

// One line per disagreement found; none when the files agree. `base` is the native folder that holds
// LXBASEDAT and LXBASEGYO.
QStringList LendingAnomalies(const QString& base, int items, const QStringList& pupilIds, const QDate& today);

}  // namespace lx::circulation
