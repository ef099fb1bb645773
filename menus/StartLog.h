#pragma once
// The start log \LXBASEGYO\kidoutanmatu.txt, shared by every terminal.
//
// One line per program start made by a start menu, three comma-separated fields:
//   <yyyymmddhhmmss>,<terminal number>,<program code>
// the date being the day the start menu started and the time the moment of writing. Program code 0 marks a
// terminal whose start menu has ended; writing it first takes out that terminal's lines and every line that
// does not have exactly three fields. The lines are kept in text order, under the lock "kidoutanmatu".
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::menus {

inline const QString kStartLogPath = QStringLiteral("\\LXBASEGYO\\kidoutanmatu.txt");
inline constexpr char kStartLogLock[] = "kidoutanmatu";

// The start log's line for a start now.
QString StartLogLine(const QString& startDate, int terminalNumber, int programCode);

// The lines after recording `line` (terminal and code as in the line) into `lines`.
QStringList AddStartLogLine(const QStringList& lines, const QString& line, int terminalNumber, int programCode);

// Records a start. 0 written, -1 on a read-only terminal (nothing written) or when the file cannot be
// written, -999 when the lock is not obtained.
int UpdateKidoutanmatu(frame::Session& session, const QString& startDate, int terminalNumber, int programCode);

}  // namespace lx::menus
