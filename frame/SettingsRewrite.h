#pragma once
// Saving a settings or list file that a program read at its start and the operator edited since.
//
// Other terminals (and other programs of this PC) may have changed the file meanwhile, so the program never
// writes its old copy back whole: under the file's lock it reads the file again and changes only the lines
// it changed itself. Lines are keyed by their first comma-text field (the code or record type, compared as
// written, blanks trimmed); lines without a key are left as they are.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/HaitaLock.h"
#include "frame/Session.h"

namespace lx::frame {

// `current` with the changes from `before` to `after`: for every key whose first line differs between the
// two, the first line of that key in `current` is replaced by the line of `after` (appended when `current`
// has none), or every line of that key is removed when `after` has none. All other lines stay in order.
QStringList MergeChangedLines(const QStringList& current, const QStringList& before, const QStringList& after);

// For list files whose every entry stands for itself (a dictionary): `current` without the entries the
// editor removed from `before` and with those it added (entries of `after` not in `before`), in the order of
// `current` with the additions after it. Linear in the sizes.
QStringList MergeEditedEntries(const QStringList& current, const QStringList& before, const QStringList& after);

// Under the lock `lockName` (taken when the session's lock mode is at least `level`) reads `path` again (a
// missing file counts as empty), merges as above and writes it when anything changed. 0 written or nothing
// to write; -999 the lock was not obtained; -1 the file is there but could not be read (nothing written), or
// could not be written (the old file stays).
int RewriteChangedLines(Session& session, const QString& path, const QString& lockName, int level,
                        const QStringList& before, const QStringList& after);

// A rewrite of a file under lock `lockName` (from lock mode `level`) that a slow terminal can lose: `rewrite`
// reads the file under the lock and writes it, confirming the lock before its rename (the lease,
// HaitaLock.h: SaveTextLines' beforeRename with lock.Confirm()), and returns 0 when it wrote or had nothing to
// write. When the lock turns out another terminal's, nothing was written: the lock is taken again and
// `rewrite` runs once more on the file as it is now. False when the lock was not obtained (or lost twice).
bool RewriteUnderLease(Session& session, const QString& lockName, int level,
                       const std::function<int(ScopedHaitaLock&)>& rewrite);
// RewriteUnderLease answering what `rewrite` answered last, or `refused` when the lock was not had (or was
// lost twice).
int RewriteUnderLeaseAnswer(Session& session, const QString& lockName, int level,
                            const std::function<int(ScopedHaitaLock&)>& rewrite, int refused = -999);

}  // namespace lx::frame
