#pragma once
// What the lend and the return commit share: the counter commit's lock set (the order of its locks), the
// commit's opening and the passes over its lines.
#include <QString>
#include <QStringList>

#include <functional>

#include "circulation/CirculationDesk.h"
#include "frame/HaitaLockSet.h"

namespace lx::circulation {

// The locks of a counter commit, in the order every writer of the lending files takes them (README.md): the
// lending files "counter<file>" by number, the reservation lists, the history "kasikirokuA" and
// "kasikirokuB", the statistics "kasitoukei<year>", the borrowers' summaries "userkasi<folder>", the school's
// "kasiinfo<year>", then the copy groups and the hold notices. Each is taken once per commit and held to its
// end; the commit's lines are worked under them.
class CounterCommitLocks : public frame::HaitaLockSet {
 public:
  explicit CounterCommitLocks(frame::Session& session);
  // The lending files' locks of the given places' files, taken first, in their order; a line whose file's
  // lock was not obtained tries it again when it is worked.
  void TakeLendingFiles(const QList<int>& placeFiles);
  // The lock of one line's lending file; true when held. A file whose lock was not obtained in this commit
  // is not waited for again: its lines stay.
  bool TakeLendingFile(int placeFile);

 private:
  QList<int> refused_;
};

// The lock name of lending file `placeFile`.
QString LendingFileLock(int placeFile);

// The opening of a commit: the privacy countdown stopped and the start logged with the lines to work.
void OpenCommit(CirculationDesk& desk, const QString& event, const QString& message, qsizetype lines);

// Works a batch's lines in `passes` passes, each from the last line to the first: `head(pass)` opens a pass,
// `line(pass, i)` works line i (and may take it out of the batch). A pass after the first runs only while
// lines are left.
void RunPasses(int passes, const std::function<qsizetype()>& lines, const std::function<void(int)>& head,
               const std::function<void(int, qsizetype)>& line);

// A pass table's text.
inline QString PassText(const char* s) { return QString::fromUtf8(s); }

}  // namespace lx::circulation
