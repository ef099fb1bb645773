#pragma once
// The one writer of the log settings \LXBASEGYO\LXI\logenv.txt (its lines: OpLog.h). Every program reads
// the file at its start; only the log settings editor writes it, and two editors on two terminals may save at
// once, so a save re-reads the file under the lock "logenv" and changes the lines it means to change.
#include <QStringList>

#include <functional>

#include "frame/Session.h"

namespace lx::frame {

inline constexpr char kLogSettingsLock[] = "logenv";

// Under the lock "logenv" (lock mode above 0) reads the file as it is now (a missing file has no lines),
// lets `change` edit the lines and writes them through a new file renamed over the old one (creating
// \LXBASEGYO\LXI). 0 written; -999 the lock was not obtained; -1 the file could not be read or written (the
// old file stays); a negative result of `change` is returned as it is, with nothing written.
int RewriteLogSettings(Session& session, const std::function<int(QStringList& lines)>& change);

}  // namespace lx::frame
