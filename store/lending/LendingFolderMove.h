#pragma once
// The move of the lending folders from \LXBASEDAT to \LXBASEGYO, run once per installation by the start
// menu at its start:
//   \LXBASEDAT\KASIDASI -> \LXBASEGYO\KASIDASI   (lending records KASI_<n>, KASIDASI\SOUGO)
//   \LXBASEDAT\YOYAKU   -> \LXBASEGYO\YOYAKU     (created empty when the source is missing)
//   \LXBASEDAT\SOUGO    -> \LXBASEGYO\SOUGO      (created empty when the source is missing)
// The marker \LXBASEGYO\kasi_dir_idou.txt (one line, the date yyyy/m/d) is written only after every folder
// was copied without an error; from then on every program takes its lending root from LendingPaths.h.
// The sources stay as they are.
//
// Programs read the lending root once, at their start: while any program other than a start menu is
// running on any terminal (their launch records say so) the move is not made. A move that was interrupted
// (a crash, a full disk) leaves no marker and is finished at the next start: the copy takes only files that
// are missing or older in the target, and files that left the source meanwhile (a reservation fulfilled,
// an inter-library loan item returned) leave the moved folders too, so that the moved folders hold exactly
// what the sources hold when the marker is written.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"

namespace lx::store::lending {

inline constexpr int kMoveDone = 1;         // moved now
inline constexpr int kMoveNotNeeded = 0;    // the marker was there already
inline constexpr int kMoveRefused = -1;     // programs are running (see `running`); tried again at the next start
inline constexpr int kMoveFailed = -2;      // a copy failed; no marker, tried again at the next start
inline constexpr int kMoveBusy = -3;        // another terminal is moving them (its lock is held)

struct LendingMoveReport {
  QStringList running;  // "端末<n>：<caption>" of each program that blocks the move
  int exitCode = 0;     // of the copy that failed
  QString failedFolder;
};

// Takes the lock "kasidiridou" for the move; `beforeCopy` runs once the move is going to be made (the start
// menu tells the user). Without any of the three sources there is nothing to move: the marker is written
// quietly and the result is kMoveNotNeeded.
int MoveLendingFolders(frame::Session& session, const std::function<void()>& beforeCopy = {},
                       LendingMoveReport* report = nullptr);

}  // namespace lx::store::lending
