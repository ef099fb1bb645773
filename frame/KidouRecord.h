#pragma once
// The launch record of a terminal: \LXBASEGYO\KIDOU\kidoumenu<terminal number>.txt, a settings text file with
// one line per running program, "<program code>,<main form caption>" (the code in decimal). The file may be
// empty. The lock "kidoumenu" guards the launch records of all terminals together.
#include <QList>
#include <QString>

#include <functional>

#include "frame/Session.h"

namespace lx::frame {

inline constexpr char kKidouRecordLock[] = "kidoumenu";

// The suite path of a terminal's launch record.
QString KidouRecordPath(int terminalNumber);

// add = 1 puts the program's line "<code>,<caption>" at the end of the terminal's launch record, after taking
// out every line whose leading number is the program code; add = 0 only takes them out. Under the lock
// "kidoumenu" when the lock mode is above 0. 0 done, -999 lock not obtained (nothing changed), -1 the file
// could not be written. A terminal without a number (frame::kUnnumberedTerminal: its settings file has no
// code-0 line yet) has no launch record: 0, nothing written.
int UpdateKidouRecord(Session& session, int terminalNumber, int programCode, int add, const QString& caption);

// Reads the terminal's launch record under the lock and writes back the lines `keep` keeps (given each line
// and the line before it, empty for the first), so that a line another program added or removed meanwhile
// is not undone. The file is rewritten even when no line is left. 0 done, 1 no such record (nothing
// written), -999 lock not obtained, -1 the file could not be written.
int FilterKidouRecord(Session& session, int terminalNumber,
                      const std::function<bool(const QString& line, const QString& previous)>& keep);

// A start of another program in place of this one (the process is replaced, so no close step runs after
// it): the program's line leaves the launch record before `start` runs and is put back when `start` reports
// a failure (a negative result). Returns the result of `start`.
int HandOverInPlace(Session& session, int programCode, const QString& caption, const std::function<int()>& start);

// One line of a launch record: a program running on a terminal.
struct RunningProgram {
  int terminalNumber = 0;
  int programCode = 0;
  QString caption;
};
// The lines of the launch records of all terminals, from one listing of \LXBASEGYO\KIDOU.
QList<RunningProgram> ReadAllKidouRecords();

}  // namespace lx::frame
