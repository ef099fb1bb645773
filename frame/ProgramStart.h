#pragma once
// The start and close order of a program's main form, the non-window half: settings, log lines, build
// check and launch record. The window half (single instance, the update offer, window states, labels) is
// windows/frame/ProgramWindow.h.
#include <QString>

#include <functional>

#include "frame/LockFolder.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::frame {

// Deletes what writers that are gone left in the shared folders: the locks, the settings, the launch
// records, the lending summaries and every user folder, the reservation lists, copy groups, borrowed items'
// files and the order files (private files of whole-file rewrites and exclusive creations): those of this
// PC's writers that no longer run, and those of other PCs' writers unchanged for kShortLockSeconds by the
// share's clock.
void CleanDeadWritersOfSharedFolders();

// While the main form is created, in this order: the read-only flag (programs that read it), the log
// settings and the start line (kind 0, "起動", "－"; after the launch record with startLineLast), the school and system settings, the build check when
// the maker's web service is allowed and the check is not switched off (sets session.updateAvailable), the
// terminal settings, the program's line in the launch record (with `caption`).
// When the check finds a newer build, `updateChosen` is asked (the window half offers the update); when it
// returns true the program ends at once and the start stops there (false is returned). True otherwise.
// A program whose own start steps come between the launch record and the update offer gives them as
// `beforeUpdateOffer`: the build check and the offer then follow the launch record and those steps (an update
// chosen there takes the program's line out of the launch record again).
// Last, on a terminal that writes: the clean-up of what writers that are gone left — their private files
// (CleanDeadWritersOfSharedFolders) and their locks (ClearDeadWritersLocks with `repairDeadLocks`).
bool StartProgramSession(Session& session, const ProgramInfo& info, const QString& caption,
                         const std::function<bool()>& updateChosen = {}, const LockRepair& repairDeadLocks = {},
                         const std::function<void()>& beforeUpdateOffer = {});

// The launch record and the end line of the close order: takes the program out of the launch record and
// writes the end line (kind 0, "終了", "－").
void CloseProgramSession(Session& session, const ProgramInfo& info);

// Writes the update line of kind 0 ("アップデート実行", "－") with the given event serial, under the program
// code `code` (0: the program's own). A serial below 0 writes none (a program that logs no update).
void LogUpdate(Session& session, const ProgramInfo& info, int serial, int code = 0);

// The common detail text of log lines that have none.
inline const QString kNoDetail = QStringLiteral("－");

}  // namespace lx::frame
