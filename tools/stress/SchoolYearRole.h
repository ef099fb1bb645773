#pragma once
// The stress run's school-year terminal (role 'y'): the start menu's school-year preparation run again and
// again on the pupils the counters lend to, and the counters' part in it: a pupil found marked not updated is
// updated at the counter's update panel (state current again, the file's grade, class and seat, a new name)
// before the loan, as the counter does. Each terminal prints what it wrote with the real clock's time before
// and after (microseconds), and the run's check compares the pupils' files with them.
#include <QMap>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

#include "frame/Session.h"
#include "store/reservations/CounterContext.h"

namespace lx::stress {

// A pupil's file written at the counter's update panel: the time before the write began and after it
// ended, and the name written.
struct PupilUpdate {
  QString id, name;
  qint64 before = 0, after = 0;
};
// One run of the preparation: its start and end, and whether it said it was done.
struct PreparationRun {
  qint64 start = 0, end = 0;
  bool done = false;
  int marked = 0;
};

// The counter's update registration of pupil `id` whose file `user` was read marked: a pause while the
// librarian types, then grade, class and seat as the file has them, the name the file's name up to "・"
// followed by "・" and `tag`. True when written (and printed).
bool UpdatePupilAtCounter(frame::Session& session, std::mt19937& rng, const store::reservations::CounterUser& user,
                          const QString& id, const QString& tag);

// One run of the preparation as the start menu makes it, for a school of `grades` grades and school number
// text `schoolNumberText`, and a pause (printed).
void PreparationOperation(frame::Session& session, std::mt19937& rng, int grades, const QString& schoolNumberText);

// The updates and runs one terminal's output printed, added to `updates` and `runs`.
void ReadSchoolYearLines(const QString& out, std::vector<PupilUpdate>& updates, std::vector<PreparationRun>& runs);

// After a run: one line per disagreement of the pupils' files with what was written. `prepared` holds the
// lines of each pupil's file before the run (by ID); `newGrade` the grade the preparation counts as moved up
// for these pupils. A file must hold its prepared lines but for its state line ("0,1", or the mark "0,2,未更新")
// and its name line (the name of the last update, or as prepared when none); a pupil already in the new
// grade is never marked; one whose last update ended before a preparation run that was done began is
// marked; a marked one was marked after its last update began.
QStringList SchoolYearAnomalies(const QMap<QString, QStringList>& prepared, int newGrade,
                                const std::vector<PupilUpdate>& updates, const std::vector<PreparationRun>& runs);

}  // namespace lx::stress
